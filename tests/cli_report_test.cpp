/*
 * Runs moltara-check on small listings and compares its reports character by character, both as
 * text lines and as JSON. Exit status 0 means that the listings passed, 1 that one has a bad line
 * and 2 that one could not be read. Most listings are built from lines of ten code bytes, so the
 * expected code length is ten times the number of good lines counted. Text reports go to standard
 * output and reading failures to standard error, which is why the two are compared separately.
 */
#include "cli_run.h"

#include <gtest/gtest.h>

namespace {

// What one bad line must produce. The text is pasted into the expected JSON as it stands, so it
// must not hold quotes, backslashes or control characters.
struct MessageCase {
    std::vector<std::string> lines;
    std::string text;
    std::string colour;
    int markLength;
};

// One listing per kind of bad line; the bad line is always the second.
class EachMessageKind : public ::testing::TestWithParam<MessageCase> {};

TEST_P(EachMessageKind, AsTextAndAsJson)
{
    TempFolder folder;
    folder.write("l.txt", listingText(GetParam().lines));

    const CheckRun text = runCheck(folder, {"l.txt"});
    EXPECT_EQ(text.status, 1);
    EXPECT_EQ(text.out, "l.txt:2: " + GetParam().text + "\n");
    EXPECT_EQ(text.err, "");

    const CheckRun json = runCheck(folder, {"--json", "l.txt"});
    EXPECT_EQ(json.status, 1);
    // The code length is 10 in each case because only the first line counts: without --all the
    // check ends at the bad second line, even where a third follows.
    EXPECT_EQ(json.out,
              "{\"file\":\"l.txt\",\"ok\":false,\"lines\":" + std::to_string(GetParam().lines.size())
                  + ",\"codeLength\":10,\"autocorrected\":0,\"errors\":[{\"line\":2,\"message\":\"" + GetParam().text
                  + "\",\"colour\":\"" + GetParam().colour
                  + "\",\"markLength\":" + std::to_string(GetParam().markLength) + "}]}\n");
}

// Ten bytes whose sum is the checksum: 62 + 2 + 50 + 254 + 92 + 33 + 0 + 92 + 54 + 0 = 639.
const std::string kFirst = "1 3E0232FE5C21005C3600 639";

// A wrong line number marks just the number, so "12" gives 2; the other kinds mark the whole line,
// as in 2 + 19 + 4 = 25 for the line that lacks a digit. In the third kind the tab counts as a
// wrong character beside x and h, and not as a gap. In the checksum message "is" gives the
// computed sum and "should be" the typed one.
INSTANTIATE_TEST_SUITE_P(
    Cases, EachMessageKind,
    ::testing::Values(
        MessageCase{{kFirst, "12 3E0232FE5C21005C3600 639"}, "*** Wrong line number in line 2 ***", "cyan", 2},
        MessageCase{{kFirst, "-3 3E0232FE5C21005C3600 639", kFirst}, "*** Wrong line number in line 2 ***", "cyan", 2},
        MessageCase{{kFirst, "2 3E0232FE5C21005C360 639"}, "Wrong Hex length in line 2", "red", 25},
        MessageCase{{kFirst, "2 3x0232FE5C21005C36h\t 639"}, "3 wrong char(s) in line 2", "red", 26},
        MessageCase{{kFirst, "2 3E0232FE5C21005C3600 640"},
                    "Bad Data or checksum in line 2 (is:639, should be: 640)",
                    "red",
                    26},
        MessageCase{{kFirst, "2 3E0232FE5C21005C3600 -639"},
                    "Bad Data or checksum in line 2 (is:639, should be: -639)",
                    "red",
                    27},
        MessageCase{{kFirst, "2 3E0232FE5C21005C3600"}, "--- Check the checksum in line 2 ---", "yellow", 22}));

TEST(CliReport, APassingListingGivesItsCodeLength)
{
    TempFolder folder;
    folder.write("ok.txt", listingText({goodLine(1, 0), goodLine(2, 10), goodLine(3, 20)}));
    const CheckRun text = runCheck(folder, {"ok.txt"});
    EXPECT_EQ(text.status, 0);
    EXPECT_EQ(text.out, "ok.txt: OK, 30 bytes\n");
    const CheckRun json = runCheck(folder, {"--json", "ok.txt"});
    EXPECT_EQ(json.status, 0);
    EXPECT_EQ(json.out,
              "{\"file\":\"ok.txt\",\"ok\":true,\"lines\":3,\"codeLength\":30,\"autocorrected\":0,\"errors\":[]}\n");
}

TEST(CliReport, AllReportsEveryBadLine)
{
    TempFolder folder;
    folder.write("three.txt",
                 listingText({goodLine(1, 0), "2 3E0232FE5C21005C360 639", goodLine(3, 0), "5 3E0232FE5C21005C3600 639",
                              goodLine(5, 0), "6 3E0232FE5C21005C3600 0"}));
    const std::string bad = "three.txt:2: Wrong Hex length in line 2\n"
                            "three.txt:4: *** Wrong line number in line 4 ***\n"
                            "three.txt:6: --- Check the checksum in line 6 ---\n";

    const CheckRun all = runCheck(folder, {"--all", "three.txt"});
    EXPECT_EQ(all.status, 1);
    EXPECT_EQ(all.out, bad);

    const CheckRun first = runCheck(folder, {"three.txt"});
    EXPECT_EQ(first.out, "three.txt:2: Wrong Hex length in line 2\n");

    const CheckRun json = runCheck(folder, {"--all", "--json", "three.txt"});
    EXPECT_EQ(json.out,
              "{\"file\":\"three.txt\",\"ok\":false,\"lines\":6,\"codeLength\":30,\"autocorrected\":0,\"errors\":["
              "{\"line\":2,\"message\":\"Wrong Hex length in line 2\",\"colour\":\"red\",\"markLength\":25},"
              "{\"line\":4,\"message\":\"*** Wrong line number in line 4 ***\",\"colour\":\"cyan\",\"markLength\":1},"
              "{\"line\":6,\"message\":\"--- Check the checksum in line 6 ---\","
              "\"colour\":\"yellow\",\"markLength\":24}"
              "]}\n");
}

TEST(CliReport, StandardInputIsNamedDash)
{
    TempFolder folder;
    const std::string listing = listingText({goodLine(1, 0), "2 3E0232FE5C21005C3600 1"});
    const CheckRun text = runCheck(folder, {"-"}, listing);
    EXPECT_EQ(text.status, 1);
    EXPECT_EQ(text.out, "-:2: Bad Data or checksum in line 2 (is:639, should be: 1)\n");

    // Line ends of any kind, no final line end.
    const std::string mixed = goodLine(1, 0) + "\n" + goodLine(2, 5) + "\r" + goodLine(3, 9);
    const CheckRun json = runCheck(folder, {"--json", "-"}, mixed);
    EXPECT_EQ(json.status, 0);
    EXPECT_EQ(json.out,
              "{\"file\":\"-\",\"ok\":true,\"lines\":3,\"codeLength\":30,\"autocorrected\":0,\"errors\":[]}\n");
}

TEST(CliReport, SeveralListingsEachFromAFreshStartWorstStatusWins)
{
    TempFolder folder;
    folder.write("a.txt", listingText({goodLine(1, 0), goodLine(2, 0)}));
    folder.write("b.txt", listingText({goodLine(1, 0), goodLine(3, 0)}));
    folder.write("c.txt", listingText({goodLine(1, 7)}));

    // The last argument is what the program reads for "-". The listings after b.txt begin again at
    // number 1 and pass, so neither the line count nor the failure carries over to them.
    const CheckRun run = runCheck(folder, {"a.txt", "b.txt", "-", "c.txt"}, goodLine(1, 1));
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.out,
              "a.txt: OK, 20 bytes\n"
              "b.txt:2: *** Wrong line number in line 2 ***\n"
              "-: OK, 10 bytes\n"
              "c.txt: OK, 10 bytes\n");

    // The unreadable file does not end the run: b.txt is still checked and reported. Its status 1
    // gives way to the 2 of the missing file, although it comes later.
    const CheckRun missing = runCheck(folder, {"a.txt", "gone.txt", "b.txt"});
    EXPECT_EQ(missing.status, 2);
    EXPECT_EQ(missing.out, "a.txt: OK, 20 bytes\nb.txt:2: *** Wrong line number in line 2 ***\n");
    EXPECT_EQ(missing.err, "moltara-check: cannot read gone.txt: No such file or directory\n");
}

TEST(CliReport, NoLineNumbersTakesTheLinesInTheirOrder)
{
    TempFolder folder;
    folder.write("tens.txt", listingText({goodLine(10, 0), goodLine(20, 0), goodLine(30, 0)}));
    // The number is compared with the position from the first line on, so a listing numbered in
    // tens fails at once. This run shows that the option below makes the difference.
    EXPECT_EQ(runCheck(folder, {"tens.txt"}).out, "tens.txt:1: *** Wrong line number in line 1 ***\n");
    const CheckRun run = runCheck(folder, {"--no-line-numbers", "tens.txt"});
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.out, "tens.txt: OK, 30 bytes\n");
}

TEST(CliReport, AnEmptyListingFailsOnItsFirstLineAsInTheWindow)
{
    TempFolder folder;
    folder.write("empty.txt", "\r\n\r\n");
    const CheckRun on = runCheck(folder, {"--json", "empty.txt"});
    EXPECT_EQ(on.status, 1);
    EXPECT_EQ(on.out,
              "{\"file\":\"empty.txt\",\"ok\":false,\"lines\":0,\"codeLength\":0,\"autocorrected\":0,"
              "\"errors\":[{\"line\":1,\"message\":\"*** Wrong line number in line 1 ***\","
              "\"colour\":\"cyan\",\"markLength\":1}]}\n");
    EXPECT_EQ(runCheck(folder, {"--no-line-numbers", "empty.txt"}).out, "empty.txt:1: Wrong Hex length in line 1\n");
}

TEST(CliReport, QuietHidesOnlyPassingListings)
{
    TempFolder folder;
    // The typed letters stand for digits: five times O for 0 and once l for 1, which makes the six
    // corrections reported. Both files hold the same code and differ in the checksum, so for the
    // passing one even the note about corrections must stay hidden.
    folder.write("ok.txt", listingText({"1 3EO232FE5C2lOO5C36OO 639"}));
    folder.write("bad.txt", listingText({"1 3EO232FE5C2lOO5C36OO 1"}));
    const CheckRun text = runCheck(folder, {"-q", "--autocorrect", "ok.txt", "bad.txt"});
    EXPECT_EQ(text.status, 1);
    EXPECT_EQ(text.out,
              "bad.txt: autocorrected 6 characters\n"
              "bad.txt:1: Bad Data or checksum in line 1 (is:639, should be: 1)\n");
    const CheckRun json = runCheck(folder, {"--quiet", "--json", "ok.txt"});
    EXPECT_EQ(json.status, 0);
    EXPECT_EQ(json.out, "");
}

TEST(CliReport, JsonFileNamesAreEscaped)
{
    TempFolder folder;
    // Byte 80 is the euro sign in Windows-1252. JSON has to be valid Unicode, so the name appears
    // there as the UTF-8 bytes E2 82 AC, with quotes and backslash escaped, while the text report
    // repeats the bytes of the name unchanged.
    const std::string name = "a \"b\"\\\x80.txt";
    folder.write(name, listingText({goodLine(1, 0)}));
    const CheckRun run = runCheck(folder, {"--json", name});
    EXPECT_EQ(run.out,
              "{\"file\":\"a \\\"b\\\"\\\\\xE2\x82\xAC.txt\",\"ok\":true,\"lines\":1,\"codeLength\":10,"
              "\"autocorrected\":0,\"errors\":[]}\n");
    EXPECT_EQ(runCheck(folder, {name}).out, name + ": OK, 10 bytes\n");
}

} // namespace
