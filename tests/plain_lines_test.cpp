#include "line_check.h"
#include "listing_file.h"
#include "listing_line.h"
#include "look_alike.h"
#include "plain_lines.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <random>
#include <string>
#include <sys/mman.h>
#include <unistd.h>
#include <vector>

namespace {

using Bytes = std::array<uint8_t, 10>;

// Text that ends where a readable page ends: a read past its last byte faults.
class PageEnd {
public:
    PageEnd()
    {
        page_ = static_cast<std::size_t>(sysconf(_SC_PAGESIZE));
        void* p = mmap(nullptr, 2 * page_, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
        base_ = static_cast<char*>(p);
        mprotect(base_ + page_, page_, PROT_NONE);
    }
    ~PageEnd() { munmap(base_, 2 * page_); }
    PageEnd(const PageEnd&) = delete;
    PageEnd& operator=(const PageEnd&) = delete;

    std::string_view hold(std::string_view text)
    {
        char* at = base_ + page_ - text.size();
        std::copy(text.begin(), text.end(), at);
        return {at, text.size()};
    }

private:
    std::size_t page_ = 0;
    char* base_ = nullptr;
};

// What the long way says of line i, the room in the code buffer aside.
bool rightTheLongWay(std::string_view line, int i, bool numberCheck, Bytes& bytes)
{
    const LineVerdict v = checkLine(line, i, {numberCheck, false});
    bytes = v.bytes;
    if (v.pastCodeBuffer)
        decodeDataField(splitLineFields(line).data, bytes.data());
    return v.good() || v.pastCodeBuffer;
}

bool plainAndRight(std::string_view line, int i, bool numberCheck, Bytes& bytes)
{
    return passPlainLines({&line, 1}, i, numberCheck, bytes.data()) == 1;
}

std::string spelled(const Bytes& bytes)
{
    std::string text;
    char pair[3];
    for (uint8_t b : bytes) {
        std::snprintf(pair, sizeof pair, "%02X", b);
        text += pair;
    }
    return text;
}

int sumOf(const Bytes& bytes)
{
    int sum = 0;
    for (uint8_t b : bytes)
        sum += b;
    return sum;
}

std::string goodLine(int number, const Bytes& bytes)
{
    return std::to_string(number) + " " + spelled(bytes) + " " + std::to_string(sumOf(bytes));
}

struct Case {
    std::string line;
    int index;
    bool numberCheck;
    bool plain; // taken by the fast way
};

// The fast way takes exactly the plainest right lines and leaves the rest,
// right or not, to the long way; what it takes the long way takes too, with
// the same bytes. Each line ends where its page does.
TEST(PlainLines, TakesThePlainRightLinesOnly)
{
    const std::string field = "3E0232FE5C21005C3600";
    const Case cases[] = {
        {"1 " + field + " 639", 0, true, true},
        {"10 " + field + " 639", 9, true, true},
        {"6553 " + field + " 639", 6552, true, true},
        {"1 " + field + " 0000639", 0, true, true},
        {"1 " + field + " 00000639", 0, true, false}, // eight digits: the long way
        {"1 0000000000000000000", 0, true, false},    // 19 characters
        {"1 00000000000000000000", 0, true, true},    // no checksum: 0
        {"1 00000000000000000000 ", 0, true, true},
        {"1 " + field + "", 0, true, false}, // checksum 0 against 639
        {"1 " + field + " 638", 0, true, false},
        {"1 " + field + " 640", 0, true, false},
        {"2 " + field + " 639", 0, true, false},
        {"2 " + field + " 639", 0, false, true},
        {"1234567 " + field + " 639", 0, false, true},
        {"12345678 " + field + " 639", 0, false, false}, // right, but eight digits
        {"01 " + field + " 639", 0, true, false},        // right, the long way
        {"1 " + field + " 639 ", 0, true, false},        // right, the long way
        {"1 " + field + " 639x", 0, true, false},        // right, the long way
        {"1 3e0232fe5c21005c3600 639", 0, true, false},  // right, the long way
        {"1 3E0232FE5C21OO5C3600 639", 0, true, false},  // right, the long way
        {"1 $3E0232FE5C21005C36 639", 0, true, false},
        {"1  " + field + " 639", 0, true, false},
        {"1 " + field + "  639", 0, true, false},
        {"1\t" + field + " 639", 0, true, false},
        {"1 " + field + "\t639", 0, true, false},
        {"1 " + field + "0 639", 0, true, false},
        {"1 3E0232FE5C21005C360 639", 0, true, false},
        {"1 3E0232FE5C21005C36:0 639", 0, true, false},
        {"1 3E0232FE5C21005C36@0 639", 0, true, false},
        {"1 3E0232FE5C21005C36G0 639", 0, true, false},
        {"1 3E0232FE5C21005C36/0 639", 0, true, false},
        {"1 " + field + " 63:", 0, true, false},
        {"1 " + field + " 6/9", 0, true, false},
        {"1 " + field + " 63I", 0, true, false}, // a letter whose low bits read 9
        {"1 " + field + " 6Y9", 0, true, false},
        {"9 " + field + " 639", 8, true, true},
        {"10 " + field + " 639", 8, true, false},
    };
    PageEnd page;
    for (const Case& c : cases) {
        const std::string_view line = page.hold(c.line);
        Bytes fast{}, slow{};
        const bool plain = plainAndRight(line, c.index, c.numberCheck, fast);
        EXPECT_EQ(plain, c.plain) << c.line;
        if (plain) {
            ASSERT_TRUE(rightTheLongWay(line, c.index, c.numberCheck, slow)) << c.line;
            EXPECT_EQ(fast, slow) << c.line;
        }
    }
}

// Right lines and lines mutated from them (a character replaced, put in or
// taken out, the line cut short or run on), from a fixed seed: whatever the
// fast way takes, the long way takes with the same bytes, and passesAsUsualLine
// takes exactly the usual right lines with their bytes.
TEST(PlainLines, AgreeWithTheLongWayOnMutatedLines)
{
    const std::string odd = std::string("0123456789ABCDEFabcdef OolSs$:/@G`\t\r") + std::string("\0\x80\xFF", 3);
    std::mt19937 random(26);
    PageEnd page;
    for (int round = 0; round < 100000; ++round) {
        Bytes bytes;
        for (uint8_t& b : bytes)
            b = static_cast<uint8_t>(random() % 4 == 0 ? 0 : random());
        const int index = static_cast<int>(random() % 6600);
        std::string line = goodLine(index + 1, bytes);
        const unsigned kind = random() % 6;
        switch (kind) {
        case 0:
            break;
        case 1:
            line[random() % line.size()] = odd[random() % odd.size()];
            break;
        case 2:
            line.insert(line.begin() + static_cast<std::ptrdiff_t>(random() % (line.size() + 1)),
                        odd[random() % odd.size()]);
            break;
        case 3:
            line.erase(random() % line.size(), 1);
            break;
        case 4:
            line.resize(random() % line.size());
            break;
        default:
            line += odd[random() % odd.size()];
            break;
        }
        const bool numberCheck = random() % 4 != 0;
        const std::string_view held = page.hold(line);
        Bytes fast{}, slow{};
        const bool isRight = rightTheLongWay(held, index, numberCheck, slow);
        const bool plain = plainAndRight(held, index, numberCheck, fast);
        ASSERT_TRUE(plain || kind != 0) << line; // a line as written out is plain
        if (plain) {
            ASSERT_TRUE(isRight) << line;
            ASSERT_EQ(fast, slow) << line;
        }
        Bytes usual{};
        if (passesAsUsualLine(held, index, {numberCheck, false}, usual.data())) {
            ASSERT_TRUE(isRight && index < 6553) << line;
            ASSERT_EQ(usual, slow) << line;
        }
    }
}

// A run of right lines across every carry of the line number's digits, with
// one line of another kind among them: the run stops at it, and what it took
// is right with its bytes in place.
TEST(PlainLines, RunsStopAtTheFirstLineNotTaken)
{
    const int firsts[] = {0, 5, 95, 995, 9995, 99995, 999995, 9999990};
    for (const int first : firsts) {
        for (int odd = 0; odd <= 12; ++odd) {
            std::vector<std::string> lines;
            for (int k = 0; k < 12; ++k) {
                const auto b = static_cast<uint8_t>(37 * k + first);
                lines.push_back(goodLine(first + k + 1, {b, 1, 2, 3, 4, 5, 6, 7, 8, b}));
            }
            if (odd < 12)
                lines[static_cast<std::size_t>(odd)].back() = lines[static_cast<std::size_t>(odd)].back() == '0' ? '1'
                                                                                                                 : '0';
            const std::vector<std::string_view> views(lines.begin(), lines.end());
            std::vector<uint8_t> bytes(10 * lines.size());
            const std::size_t run = passPlainLines(views, first, true, bytes.data());
            // Numbers past seven digits are left to the long way.
            const std::size_t expected = std::min<std::size_t>(static_cast<std::size_t>(odd), 9999999 - first);
            EXPECT_EQ(run, expected) << first << " " << odd;
            for (std::size_t k = 0; k < run; ++k) {
                Bytes slow{};
                ASSERT_TRUE(rightTheLongWay(views[k], first + static_cast<int>(k), true, slow)) << views[k];
                EXPECT_TRUE(std::equal(slow.begin(), slow.end(), bytes.begin() + static_cast<std::ptrdiff_t>(10 * k)))
                    << views[k];
            }
        }
    }
}

// A line of listing text: right, or mutated from a right one.
std::string someLine(std::mt19937& random, int number)
{
    Bytes bytes;
    for (uint8_t& b : bytes)
        b = static_cast<uint8_t>(random() % 4 == 0 ? 0 : random());
    std::string line = goodLine(number, bytes);
    const std::string odd = "0123456789ABCDEFa OlS$:/I\t";
    switch (random() % 8) {
    case 0:
        line[random() % line.size()] = odd[random() % odd.size()];
        break;
    case 1:
        line.erase(random() % line.size(), 1);
        break;
    case 2:
        line += odd[random() % odd.size()];
        break;
    case 3:
        line = "1 00000000000000000000" + std::string(random() % 2, ' '); // no checksum
        break;
    default:
        break;
    }
    return line;
}

// Texts of right and mutated lines between every kind of line end (empty
// lines and lines run together among them), ending at a guard page: the lines
// taken straight from the text are the first that the line finder finds, each
// plain and right with its bytes, and the text left starts at the next line.
TEST(PlainText, TakesTheFirstLinesTheLineFinderFinds)
{
    const std::string ends[] = {"\r\n", "\n", "\r", std::string(1, '\0'), "\r\r\n", "\n\n", "", "\n\r"};
    std::mt19937 random(2026);
    PageEnd page;
    for (int round = 0; round < 20000; ++round) {
        const int first = static_cast<int>(random() % 3 == 0 ? random() % 20000 : random() % 12);
        const bool numberCheck = random() % 5 != 0;
        std::string text;
        const int count = static_cast<int>(random() % 12);
        for (int k = 0; k < count; ++k)
            text += someLine(random, first + k + 1) + ends[random() % 3 == 0 ? random() % std::size(ends) : 0];
        const std::string_view held = page.hold(text);
        const std::size_t most = random() % 4 == 0 ? random() % 6 : 100;
        std::vector<uint8_t> bytes(1000);
        std::size_t length = 0;
        const std::size_t run = passPlainText(held, first, numberCheck, most, bytes.data(), length);

        std::vector<std::string_view> all, taken, left;
        findListingLines(held, all);
        findListingLines(held.substr(0, length), taken);
        findListingLines(held.substr(length), left);
        ASSERT_LE(run, std::min(all.size(), most)) << text;
        ASSERT_EQ(taken.size(), run) << text;
        ASSERT_TRUE(std::equal(taken.begin(), taken.end(), all.begin())) << text;
        ASSERT_TRUE(std::equal(left.begin(), left.end(), all.begin() + static_cast<std::ptrdiff_t>(run), all.end()))
            << text;
        for (std::size_t k = 0; k < run; ++k) {
            Bytes plain{};
            ASSERT_TRUE(plainAndRight(taken[k], first + static_cast<int>(k), numberCheck, plain)) << taken[k];
            ASSERT_TRUE(std::equal(plain.begin(), plain.end(), bytes.begin() + static_cast<std::ptrdiff_t>(10 * k)))
                << taken[k];
        }
    }
}

// Plain lines end to end are all taken but those too near the end of the text.
TEST(PlainText, TakesEveryPlainLineButTheLast)
{
    for (const std::string end : {"\r\n", "\n", "\r"}) {
        std::string text;
        for (int k = 0; k < 30; ++k)
            text += goodLine(k + 1, {static_cast<uint8_t>(k), 0, 0, 0, 0, 0, 0, 0, 0, 0xFF}) + end;
        std::vector<uint8_t> bytes(300);
        std::size_t length = 0;
        EXPECT_GE(passPlainText(text, 0, true, 100, bytes.data(), length), 29u) << end.size();
        EXPECT_EQ(bytes[10 * 28], 28) << end.size();
    }
}

} // namespace
