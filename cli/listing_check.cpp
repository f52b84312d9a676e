/*
 * Checks a listing line by line, repairing bad lines if asked and adding good ones to the code.
 * The pass works through the globals autocorrectOn and codeLength, so two checks must not run at
 * once.
 */
#include "listing_check.h"

#include "autocheck.h"
#include "code_buffer.h"
#include "line_repair.h"

namespace {

constexpr std::size_t kMaxHints = 5;

LineVerdict repairLine(ListingView& view, int i, LineVerdict v, ListingResult& result)
{
    std::vector<std::string> candidates = repairCandidates(view, i);
    const std::vector<std::string> rivals = repairRivals(view, i);
    if (const std::optional<std::string> repair = uniqueRepair(candidates, rivals)) {
        result.repairs.push_back({i + 1, view.lineText(i), *repair});
        view.replaceLine(i, *repair);
        // The new text is judged afresh, and its verdict replaces the one that failed.
        v = checkListingLine(view, i);
        result.autocorrected += v.corrected;
        return v;
    }
    // Candidates come before rivals, so they fill the five hints first.
    candidates.insert(candidates.end(), rivals.begin(), rivals.end());
    for (std::size_t k = 0; k < candidates.size() && k < kMaxHints; ++k)
        result.hints.push_back({i + 1, {}, candidates[k]});
    return v;
}

} // namespace

ListingResult checkListing(ListingView& view, bool autocorrect, bool all, bool fix)
{
    ListingResult result;
    result.repairsSought = fix;
    result.lineCount = view.lineCount();
    autocorrectOn = autocorrect;
    codeLength = 0;

    // Line 0 is examined also when the listing has no lines.
    for (int i = 0; i == 0 || i < result.lineCount; ++i) {
        LineVerdict v = checkListingLine(view, i);
        result.autocorrected += v.corrected;
        if (fix && !v.message.empty())
            v = repairLine(view, i, v, result);
        const bool good = v.message.empty();
        // Only a good line is offered to the code.
        const bool fits = good && acceptListingLine(i, v);
        if (good && fits)
            continue;
        result.faults.push_back({i + 1, v.message, v.colour, v.markLength});
        // A good line that was not accepted ends the pass even with all set.
        if (!all || good)
            break;
    }
    autocorrectOn = false;
    result.codeLength = codeLength;
    return result;
}
