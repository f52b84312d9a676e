#include "listing_chunks.h"
#include "listing_file.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <random>
#include <string>

namespace {

std::string lineOf(int number, unsigned b)
{
    char text[64];
    std::snprintf(text, sizeof text, "%d %02X%02X%02X%02X%02X%02X%02X%02X%02X%02X %u", number, b, b, b, b, b, b, b, b,
                  b, b, 10 * b);
    return text;
}

// Found a chunk at a time, with plain lines taken straight from the text, a
// listing is checked as its lines are checked all at once: the same figures,
// bytes and faults, over right listings with odd lines, line ends and options
// mixed in from a fixed seed, and past the end of the code buffer.
TEST(ListingChunks, CheckAsTheLinesAllAtOnce)
{
    const std::string ends[] = {"\r\n", "\n", "\r", "\r\r\n", "\n\n", std::string(1, '\0')};
    const std::string odd[] = {"7 3E0232FE5C21005C3600 639", "x", "1 OO0232FE5C21005C3600 639",
                               "01 3E0232FE5C21005C3600 639"};
    std::mt19937 random(62);
    for (int round = 0; round < 300; ++round) {
        const int count = round % 50 == 0 ? 6600 : static_cast<int>(random() % 40);
        std::string text;
        for (int k = 0; k < count; ++k) {
            const unsigned kind = random() % 30;
            const std::string line = lineOf(k + 1, static_cast<unsigned>(random() % 256));
            // Also a right line with text after its checksum, which only the long way takes.
            text += kind == 0 ? odd[random() % std::size(odd)] : kind == 1 ? line + "x7" : line;
            text += ends[random() % 4 == 0 ? random() % std::size(ends) : 0];
        }
        ListingOptions options;
        options.line.lineNumberCheck = random() % 4 != 0;
        options.all = random() % 2 == 0;

        std::vector<std::string_view> views;
        findListingLines(text, views);
        const ListingResult whole = checkListing(views, options);

        std::vector<std::string_view> storage;
        ListingChunks chunks(text, storage);
        ListingResult result;
        ResultCollector collector(result);
        checkListing(chunks, options, result, collector);

        ASSERT_EQ(result.lineCount, whole.lineCount) << round;
        ASSERT_EQ(result.codeLength, whole.codeLength) << round;
        ASSERT_EQ(result.faultCount, whole.faultCount) << round;
        ASSERT_EQ(result.bytes, whole.bytes) << round;
        ASSERT_EQ(result.faults.size(), whole.faults.size()) << round;
        for (std::size_t k = 0; k < result.faults.size(); ++k) {
            EXPECT_EQ(result.faults[k].line, whole.faults[k].line) << round;
            EXPECT_EQ(result.faults[k].message, whole.faults[k].message) << round;
        }
    }
}

} // namespace
