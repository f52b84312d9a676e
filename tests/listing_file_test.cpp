/*
 * Tests how file bytes become listing lines and back. Splitting drops empty lines and ends a line
 * at CR, LF, CR LF or NUL; joining puts CR LF after each line. One table of cases feeds both the
 * whole split and the search in chunks, which must agree. Reading from disk is tested apart, with
 * a real file and folder.
 */
#include "listing_file.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace {

using Lines = std::vector<std::string>;

struct SplitCase {
    const char* what;
    std::string bytes;
    Lines lines;
};

const std::vector<SplitCase>& splitCases()
{
    static const std::vector<SplitCase> cases = {
        {"CR LF", "a\r\nb\r\n", {"a", "b"}},
        {"LF", "a\nb\n", {"a", "b"}},
        {"CR", "a\rb\r", {"a", "b"}},
        {"mixed", "a\r\nb\nc\rd", {"a", "b", "c", "d"}},
        {"empty line between", "a\r\n\r\nb", {"a", "b"}},
        {"no final line end", "a\r\nb", {"a", "b"}},
        {"lone CR at the end", "a\r", {"a"}},
        {"LF CR is two line ends", "a\n\rb", {"a", "b"}},
        {"NUL ends a line", std::string("a\0b\r\nc", 6), {"a", "b", "c"}},
        {"empty file", "", {}},
        {"line ends only", "\r\n\n\r\r\n", {}},
        {"tabs and 8-bit bytes kept", "1\t\x80\xA3\xFF x", {"1\t\x80\xA3\xFF x"}},
        {"CR LF after an empty line", "a\r\n\r\nb\r\n\r\nc", {"a", "b", "c"}},
    };
    return cases;
}

TEST(ListingText, SplitsAtEveryKindOfLineEnd)
{
    for (const SplitCase& c : splitCases())
        EXPECT_EQ(splitListingText(c.bytes), c.lines) << c.what;
}

// A chunk may end anywhere, a CR LF's CR or an empty line included: the
// chunks hold the same lines, and the count of those left adds up.
TEST(ListingText, ChunksHoldTheSameLinesAndCountWhatIsLeft)
{
    for (const SplitCase& c : splitCases()) {
        for (std::size_t most : {1u, 2u, 3u}) {
            Lines lines;
            std::vector<std::string_view> chunk;
            std::size_t at = 0;
            // The bound ends the loop even if the search stops advancing.
            for (int guard = 0; guard < 100; ++guard) {
                // This holds before each chunk: for "a\r\nb\r\n" taken one line at a time, the sum
                // runs 0 + 2, 1 + 1, 2 + 0.
                EXPECT_EQ(lines.size() + countListingLines(c.bytes, at), c.lines.size()) << c.what;
                at = findListingLinesFrom(c.bytes, at, most, chunk);
                EXPECT_LE(chunk.size(), most);
                if (chunk.empty())
                    break;
                lines.insert(lines.end(), chunk.begin(), chunk.end());
            }
            EXPECT_EQ(lines, c.lines) << c.what << ", " << most << " a chunk";
            // Trailing line ends are used up too, so the position finishes at the end of the
            // bytes.
            EXPECT_EQ(at, c.bytes.size()) << c.what;
        }
    }
}

TEST(ListingText, JoinsWithCrLfAfterEveryLine)
{
    // No lines and one empty line both join to a single line end, so splitting cannot tell them
    // apart and gives none.
    EXPECT_EQ(joinListingText({}), "\r\n");
    EXPECT_EQ(joinListingText({""}), "\r\n");
    EXPECT_EQ(joinListingText({"a", "", "c"}), "a\r\n\r\nc\r\n");
    EXPECT_EQ(splitListingText(joinListingText({})), Lines{});
}

TEST(ListingText, EveryByteButLineEndsRoundTrips)
{
    std::string line;
    // Starts at 1 because a NUL would end the line when split.
    for (int b = 1; b < 256; ++b)
        if (b != '\r' && b != '\n')
            line += static_cast<char>(b);
    const Lines lines = {line, "second"};
    EXPECT_EQ(splitListingText(joinListingText(lines)), lines);
}

TEST(ReadWholeFile, ReadsFilesAndNamesFailures)
{
    // The process id keeps runs at the same time out of each other's folder.
    const auto dir = std::filesystem::temp_directory_path() / ("moltara-read-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    const std::string path = (dir / "listing.txt").string();
    std::ofstream(path, std::ios::binary) << std::string("1 x\0y", 5);

    std::string bytes, reason;
    ASSERT_TRUE(readWholeFile(path, bytes, reason));
    EXPECT_EQ(bytes, std::string("1 x\0y", 5));

    EXPECT_FALSE(readWholeFile((dir / "missing.txt").string(), bytes, reason));
    EXPECT_EQ(reason, "No such file or directory");
    // On Linux a folder can be opened for reading and only the read itself fails, so an error
    // check on opening alone would miss it.
    EXPECT_FALSE(readWholeFile(dir.string(), bytes, reason));
    EXPECT_EQ(reason, "Is a directory");
    std::filesystem::remove_all(dir);
}

} // namespace
