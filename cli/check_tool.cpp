#include "check_tool.h"

#include "check_options.h"
#include "check_outputs.h"
#include "listing_check.h"
#include "listing_file.h"
#include "listing_source.h"
#include "listing_report.h"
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

// The bytes and their lines are kept from one listing to the next, with their storage.
struct Listing {
    std::string bytes;
    std::vector<std::string_view> lines;
};

ListingOptions listingOptions(const ToolOptions& o)
{
    return {{o.lineNumberCheck, o.autocorrect}, o.all, o.fix ? FixMode::Apply : FixMode::None};
}

// names are one listing's pages; it is reported under their names joined by "+".
int checkOneListing(const std::vector<std::string>& names, const ToolOptions& o, const PageTexts& pages,
                    Listing& listing, std::ostream& out, std::ostream& err)
{
    std::string reason, error;
    if (!loadListing(names, o.utf8Input, pages, listing.bytes, reason))
        return useError(err, "cannot read " + reason);
    std::string name = names.front();
    for (std::size_t k = 1; k < names.size(); ++k)
        name += "+" + names[k];

    findListingLines(listing.bytes, listing.lines);
    const ListingResult result = checkListing(listing.lines, listingOptions(o));
    out << (o.json ? jsonReport(name, result, o.quiet) : textReport(name, result, o.autocorrect, o.quiet));
    out.flush();

    if (!writeListingFile(o, checkedLines(listing.lines, result), error))
        return useError(err, error);
    if (result.passed() && !writeImageFiles(o, result.bytes, error))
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
    ToolOptions o;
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
    Listing listing;
    const PageTexts pages = recognisePageImages(o.listings, o.jobs);
    if (o.join)
        return finish(out, err, checkOneListing(o.listings, o, pages, listing, out, err));
    for (const std::string& name : o.listings)
        status = std::max(status, checkOneListing({name}, o, pages, listing, out, err));
    return finish(out, err, status);
}
