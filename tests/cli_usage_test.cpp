/*
 * Checks how moltara-check answers its command line itself: help, version, mistakes in use and a
 * failed write. Each test runs the program in a fresh folder and compares exit status and text,
 * with 0 for help and version and 2 for errors. Mistakes are rows of a table that one
 * parameterised test runs through.
 */
#include "cli_run.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

TEST(CliUsage, HelpNamesEveryOption)
{
    TempFolder folder;
    for (const char* help : {"--help", "-h"}) {
        // Help must win over the rest of the command line, even over an unknown option after it.
        const CheckRun run = runCheck(folder, {"--all", help, "--bogus"});
        EXPECT_EQ(run.status, 0);
        EXPECT_EQ(run.err, "");
        // rfind from position 0 finds the text only at the very start, so nothing may come before
        // the usage line.
        EXPECT_EQ(run.out.rfind("Usage: moltara-check [OPTIONS] LISTING...\n", 0), 0u);
        for (const char* option : {"--no-line-numbers", "--autocorrect", "--write-listing FILE", "--all", "--tap FILE",
                                   "--tzx FILE", "--bin FILE", "--start ADDR", "--size N", "--name NAME", "--json",
                                   "-q, --quiet", "-h, --help", "--version", "Exit status"})
            EXPECT_NE(run.out.find(option), std::string::npos) << option;
    }
}

TEST(CliUsage, Version)
{
    TempFolder folder;
    const CheckRun run = runCheck(folder, {"--version"});
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.out, "moltara-check " MOLTARA_VERSION "\n");
}

// err is all of standard error, line ends included, so any extra output fails the case.
struct UseError {
    std::vector<std::string> args;
    std::string err;
};

class CliUseErrors : public ::testing::TestWithParam<UseError> {};

TEST_P(CliUseErrors, ExitTwoWithAMessageOnStandardError)
{
    TempFolder folder;
    // Made for the case that gives a folder as a listing. No other file exists, so the cases
    // naming a.txt also show that mistyped options are reported before a listing is looked for.
    std::filesystem::create_directory(folder.root / "sub");
    const CheckRun run = runCheck(folder, GetParam().args);
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err, GetParam().err);
}

const std::string kHint = "Try 'moltara-check --help' for more information.\n";

// 4294967306 is 2 to the power 32 plus 10, and would pass for a size of 10 if cut to 32 bits. --s
// fits both --start and --size. The hint to --help follows mistakes in the command line, not
// listings that cannot be read.
INSTANTIATE_TEST_SUITE_P(
    Cases, CliUseErrors,
    ::testing::Values(UseError{{}, "moltara-check: no listing given\n" + kHint},
                      UseError{{"--bogus", "a.txt"}, "moltara-check: unknown option --bogus\n" + kHint},
                      UseError{{"a.txt", "--size"}, "moltara-check: --size needs a value\n" + kHint},
                      UseError{{"--start=32768x", "a.txt"},
                               "moltara-check: --start 32768x: not a number (decimal, $hex or %binary)\n" + kHint},
                      UseError{{"--tap", "a.tap", "--size", "4294967306", "a.txt"},
                               "moltara-check: --size 4294967306: the number is out of range\n" + kHint},
                      UseError{{"--s=1", "a.txt"}, "moltara-check: ambiguous option --s=1 (--start, --size)\n" + kHint},
                      UseError{{"missing.txt"}, "moltara-check: cannot read missing.txt: No such file or directory\n"},
                      UseError{{"sub"}, "moltara-check: cannot read sub: Is a directory\n"},
                      UseError{{"-", "-"}, "moltara-check: standard input (-) can be read only once\n"}));

TEST(CliUsage, AFailedWriteToStandardOutputIsAnError)
{
    if (!std::filesystem::exists("/dev/full"))
        GTEST_SKIP() << "no /dev/full";
    TempFolder folder;
    // Opening /dev/full works but writing to it fails as on a full disk, so the listing is good
    // and only the report can go wrong.
    const CheckRun run = runCheck(folder, {"-"}, goodLine(1, 0), "/dev/full");
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(run.err, "moltara-check: could not write to standard output\n");
}

} // namespace
