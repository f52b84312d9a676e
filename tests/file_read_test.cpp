/*
 * Checks a reader that loads a whole file into a string under rules, and two text helpers, one
 * that counts lines as chunks arrive and one that recognises a byte-order mark. The reads go to
 * files built under dir or to device nodes of the system. A refusal is checked by its return value
 * and by the exact reason text.
 */
#include "file_read.h"
#include "listing_file.h"
#include "temp_dir_test_base.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sys/stat.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

class FileRead : public InTempDir<> {};

TEST_F(FileRead, ASparseFileBeyondTheLimitIsRefusedUnread)
{
    const fs::path file = dir / "sparse.txt";
    std::ofstream(file) << "1";
    // Growing the file past its single byte leaves a hole, so it claims 10 GiB while holding
    // almost no data.
    fs::resize_file(file, uint64_t{10} << 30);
    // bytes starts filled so that the last check shows a refusal empties it.
    std::string bytes = "kept storage", reason;
    EXPECT_FALSE(readWholeFile(file.string(), bytes, reason));
    EXPECT_EQ(reason, "the file is larger than 256 MiB");
    EXPECT_EQ(bytes, "");
}

TEST_F(FileRead, AnEndlessDeviceIsRefusedAtTheLimit)
{
    std::string bytes, reason;
    ReadRules rules;
    // 1 << 20 is 1048576 bytes, the 1 MiB of the reason. /dev/zero never ends, so only a limit
    // counted while reading can stop it.
    rules.maxBytes = 1 << 20;
    EXPECT_FALSE(readWholeFile("/dev/zero", bytes, reason, rules));
    EXPECT_EQ(reason, "the file is larger than 1 MiB");
    fs::create_symlink("/dev/zero", dir / "zero.txt");
    EXPECT_FALSE(readWholeFile((dir / "zero.txt").string(), bytes, reason, rules));
    EXPECT_EQ(reason, "the file is larger than 1 MiB");
}

TEST_F(FileRead, OnlyRegularFilesWhenAskedAndAFifoDoesNotWait)
{
    // Nothing opens the writing end, so an ordinary blocking open for reading would hang the test.
    ASSERT_EQ(::mkfifo((dir / "fifo").c_str(), 0600), 0);
    ReadRules rules;
    rules.regularOnly = true;
    std::string bytes, reason;
    for (const std::string& path : {(dir / "fifo").string(), std::string("/dev/zero"), std::string("/dev/null")}) {
        EXPECT_FALSE(readWholeFile(path, bytes, reason, rules)) << path;
        EXPECT_EQ(reason, "not a regular file") << path;
    }
    std::ofstream(dir / "ok.txt") << "abc";
    EXPECT_TRUE(readWholeFile((dir / "ok.txt").string(), bytes, reason, rules)) << reason;
    EXPECT_EQ(bytes, "abc");
}

TEST_F(FileRead, AStopRuleEndsTheReadingEarly)
{
    const fs::path file = dir / "many.txt";
    {
        std::ofstream out(file);
        for (int k = 0; k < 1000000; ++k)
            out << "1 x\n";
    }
    ReadRules rules;
    std::size_t seen = 0;
    // A non-empty answer ends the reading and becomes the reason; an empty one lets it go on. The
    // file holds 4000000 bytes, so seen stays small only if reading really stops.
    rules.stop = [&](std::string_view chunk) {
        seen += chunk.size();
        return seen >= 100000 ? std::string("enough") : std::string();
    };
    std::string bytes, reason;
    EXPECT_FALSE(readWholeFile(file.string(), bytes, reason, rules));
    EXPECT_EQ(reason, "enough");
    EXPECT_LT(seen, 200000u) << "read on after the limit";
}

TEST(ListingShape, CountsLinesAndTheLongestAcrossChunks)
{
    // A NUL ends a line too, and the last line has no line end.
    const std::string text("ab\r\n\r\ncdef\rg\0\nhi", 16);
    // Blank lines do not count: the four are ab, cdef, g and hi, and cdef is the longest. Feeding
    // pieces one byte at a time splits each \r\n between two calls.
    ListingShape whole, pieces;
    whole.add(std::string_view(text.data(), text.size()));
    for (const char c : std::string_view(text.data(), text.size()))
        pieces.add(std::string_view(&c, 1));
    for (const ListingShape& shape : {whole, pieces}) {
        EXPECT_EQ(shape.lines, splitListingText(text).size());
        EXPECT_EQ(shape.lines, 4u);
        EXPECT_EQ(shape.longest, 4u);
    }
}

TEST(TextMark, FindsByteOrderMarksAtTheStartOnly)
{
    // The literal is split because the digit 1 would otherwise be read as part of the hex escape
    // before it.
    EXPECT_EQ(textMarkOf("\xEF\xBB\xBF"
                         "1 00"),
              TextMark::Utf8);
    EXPECT_EQ(textMarkOf("\xFF\xFE"
                         "1\0"),
              TextMark::Utf16);
    EXPECT_EQ(textMarkOf("\xFE\xFF\0"
                         "1"),
              TextMark::Utf16);
    EXPECT_EQ(textMarkOf("1 \xEF\xBB\xBF"), TextMark::None);
    EXPECT_EQ(textMarkOf("\xEF\xBB"), TextMark::None);
    EXPECT_EQ(textMarkOf(""), TextMark::None);
}

} // namespace
