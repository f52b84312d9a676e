// What moltara-check says: nothing forged, nothing quiet, nothing raw.
#include "cli_run.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace fs = std::filesystem;

namespace {

// The source of the 20 bytes in the expected reports.
const std::string kListing = listingText({goodLine(1, 0), goodLine(2, 10)});

TEST(HostileCliOutput, ANameCannotForgeAReportLine)
{
    TempFolder folder;
    // Printed raw, the line break would put a second report line on the screen, for a bad2.txt
    // that was never checked.
    const std::string name = "x\nbad2.txt: OK, 20 bytes";
    folder.write(name, kListing);
    const CheckRun run = runCheck(folder, {name});
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.out, "x\\nbad2.txt: OK, 20 bytes: OK, 20 bytes\n");
    // C0 and C1 controls (C1 in UTF-8: 0xC2, then 0x80 to 0x9F) are escaped,
    // other characters of two or three bytes are not.
    const std::pair<std::string, std::string> names[] = {
        {"no\x1B[2Jthing", "no\\x1B[2Jthing"},
        {"csi\xC2\x9B"
         "2J",
         "csi\\xC2\\x9B2J"},
        {"nel\xC2\x85\xC2\x80\xC2\x9F", "nel\\xC2\\x85\\xC2\\x80\\xC2\\x9F"},
        {"caf\xC3\xA9 \xC2\xA0\xE2\x82\xAC\xC2", "caf\xC3\xA9 \xC2\xA0\xE2\x82\xAC\xC2"},
    };
    // None of these files exist, so the names come back through the error message. In the last
    // one, 0x82 lies in the C1 range but is the middle byte of a three-byte character, and the
    // lone 0xC2 at the end has no second byte; both stay as they are.
    for (const auto& [given, shown] : names) {
        const CheckRun missing = runCheck(folder, {given});
        EXPECT_EQ(missing.err, "moltara-check: cannot read " + shown + ": No such file or directory\n");
    }
}

TEST(HostileCliOutput, ListingBytesReachTheTerminalEscaped)
{
    TempFolder folder;
    // One line carries a raw ESC and the other a raw BEL. The --fix --all output quotes the lines
    // it reports, which is how such bytes could reach the terminal.
    folder.write("esc.txt", listingText({"1 3E0232FE5C21005C3600\x1B 639", "2 3E0232FE5C21005C3600\x07 639"}));
    const CheckRun run = runCheck(folder, {"--fix", "--all", "esc.txt"});
    EXPECT_EQ(run.out.find('\x1B'), std::string::npos) << run.out;
    EXPECT_EQ(run.out.find('\x07'), std::string::npos) << run.out;
    EXPECT_NE(run.out.find("3E0232FE5C21005C3600\\x1B 639 -> "), std::string::npos) << run.out;
    EXPECT_NE(run.out.find("\\x07"), std::string::npos) << run.out;
}

TEST(HostileCliOutput, JsonGivesAnObjectForAListingThatCannotBeRead)
{
    TempFolder folder;
    folder.write("ok.txt", kListing);
    const CheckRun run = runCheck(folder, {"--json", "missing\n.txt", "ok.txt"});
    // The unreadable listing decides the status, though the one after it is fine.
    EXPECT_EQ(run.status, 2);
    // Takes the first output line with its line end. The line break in the name is written as \n
    // inside the JSON string, so the object stays on one line.
    EXPECT_EQ(run.out.substr(0, run.out.find('\n') + 1),
              "{\"file\":\"missing\\n.txt\",\"ok\":false,"
              "\"error\":\"cannot read missing\\n.txt: No such file or directory\"}\n");
    EXPECT_NE(run.out.find("{\"file\":\"ok.txt\",\"ok\":true"), std::string::npos);
    EXPECT_EQ(run.err, "moltara-check: cannot read missing\\n.txt: No such file or directory\n");
}

TEST(HostileCliOutput, ABadListingSaysNoImageWasWritten)
{
    TempFolder folder;
    // The first line is good and the second has a wrong check value. One bad line is enough to
    // hold back both images, and the status is 1, where an unreadable file gives 2.
    folder.write("bad.txt", listingText({goodLine(1, 0), "2 3E0232FE5C21005C3600 1"}));
    const CheckRun run = runCheck(folder, {"--tap", "t.tap", "--bin", "t.bin", "bad.txt"});
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.err, "moltara-check: no image written: bad.txt has a bad line\n");
    EXPECT_FALSE(folder.exists("t.tap") || folder.exists("t.bin"));
    // Without an image asked for there is nothing to say.
    EXPECT_EQ(runCheck(folder, {"bad.txt"}).err, "");
}

struct NameCase {
    std::string given;
    std::string header; // the ten bytes in the tape header
    // The part of the name that is kept, in UTF-8 as the warning prints it; empty when nothing is
    // cut.
    std::string warning;
    std::string lost = ""; // what the conversion says it lost
};

class CliTapeName : public ::testing::TestWithParam<NameCase> {};

TEST_P(CliTapeName, IsWindows1252AndCutWithAWarning)
{
    TempFolder folder;
    folder.write("l.txt", kListing);
    // The sound of a tape carries the same header.
    for (const std::string kind : {"--tap", "--tzx", "--wav"}) {
        const CheckRun run = runCheck(folder, {kind, "t.img", "--name", GetParam().given, "l.txt"});
        EXPECT_EQ(run.status, 0) << run.err;
        // The message about lost characters comes before the one about the cut, and each is left
        // out when it does not apply.
        const std::string lost = GetParam().lost.empty() ? "" : "moltara-check: tape name: " + GetParam().lost + "\n";
        EXPECT_EQ(run.err,
                  lost
                      + (GetParam().warning.empty()
                             ? ""
                             : "moltara-check: tape name cut to 10 characters: " + GetParam().warning + "\n"));
        // A sound file holds samples, not the header bytes themselves, so for --wav only the
        // messages and the status are checked.
        if (kind != "--wav") {
            EXPECT_NE(folder.read("t.img").find("\x03" + GetParam().header), std::string::npos) << kind;
        }
    }
}

// The limit counts characters, not UTF-8 bytes: the third name has 11 characters in 22 bytes and
// is cut to 10. Shorter names are filled up with spaces, so the second, with 6 characters, gets 4.
// TENLETTERS fits exactly and brings no warning.
INSTANTIATE_TEST_SUITE_P(
    Cases, CliTapeName,
    ::testing::Values(
        NameCase{"VERYLONGNAME1", "VERYLONGNA", "VERYLONGNA"},
        NameCase{"Gr\xC3\xB6\xC3\x9F"
                 "e\xE2\x82\xAC",
                 "Gr\xF6\xDF"
                 "e\x80    ",
                 ""},
        NameCase{"\xC3\x85\xC3\x85\xC3\x85\xC3\x85\xC3\x85\xC3\x85\xC3\x85\xC3\x85\xC3\x85\xC3\x85\xC3\xA9",
                 std::string(10, '\xC5'),
                 "\xC3\x85\xC3\x85\xC3\x85\xC3\x85\xC3\x85\xC3\x85\xC3\x85\xC3\x85\xC3\x85\xC3\x85"},
        NameCase{"\xE6\x97\xA5\xE6\x9C\xAC", "??        ", "",
                 "2 characters cannot be written in Windows-1252 and become ?"},
        NameCase{"TENLETTERS", "TENLETTERS", ""}));

TEST(HostileCliOutput, AUtf8MarkIsSkippedAndSaid)
{
    TempFolder folder;
    folder.write("bom.txt", "\xEF\xBB\xBF" + kListing);
    // The mark is handled alike whether the encoding is detected or named as UTF-8.
    for (const std::vector<std::string>& extra : {std::vector<std::string>{}, {"--input-encoding", "utf-8"}}) {
        std::vector<std::string> args = extra;
        args.push_back("bom.txt");
        const CheckRun run = runCheck(folder, args);
        EXPECT_EQ(run.status, 0) << run.out;
        EXPECT_EQ(run.out, "bom.txt: OK, 20 bytes\n");
        EXPECT_EQ(run.err, "moltara-check: bom.txt: skipped the UTF-8 byte-order mark at the start\n");
    }
    // Standard input goes by the name "-" in the message.
    const CheckRun piped = runCheck(folder, {"-"}, "\xEF\xBB\xBF" + kListing);
    EXPECT_EQ(piped.status, 0);
    EXPECT_EQ(piped.err, "moltara-check: -: skipped the UTF-8 byte-order mark at the start\n");
    // Only at the very start.
    folder.write("late.txt", kListing + "\xEF\xBB\xBF");
    // At the end the mark is ordinary listing text, which makes the listing bad.
    EXPECT_EQ(runCheck(folder, {"late.txt"}).status, 1);
}

TEST(HostileCliOutput, AUtf16ListingIsRefusedByName)
{
    TempFolder folder;
    // FF FE marks UTF-16 with the low byte first, so each ASCII character becomes its own byte and
    // a zero byte.
    std::string utf16 = "\xFF\xFE";
    for (const char c : kListing)
        utf16 += std::string{c, '\0'};
    folder.write("u16.txt", utf16);
    const CheckRun run = runCheck(folder, {"u16.txt"});
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(run.err,
              "moltara-check: cannot read u16.txt: the file is UTF-16 text; save it as Windows-1252 "
              "or UTF-8\n");
}

TEST(HostileCliOutput, WhatCannotBeHeldIsRefusedWithoutAnAbort)
{
    TempFolder folder;
    folder.write("sparse.txt", "1");
    fs::resize_file(folder.root / "sparse.txt", uint64_t{10} << 30);
    fs::create_symlink("/dev/zero", folder.root / "zero.txt");
    // Three ways past the limit: a file that claims 10 GiB, an endless device, and a link to that
    // device.
    for (const std::string name : {"sparse.txt", "/dev/zero", "zero.txt"}) {
        const CheckRun run = runCheck(folder, {name});
        EXPECT_EQ(run.status, 2) << name;
        EXPECT_EQ(run.err, "moltara-check: cannot read " + name + ": the file is larger than 256 MiB\n");
    }
    RunSetup endless;
    // With standard input there is no file to ask for a size, and the message speaks of the input
    // instead of the file.
    endless.inputPath = "/dev/zero";
    const CheckRun input = runCheckWith(folder, {"-"}, endless);
    EXPECT_EQ(input.status, 2);
    EXPECT_EQ(input.err, "moltara-check: cannot read -: the input is larger than 256 MiB\n");
}

TEST(HostileCliOutput, AHugePageImageIsRefusedBeforeDecoding)
{
    TempFolder folder;
    // The 8-byte PNG signature, the 4-byte chunk length 13 (0x0D) and the chunk name IHDR make 16
    // bytes.
    std::string ihdr = std::string("\x89PNG\r\n\x1A\n\0\0\0\x0DIHDR", 16);
    // 0x7530 is 30000, so the header promises 900 million pixels, nine times the limit. No pixel
    // data follows, so the refusal with this message can only come from the header.
    ihdr += std::string("\0\0\x75\x30\0\0\x75\x30\x08\0\0\0\0", 13); // 30000 x 30000
    folder.write("big.png", ihdr);
    const CheckRun run = runCheck(folder, {"big.png"});
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(run.err,
              "moltara-check: cannot read big.png: the page image is 30000 x 30000 pixels, more than "
              "100 megapixels\n");
}

} // namespace
