#include "look_alike.h"

#include "hex_words.h"

#include <array>

namespace {

struct LookAlikeRow {
    int value;
    std::string_view characters;
};

// Laid out by hand: four digits a row, in columns.
// clang-format off
constexpr LookAlikeRow kRows[] = {
    {0, "0OQo"},      {1, "1ILl!"},    {2, "2Zz"},        {3, "3"},
    {4, "4"},         {5, "5Ss$"},     {6, "6G"},         {7, "7T?/"},
    {8, "8&"},        {9, "9gq"},      {10, "AaHPR"},     {11, "Bb"},
    {12, "Cc"},       {13, "Dd"},      {14, "Ee\x80\xA3"}, {15, "Ffr"},
};
// clang-format on

constexpr std::array<int8_t, 256> buildTable()
{
    std::array<int8_t, 256> table{};
    table.fill(-1);
    for (const LookAlikeRow& row : kRows)
        for (char c : row.characters)
            table[static_cast<unsigned char>(c)] = static_cast<int8_t>(row.value);
    return table;
}

constexpr std::array<int8_t, 256> kTable = buildTable();

// Lowercase letters without a row of their own read as their capitals (h as H),
// but only for reading: they are not allowed data characters.
constexpr std::array<int8_t, 256> buildReadingTable()
{
    std::array<int8_t, 256> reading = kTable;
    for (int c = 'a'; c <= 'z'; ++c)
        if (reading[static_cast<std::size_t>(c)] < 0)
            reading[static_cast<std::size_t>(c)] = kTable[static_cast<std::size_t>(c) - 'a' + 'A'];
    return reading;
}

constexpr std::array<int8_t, 256> kReadingTable = buildReadingTable();

// Every pair of plain characters with the byte it reads as, -1 for any other
// pair: one look-up a pair, where the data fields of a long listing spend
// most of the autocheck's time. 128 KB, of which a listing touches a few lines.
constexpr std::array<int16_t, 65536> buildPlainPairTable()
{
    std::array<int16_t, 65536> pairs{};
    pairs.fill(-1);
    // Only the plain characters' pairs, so that compilers evaluate it within their step limits.
    for (const LookAlikeRow& high : kRows)
        for (const LookAlikeRow& low : kRows)
            for (char first : high.characters)
                for (char second : low.characters)
                    if (first != '$' && second != '$')
                        pairs[static_cast<unsigned char>(first) * 256u + static_cast<unsigned char>(second)] =
                            static_cast<int16_t>(high.value * 16 + low.value);
    return pairs;
}

constexpr std::array<int16_t, 65536> kPlainPairTable = buildPlainPairTable();

std::string_view pairAt(std::string_view field, int j)
{
    const std::size_t start = 2 * static_cast<std::size_t>(j);
    if (start >= field.size() || start >= 20)
        return {};
    return field.substr(start, 2);
}

} // namespace

int lookAlikeValue(unsigned char c)
{
    return kTable[c];
}

bool isAllowedDataChar(unsigned char c)
{
    return kTable[c] >= 0;
}

bool isLookAlike(unsigned char c)
{
    const bool digit = (c >= '0' && c <= '9') || (c >= 'A' && c <= 'F') || (c >= 'a' && c <= 'f');
    return kTable[c] >= 0 && !digit;
}

int32_t readHexPair(std::string_view pair)
{
    while (!pair.empty() && pair.front() == ' ')
        pair.remove_prefix(1);
    while (!pair.empty() && pair.back() == ' ')
        pair.remove_suffix(1);
    if (!pair.empty() && pair.front() == '$') {
        pair.remove_prefix(1);
        while (!pair.empty() && pair.front() == ' ')
            pair.remove_prefix(1);
    }
    uint32_t value = 0;
    for (char c : pair) {
        value <<= 4;
        const int8_t digit = kReadingTable[static_cast<unsigned char>(c)];
        if (digit < 0)
            break;
        value += static_cast<uint32_t>(digit);
    }
    return static_cast<int32_t>(value);
}

int32_t lineSum(std::string_view dataField)
{
    int32_t sum = 0;
    for (int j = 0; j < 10; ++j)
        sum += readHexPair(pairAt(dataField, j));
    return sum;
}

void decodeDataField(std::string_view dataField, uint8_t* destination)
{
    for (int j = 0; j < 10; ++j)
        destination[j] = static_cast<uint8_t>(readHexPair(pairAt(dataField, j)) & 0xFF);
}

// The sum is taken from the values at hand: reading the bytes back straight
// after storing them one by one would wait on the stores.
int32_t decodePlainDataField(std::string_view dataField, uint8_t* destination)
{
    if (dataField.size() != 20)
        return -1;
    if (const int32_t sum = decodeStrictHexField(dataField.data(), destination); sum >= 0)
        return sum;
    int32_t sum = 0;
    for (std::size_t j = 0; j < 10; ++j) {
        const unsigned first = static_cast<unsigned char>(dataField[2 * j]);
        const unsigned second = static_cast<unsigned char>(dataField[2 * j + 1]);
        const int value = kPlainPairTable[first * 256 + second];
        if (value < 0)
            return -1;
        destination[j] = static_cast<uint8_t>(value);
        sum += value;
    }
    return sum;
}
