/*
 * Checks that a report streamed out while the check runs again is byte for byte the one built
 * whole in memory. One made-up listing with many kinds of line goes through both paths for each
 * option set in kReports, first by calling the functions directly and then by running the program
 * on a listing past kMaxListingLines. The streamed path needs two passes over the same bytes: one
 * for the figures, one that feeds the findings to the writer. The last test covers the collector
 * that stops keeping findings at a limit.
 */
#include "cli_run.h"
#include "code_buffer.h"
#include "listing_chunks.h"
#include "listing_file.h"
#include "listing_report.h"
#include "streamed_report.h"

#include <gtest/gtest.h>

#include <sstream>

namespace {

// Every kind of line the reports show: passing, repaired, with hints, only
// autocorrected, with a control character, and bad; past the code buffer the
// bad lines go on and a right line ends the check.
std::vector<std::string> everyKindOfLine(int count)
{
    std::vector<std::string> lines;
    for (int n = 1; n <= count; ++n) {
        // The ten bytes 3E 02 32 FE 5C 21 00 5C 36 00 add up to 639, so most kinds below spoil one
        // digit and keep that sum, while the last keeps the digits and claims 640. The 3B3B line
        // adds up to 118 but claims 121.
        const std::string number = std::to_string(n);
        // The two tests against the limit come before the kinds by n % 6, so past the limit the
        // kinds no longer matter. The bad line there has 19 digits in place of 20.
        if (n == count && n > kMaxListingLines)
            lines.push_back(goodLine(n, 1));
        else if (n > kMaxListingLines)
            lines.push_back(number + " 3E0232FE5C21005C360 639");
        else if (n % 6 == 0)
            lines.push_back(goodLine(n, n));
        else if (n % 6 == 1)
            lines.push_back(number + " 3E0232FE5C21@05C3600 639");
        else if (n % 6 == 2)
            lines.push_back(number + " 3B3B0000000000000000 121");
        else if (n % 6 == 3)
            lines.push_back(number + " 3E0232FE5C21005C36O0 639");
        else if (n % 6 == 4)
            lines.push_back(number
                            + " 3E0232FE5C21\x1b"
                              "05C3600 639");
        else
            lines.push_back(number + " 3E0232FE5C21005C3600 640");
    }
    return lines;
}

struct Report {
    const char* what;
    std::vector<std::string> args;
};

const Report kReports[] = {
    {"text", {"--all"}},
    {"json", {"--all", "--json"}},
    {"text with --fix", {"--all", "--fix"}},
    {"json with --fix", {"--all", "--fix", "--json"}},
    {"text with --autocorrect", {"--all", "--autocorrect"}},
    {"json with --autocorrect and --fix", {"--all", "--autocorrect", "--fix", "--json"}},
    {"quiet", {"--all", "--quiet"}},
};

ToolOptions optionsOf(const std::vector<std::string>& args)
{
    ToolOptions o;
    std::string error;
    // The options are parsed as the program parses them, and a command line without a listing is
    // refused, so a name is added. It is not opened here.
    std::vector<std::string> withName = args;
    withName.push_back("l.txt");
    EXPECT_TRUE(parseCheckArguments(withName, o, error)) << error;
    return o;
}

ListingOptions listingOptionsOf(const ToolOptions& o)
{
    // The members are filled by position, so a change in the order of ListingOptions' members must
    // be followed here.
    return {{o.lineNumberCheck, o.autocorrect}, o.all, o.fix ? FixMode::Apply : FixMode::None, {}, {}, {}};
}

// The first pass wants only the figures, but checkListing needs a sink to report to.
class Discarding : public ListingSink {
public:
    void fault(LineFault) override {}
    void repair(LineRepair) override {}
    void hint(LineRepair) override {}
    void rewrite(RewrittenLine) override {}
};

// The report kept whole, as a short listing's is written.
std::string wholeReport(const std::string& bytes, const ToolOptions& o, const std::string& name)
{
    std::vector<std::string_view> lines;
    findListingLines(bytes, lines);
    const ListingResult result = checkListing(lines, listingOptionsOf(o));
    return o.json ? jsonReport(name, result, o.quiet) : textReport(name, result, o.autocorrect, o.quiet);
}

// The same report written as the check runs again, whatever its length.
std::string streamedReport(const std::string& bytes, const ToolOptions& o, const std::string& name,
                           const std::optional<LineFault>& onlyFault = std::nullopt)
{
    std::vector<std::string_view> storage;
    ListingResult figures;
    Discarding discard;
    ListingChunks lines(bytes, storage);
    checkListing(lines, listingOptionsOf(o), figures, discard);
    // The figures are settled before anything is written, so the count must already agree with the
    // single fault that will be shown.
    if (onlyFault)
        figures.faultCount = 1;
    std::ostringstream out;
    // The writer calls this with a sink of its own whenever it wants the findings. Each call
    // starts again from the first line, and its figures go to scratch so that those of the first
    // pass stay as they are.
    const auto check = [&](ListingSink& sink) {
        ListingChunks again(bytes, storage);
        ListingResult scratch;
        checkListing(again, listingOptionsOf(o), scratch, sink);
    };
    streamReport(name, o, figures, onlyFault, {}, check, out);
    return out.str();
}

TEST(StreamedReport, WritesWhatTheWholeReportHolds)
{
    const std::string bytes = listingText(everyKindOfLine(40));
    for (const Report& r : kReports) {
        const ToolOptions o = optionsOf(r.args);
        const std::string whole = wholeReport(bytes, o, "l\x1b.txt");
        EXPECT_EQ(streamedReport(bytes, o, "l\x1b.txt"), whole) << r.what;
        EXPECT_FALSE(whole.empty()) << r.what << ": a failing listing is reported also when quiet";
    }
    // Listings without a fault, one of them empty, must come out the same on both paths too.
    for (const std::string& passing : {listingText({goodLine(1, 0)}), std::string()}) {
        const ToolOptions o = optionsOf({"--fix", "--json"});
        EXPECT_EQ(streamedReport(passing, o, "p.txt"), wholeReport(passing, o, "p.txt"));
    }
}

// A page that continues a listing has one fault standing for all; its
// repairs and hints stay.
TEST(StreamedReport, OneFaultCanStandForAll)
{
    const std::string bytes = listingText(everyKindOfLine(40));
    const LineFault only{1, "page.png starts at listing line 9: add the pages before it", kRed, 5};
    for (const Report& r : kReports) {
        const ToolOptions o = optionsOf(r.args);
        std::vector<std::string_view> lines;
        findListingLines(bytes, lines);
        ListingResult result = checkListing(lines, listingOptionsOf(o));
        // The whole report is changed by hand in the same way: one fault in the list and in the
        // count, with repairs and hints left alone.
        result.faults.assign(1, only);
        result.faultCount = 1;
        const std::string whole = o.json ? jsonReport("l.txt", result, o.quiet)
                                         : textReport("l.txt", result, o.autocorrect, o.quiet);
        EXPECT_EQ(streamedReport(bytes, o, "l.txt", only), whole) << r.what;
    }
}

// A report of megabytes goes through the streamed path: byte for byte what
// the whole report holds, with the same status.
TEST(StreamedReport, AManyFaultedListingReportsAsAShortOneWould)
{
    TempFolder folder;
    const std::string bytes = listingText(everyKindOfLine(kMaxListingLines + 20000));
    folder.write("l.txt", bytes);
    for (const Report& r : kReports) {
        std::vector<std::string> args = r.args;
        args.push_back("l.txt");
        // The program runs inside folder, so it reports the bare name l.txt, the same name
        // wholeReport is given below.
        const CheckRun run = runCheck(folder, args);
        const ToolOptions o = optionsOf(r.args);
        const std::string whole = wholeReport(bytes, o, "l.txt");
        EXPECT_EQ(run.status, 1) << r.what;
        EXPECT_EQ(run.err, "") << r.what;
        // Compared inside EXPECT_TRUE so that a mismatch prints the two sizes and not megabytes of
        // text.
        EXPECT_TRUE(run.out == whole) << r.what << ": " << run.out.size() << " bytes against " << whole.size();
        EXPECT_GT(run.out.size(), 1u << 20) << r.what << ": longer than a report kept whole";
    }
    const CheckRun text = runCheck(folder, {"--all", "l.txt"});
    const std::string opening = "l.txt:1: 1 wrong char(s) in line 1\n"
                                "l.txt:2: Bad Data or checksum in line 2 (is:118, should be: 121)\n";
    EXPECT_EQ(text.out.substr(0, opening.size()), opening);
}

TEST(BoundedCollector, KeepsTheFirstFindingsUpToItsLimit)
{
    ListingResult result;
    BoundedCollector collector(result, 10, false, 300);
    // The three long texts come to 250 characters, yet the collector must be full at 300 after the
    // third, so more than the text counts towards the limit. The finding that does not fit is
    // dropped.
    collector.fault({1, std::string(100, 'a'), kRed, 1});
    collector.hint({2, {}, std::string(50, 'b'), false});
    EXPECT_FALSE(collector.full());
    collector.fault({3, std::string(100, 'c'), kRed, 1});
    EXPECT_TRUE(collector.full());
    // Once full it stays full: even a hint of one character is no longer kept.
    collector.hint({4, {}, "d", false});
    collector.rewrite({4, "e"});
    EXPECT_EQ(result.faults.size(), 1u);
    EXPECT_EQ(result.hints.size(), 1u);
    EXPECT_TRUE(result.rewritten.empty()) << "kept only when asked";

    ListingResult writing;
    // With a limit of 0 the first finding fills it, but rewritten lines are still kept, since a
    // listing to be written needs them all.
    BoundedCollector keeping(writing, 10, true, 0);
    keeping.fault({1, "a", kRed, 1});
    keeping.rewrite({0, "e"});
    EXPECT_TRUE(keeping.full());
    EXPECT_EQ(writing.rewritten.size(), 1u) << "every rewritten line of a listing to write";
}

} // namespace
