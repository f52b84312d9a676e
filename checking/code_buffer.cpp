/*
 * Defines the storage shared by the autocheck and its users.
 */
#include "code_buffer.h"

std::array<uint8_t, kCodeBufferSize> codeBuffer{};
int32_t codeLength = 0;
