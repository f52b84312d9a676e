#pragma once

#include <cstdint>
#include <string_view>

// The 47 characters read as hex digits, misreadings included. The same table
// decides which characters a data field may hold.
int lookAlikeValue(unsigned char c); // 0..15, or -1 when c has no row
bool isAllowedDataChar(unsigned char c);
// A character the table reads as a hex digit without being one in either
// case: O for 0, l for 1, S for 5. Shown apart in the editor.
bool isLookAlike(unsigned char c);

int32_t readHexPair(std::string_view pair);
int32_t lineSum(std::string_view dataField);
void decodeDataField(std::string_view dataField, uint8_t* destination); // writes exactly 10 bytes

// The usual field: 20 characters that all have a row, none of them "$", so
// every pair reads as two digits. Decodes it as decodeDataField does and
// returns the sum of the bytes; -1 for any other field, leaving nothing of use.
int32_t decodePlainDataField(std::string_view dataField, uint8_t* destination);
