#include "listing_file.h"
#include "listing_line.h"
#include "decimal_digits.h"
#include "hex_words.h"
#include "look_alike.h"
#include "usual_line.h"

#include <gtest/gtest.h>

#include <numeric>
#include <random>

namespace {

using Lines = std::vector<std::string>;

// Lines longer than eight bytes, so the search that looks at eight bytes at a
// time finds the line ends, and tabs (below 14 like the line ends) beside them.
TEST(ListingTextLong, SplitsLongLinesAtEveryKindOfLineEnd)
{
    const std::string a = "1 3E0232FE5C21005C3600 639";
    const std::string b = "2\t3E0232FE5C21005C3600\t639";
    EXPECT_EQ(splitListingText(a + "\r\n" + b + "\r\n"), (Lines{a, b}));
    EXPECT_EQ(splitListingText(a + "\r" + b), (Lines{a, b}));
    EXPECT_EQ(splitListingText(a + std::string("\0", 1) + b + "\n\n\n"), (Lines{a, b}));
    EXPECT_EQ(splitListingText("\t\t\t\t\t\t\t\t\t\tx\r\n"), (Lines{"\t\t\t\t\t\t\t\t\t\tx"}));
    EXPECT_EQ(splitListingText(std::string(17, 'x') + "\n" + std::string(8, 'y')),
              (Lines{std::string(17, 'x'), std::string(8, 'y')}));
}

// The line end at every position of texts of every length up to three
// sixteen-byte blocks, among tabs, high bytes and other low bytes that end no
// line: the lines are those a byte-at-a-time split finds.
TEST(ListingTextLong, FindsLineEndsAtEveryPosition)
{
    const auto oneAtATime = [](std::string_view text) {
        Lines lines(1);
        for (const char c : text) {
            if (c == '\r' || c == '\n' || c == '\0')
                lines.emplace_back();
            else
                lines.back() += c;
        }
        std::erase_if(lines, [](const std::string& line) { return line.empty(); });
        return lines;
    };
    const std::string ends[] = {"\r", "\n", "\r\n", std::string(1, '\0')};
    const std::string others = std::string("x\t\x0B\x0C\x0E\x80\x8D\xFF") + std::string(1, '\x01');
    for (std::size_t length = 0; length <= 48; ++length) {
        for (std::size_t at = 0; at <= length; ++at) {
            for (const std::string& end : ends) {
                std::string text;
                for (std::size_t k = 0; k < length; ++k)
                    text += others[(k * 7 + length) % others.size()];
                text.insert(at, end);
                EXPECT_EQ(splitListingText(text), oneAtATime(text)) << length << " " << at;
            }
        }
    }
}

struct UsualCase {
    const char* line;
    bool usual;
};

// A usual line reads as the long way reads it; anything else is left to the long way.
TEST(UsualLine, ReadsAsTheFieldsDo)
{
    const UsualCase cases[] = {
        {"1 3E0232FE5C21005C3600 639", true},
        {"0012 3E0232FE5C21005C3600 639", true},
        {"1 3E0232FE5C21005C3600", true},
        {"1 3E0232FE5C21005C3600 ", true},
        {"1 3E0232FE5C21005C3600 639abc more", true},
        {"1 OOllSSGGqqzz112233Ee 12", true},
        {"4294967307 FFFFFFFFFFFFFFFFFFFF 2550", true},
        {"1 3E0232FE5C21005C3600 $27F", false},
        {"1 3E0232FE5C21005C3600  639", false},
        {"1 3E0232FE5C21005C360$ 639", false},
        {"1 3E0232FE5C21005C36000 639", false},
        {"1 3E0232FE5C21005C360 639", false},
        {"+1 3E0232FE5C21005C3600 639", false},
        {" 1 3E0232FE5C21005C3600 639", false},
        {"1\t3E0232FE5C21005C3600 639", false},
        {"", false},
    };
    for (const UsualCase& c : cases) {
        UsualLine usual;
        uint8_t bytes[10];
        ASSERT_EQ(readUsualLine(c.line, usual, bytes), c.usual) << c.line;
        if (!c.usual)
            continue;
        const LineFields fields = splitLineFields(c.line);
        uint8_t expected[10];
        decodeDataField(fields.data, expected);
        EXPECT_EQ(usual.number, readNumber(fields.number)) << c.line;
        EXPECT_EQ(usual.checksum, readNumber(fields.checksum)) << c.line;
        EXPECT_EQ(usual.sum, std::accumulate(expected, expected + 10, 0)) << c.line;
        EXPECT_TRUE(std::equal(bytes, bytes + 10, expected)) << c.line;
    }
}

// Every pair of characters: the one-look-up decoder agrees with the look-alike table.
TEST(PlainDataField, EveryPairReadsAsTheTableSays)
{
    for (int a = 0; a < 256; ++a) {
        for (int b = 0; b < 256; ++b) {
            std::string field;
            for (int k = 0; k < 10; ++k)
                field += {static_cast<char>(a), static_cast<char>(b)};
            uint8_t got[10];
            const int32_t sum = decodePlainDataField(field, got);
            const bool plain = isAllowedDataChar(static_cast<unsigned char>(a))
                && isAllowedDataChar(static_cast<unsigned char>(b)) && a != '$' && b != '$';
            if (!plain) {
                EXPECT_EQ(sum, -1) << a << " " << b;
                continue;
            }
            uint8_t expected[10];
            decodeDataField(field, expected);
            ASSERT_TRUE(std::equal(got, got + 10, expected)) << a << " " << b;
            EXPECT_EQ(sum, lineSum(field)) << a << " " << b;
        }
    }
}

// The whole-word readers take a field only when every character is 0-9 or
// A-F, wherever the odd one stands, and then read it as the table does.
TEST(PlainDataField, WordReadersAgreeWithTheTableAtEveryPosition)
{
    using Decoder = int32_t (*)(const char*, uint8_t*);
    std::vector<std::pair<const char*, Decoder>> decoders = {{"words", decodeStrictHexFieldByWords}};
#if defined(__SSE2__)
    decoders.emplace_back("sse2", decodeStrictHexFieldBySse2);
#endif
    const std::string strict = "0123456789ABCDEF";
    std::mt19937 random(7);
    for (int round = 0; round < 2000; ++round) {
        std::string field(20, '0');
        for (char& c : field)
            c = strict[random() % 16];
        const bool odd = round % 2 == 1;
        if (odd) // one character of another kind: a look-alike, lower case, a control or a high byte
            field[random() % 20] = static_cast<char>(random() % 256 == 0 ? 0 : 1 + random() % 255);
        const bool allStrict = field.find_first_not_of(strict) == std::string::npos;
        uint8_t expected[10];
        decodeDataField(field, expected);
        for (const auto& [name, decode] : decoders) {
            uint8_t got[10];
            const int32_t sum = decode(field.data(), got);
            if (!allStrict) {
                EXPECT_EQ(sum, -1) << name << " " << field;
                continue;
            }
            EXPECT_EQ(sum, lineSum(field)) << name << " " << field;
            EXPECT_TRUE(std::equal(got, got + 10, expected)) << name << " " << field;
        }
    }
}

// Digits read eight characters at a time give what one at a time gives, for
// every count of digits, whatever follows them, up to the end of the text,
// and wrap past 32 bits alike.
TEST(DecimalDigits, WordReadingAgreesWithOneAtATime)
{
    const auto oneAtATime = [](std::string_view text, std::size_t& pos) {
        uint32_t value = 0;
        for (; pos < text.size() && isDecimalDigit(text[pos]); ++pos)
            value = value * 10 + static_cast<uint32_t>(text[pos] - '0');
        return value;
    };
    const std::string after[] = {"", " 639", "\t", "x", "/", ":", "\x80\xB9", std::string(1, '\0')};
    std::mt19937 random(11);
    for (int round = 0; round < 4000; ++round) {
        std::string digits;
        const int count = round % 13; // 0 to 12 digits: past eight the long way
        for (int k = 0; k < count; ++k)
            digits += static_cast<char>('0' + random() % 10);
        const std::string text = "ab" + digits + after[random() % std::size(after)] + (round % 2 ? "        " : "");
        // From the start, and from each of the last eight characters: near
        // the end the word is taken from the end and shifted down.
        std::vector<std::size_t> starts{2};
        for (std::size_t back = 1; back <= 8 && back <= text.size(); ++back)
            starts.push_back(text.size() - back);
        for (std::size_t start : starts) {
            std::size_t pos = start, expectedPos = start;
            const uint32_t expected = oneAtATime(text, expectedPos);
            EXPECT_EQ(readDecimalDigits(text, pos), expected) << text;
            EXPECT_EQ(pos, expectedPos) << text;
        }
    }
}

} // namespace
