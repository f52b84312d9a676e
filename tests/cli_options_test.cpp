/*
 * Pins down how a check command line is understood, without running the tool: argument vectors go
 * to parseCheckArguments, and the resulting ToolOptions or error text is compared with what is
 * expected. Rules that weigh options against each other, such as size limits, missing listings and
 * clashing outputs, belong to a second step, validateCheckOptions, which works on options already
 * parsed. Two helpers carry this split: parsed expects the reading to succeed and hands back the
 * options, while refusal goes on to validation and returns its message. Error texts are compared
 * whole, so a reworded message has to be changed here too.
 */
#include "check_options.h"
#include "cli_run.h"

#include <gtest/gtest.h>

namespace {

// A gtest ASSERT needs a void function, so a failed parse is recorded with EXPECT_TRUE and its
// error printed, and the caller still gets whatever was filled in. Later mismatches in the same
// test may merely follow from that first failure.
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
    // The lone "-" stands between two flags to show that it is taken as a listing and not as an
    // option without a letter.
    const ToolOptions o = parsed(
        {"a.txt", "--no-line-numbers", "-", "--autocorrect", "--all", "--json", "-q", "b.txt"});
    EXPECT_FALSE(o.lineNumberCheck);
    EXPECT_TRUE(o.autocorrect && o.all && o.json && o.quiet);
    EXPECT_EQ(o.listings, (std::vector<std::string>{"a.txt", "-", "b.txt"}));
}

TEST(CliOptions, ValuesAreTheNextArgumentWhateverTheyLookLike)
{
    // A value option consumes the next argument without looking at it. If "--x" after --bin were
    // tested for a leading dash, this would end in an unknown option or a missing value instead of
    // a path.
    const ToolOptions o = parsed(
        {"--start", "%101", "--size", "-1", "--name", "", "--tap", "-t.tap", "--bin", "--x", "a.txt"});
    EXPECT_EQ(o.startAddress, 5);
    EXPECT_EQ(o.size, -1);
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

TEST_P(CliNumbers, StartAndSizeTakeTheNotationsOfThePrompts)
{
    // One text serves both options, so a case added to the list must also lie in the narrower
    // range of --start, 1 to 65535. "$ffFF" sits on its upper end, and "0040" must give 40, not
    // the 32 of an octal reading.
    const ToolOptions o = parsed({"--start", GetParam().text, "--size", GetParam().text, "a.txt"});
    EXPECT_EQ(o.startAddress, GetParam().value);
    // The size is an optional, and an empty one is unequal to a number, so this also proves that
    // --size was stored.
    EXPECT_EQ(o.size, GetParam().value);
}

INSTANTIATE_TEST_SUITE_P(Cases, CliNumbers,
                         ::testing::Values(NumberCase{"$8000", 32768}, NumberCase{"%1010", 10},
                                           NumberCase{"24576", 24576}, NumberCase{"+7", 7}, NumberCase{"$ffFF", 65535},
                                           NumberCase{"%1", 1}, NumberCase{"0040", 40}));

// The parameterised cases run under the suite name Cases/CliNumbers, so this plain TEST can share
// the name CliNumbers without mixing fixtures. Parsing accepts a negative size as it stands;
// validation refuses it later, and then only if an image is wanted. The sign goes before the
// prefix: "-$10" is -16.
TEST(CliNumbers, SizeKeepsItsSignForTheImageRules)
{
    EXPECT_EQ(parsed({"--size", "-1", "a.txt"}).size, -1);
    EXPECT_EQ(parsed({"--size", "-$10", "a.txt"}).size, -16);
    EXPECT_EQ(parsed({"--size", "2147483647", "a.txt"}).size, 2147483647);
    EXPECT_EQ(parsed({"--size", "0", "a.txt"}).size, 0);
}

// A refused value and the reason expected for it; the test builds the full message as option,
// space, text, colon and reason.
struct WrongNumber {
    std::string option;
    std::string text;
    std::string why;
};

class CliWrongNumbers : public ::testing::TestWithParam<WrongNumber> {};

// The prompts read "24576abc" as 24576; on the command line a mistyped value stops the run.
TEST_P(CliWrongNumbers, AreRefusedNamingTheOptionAndTheValue)
{
    const WrongNumber& c = GetParam();
    // Both spellings must give the same message, with a space even where "=" was typed:
    // "--size=0x40" is reported as "--size 0x40: not a number ...".
    for (const bool joined : {false, true}) {
        ToolOptions o;
        std::string error;
        const std::vector<std::string> args = joined ? std::vector<std::string>{c.option + "=" + c.text, "a.txt"}
                                                     : std::vector<std::string>{c.option, c.text, "a.txt"};
        EXPECT_FALSE(parseCheckArguments(args, o, error)) << c.text;
        EXPECT_EQ(error, c.option + " " + c.text + ": " + c.why);
    }
}

const std::string kNotANumber = "not a number (decimal, $hex or %binary)";
const std::string kStartRange = "the start address must be between 1 and 65535";

// The large values catch arithmetic that wraps at 32 bits: 4294967306 is 2^32 + 10 and would pass
// as size 10, and -2147483649 is one below the smallest int32_t. The 23-digit value does not fit
// 64 bits either. For --start a well-formed number that is too large gets the start range message,
// not the general one, as 4294967296 shows.
INSTANTIATE_TEST_SUITE_P(
    Cases, CliWrongNumbers,
    ::testing::Values(WrongNumber{"--size", "0x40", kNotANumber}, WrongNumber{"--size", "", kNotANumber},
                      WrongNumber{"--size", "garbage", kNotANumber}, WrongNumber{"--size", "$", kNotANumber},
                      WrongNumber{"--size", "%", kNotANumber}, WrongNumber{"--size", "-", kNotANumber},
                      WrongNumber{"--size", " 24", kNotANumber}, WrongNumber{"--size", "24 ", kNotANumber},
                      WrongNumber{"--size", "%102", kNotANumber}, WrongNumber{"--size", "$1g", kNotANumber},
                      WrongNumber{"--size", "--5", kNotANumber}, WrongNumber{"--size", "1e3", kNotANumber},
                      WrongNumber{"--size", "4294967306", "the number is out of range"},
                      WrongNumber{"--size", "-2147483649", "the number is out of range"},
                      WrongNumber{"--size", "99999999999999999999999", "the number is out of range"},
                      WrongNumber{"--start", "1e3", kNotANumber}, WrongNumber{"--start", "24576abc", kNotANumber},
                      WrongNumber{"--start", "abc", kNotANumber}, WrongNumber{"--start", "", kNotANumber},
                      WrongNumber{"--start", "65536", kStartRange}, WrongNumber{"--start", "-1", kStartRange},
                      WrongNumber{"--start", "0", kStartRange}, WrongNumber{"--start", "$0", kStartRange},
                      WrongNumber{"--start", "$10000", kStartRange},
                      WrongNumber{"--start", "4294967296", kStartRange}));

// In a successful parse 0 can only mean that no number was given, because an explicit "-j 0" is
// refused among the bad arguments below.
TEST(CliOptions, JobsDefaultToOnePerProcessor)
{
    EXPECT_EQ(parsed({"a.png"}).jobs, 0);
    EXPECT_EQ(parsed({"-j", "3", "a.png"}).jobs, 3);
    EXPECT_EQ(parsed({"--jobs", "1", "a.png"}).jobs, 1);
}

TEST(CliOptions, DoubleDashEndsTheOptions)
{
    const ToolOptions o = parsed({"--all", "--", "--json", "-q"});
    EXPECT_TRUE(o.all);
    EXPECT_FALSE(o.json || o.quiet);
    EXPECT_EQ(o.listings, (std::vector<std::string>{"--json", "-q"}));
}

TEST(CliOptions, ValuesMayBeJoinedWithAnEqualsSign)
{
    // The argument is split at its first "=" and the rest belongs to the value, so "--tap=a=b.tap"
    // names the file "a=b.tap". Nothing after the sign is still a value: "--name=" sets an empty
    // tape name.
    const ToolOptions o = parsed({"--start=$8000", "--size=%101", "--name=", "--tap=a=b.tap", "--input-encoding=utf-8",
                                  "--write-listing=-w", "a.txt"});
    EXPECT_EQ(o.startAddress, 32768);
    EXPECT_EQ(o.size, 5);
    EXPECT_EQ(o.tapeName, "");
    EXPECT_EQ(o.tapPath, "a=b.tap");
    EXPECT_TRUE(o.utf8Input);
    EXPECT_EQ(o.writeListingPath, "-w");
}

TEST(CliOptions, AnUnambiguousBeginningNamesTheOption)
{
    // Each shortened name is long enough to leave one candidate. "--s" would fit --start and
    // --size, so "--st" and "--si" are needed, and "--jso" goes one letter past what --json shares
    // with no other option than --join and --jobs at "--j". Shortening works together with a
    // joined value, as in "--si=7".
    const ToolOptions o = parsed(
        {"--st", "100", "--si=7", "--no-l", "--autoc", "--ta", "t.tap", "--qui", "--jso", "--input=utf-8", "a.txt"});
    EXPECT_EQ(o.startAddress, 100);
    EXPECT_EQ(o.size, 7);
    EXPECT_FALSE(o.lineNumberCheck);
    EXPECT_TRUE(o.autocorrect && o.quiet && o.json && o.utf8Input);
    EXPECT_FALSE(o.join);
    EXPECT_EQ(o.tapPath, "t.tap");
    EXPECT_TRUE(parsed({"--he"}).help);
    EXPECT_TRUE(parsed({"--vers"}).version);
}

TEST(CliOptions, ShortFlagsMayBeBundled)
{
    const ToolOptions o = parsed({"-qh", "a.txt"});
    EXPECT_TRUE(o.quiet && o.help);
}

TEST(CliOptions, ListingsKeepTheirOrderAroundOptionsAndAfterDoubleDash)
{
    const ToolOptions o = parsed({"b.txt", "--all", "a.txt", "-", "--", "--tap", "c.txt"});
    EXPECT_EQ(o.listings, (std::vector<std::string>{"b.txt", "a.txt", "-", "--tap", "c.txt"}));
    EXPECT_FALSE(o.tapPath.has_value());
}

// The helper makes a new ToolOptions for each call, so anything carried over would have to live in
// the parser itself. If the effect of "--" outlasted the first call, the second would list "--all"
// as a file.
TEST(CliOptions, ASecondReadingStartsAfresh)
{
    EXPECT_EQ(parsed({"--all", "x.txt", "--", "-q"}).listings, (std::vector<std::string>{"x.txt", "-q"}));
    EXPECT_EQ(parsed({"y.txt", "--all"}).listings, std::vector<std::string>{"y.txt"});
}

TEST(CliOptions, HelpAndVersionStopTheReading)
{
    // The unknown option after --help goes unreported because reading has already ended. Before
    // that point it would be an error.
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

// Messages about an unknown or ambiguous option quote the argument as typed, including "=1", while
// the others give the full name, so "--autoc=1" is reported as --autocorrect. A name longer than
// an option is no abbreviation of it, hence --startaddress is unknown. Repeats are counted per
// option and not per spelling: "-j" with "--jobs", or "--name" with "--na=b", is a repeat, even
// when both values are equal.
INSTANTIATE_TEST_SUITE_P(
    Cases, CliBadArguments,
    ::testing::Values(
        BadArguments{{"--bogus", "a.txt"}, "unknown option --bogus"}, BadArguments{{"-x"}, "unknown option -x"},
        BadArguments{{"--all=yes"}, "--all takes no value"},
        BadArguments{{"--autoc=1", "x"}, "--autocorrect takes no value"}, BadArguments{{"-qx"}, "unknown option -x"},
        BadArguments{{"--startaddress=1"}, "unknown option --startaddress=1"},
        BadArguments{{"--s", "1"}, "ambiguous option --s (--start, --size)"},
        BadArguments{{"--j", "a.txt"}, "ambiguous option --j (--join, --json, --jobs)"},
        BadArguments{{"--n=1"}, "ambiguous option --n=1 (--no-line-numbers, --name)"},
        BadArguments{{"--no=1"}, "--no-line-numbers takes no value"},
        BadArguments{{"a.txt", "--ta"}, "--tap needs a value"},
        BadArguments{{"--tap=a", "--tap", "b", "x"}, "--tap given more than once"},
        BadArguments{{"--name", "a", "--na=b", "x"}, "--name given more than once"},
        BadArguments{{"--input-encoding=latin1", "x"}, "unknown input encoding latin1 (utf-8 or windows-1252)"},
        BadArguments{{"a.txt", "--tap"}, "--tap needs a value"},
        BadArguments{{"-j", "0", "a.png"}, "--jobs needs a number of pages of 1 or more"},
        BadArguments{{"--jobs", "two", "a.png"}, "--jobs needs a number of pages of 1 or more"},
        BadArguments{{"-j", "2", "--jobs", "2", "a.png"}, "--jobs given more than once"},
        BadArguments{{"a.txt", "--name"}, "--name needs a value"},
        BadArguments{{"--tap", "a", "--tap", "b", "x"}, "--tap given more than once"},
        BadArguments{{"--bin", "a", "--bin", "a", "x"}, "--bin given more than once"},
        BadArguments{{"--start", "1", "--start", "1", "x"}, "--start given more than once"},
        BadArguments{{"--size", "1", "--size", "2", "x"}, "--size given more than once"},
        BadArguments{{"--write-listing", "a", "--write-listing", "b", "x"}, "--write-listing given more than once"}));

// Parsing must succeed here, so a test using this helper shows that the message comes from
// validation. The word "accepted" stands for success and must not become the text of an error.
std::string refusal(const std::vector<std::string>& args)
{
    ToolOptions o;
    std::string error;
    EXPECT_TRUE(parseCheckArguments(args, o, error)) << error;
    if (validateCheckOptions(o, error))
        return "accepted";
    return error;
}

TEST(CliOptionRules, SizeLimitsDependOnTheImageKindAndNameTheValue)
{
    const std::string bin = ": the size must be between 0 and 65536 bytes";
    const std::string tape = ": the size must be between 0 and 65533 bytes for a tape";
    EXPECT_EQ(refusal({"--bin", "o.bin", "--size", "65536", "a.txt"}), "accepted");
    EXPECT_EQ(refusal({"--bin", "o.bin", "--size", "0", "a.txt"}), "accepted");
    EXPECT_EQ(refusal({"--bin", "o.bin", "--size", "65537", "a.txt"}), "--size 65537" + bin);
    EXPECT_EQ(refusal({"--bin", "o.bin", "--size", "-1", "a.txt"}), "--size -1" + bin);
    // Start 1 is given because the default would break the other rule: 24576 + 65533 = 90109, past
    // 65536. The limit of 65533 leaves room for the flag and checksum bytes, which bring a tape
    // block to 65535, the most its 16-bit length can hold.
    EXPECT_EQ(refusal({"--tap", "o.tap", "--start", "1", "--size", "65533", "a.txt"}), "accepted");
    // From the default start this size breaks both tape rules, so the expected text also fixes
    // their order: the size limit is reported before the fit below 65536.
    EXPECT_EQ(refusal({"--tap", "o.tap", "--size", "65534", "a.txt"}), "--size 65534" + tape);
    // The message repeats $FFFE and not 65534, so the text as typed has to survive parsing beside
    // the number.
    EXPECT_EQ(refusal({"--tzx", "o.tzx", "--size=$FFFE", "a.txt"}), "--size $FFFE" + tape);
    EXPECT_EQ(refusal({"--tzx", "o.tzx", "--size", "-5", "a.txt"}), "--size -5" + tape);
    // With two kinds of image the stricter limit holds: 65535 bytes would do for the BIN but not
    // for the tape.
    EXPECT_EQ(refusal({"--bin", "o.bin", "--tap", "o.tap", "--size", "65535", "a.txt"}), "--size 65535" + tape);
    // A tape's code must end below 65536; a BIN holds no address.
    const std::string past = "The code from start address 65535 does not fit below 65536";
    // Start plus size may reach 65536 exactly: 65535 + 1 puts the last byte at 65535, while 65535
    // + 2 is one too many.
    EXPECT_EQ(refusal({"--tap", "o.tap", "--start", "65535", "--size", "1", "a.txt"}), "accepted");
    EXPECT_EQ(refusal({"--tap", "o.tap", "--start", "65535", "--size", "2", "a.txt"}), past);
    EXPECT_EQ(refusal({"--wav", "o.wav", "--start", "65535", "--size", "2", "a.txt"}), past);
    EXPECT_EQ(refusal({"--tzx", "o.tzx", "--size", "65533", "a.txt"}),
              "The code from start address 24576 does not fit below 65536");
    EXPECT_EQ(refusal({"--bin", "o.bin", "--start", "65535", "--size", "65536", "a.txt"}), "accepted");
    // Without an image the size is not used.
    EXPECT_EQ(refusal({"--size", "-1", "a.txt"}), "accepted");
}

TEST(CliOptionRules, StartAddressesFromOneAreTakenForEveryImage)
{
    EXPECT_EQ(refusal({"--bin", "o.bin", "--start", "1", "a.txt"}), "accepted");
    EXPECT_EQ(refusal({"--tap", "o.tap", "--start", "65535", "a.txt"}), "accepted");
    EXPECT_EQ(refusal({"--tzx", "o.tzx", "--start", "%1", "a.txt"}), "accepted");
}

TEST(CliOptionRules, ListingsAndOutputs)
{
    // An empty command line parses without error, since --help needs no listing either; the lack
    // of one is found in validation.
    EXPECT_EQ(refusal({}), "no listing given");
    EXPECT_EQ(refusal({"--all"}), "no listing given");
    EXPECT_EQ(refusal({"-", "a.txt", "-"}), "standard input (-) can be read only once");
    EXPECT_EQ(refusal({"a.txt", "b.txt"}), "accepted");
    for (const char* option : {"--tap", "--tzx", "--bin", "--write-listing"})
        EXPECT_EQ(refusal({option, "o", "a.txt", "b.txt"}),
                  "--tap, --tzx, --bin and --write-listing take a single listing");
    EXPECT_EQ(refusal({"--tzx", "", "a.txt"}), "--tzx needs a file name");
    EXPECT_EQ(refusal({"--tap", "o.img", "--bin", "o.img", "a.txt"}), "--tap and --bin name the same file");
    EXPECT_EQ(refusal({"--write-listing", "o", "--tzx", "o", "a.txt"}), "--write-listing and --tzx name the same file");
    EXPECT_EQ(refusal({"--bin", "a.txt", "a.txt"}), "--bin would overwrite the listing a.txt");
    // Correcting a listing in place is allowed.
    EXPECT_EQ(refusal({"--write-listing", "a.txt", "a.txt"}), "accepted");
}

TEST(CliOptionRules, OtherNamesOfTheSameFileAreFound)
{
    TempFolder folder;
    folder.write("a.txt", "1 3E0232FE5C21005C3600 639\r\n");
    const std::string listing = folder.path("a.txt");
    // The "." component is kept when paths are put together, so the two names differ as text and
    // comparing strings would miss that they mean one file. The message still gives the listing as
    // the user wrote it.
    const std::string other = (folder.root / "." / "a.txt").string();
    EXPECT_EQ(refusal({"--tap", other, listing}), "--tap would overwrite the listing " + listing);
    EXPECT_EQ(refusal({"--bin", folder.root.string(), listing}),
              "Could not write " + folder.root.string() + ": Is a directory");
}

} // namespace
