/*
 * Collects a listing's findings within a byte budget, and writes the report directly to a stream
 * when that budget was too small. The figures of the first check give the opening and closing,
 * while the findings between them come from running the check again into a sink that writes as it
 * is called. Text takes one such run; JSON takes one for each array, because a run hands over all
 * kinds of finding together. Every run has to find the same things, or the parts would disagree.
 */
#include "streamed_report.h"

#include "listing_report.h"

namespace {

// Room for the vectors' entries besides their text.
constexpr std::size_t kEntryBytes = 64;

// A continued page's one fault stands for the first fault; the others are dropped.
class FaultFilter {
public:
    explicit FaultFilter(const std::optional<LineFault>& only)
        : only_(only)
    {
    }
    // Null means the fault is not to be shown. The pointer leads to the argument or to the
    // replacement, so it must be used before the argument goes.
    const LineFault* pass(const LineFault& fault)
    {
        if (!only_)
            return &fault;
        return seen_++ == 0 ? &*only_ : nullptr;
    }

private:
    // Held by reference, so the optional has to outlive the filter.
    const std::optional<LineFault>& only_;
    int seen_ = 0;
};

// The text report's lines: a line's hints come before its fault from the
// check but stand after it in the report, and only below a fault.
class TextLines : public ListingSink {
public:
    TextLines(const std::string& name, const std::optional<LineFault>& only, std::ostream& out)
        : name_(name)
        , filter_(only)
        , out_(out)
    {
    }
    void fault(LineFault fault) override
    {
        // The replacement may name another line than the fault found, so hints are compared with
        // the line of the fault shown. The hints are dropped afterwards in either case.
        if (const LineFault* shown = filter_.pass(fault)) {
            out_ << textFault(name_, *shown);
            for (const LineRepair& hint : hints_)
                if (hint.line == shown->line)
                    out_ << textHint(name_, hint);
        }
        hints_.clear();
    }
    void repair(LineRepair repair) override { out_ << textRepair(name_, repair); }
    void hint(LineRepair hint) override
    {
        if (!hints_.empty() && hints_.back().line != hint.line)
            hints_.clear();
        hints_.push_back(std::move(hint));
    }
    void rewrite(RewrittenLine) override {}

private:
    const std::string& name_;
    FaultFilter filter_;
    std::ostream& out_;
    std::vector<LineRepair> hints_; // of one line, up to five
};

enum class Items { Faults, Repairs, Hints };

// The elements of one of the JSON report's arrays, separated by commas.
class JsonItems : public ListingSink {
public:
    JsonItems(Items items, const std::optional<LineFault>& only, std::ostream& out)
        : items_(items)
        , filter_(only)
        , out_(out)
    {
    }
    void fault(LineFault fault) override
    {
        if (items_ != Items::Faults)
            return;
        if (const LineFault* shown = filter_.pass(fault))
            write(jsonFault(*shown));
    }
    void repair(LineRepair repair) override
    {
        if (items_ == Items::Repairs)
            write(jsonRepair(repair));
    }
    void hint(LineRepair hint) override
    {
        if (items_ == Items::Hints)
            write(jsonHint(hint));
    }
    void rewrite(RewrittenLine) override {}

private:
    // The comma goes before each item but the first, so no items leave an empty array and no comma
    // trails.
    void write(const std::string& item)
    {
        if (!first_)
            out_ << ',';
        first_ = false;
        out_ << item;
    }

    Items items_;
    FaultFilter filter_;
    std::ostream& out_;
    bool first_ = true;
};

void streamJson(const std::string& name, const ListingResult& figures, const std::optional<LineFault>& onlyFault,
                const std::vector<std::string>& unread, const CheckAgain& check, std::ostream& out)
{
    // Each run gets a new sink, so the comma state and the count of faults seen start afresh.
    const auto items = [&](Items kind) {
        JsonItems sink(kind, onlyFault, out);
        check(sink);
    };
    out << jsonOpening(name, figures, unread);
    items(Items::Faults);
    out << "]" << jsonUnreadPages(unread);
    if (figures.repairsSought) {
        out << ",\"repairs\":[";
        items(Items::Repairs);
        out << "],\"hints\":[";
        items(Items::Hints);
        out << "]";
    }
    out << "}\n";
}

} // namespace

// With a name of 10 bytes and a text of 50 the cost is 64 + 10 + 50 = 124. If 100 are left, the
// collector becomes full, and a later text of 20, costing 94, is refused as well: what is kept is
// an unbroken beginning.
bool BoundedCollector::room(std::size_t textBytes)
{
    const std::size_t cost = kEntryBytes + nameBytes_ + textBytes;
    if (full_ || cost > left_) {
        full_ = true;
        return false;
    }
    left_ -= cost;
    return true;
}

void BoundedCollector::fault(LineFault fault)
{
    if (room(fault.message.size()))
        result_.faults.push_back(std::move(fault));
}

void BoundedCollector::repair(LineRepair repair)
{
    // Both texts of a repair are charged; a hint is charged for its new text alone.
    if (room(repair.before.size() + repair.after.size()))
        result_.repairs.push_back(std::move(repair));
}

void BoundedCollector::hint(LineRepair hint)
{
    if (room(hint.after.size()))
        result_.hints.push_back(std::move(hint));
}

void BoundedCollector::rewrite(RewrittenLine line)
{
    // Bypasses the budget and goes on when the collector is full, since a dropped line would leave
    // a gap in the listing to be written.
    if (keepRewritten_)
        result_.rewritten.push_back(std::move(line));
}

void streamReport(const std::string& name, const ToolOptions& o, const ListingResult& figures,
                  const std::optional<LineFault>& onlyFault, const std::vector<std::string>& unread,
                  const CheckAgain& check, std::ostream& out)
{
    // With nothing to show, the check is not run again.
    if (!reportShown(figures, o.quiet, unread))
        return;
    if (o.json) {
        streamJson(name, figures, onlyFault, unread, check, out);
        return;
    }
    // The JSON branch above gets the name unescaped. This copy must outlive the sink below, which
    // keeps a reference to it.
    const std::string shownName = escapedControls(name);
    out << textOpening(shownName, figures, o.autocorrect);
    TextLines lines(shownName, onlyFault, out);
    check(lines);
    out << textClosing(shownName, figures, unread);
}
