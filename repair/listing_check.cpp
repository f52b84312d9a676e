#include "listing_check.h"

#include "code_buffer.h"
#include "line_repair.h"
#include "plain_lines.h"
#include "reading_agreement.h"

#include <algorithm>

namespace {

constexpr std::size_t kMaxHints = 5;

// One line as the check goes: its text is the listing's own until rewritten.
struct LineState {
    int i;
    std::string_view text;
    LineVerdict verdict;
    std::string rewrite; // the text once rewritten
    bool rewritten = false;

    void rewriteAs(std::string newText)
    {
        rewrite = std::move(newText);
        text = rewrite;
        rewritten = true;
    }
};

void takeCorrection(LineState& line)
{
    if (line.verdict.corrected > 0)
        line.rewriteAs(std::move(line.verdict.correctedText));
}

void offer(const LineState& line, std::vector<std::string> repairs, const std::optional<std::string>& sure,
           ListingSink& sink)
{
    // A repair that applying would take is offered too, first, also when it
    // is a second reading rather than one edit of the line.
    if (sure && std::find(repairs.begin(), repairs.end(), *sure) == repairs.end())
        repairs.insert(repairs.begin(), *sure);
    for (std::size_t k = 0; k < repairs.size() && k < kMaxHints; ++k)
        sink.hint({line.i + 1, {}, repairs[k], repairs[k] == sure});
}

bool inDoubt(const ListingOptions& o, int i)
{
    const std::size_t at = static_cast<std::size_t>(i);
    return at < o.doubtful.size() && o.doubtful[at];
}

bool holdsTextAfterChecksum(const ListingOptions& o, int i)
{
    const std::size_t at = static_cast<std::size_t>(i);
    return at < o.textAfterChecksum.size() && o.textAfterChecksum[at];
}

const SecondReading* secondReadingOf(const ListingOptions& o, int i)
{
    const std::size_t at = static_cast<std::size_t>(i);
    return at < o.secondReadings.size() && o.secondReadings[at] ? &*o.secondReadings[at] : nullptr;
}

// A line read again may hold more misreadings than one edit mends, which can
// cancel out in the checksum: of its candidates and rivals, the one the
// second reading gives the values of is the repair, and only that one.
std::optional<std::string> repairAgreedBy(const std::string& second, const std::vector<std::string>& candidates,
                                          const std::vector<std::string>& rivals)
{
    std::optional<std::string> agreed;
    for (const std::vector<std::string>* lines : {&candidates, &rivals}) {
        for (const std::string& line : *lines) {
            if (!readingsAgree(line, second))
                continue;
            if (agreed)
                return std::nullopt;
            agreed = line;
        }
    }
    return agreed;
}

void repairLine(LineState& line, const ListingOptions& o, ListingResult& result, ListingSink& sink)
{
    std::vector<std::string> candidates = repairCandidates(line.text, line.i, o.line);
    const std::vector<std::string> rivals = repairRivals(line.text, line.i, o.line);
    const SecondReading* second = secondReadingOf(o, line.i);
    std::optional<std::string> repair = second ? repairAgreedBy(second->text, candidates, rivals)
                                               : uniqueRepair(candidates, rivals);
    // Beyond one edit, the second reading stands alone: only when sure.
    if (!repair && second && second->sure && checkLine(second->text, line.i, o.line).good())
        repair = second->text;
    if (repair && o.fix == FixMode::Apply) {
        sink.repair({line.i + 1, std::string(line.text), *repair, true});
        line.rewriteAs(*repair);
        line.verdict = checkLine(line.text, line.i, o.line);
        result.autocorrected += line.verdict.corrected;
        takeCorrection(line);
        return;
    }
    candidates.insert(candidates.end(), rivals.begin(), rivals.end());
    offer(line, std::move(candidates), repair, sink);
}

// checkLine has made sure that line i fits: the bytes have room for it.
void accept(const LineState& line, ListingResult& result)
{
    const std::size_t at = 10 * static_cast<std::size_t>(line.i);
    std::copy(line.verdict.bytes.begin(), line.verdict.bytes.end(),
              result.bytes.begin() + static_cast<std::ptrdiff_t>(at));
    result.codeLength += 10;
}

// Empties result for the next listing, keeping the storage of its lists.
void startAgain(ListingResult& result)
{
    result.codeLength = 0;
    result.autocorrected = 0;
    result.faultCount = 0;
    result.faults.clear();
    result.repairs.clear();
    result.hints.clear();
    result.rewritten.clear();
}

// One check going through the lines.
struct Pass {
    const ListingOptions& o;
    ListingResult& result;
    ListingSink& sink;
    std::size_t end = 0; // past the last accepted line's bytes
    // Lines before this one may be in doubt or hold text after their
    // checksum: they are taken one at a time.
    std::size_t flagged = std::max(o.doubtful.size(), o.textAfterChecksum.size());
};

// A line that does not pass as it stands. False when the check ends with it.
bool checkBadLine(int i, std::string_view text, Pass& p)
{
    const ListingOptions& o = p.o;
    ListingResult& result = p.result;
    LineState line{i, text, checkLine(text, i, o.line), {}, false};
    result.autocorrected += line.verdict.corrected;
    takeCorrection(line);
    // A repair is judged by its own rules; the doubt is about the line as read.
    const bool passedAsRead = line.verdict.good();
    if (o.fix != FixMode::None && !passedAsRead)
        repairLine(line, o, result, p.sink);
    if (passedAsRead && inDoubt(o, i))
        doubtReading(i, line.verdict);
    if (passedAsRead && holdsTextAfterChecksum(o, i))
        textAfterChecksum(i, text, line.verdict);
    if (line.rewritten)
        p.sink.rewrite({i, std::move(line.rewrite)});
    if (line.verdict.good()) {
        accept(line, result);
        p.end = 10 * static_cast<std::size_t>(i) + 10;
        return true;
    }
    const LineVerdict& v = line.verdict;
    const std::size_t at = 10 * static_cast<std::size_t>(i);
    if (at + 10 <= result.bytes.size()) // the fast way may have left a part of its bytes
        std::fill_n(result.bytes.begin() + static_cast<std::ptrdiff_t>(at), 10, 0);
    ++result.faultCount;
    p.sink.fault({i + 1, v.message, v.colour, v.markLength});
    return o.all && !v.pastCodeBuffer;
}

// False when the check ends with line i.
bool checkLineAt(int i, std::string_view text, Pass& p)
{
    const std::size_t at = 10 * static_cast<std::size_t>(i);
    // Most lines are right as they stand: their bytes go straight into place.
    if (at + 10 <= p.result.bytes.size() && !inDoubt(p.o, i) && !holdsTextAfterChecksum(p.o, i)
        && passesAsUsualLine(text, i, p.o.line, p.result.bytes.data() + at)) {
        p.result.codeLength += 10;
        p.end = at + 10;
        return true;
    }
    return checkBadLine(i, text, p);
}

// Lines from line i on may be taken in plain runs: there is no
// autocorrection to make, no line is flagged and the bytes have room.
bool takesPlainRuns(int i, const Pass& p)
{
    return !p.o.line.autocorrect && static_cast<std::size_t>(i) >= p.flagged
        && 10 * static_cast<std::size_t>(i) < p.result.bytes.size();
}

std::size_t roomFrom(int i, const Pass& p)
{
    return (p.result.bytes.size() - 10 * static_cast<std::size_t>(i)) / 10;
}

void acceptPlainRun(int i, std::size_t run, Pass& p)
{
    p.result.codeLength += static_cast<int32_t>(10 * run);
    if (run > 0)
        p.end = 10 * (static_cast<std::size_t>(i) + run);
}

// How many lines from line i on are plain and right, their bytes in place.
std::size_t passPlainRun(std::span<const std::string_view> lines, int i, Pass& p)
{
    if (!takesPlainRuns(i, p))
        return 0;
    const std::size_t run = passPlainLines(lines.first(std::min(lines.size(), roomFrom(i, p))), i,
                                           p.o.line.lineNumberCheck,
                                           p.result.bytes.data() + 10 * static_cast<std::ptrdiff_t>(i));
    acceptPlainRun(i, run, p);
    return run;
}

// The same straight from the text the lines are found in, when it is at hand.
void passPlainRunOfText(ListingLines& lines, int& i, Pass& p)
{
    const std::string_view text = lines.rest();
    if (text.empty() || !takesPlainRuns(i, p))
        return;
    std::size_t length = 0;
    const std::size_t run = passPlainText(text, i, p.o.line.lineNumberCheck, roomFrom(i, p),
                                          p.result.bytes.data() + 10 * static_cast<std::ptrdiff_t>(i), length);
    lines.passOver(length, run);
    acceptPlainRun(i, run, p);
    i += static_cast<int>(run);
}

// The lines of a span, all in one chunk.
class SpanLines : public ListingLines {
public:
    explicit SpanLines(std::span<const std::string_view> lines)
        : lines_(lines)
    {
    }
    std::span<const std::string_view> next() override
    {
        const bool first = !given_;
        given_ = true;
        return first ? lines_ : std::span<const std::string_view>();
    }
    std::size_t count() override { return lines_.size(); }

private:
    std::span<const std::string_view> lines_;
    bool given_ = false;
};

} // namespace

void checkListing(ListingLines& lines, const ListingOptions& o, ListingResult& result, ListingSink& sink)
{
    startAgain(result);
    result.repairsSought = o.fix != FixMode::None;
    // Every line examined writes its ten bytes, so what the last listing
    // left needs no clearing.
    result.bytes.resize(10 * static_cast<std::size_t>(kMaxListingLines));
    Pass pass{o, result, sink};
    int i = 0;
    for (bool goOn = true; goOn;) {
        passPlainRunOfText(lines, i, pass);
        const std::span<const std::string_view> chunk = lines.next();
        goOn = !chunk.empty();
        std::size_t k = 0;
        while (goOn && k < chunk.size()) {
            const std::size_t run = passPlainRun(chunk.subspan(k), i, pass);
            k += run;
            i += static_cast<int>(run);
            if (k < chunk.size())
                goOn = checkLineAt(i++, chunk[k++], pass);
        }
    }
    // Line 0 is examined also when the listing has no lines.
    if (i == 0)
        checkLineAt(0, {}, pass);
    result.lineCount = static_cast<int>(lines.count());
    result.bytes.resize(pass.end);
}

void checkListing(std::span<const std::string_view> lines, const ListingOptions& o, ListingResult& result)
{
    SpanLines source(lines);
    ResultCollector collector(result);
    checkListing(source, o, result, collector);
}

ListingResult checkListing(std::span<const std::string_view> lines, const ListingOptions& options)
{
    ListingResult result;
    checkListing(lines, options, result);
    return result;
}

ListingResult checkListing(const std::vector<std::string>& lines, const ListingOptions& options)
{
    const std::vector<std::string_view> views(lines.begin(), lines.end());
    return checkListing(std::span<const std::string_view>(views), options);
}

std::vector<std::string_view> checkedLineViews(std::span<const std::string_view> lines, const ListingResult& result)
{
    std::vector<std::string_view> out(lines.begin(), lines.end());
    for (const RewrittenLine& line : result.rewritten) {
        const std::size_t at = static_cast<std::size_t>(line.index);
        if (at >= out.size())
            out.resize(at + 1);
        out[at] = line.text;
    }
    return out;
}

std::vector<std::string> checkedLines(std::span<const std::string_view> lines, const ListingResult& result)
{
    const std::vector<std::string_view> views = checkedLineViews(lines, result);
    return std::vector<std::string>(views.begin(), views.end());
}

std::vector<RewrittenLine> repairedLines(const ListingResult& result)
{
    // Both lists are in line order.
    std::vector<RewrittenLine> out;
    auto repair = result.repairs.begin();
    for (const RewrittenLine& line : result.rewritten) {
        while (repair != result.repairs.end() && repair->line < line.index + 1)
            ++repair;
        if (repair != result.repairs.end() && repair->line == line.index + 1)
            out.push_back(line);
    }
    return out;
}
