#include "check_options.h"
#include "cli_run.h"

#include <gtest/gtest.h>

namespace {

ToolOptions parsed(const std::vector<std::string>& args)
{
    ToolOptions o;
    std::string error;
    EXPECT_TRUE(parseCheckArguments(args, o, error)) << error;
    return o;
}

TEST(CliOptions, DefaultsAreTheWindowsStartValues)
{
    const ToolOptions o = parsed({"a.txt"});
    EXPECT_TRUE(o.lineNumberCheck);
    EXPECT_FALSE(o.autocorrect || o.all || o.json || o.quiet || wantsImage(o));
    EXPECT_EQ(o.startAddress, 24576);
    EXPECT_FALSE(o.size.has_value());
    EXPECT_EQ(o.tapeName, "HexBlock");
    EXPECT_EQ(o.listings, std::vector<std::string>{"a.txt"});
}

TEST(CliOptions, FlagsAndListingsMayComeInAnyOrder)
{
    const ToolOptions o = parsed({"a.txt", "--no-line-numbers", "-", "--autocorrect", "--all",
                                   "--json", "-q", "b.txt"});
    EXPECT_FALSE(o.lineNumberCheck);
    EXPECT_TRUE(o.autocorrect && o.all && o.json && o.quiet);
    EXPECT_EQ(o.listings, (std::vector<std::string>{"a.txt", "-", "b.txt"}));
}

TEST(CliOptions, ValuesAreTheNextArgumentWhateverTheyLookLike)
{
    const ToolOptions o = parsed({"--start", "-1", "--size", "%101", "--name", "", "--tap", "-t.tap",
                                   "--bin", "--x", "a.txt"});
    EXPECT_EQ(o.startAddress, -1);
    EXPECT_EQ(o.size, 5);
    EXPECT_EQ(o.tapeName, "");
    EXPECT_EQ(o.tapPath, "-t.tap");
    EXPECT_EQ(o.binPath, "--x");
    EXPECT_EQ(o.listings, std::vector<std::string>{"a.txt"});
}

struct NumberCase {
    std::string text;
    int32_t value;
};

class CliNumbers : public ::testing::TestWithParam<NumberCase> {};

TEST_P(CliNumbers, StartAndSizeAreReadAsThePromptsReadThem)
{
    const ToolOptions o = parsed({"--start", GetParam().text, "--size", GetParam().text, "a.txt"});
    EXPECT_EQ(o.startAddress, GetParam().value);
    EXPECT_EQ(o.size, GetParam().value);
}

INSTANTIATE_TEST_SUITE_P(Cases, CliNumbers,
                         ::testing::Values(NumberCase{"$8000", 32768}, NumberCase{"%1010", 10},
                                           NumberCase{" 24576", 24576}, NumberCase{"24576abc", 24576},
                                           NumberCase{"abc", 0}, NumberCase{"", 0},
                                           NumberCase{"-1", -1}));

TEST(CliOptions, DoubleDashEndsTheOptions)
{
    const ToolOptions o = parsed({"--all", "--", "--json", "-q"});
    EXPECT_TRUE(o.all);
    EXPECT_FALSE(o.json || o.quiet);
    EXPECT_EQ(o.listings, (std::vector<std::string>{"--json", "-q"}));
}

TEST(CliOptions, HelpAndVersionStopTheReading)
{
    EXPECT_TRUE(parsed({"a.txt", "--help", "--bogus"}).help);
    EXPECT_TRUE(parsed({"-h"}).help);
    EXPECT_TRUE(parsed({"--version", "--bogus"}).version);
}

struct BadArguments {
    std::vector<std::string> args;
    std::string error;
};

class CliBadArguments : public ::testing::TestWithParam<BadArguments> {};

TEST_P(CliBadArguments, AreRefusedWithAMessage)
{
    ToolOptions o;
    std::string error;
    EXPECT_FALSE(parseCheckArguments(GetParam().args, o, error));
    EXPECT_EQ(error, GetParam().error);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, CliBadArguments,
    ::testing::Values(BadArguments{{"--bogus", "a.txt"}, "unknown option --bogus"},
                      BadArguments{{"-x"}, "unknown option -x"},
                      BadArguments{{"--all=yes"}, "unknown option --all=yes"},
                      BadArguments{{"a.txt", "--tap"}, "--tap needs a value"},
                      BadArguments{{"a.txt", "--name"}, "--name needs a value"},
                      BadArguments{{"--tap", "a", "--tap", "b", "x"}, "--tap given more than once"},
                      BadArguments{{"--bin", "a", "--bin", "a", "x"}, "--bin given more than once"},
                      BadArguments{{"--start", "1", "--start", "1", "x"}, "--start given more than once"},
                      BadArguments{{"--size", "1", "--size", "2", "x"}, "--size given more than once"},
                      BadArguments{{"--write-listing", "a", "--write-listing", "b", "x"},
                                   "--write-listing given more than once"}));

std::string refusal(const std::vector<std::string>& args)
{
    ToolOptions o;
    std::string error;
    EXPECT_TRUE(parseCheckArguments(args, o, error)) << error;
    if (validateCheckOptions(o, error))
        return "accepted";
    return error;
}

TEST(CliOptionRules, SizeLimitsDependOnTheImageKind)
{
    EXPECT_EQ(refusal({"--bin", "o.bin", "--size", "65536", "a.txt"}), "accepted");
    EXPECT_EQ(refusal({"--bin", "o.bin", "--size", "0", "a.txt"}), "accepted");
    EXPECT_EQ(refusal({"--bin", "o.bin", "--size", "65537", "a.txt"}), "Size must be between 0 and 65536 bytes");
    EXPECT_EQ(refusal({"--bin", "o.bin", "--size", "-1", "a.txt"}), "Size must be between 0 and 65536 bytes");
    EXPECT_EQ(refusal({"--tap", "o.tap", "--size", "65533", "a.txt"}), "accepted");
    EXPECT_EQ(refusal({"--tap", "o.tap", "--size", "65534", "a.txt"}), "Size must be between 0 and 65533 bytes");
    EXPECT_EQ(refusal({"--tzx", "o.tzx", "--size", "65534", "a.txt"}), "Size must be between 0 and 65533 bytes");
    EXPECT_EQ(refusal({"--tzx", "o.tzx", "--size", "-5", "a.txt"}), "Size must be between 0 and 65533 bytes");
    EXPECT_EQ(refusal({"--bin", "o.bin", "--tap", "o.tap", "--size", "65535", "a.txt"}),
              "Size must be between 0 and 65533 bytes");
    // Without an image the size is not used.
    EXPECT_EQ(refusal({"--size", "-1", "a.txt"}), "accepted");
}

TEST(CliOptionRules, StartAddressZeroIsRefusedForTapeImagesOnly)
{
    EXPECT_EQ(refusal({"--tap", "o.tap", "--start", "0", "a.txt"}), "Start address is 0: no image written");
    EXPECT_EQ(refusal({"--tzx", "o.tzx", "--start", "abc", "a.txt"}), "Start address is 0: no image written");
    EXPECT_EQ(refusal({"--bin", "o.bin", "--start", "0", "a.txt"}), "accepted");
    // Not 0 as a 32-bit number, although the header gets its low 16 bits.
    EXPECT_EQ(refusal({"--tap", "o.tap", "--start", "65536", "a.txt"}), "accepted");
}

TEST(CliOptionRules, ListingsAndOutputs)
{
    EXPECT_EQ(refusal({}), "no listing given");
    EXPECT_EQ(refusal({"--all"}), "no listing given");
    EXPECT_EQ(refusal({"-", "a.txt", "-"}), "standard input (-) can be read only once");
    EXPECT_EQ(refusal({"a.txt", "b.txt"}), "accepted");
    for (const char* option : {"--tap", "--tzx", "--bin", "--write-listing"})
        EXPECT_EQ(refusal({option, "o", "a.txt", "b.txt"}),
                  "--tap, --tzx, --bin and --write-listing take a single listing");
    EXPECT_EQ(refusal({"--tzx", "", "a.txt"}), "--tzx needs a file name");
    EXPECT_EQ(refusal({"--tap", "o.img", "--bin", "o.img", "a.txt"}), "--tap and --bin name the same file");
    EXPECT_EQ(refusal({"--write-listing", "o", "--tzx", "o", "a.txt"}),
              "--write-listing and --tzx name the same file");
    EXPECT_EQ(refusal({"--bin", "a.txt", "a.txt"}), "--bin would overwrite the listing a.txt");
    // Correcting a listing in place is allowed.
    EXPECT_EQ(refusal({"--write-listing", "a.txt", "a.txt"}), "accepted");
}

TEST(CliOptionRules, OtherNamesOfTheSameFileAreFound)
{
    TempFolder folder;
    folder.write("a.txt", "1 3E0232FE5C21005C3600 639\r\n");
    const std::string listing = folder.path("a.txt");
    const std::string other = (folder.root / "." / "a.txt").string();
    EXPECT_EQ(refusal({"--tap", other, listing}), "--tap would overwrite the listing " + listing);
    EXPECT_EQ(refusal({"--bin", folder.root.string(), listing}),
              "Could not write " + folder.root.string() + ": Is a directory");
}

} // namespace
