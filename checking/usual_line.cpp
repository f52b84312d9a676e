#include "usual_line.h"

#include "look_alike.h"

namespace {

bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

// The digits from pos on, wrapping to 32 bits as readNumber does; pos ends after them.
int32_t readDigits(std::string_view line, std::size_t& pos)
{
    uint32_t value = 0;
    for (; pos < line.size() && isDigit(line[pos]); ++pos)
        value = value * 10 + static_cast<uint32_t>(line[pos] - '0');
    return static_cast<int32_t>(value);
}

} // namespace

bool readUsualLine(std::string_view line, UsualLine& usual, uint8_t* bytes)
{
    std::size_t pos = 0;
    if (line.empty() || !isDigit(line[0]))
        return false;
    usual.number = readDigits(line, pos);
    if (pos == line.size() || line[pos] != ' ')
        return false;

    // No data character is a space, so the field ends exactly here.
    const std::size_t end = pos + 21;
    if (end > line.size() || (end < line.size() && line[end] != ' '))
        return false;
    usual.sum = decodePlainDataField(std::string_view(line.data() + pos + 1, 20), bytes);
    if (usual.sum < 0)
        return false;

    // An empty checksum field reads 0; one that starts with a digit reads its leading digits.
    pos = end + 1;
    usual.checksum = 0;
    if (pos < line.size()) {
        if (!isDigit(line[pos]))
            return false;
        usual.checksum = readDigits(line, pos);
    }
    return true;
}
