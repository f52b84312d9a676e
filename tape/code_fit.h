#pragma once

#include <cstdint>
#include <string>

// Code loads where its header says only when it ends at 65535 or below; any
// image that carries the address (TAP, TZX, WAV) is refused otherwise.
inline std::string codeFitProblem(int32_t start, int32_t size)
{
    if (int64_t{start} + size > 65536)
        return "The code from start address " + std::to_string(start) + " does not fit below 65536";
    return {};
}
