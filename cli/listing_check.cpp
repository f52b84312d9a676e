#include "listing_check.h"

#include "autocheck.h"
#include "code_buffer.h"

ListingResult checkListing(ListingView& view, bool autocorrect, bool all)
{
    ListingResult result;
    result.lineCount = view.lineCount();
    autocorrectOn = autocorrect;
    codeLength = 0;

    // Line 0 is examined also when the listing has no lines.
    for (int i = 0; i == 0 || i < result.lineCount; ++i) {
        LineVerdict v = checkListingLine(view, i);
        result.autocorrected += v.corrected;
        const bool good = v.message.empty();
        const bool fits = good && acceptListingLine(i, v);
        if (good && fits)
            continue;
        result.faults.push_back({i + 1, v.message, v.colour, v.markLength});
        if (!all || good)
            break;
    }
    autocorrectOn = false;
    result.codeLength = codeLength;
    return result;
}
