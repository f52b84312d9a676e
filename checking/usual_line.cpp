#include "usual_line.h"

#include "decimal_digits.h"
#include "hex_words.h"
#include "look_alike.h"

bool readUsualLine(std::string_view line, UsualLine& usual, uint8_t* bytes)
{
    std::size_t pos = 0;
    if (line.empty() || !isDecimalDigit(line[0]))
        return false;
    usual.number = static_cast<int32_t>(readDecimalDigits(line, pos));
    if (pos == line.size() || line[pos] != ' ')
        return false;

    // No data character is a space, so the field ends exactly here.
    const std::size_t end = pos + 21;
    if (end > line.size() || (end < line.size() && line[end] != ' '))
        return false;
    // Plain hex is decoded inline; look-alikes take the table.
    usual.sum = decodeStrictHexField(line.data() + pos + 1, bytes);
    if (usual.sum < 0)
        usual.sum = decodePlainDataField(std::string_view(line.data() + pos + 1, 20), bytes);
    if (usual.sum < 0)
        return false;

    // An empty checksum field reads 0; one that starts with a digit reads its leading digits.
    pos = end + 1;
    usual.checksum = 0;
    if (pos < line.size()) {
        if (!isDecimalDigit(line[pos]))
            return false;
        usual.checksum = static_cast<int32_t>(readDecimalDigits(line, pos));
    }
    return true;
}
