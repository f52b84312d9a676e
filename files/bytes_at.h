#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>

// Bytes of a file or of a buffer, read at an offset: a header reader need not
// know which.
struct BytesAt {
    uint64_t size = 0;
    // False unless all count bytes were read.
    std::function<bool(uint64_t offset, unsigned char* bytes, std::size_t count)> read;
};

// The bytes of a buffer that outlives the reader.
inline BytesAt memoryBytes(const std::string& bytes)
{
    return {bytes.size(), [&bytes](uint64_t offset, unsigned char* out, std::size_t count) {
                if (offset > bytes.size() || count > bytes.size() - offset)
                    return false;
                bytes.copy(reinterpret_cast<char*>(out), count, static_cast<std::size_t>(offset));
                return true;
            }};
}
