#pragma once

#include "line_check.h"
#include "reading_agreement.h"

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

// What a bad line is told: the autocheck's message and mark.
struct LineFault {
    int line; // counted from 1
    std::string message;
    Colour colour;
    int markLength;
};

// A line rewritten by a repair (before and after), or a candidate: a repair
// offered, not taken (after alone; sure when applying would take it).
struct LineRepair {
    int line; // counted from 1
    std::string before;
    std::string after;
    bool sure = false;
};

// A line whose text the check changed, by autocorrection or repair.
struct RewrittenLine {
    int index; // counted from 0
    std::string text;
};

// Repairs of bad lines: none sought, offered only, or applied when sure.
enum class FixMode { None, Suggest, Apply };

struct ListingOptions {
    CheckOptions line;
    bool all = false; // go on past the first bad line
    FixMode fix = FixMode::None;
    // Lines of a recognised page whose reading stays in doubt (by index from
    // 0): one that passes as read is reported, not accepted. Empty for typed
    // listings.
    std::vector<bool> doubtful;
    // The second reading of each recognised line read again (by index from
    // 0): a repair of such a line is taken only when that reading gives its
    // values too, else it is offered; a sure second reading that passes
    // stands for a line that fails.
    std::vector<std::optional<SecondReading>> secondReadings;
    // Recognised lines that hold text after their checksum (by index from
    // 0): one that passes as read is reported, not accepted.
    std::vector<bool> textAfterChecksum;
};

struct ListingResult {
    int lineCount = 0;
    int32_t codeLength = 0;
    int autocorrected = 0; // characters replaced in all checked lines
    int faultCount = 0;    // also of faults a sink did not keep
    std::vector<LineFault> faults;
    bool repairsSought = false;
    std::vector<LineRepair> repairs;      // applied
    std::vector<LineRepair> hints;        // offered, up to five a line
    std::vector<RewrittenLine> rewritten; // in line order
    // Ten bytes for every line examined, at 10 i; a bad line's are 0. After a
    // pass they are the code buffer's first codeLength bytes.
    std::vector<uint8_t> bytes;
    bool passed() const { return faultCount == 0; }
};

// Where the check hands what it finds about each line as it finds it, in line
// order: for a line, its repair or hints first, then its rewrite, then its
// fault. The check itself keeps only the figures and the bytes of a result.
class ListingSink {
public:
    virtual ~ListingSink() = default;
    virtual void fault(LineFault fault) = 0;
    virtual void repair(LineRepair repair) = 0;
    virtual void hint(LineRepair hint) = 0;
    virtual void rewrite(RewrittenLine line) = 0;
};

// The sink of the plain checks: everything into the result's lists.
class ResultCollector : public ListingSink {
public:
    explicit ResultCollector(ListingResult& result)
        : result_(result)
    {
    }
    void fault(LineFault fault) override { result_.faults.push_back(std::move(fault)); }
    void repair(LineRepair repair) override { result_.repairs.push_back(std::move(repair)); }
    void hint(LineRepair hint) override { result_.hints.push_back(std::move(hint)); }
    void rewrite(RewrittenLine line) override { result_.rewritten.push_back(std::move(line)); }

private:
    ListingResult& result_;
};

// The lines the check takes, a chunk at a time in order, so that a long
// listing need not have a view of every line at once.
class ListingLines {
public:
    virtual ~ListingLines() = default;
    // The next lines; empty past the last.
    virtual std::span<const std::string_view> next() = 0;
    // How many lines there are in all, also those not handed over.
    virtual std::size_t count() = 0;
    // A source that finds the lines in one text: that text from where the
    // next chunk would start, so the check can take plain lines straight
    // from it; empty for any other source.
    virtual std::string_view rest() { return {}; }
    // Passes over lines lines, which take the first bytes bytes of rest().
    virtual void passOver(std::size_t bytes, std::size_t lines)
    {
        static_cast<void>(bytes);
        static_cast<void>(lines);
    }
};

// The autocheck over the lines from a code length of 0, without a window or
// the program-wide code buffer. Without all it stops at the first bad line,
// as the window does; with all it goes on to the last line. The end of the
// code buffer ends the check either way. With FixMode::Apply a bad line is
// rewritten when exactly one sure repair makes it pass (and a line read again
// was read so the second time), and the check goes on; otherwise up to five
// candidates are offered. FixMode::Suggest offers them
// for every bad line and rewrites nothing.
ListingResult checkListing(std::span<const std::string_view> lines, const ListingOptions& options);
ListingResult checkListing(const std::vector<std::string>& lines, const ListingOptions& options);
// The same into result, whose storage a caller checking many listings reuses.
void checkListing(std::span<const std::string_view> lines, const ListingOptions& options, ListingResult& result);
// The same with what is found about each line handed to sink rather than
// kept in result's lists, which are left empty.
void checkListing(ListingLines& lines, const ListingOptions& options, ListingResult& result, ListingSink& sink);

// The lines with the check's rewrites put in, as views into lines and result.
std::vector<std::string_view> checkedLineViews(std::span<const std::string_view> lines, const ListingResult& result);
// The same lines as strings of their own.
std::vector<std::string> checkedLines(std::span<const std::string_view> lines, const ListingResult& result);

// The lines that FixMode::Apply repaired, as the check left them (autocorrected
// again after the repair when that is asked); lines only autocorrected are not
// among them.
std::vector<RewrittenLine> repairedLines(const ListingResult& result);
