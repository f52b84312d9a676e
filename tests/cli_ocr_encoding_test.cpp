/*
 * Checks how input text reaches the checker: first the conversion from UTF-8 to Windows-1252 by
 * itself, then the --input-encoding option that applies it, then --join, which makes one listing
 * of several files. The conversion matters because the checker counts one byte as one character,
 * so a two-byte character would make a line too long. The command-line tests write files to a
 * TempFolder and compare status, output and written files. Status 2 stands for a refused command
 * or an unreadable file, 1 for a listing with a fault.
 */
#include "cli_run.h"
#include "windows_1252.h"

#include <gtest/gtest.h>

namespace {

struct EncodingCase {
    std::string utf8;
    std::string windows1252;
};

TEST(Windows1252FromUtf8, MapsWhatTheCodePageHasAndMarksTheRest)
{
    // A valid character that the code page lacks gives one question mark however many bytes it
    // has, while bytes that are not valid UTF-8 give one each: the four-byte emoji becomes one,
    // the two bytes of the cut sequence two. Some literals are split because a hex or octal escape
    // would otherwise swallow the digit or letter after it. The last case gives its length, as the
    // text would otherwise end at the NUL.
    const EncodingCase cases[] = {
        {"1 3E02 639\r\n", "1 3E02 639\r\n"},
        {"\xC2\xA3", "\xA3"},                 // pound sign
        {"\xE2\x82\xAC", "\x80"},             // euro sign
        {"\xC3\xA9\xC2\xA0", "\xE9\xA0"},     // e acute, no-break space
        {"\xE2\x80\x98\xC5\xBD", "\x91\x8E"}, // left quote, Z caron
        {"\xC2\x81", "\x81"},                 // a C1 control keeps its byte
        {"\xCE\xA9", "?"},                    // omega
        {"\xF0\x9F\x98\x80", "?"},            // an emoji
        {"\xFF"
         "A",
         "?A"},             // not UTF-8
        {"\xE2\x82", "??"}, // cut short
        {"\xC0\xB0", "??"}, // overlong
        {std::string("0\0"
                     "1",
                     3),
         std::string("0\0"
                     "1",
                     3)},
    };
    for (const EncodingCase& c : cases)
        EXPECT_EQ(windows1252FromUtf8(c.utf8), c.windows1252) << c.utf8;
}

TEST(CliInputEncoding, Utf8ListingsAreReadInTheListingCodePage)
{
    TempFolder folder;
    // The pound sign reads as E: one character in Windows-1252, two bytes in UTF-8.
    folder.write("u.txt",
                 "1 3\xC2\xA3"
                 "0232FE5C21005C3600 639\n");
    EXPECT_EQ(runCheck(folder, {"--input-encoding", "utf-8", "u.txt"}).out, "u.txt: OK, 10 bytes\n");
    // Read byte by byte, the pound sign is two characters, so the hex field has 21 instead of 20.
    EXPECT_EQ(runCheck(folder, {"u.txt"}).out, "u.txt:1: Wrong Hex length in line 1\n");
    EXPECT_EQ(runCheck(folder, {"--input-encoding", "windows-1252", "u.txt"}).status, 1);

    const CheckRun written = runCheck(folder, {"--input-encoding", "utf-8", "--write-listing", "w.txt", "-"},
                                      "1 3\xC2\xA3"
                                      "0232FE5C21005C3600 639\n");
    EXPECT_EQ(written.status, 0);
    // The pound sign is written as its single Windows-1252 byte, not as E, because --autocorrect
    // was not given.
    EXPECT_EQ(folder.read("w.txt"),
              "1 3\xA3"
              "0232FE5C21005C3600 639\r\n");
}

TEST(CliInputEncoding, RefusesAnUnknownEncodingAndARepeat)
{
    TempFolder folder;
    folder.write("u.txt", "1 3E0232FE5C21005C3600 639\n");
    const CheckRun unknown = runCheck(folder, {"--input-encoding", "latin1", "u.txt"});
    EXPECT_EQ(unknown.status, 2);
    EXPECT_EQ(unknown.err,
              "moltara-check: unknown input encoding latin1 (utf-8 or windows-1252)\n"
              "Try 'moltara-check --help' for more information.\n");
    // The repeat is refused although both values agree.
    const CheckRun twice = runCheck(folder, {"--input-encoding", "utf-8", "--input-encoding", "utf-8", "u.txt"});
    EXPECT_EQ(twice.status, 2);
    EXPECT_EQ(twice.out, "");
}

TEST(CliJoin, ListingsJoinedInTheOrderGiven)
{
    TempFolder folder;
    // The last line has no line end, so joining must still keep it apart from the first line of
    // b.txt.
    folder.write("a.txt", goodLine(1, 0) + "\n" + goodLine(2, 10));
    folder.write("b.txt", goodLine(3, 20) + "\r\n");
    const CheckRun joined = runCheck(folder,
                                     {"--join", "--bin", "o.bin", "--write-listing", "ab.txt", "a.txt", "b.txt"});
    EXPECT_EQ(joined.status, 0) << joined.err;
    EXPECT_EQ(joined.out, "a.txt+b.txt: OK, 30 bytes\n");
    // The three lines hold bytes 0 to 9, 10 to 19 and 20 to 29, so the joined image simply counts
    // up from 0 to 29.
    std::string bytes;
    for (int k = 0; k < 30; ++k)
        bytes += static_cast<char>(k);
    EXPECT_EQ(folder.read("o.bin"), bytes);
    EXPECT_EQ(folder.read("ab.txt"), listingText({goodLine(1, 0), goodLine(2, 10), goodLine(3, 20)}));

    // The other order puts line 3 first.
    EXPECT_EQ(runCheck(folder, {"--join", "b.txt", "a.txt"}).out,
              "b.txt+a.txt:1: *** Wrong line number in line 1 ***\n");
    // Without --join each listing is checked on its own, numbered from 1.
    EXPECT_EQ(runCheck(folder, {"a.txt", "b.txt"}).out,
              "a.txt: OK, 20 bytes\nb.txt:1: *** Wrong line number in line 1 ***\n");
}

TEST(CliJoin, RefusesAnUnreadablePageAndWritingOverAListing)
{
    TempFolder folder;
    folder.write("a.txt", goodLine(1, 0) + "\n");
    // One unreadable text file stops the whole join: a.txt is good, yet nothing is reported for
    // it.
    const CheckRun missing = runCheck(folder, {"--join", "a.txt", "gone.txt"});
    EXPECT_EQ(missing.status, 2);
    EXPECT_EQ(missing.out, "");
    EXPECT_EQ(missing.err, "moltara-check: cannot read gone.txt: No such file or directory\n");

    folder.write("b.txt", goodLine(2, 0) + "\n");
    // The two files join into a right listing, so only the output name, which is also an input,
    // can cause the refusal.
    const CheckRun over = runCheck(folder, {"--join", "--write-listing", "b.txt", "a.txt", "b.txt"});
    EXPECT_EQ(over.status, 2);
    EXPECT_EQ(over.err, "moltara-check: --write-listing would overwrite the listing b.txt\n");
    EXPECT_EQ(folder.read("b.txt"), goodLine(2, 0) + "\n");
}

} // namespace
