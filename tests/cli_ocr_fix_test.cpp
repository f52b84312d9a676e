/*
 * Exercises --fix, which looks for a small edit that makes a failing line agree with its checksum.
 * If just one edit does, the line is repaired and counts as good; if several do, the line stays a
 * fault and the candidates are printed as hints. The tests follow this through the text report,
 * the JSON report, the rewritten listing and the image, mostly by running the program in a
 * TempFolder; the limit on hints is tested on checkListing directly.
 */
#include "cli_run.h"
#include "listing_check.h"

#include <gtest/gtest.h>

namespace {

// Line 2 has E read as B (one repair), line 3 two equal B's (two repairs).
const std::string kRead = "1 3E0232FE5C21005C3600 639\n"
                          "2 3B0232FE5C21005C3600 639\n"
                          "3 3B3B0000000000000000 121\n"
                          "4 3E0232FE5C21005C3600 639\n";

TEST(CliFix, RepairsTheUniqueLineAndHintsAtTheAmbiguousOne)
{
    TempFolder folder;
    folder.write("read.txt", kRead);
    const CheckRun run = runCheck(folder, {"--fix", "--all", "--write-listing", "out.txt", "read.txt"});
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.out,
              "read.txt:2: repaired: 2 3B0232FE5C21005C3600 639 -> 2 3E0232FE5C21005C3600 639\n"
              "read.txt:3: Bad Data or checksum in line 3 (is:118, should be: 121)\n"
              "read.txt:3: hint: 3 3E3B0000000000000000 121\n"
              "read.txt:3: hint: 3 3B3E0000000000000000 121\n");
    // The ambiguous line is written as it was read; a hint never changes the listing.
    EXPECT_EQ(folder.read("out.txt"),
              "1 3E0232FE5C21005C3600 639\r\n2 3E0232FE5C21005C3600 639\r\n"
              "3 3B3B0000000000000000 121\r\n4 3E0232FE5C21005C3600 639\r\n");

    const CheckRun json = runCheck(folder, {"--fix", "--json", "read.txt"});
    EXPECT_EQ(
        json.out,
        "{\"file\":\"read.txt\",\"ok\":false,\"lines\":4,\"codeLength\":20,\"autocorrected\":0,"
        "\"errors\":[{\"line\":3,\"message\":\"Bad Data or checksum in line 3 (is:118, should be: 121)\","
        "\"colour\":\"red\",\"markLength\":26}],"
        "\"repairs\":[{\"line\":2,\"old\":\"2 3B0232FE5C21005C3600 639\",\"new\":\"2 3E0232FE5C21005C3600 639\"}],"
        "\"hints\":[{\"line\":3,\"text\":\"3 3E3B0000000000000000 121\"},"
        "{\"line\":3,\"text\":\"3 3B3E0000000000000000 121\"}]}\n");
}

TEST(CliFix, RepairsAndFaultsComeInLineOrder)
{
    TempFolder folder;
    folder.write("read.txt",
                 "1 3E0232FE5C21005C3600 639\n2 3B3B0000000000000000 121\n"
                 "3 3B0232FE5C21005C3600 639\n");
    EXPECT_EQ(runCheck(folder, {"--fix", "--all", "read.txt"}).out,
              "read.txt:2: Bad Data or checksum in line 2 (is:118, should be: 121)\n"
              "read.txt:2: hint: 2 3E3B0000000000000000 121\n"
              "read.txt:2: hint: 2 3B3E0000000000000000 121\n"
              "read.txt:3: repaired: 3 3B0232FE5C21005C3600 639 -> 3 3E0232FE5C21005C3600 639\n");
    // Without --all the check stops at line 2, before the repairable line.
    EXPECT_EQ(runCheck(folder, {"--fix", "read.txt"}).out.find("repaired"), std::string::npos);
}

TEST(CliFix, WithoutFixNothingIsRepairedAndTheJsonIsAsBefore)
{
    TempFolder folder;
    folder.write("read.txt", kRead);
    const CheckRun run = runCheck(folder, {"--json", "read.txt"});
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.out.find("repairs"), std::string::npos);
    EXPECT_NE(run.out.find("\"line\":2"), std::string::npos);
}

TEST(CliFix, ARepairedListingPassesAndWritesItsImage)
{
    TempFolder folder;
    // A repair can reach the line number as well as the data: here an l stands for the number 1,
    // and an @ for a zero.
    folder.write("read.txt", "l 3E0232FE5C21005C3600 639\n2 3E0232FE5C21@05C3600 639\n");
    const CheckRun run = runCheck(folder, {"--fix", "--bin", "out.bin", "read.txt"});
    EXPECT_EQ(run.status, 0) << run.out;
    EXPECT_EQ(run.out,
              "read.txt:1: repaired: l 3E0232FE5C21005C3600 639 -> 1 3E0232FE5C21005C3600 639\n"
              "read.txt:2: repaired: 2 3E0232FE5C21@05C3600 639 -> 2 3E0232FE5C21005C3600 639\n"
              "read.txt: OK, 20 bytes\n");
    // The length is given because the bytes include zeros, at which a plain literal would end.
    const std::string line = std::string("\x3E\x02\x32\xFE\x5C\x21\x00\x5C\x36\x00", 10);
    EXPECT_EQ(folder.read("out.bin"), line + line);
}

TEST(CliFix, HintsStopAtFive)
{
    // A D dropped before any of the ten pairs makes a D0 there.
    const ListingResult result = checkListing(std::vector<std::string>{"1 0000000000000000000 208"},
                                              {{true, false}, false, FixMode::Apply, {}, {}, {}});
    EXPECT_FALSE(result.passed());
    EXPECT_TRUE(result.repairs.empty());
    // D0 is 208, the whole checksum. With 19 zeros in the line, a D put in front of any pair
    // completes it to 20 digits with the right sum, which makes ten candidates, of which five are
    // kept.
    EXPECT_EQ(result.hints.size(), 5u);
    EXPECT_EQ(result.hints[0].after, "1 D" + std::string(19, '0') + " 208");
    EXPECT_TRUE(result.rewritten.empty());
}

TEST(CliFix, HelpNamesTheReadingAndRepairOptions)
{
    TempFolder folder;
    const CheckRun run = runCheck(folder, {"--help"});
    // The last two texts are the forms of the report lines that the tests above compare in full.
    for (const char* text : {"--fix", "--join", "--input-encoding ENC", ".png", "repaired: OLD -> NEW", "hint: NEW"})
        EXPECT_NE(run.out.find(text), std::string::npos) << text;
}

} // namespace
