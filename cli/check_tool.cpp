#include "check_tool.h"

#include "check_options.h"
#include "check_outputs.h"
#include "listing_check.h"
#include "listing_file.h"
#include "listing_input.h"
#include "listing_report.h"
#include "memory_listing_view.h"
#include "usage_text.h"

#include <algorithm>

namespace {

constexpr int kPassed = 0;
constexpr int kBadLine = 1;
constexpr int kUseError = 2;

int useError(std::ostream& err, const std::string& message, bool hint = false)
{
    err << "moltara-check: " << message << "\n";
    if (hint)
        err << "Try 'moltara-check --help' for more information.\n";
    return kUseError;
}

int checkOneListing(const std::string& name, const CheckOptions& o, std::ostream& out,
                    std::ostream& err)
{
    std::string bytes, reason, error;
    if (!readListingInput(name, bytes, reason))
        return useError(err, "cannot read " + name + ": " + reason);

    MemoryListingView view(splitListingText(bytes), o.lineNumberCheck);
    const ListingResult result = checkListing(view, o.autocorrect, o.all);
    out << (o.json ? jsonReport(name, result, o.quiet) : textReport(name, result, o.autocorrect, o.quiet));
    out.flush();

    if (!writeListingFile(o, view.lines, error))
        return useError(err, error);
    if (result.passed() && !writeImageFiles(o, result.codeLength, error))
        return useError(err, error);
    return result.passed() ? kPassed : kBadLine;
}

int finish(std::ostream& out, std::ostream& err, int status)
{
    out.flush();
    if (!out)
        return useError(err, "could not write to standard output");
    return status;
}

} // namespace

int runCheckTool(const std::vector<std::string>& args, std::ostream& out, std::ostream& err)
{
    CheckOptions o;
    std::string error;
    if (!parseCheckArguments(args, o, error))
        return useError(err, error, true);
    if (o.help) {
        out << usageText();
        return finish(out, err, kPassed);
    }
    if (o.version) {
        out << "moltara-check " MOLTARA_VERSION "\n";
        return finish(out, err, kPassed);
    }
    if (!validateCheckOptions(o, error))
        return useError(err, error, o.listings.empty());

    int status = kPassed;
    for (const std::string& name : o.listings)
        status = std::max(status, checkOneListing(name, o, out, err));
    return finish(out, err, status);
}
