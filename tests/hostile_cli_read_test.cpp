/*
 * Runs the command-line checker on listings of extreme size or odd bytes, each given once as a
 * file and once on standard input. A table row holds a maker for the input, the options, and
 * functions that work out the expected report and the expected rewritten listing. The test builds
 * the input, runs the check with --write-listing into copy.txt, and compares exit status, error
 * text, report and copy. The makers run inside the test, so the table itself holds no large
 * strings.
 */
#include "cli_run.h"
#include "hostile_files.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

namespace {

const std::string kGood1 = goodLine(1, 0x10);
const std::string kGood2 = goodLine(2, 0x20);

struct HostileListing {
    const char* what;
    std::function<std::string()> bytes;
    std::vector<std::string> options;
    int status;
    // The report for a listing named name; the listing written with
    // --write-listing, as the lines read from bytes.
    std::function<std::string(const std::string& name)> report;
    std::function<std::string(const std::string& bytes)> written;
};

std::string millionReports(const std::string& name)
{
    std::string out;
    out.reserve(60 * 1000 * 1000);
    for (int n = 1; n <= 1000 * 1000; ++n) {
        const std::string k = std::to_string(n);
        out.append(name).append(":").append(k).append(": Wrong Hex length in line ").append(k).append("\n");
    }
    return out;
}

std::string withCrLf(const std::string& bytes)
{
    std::string crlf;
    // The shortest line fed in is "1 x\n": 4 bytes that become 5, so a quarter more room is
    // enough.
    crlf.reserve(bytes.size() + bytes.size() / 4);
    for (char c : bytes) {
        if (c == '\n')
            crlf += '\r';
        crlf += c;
    }
    return crlf;
}

const HostileListing kListings[] = {
    {"FiftyMegabytesWithoutALineBreak",
     fiftyMegabytesWithoutALineBreak,
     {},
     0,
     // The first three fields make a good line; what follows the checksum is not read.
     [](const std::string& name) { return name + ": OK, 10 bytes\n"; },
     [](const std::string& bytes) { return bytes + "\r\n"; }},
    {"AMillionShortLinesEachReported", aMillionShortLines, {"--all"}, 1, millionReports, withCrLf},
    {"NulBytesAndEveryByteValue",
     [] { return nulAndEveryByte(kGood1, kGood2); },
     {},
     1,
     [](const std::string& name) { return name + ":2: *** Wrong line number in line 2 ***\n"; },
     [](const std::string&) { return listingText(nulAndEveryByteLines(kGood1, kGood2)); }},
};

// Each hostile listing read from a file and from standard input.
class HostileCliRead : public ::testing::TestWithParam<std::tuple<HostileListing, bool>> {};

TEST_P(HostileCliRead, EndsWithAReportAndLosesNothing)
{
    const auto& [listing, fromStandardInput] = GetParam();
    TempFolder folder;
    const std::string bytes = listing.bytes();
    // Reports start with the name as given, so from standard input they read "-: OK, 10 bytes".
    const std::string name = fromStandardInput ? "-" : "hostile.txt";
    if (!fromStandardInput)
        folder.write(name, bytes);
    std::vector<std::string> args = listing.options;
    args.insert(args.end(), {"--write-listing", "copy.txt", name});

    const CheckRun run = runCheck(folder, args, fromStandardInput ? bytes : "");

    EXPECT_EQ(run.status, listing.status) << run.err;
    EXPECT_EQ(run.err, "");
    // Compared with == inside EXPECT_TRUE because EXPECT_EQ would print both strings, here tens of
    // megabytes, on a mismatch; the first 200 characters show what went wrong.
    EXPECT_TRUE(run.out == listing.report(name)) << run.out.substr(0, 200);
    EXPECT_TRUE(folder.read("copy.txt") == listing.written(bytes)) << "the listing as written lost or gained bytes";
    if (!fromStandardInput) {
        EXPECT_TRUE(folder.read(name) == bytes) << "the listing itself is left as it was";
    }
}

INSTANTIATE_TEST_SUITE_P(Listings, HostileCliRead,
                         ::testing::Combine(::testing::ValuesIn(kListings), ::testing::Bool()), [](const auto& info) {
                             return std::string(std::get<0>(info.param).what)
                                 + (std::get<1>(info.param) ? "FromStandardInput" : "FromAFile");
                         });

} // namespace
