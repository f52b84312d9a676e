#pragma once

#include <array>
#include <cstdint>

// The decoded bytes live here from the autocheck until an image is written.
// Static storage: zero at start-up, never released, never cleared again.
constexpr int32_t kCodeBufferSize = 65536;
constexpr int32_t kMaxListingLines = kCodeBufferSize / 10; // 6553 whole lines fit

extern std::array<uint8_t, kCodeBufferSize> codeBuffer;

// How many bytes from the buffer's start the next image takes.
extern int32_t codeLength;
