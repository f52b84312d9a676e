#include "listing_check.h"

#include "code_buffer.h"
#include "line_repair.h"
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
           ListingResult& result)
{
    // A repair that applying would take is offered too, first, also when it
    // is a second reading rather than one edit of the line.
    if (sure && std::find(repairs.begin(), repairs.end(), *sure) == repairs.end())
        repairs.insert(repairs.begin(), *sure);
    for (std::size_t k = 0; k < repairs.size() && k < kMaxHints; ++k)
        result.hints.push_back({line.i + 1, {}, repairs[k], repairs[k] == sure});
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

void repairLine(LineState& line, const ListingOptions& o, ListingResult& result)
{
    std::vector<std::string> candidates = repairCandidates(line.text, line.i, o.line);
    const std::vector<std::string> rivals = repairRivals(line.text, line.i, o.line);
    const SecondReading* second = secondReadingOf(o, line.i);
    std::optional<std::string> repair
        = second ? repairAgreedBy(second->text, candidates, rivals) : uniqueRepair(candidates, rivals);
    // Beyond one edit, the second reading stands alone: only when sure.
    if (!repair && second && second->sure && checkLine(second->text, line.i, o.line).good())
        repair = second->text;
    if (repair && o.fix == FixMode::Apply) {
        result.repairs.push_back({line.i + 1, std::string(line.text), *repair, true});
        line.rewriteAs(*repair);
        line.verdict = checkLine(line.text, line.i, o.line);
        result.autocorrected += line.verdict.corrected;
        takeCorrection(line);
        return;
    }
    candidates.insert(candidates.end(), rivals.begin(), rivals.end());
    offer(line, std::move(candidates), repair, result);
}

// checkLine has made sure that line i fits: the bytes have room for it.
void accept(const LineState& line, ListingResult& result)
{
    const std::size_t at = 10 * static_cast<std::size_t>(line.i);
    std::copy(line.verdict.bytes.begin(), line.verdict.bytes.end(), result.bytes.begin() + static_cast<std::ptrdiff_t>(at));
    result.codeLength += 10;
}

// Empties result for the next listing, keeping the storage of its lists.
void startAgain(ListingResult& result)
{
    result.codeLength = 0;
    result.autocorrected = 0;
    result.faults.clear();
    result.repairs.clear();
    result.hints.clear();
    result.rewritten.clear();
}

} // namespace

void checkListing(std::span<const std::string_view> lines, const ListingOptions& o, ListingResult& result)
{
    startAgain(result);
    result.repairsSought = o.fix != FixMode::None;
    result.lineCount = static_cast<int>(lines.size());
    result.bytes.assign(10 * std::min<std::size_t>(std::max<std::size_t>(lines.size(), 1), kMaxListingLines), 0);
    std::size_t end = 0; // past the last accepted line's bytes

    // Line 0 is examined also when the listing has no lines.
    for (int i = 0; i == 0 || i < result.lineCount; ++i) {
        const std::string_view text = i < result.lineCount ? lines[static_cast<std::size_t>(i)] : std::string_view();
        const std::size_t at = 10 * static_cast<std::size_t>(i);
        // Most lines are right as they stand: their bytes go straight into place.
        if (at + 10 <= result.bytes.size() && !inDoubt(o, i) && !holdsTextAfterChecksum(o, i)
            && passesAsUsualLine(text, i, o.line, result.bytes.data() + at)) {
            result.codeLength += 10;
            end = at + 10;
            continue;
        }
        LineState line{i, text, checkLine(text, i, o.line), {}, false};
        result.autocorrected += line.verdict.corrected;
        takeCorrection(line);
        // A repair is judged by its own rules; the doubt is about the line as read.
        const bool passedAsRead = line.verdict.good();
        if (o.fix != FixMode::None && !passedAsRead)
            repairLine(line, o, result);
        if (passedAsRead && inDoubt(o, i))
            doubtReading(i, line.verdict);
        if (passedAsRead && holdsTextAfterChecksum(o, i))
            textAfterChecksum(i, text, line.verdict);
        if (line.rewritten)
            result.rewritten.push_back({i, std::move(line.rewrite)});
        if (line.verdict.good()) {
            accept(line, result);
            end = at + 10;
            continue;
        }
        const LineVerdict& v = line.verdict;
        result.faults.push_back({i + 1, v.message, v.colour, v.markLength});
        if (!o.all || v.pastCodeBuffer)
            break;
    }
    result.bytes.resize(end);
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

std::vector<std::string_view> checkedLineViews(std::span<const std::string_view> lines,
                                               const ListingResult& result)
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
