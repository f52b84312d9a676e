#include "plain_lines.h"

#include "decimal_digits.h"
#include "hex_words.h"

#include <algorithm>
#include <bit>
#include <charconv>
#include <cstring>

namespace {

// The largest line number whose text and space fit into eight bytes.
constexpr uint32_t kLongestNumber = 9999999;

[[gnu::always_inline]] inline uint64_t load8(const char* p)
{
    uint64_t word;
    std::memcpy(&word, p, 8);
    return word;
}

// A line number's text and the space after it, as the first bytes of its
// line hold them, counted up from line to line without a division.
class NumberText {
public:
    explicit NumberText(uint32_t number)
        : number_(number)
    {
        spell();
    }

    void next()
    {
        ++number_;
        auto digit = static_cast<unsigned>(8 * (length_ - 2)); // the last digit's byte
        // Nines at the end turn to zeros and carry into the digit before them.
        while (((text_ >> digit) & 0xFF) == '9') {
            if (digit == 0) {
                spell(); // all nines: one digit more
                return;
            }
            text_ -= uint64_t{9} << digit;
            digit -= 8;
        }
        text_ += uint64_t{1} << digit;
    }
    // The length of the text and space that starts word, or 0.
    std::size_t startOf(uint64_t word) const { return (word & mask_) == text_ ? length_ : 0; }

private:
    void spell()
    {
        char text[8] = {};
        const char* end = std::to_chars(text, text + 7, number_).ptr;
        length_ = static_cast<std::size_t>(end - text) + 1;
        text[length_ - 1] = ' ';
        std::memcpy(&text_, text, 8);
        mask_ = length_ == 8 ? ~uint64_t{0} : (uint64_t{1} << (8 * length_)) - 1;
    }

    uint32_t number_;
    std::size_t length_ = 0;
    uint64_t text_ = 0;
    uint64_t mask_ = 0;
};

// The length of the leading one to seven digits and the space after them, or 0.
[[gnu::always_inline]] inline std::size_t numberStart(uint64_t word)
{
    const auto digits = static_cast<unsigned>(leadingDigitCount(word));
    if (digits == 0 || digits == 8 || ((word >> (8 * digits)) & 0xFF) != ' ')
        return 0;
    return digits + 1;
}

// The rest of a line of n characters at p whose number and space take lead:
// its field decoded into bytes, the checksum read from the line's last eight
// bytes. The line is at least 22 characters long.
[[gnu::always_inline]] inline bool restIsPlainAndRight(const char* p, std::size_t n, std::size_t lead, uint8_t* bytes)
{
    const std::size_t end = lead + 20;
    if (n < end)
        return false;
    uint32_t checksum = 0;
    if (n > end) {
        const std::size_t digits = n - end - 1;
        if (p[end] != ' ' || digits > 7)
            return false;
        const uint64_t kept = ~(~uint64_t{0} >> (8 * digits)); // the top bytes, which hold the digits
        const uint64_t last = load8(p + n - 8);
        if ((digitMarks(last) & kept) != (kTop & kept))
            return false;
        checksum = eightDigitsValue(last & kept & (kOnes * 0x0F));
    }
    // -1 for a field of other characters, never a checksum.
    return decodeStrictHexField(p + lead, bytes) == static_cast<int32_t>(checksum);
}

template <bool NumberChecked>
std::size_t passLines(std::span<const std::string_view> lines, int first, uint8_t* bytes)
{
    const std::size_t most = std::min<std::size_t>(lines.size(), kLongestNumber - static_cast<uint32_t>(first));
    NumberText number(static_cast<uint32_t>(first) + 1);
    std::size_t k = 0;
    for (; k < most; ++k) {
        const std::string_view line = lines[k];
        if (line.size() < 22)
            break;
        const uint64_t start = load8(line.data());
        const std::size_t lead = NumberChecked ? number.startOf(start) : numberStart(start);
        if (lead == 0 || !restIsPlainAndRight(line.data(), line.size(), lead, bytes + 10 * k))
            break;
        if constexpr (NumberChecked)
            number.next();
    }
    return k;
}

// A plain right line at the start of text ended by CR or LF, whose number and
// space take lead: its bytes decoded, where the next line starts (0 when the
// line is of another kind). Its checksum's digits are found by word.
[[gnu::always_inline]] inline std::size_t plainLineOfText(const char* p, std::size_t size, std::size_t lead,
                                                          uint8_t* bytes)
{
    const std::size_t end = lead + 20;
    if (size < end + 10) // a word after the space, then a byte beyond the line end
        return 0;
    std::size_t after = end; // where the line ends
    uint32_t checksum = 0;
    if (p[end] == ' ') {
        const uint64_t word = load8(p + end + 1);
        const auto digits = static_cast<unsigned>(leadingDigitCount(word));
        if (digits == 8)
            return 0;
        // The digits moved to the top, the bytes after them shifted out.
        checksum = digits == 0 ? 0 : eightDigitsValue((word << (8 * (8 - digits))) & (kOnes * 0x0F));
        after = end + 1 + digits;
    }
    std::size_t next = after + 1;
    if (p[after] == '\r')
        next += p[after + 1] == '\n';
    else if (p[after] != '\n')
        return 0;
    // -1 for a field of other characters, never a checksum.
    return decodeStrictHexField(p + lead, bytes) == static_cast<int32_t>(checksum) ? next : 0;
}

template <bool NumberChecked>
std::size_t passText(std::string_view text, int first, std::size_t most, uint8_t* bytes, std::size_t& length)
{
    NumberText number(static_cast<uint32_t>(first) + 1);
    std::size_t at = 0, k = 0;
    for (; k < most && text.size() - at >= 8; ++k) {
        const char* p = text.data() + at;
        const uint64_t start = load8(p);
        const std::size_t lead = NumberChecked ? number.startOf(start) : numberStart(start);
        const std::size_t next = lead == 0 ? 0 : plainLineOfText(p, text.size() - at, lead, bytes + 10 * k);
        if (next == 0)
            break;
        at += next;
        if constexpr (NumberChecked)
            number.next();
    }
    length = at;
    return k;
}

// Whether runs may start at line index first: the words are read in memory
// order as little-endian numbers, and the first number must have seven digits
// at most.
bool runsFrom(int first)
{
    return std::endian::native == std::endian::little && first >= 0 && static_cast<uint32_t>(first) < kLongestNumber;
}

} // namespace

std::size_t passPlainLines(std::span<const std::string_view> lines, int first, bool lineNumberCheck, uint8_t* bytes)
{
    if (!runsFrom(first))
        return 0;
    return lineNumberCheck ? passLines<true>(lines, first, bytes) : passLines<false>(lines, first, bytes);
}

std::size_t passPlainText(std::string_view text, int first, bool lineNumberCheck, std::size_t most, uint8_t* bytes,
                          std::size_t& length)
{
    length = 0;
    if (!runsFrom(first))
        return 0;
    most = std::min<std::size_t>(most, kLongestNumber - static_cast<uint32_t>(first));
    return lineNumberCheck ? passText<true>(text, first, most, bytes, length)
                           : passText<false>(text, first, most, bytes, length);
}
