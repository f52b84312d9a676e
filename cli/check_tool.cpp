/*
 * Runs the command from its arguments to its exit status. Options are parsed and validated first,
 * then the page images of all listings are recognised together, and then the listings are checked
 * one after another, or as one when joined. Each listing is loaded, checked, reported and only
 * then written to its output files, so a failed write comes after a finished report. One Listing
 * object carries bytes, options and result through these steps. Reports go to out, warnings and
 * errors to err.
 */
#include "check_tool.h"

#include "check_options.h"
#include "check_outputs.h"
#include "continued_page.h"
#include "json_text.h"
#include "listing_check.h"
#include "listing_chunks.h"
#include "listing_file.h"
#include "listing_report.h"
#include "listing_source.h"
#include "streamed_report.h"
#include "tape_block.h"
#include "usage_text.h"
#include "windows_1252.h"

#include <algorithm>

namespace {

// Ordered by severity, since runCheckTool keeps the largest status of several listings.
constexpr int kPassed = 0;
constexpr int kBadLine = 1;
constexpr int kUseError = 2;

int useError(std::ostream& err, const std::string& message, bool hint = false)
{
    err << "moltara-check: " << escapedControls(message) << "\n";
    if (hint)
        err << "Try 'moltara-check --help' for more information.\n";
    return kUseError;
}

// The bytes and their lines are kept from one listing to the next, with their storage.
struct Listing {
    // Must stay unchanged while a listing is in work: the line views and the listing writer read
    // from it.
    std::string bytes;
    std::vector<std::string_view> lines; // a chunk of them while checking; all to write them
    ListingOptions options;
    ListingResult result;
};

// The first ten characters of a UTF-8 name, for the warning.
std::string firstCharacters(const std::string& name, std::size_t count)
{
    // Counts only bytes that begin a character, and stops at the beginning of the one after the
    // last wanted, so no character is split. With count 2, "aéb" (61 C3 A9 62) stops at k = 3 and
    // keeps "aé".
    std::size_t k = 0;
    for (std::size_t seen = 0; k < name.size(); ++k) {
        const bool continuation = (static_cast<unsigned char>(name[k]) & 0xC0) == 0x80;
        if (!continuation && seen++ == count)
            break;
    }
    return name.substr(0, k);
}

std::string tapeNameWarning(const ToolOptions& o)
{
    // Measured in Windows-1252, one byte to a character, because UTF-8 would count "é" as two. A
    // BIN alone gives no warning.
    if (!(o.tapPath || o.tzxPath || o.wavPath) || windows1252FromUtf8(o.tapeName).size() <= kTapeNameLength)
        return {};
    return "tape name cut to " + std::to_string(kTapeNameLength)
        + " characters: " + firstCharacters(o.tapeName, kTapeNameLength);
}

// Everything asked for is made ready before anything is put in place.
bool writeOutputs(const ToolOptions& o, std::string_view bytes, const ListingResult& result, bool whole,
                  std::string& error)
{
    std::vector<FileToWrite> files;
    addListingFile(o, bytes, result, files);
    // A listing with a bad line or an unread page still gets its text file, only no images. When
    // the images are refused, nothing is written, not even the text.
    if (result.passed() && whole && !addImageFiles(o, result.bytes, files, error))
        return false;
    std::string failedPath, reason;
    if (writeFilesTogether(files, failedPath, reason))
        return true;
    error = "Could not write " + failedPath + ": " + reason;
    return false;
}

// Checks the listing and writes its report: kept whole when short, else
// written as the check runs again. page names the first page when the listing
// starts with a page image.
void checkAndReport(const std::string& name, const std::string& page, const ToolOptions& o, Listing& listing,
                    const std::vector<std::string>& unread, std::ostream& out)
{
    ListingChunks lines(listing.bytes, listing.lines);
    BoundedCollector collector(listing.result, name.size(), o.writeListingPath.has_value());
    checkListing(lines, listing.options, listing.result, collector);
    // A page that continues a listing, read without the pages before it.
    std::optional<LineFault> onlyFault;
    // One line is enough here; an empty listing leaves first empty and skips the test for a
    // continued page.
    std::vector<std::string_view> first;
    findListingLinesFrom(listing.bytes, 0, 1, first);
    // Changes the result before the report is chosen, so both kinds of report see it. The fault is
    // copied because the second check below starts from a fresh result that would not have it.
    if (o.lineNumberCheck && !page.empty() && !first.empty()
        && reportContinuedPage(page, first.front(), listing.result))
        onlyFault = listing.result.faults.front();
    const ListingResult& result = listing.result;
    if (!collector.full()) {
        out << (o.json ? jsonReport(name, result, o.quiet, unread)
                       : textReport(name, result, o.autocorrect, o.quiet, unread));
        out.flush();
        return;
    }
    // The second pass fills its own result: listing.result must stay as it is for the outputs and
    // the exit status.
    ListingResult again;
    const auto check = [&](ListingSink& sink) {
        // Starts at the first line again with each call, reusing the storage of the first pass.
        ListingChunks lines(listing.bytes, listing.lines);
        checkListing(lines, listing.options, again, sink);
    };
    streamReport(name, o, result, onlyFault, unread, check, out);
    out.flush();
}

// names are one listing's pages; it is reported under their names joined by "+".
int checkOneListing(const std::vector<std::string>& names, const ToolOptions& o, const PageTexts& pages,
                    Listing& listing, std::ostream& out, std::ostream& err)
{
    // Set anew for each listing, before loadListing, so nothing is carried over from the one
    // before.
    listing.options = {{o.lineNumberCheck, o.autocorrect}, o.all, o.fix ? FixMode::Apply : FixMode::None, {}, {}, {}};
    std::string name = names.front();
    // Pages "a.png" and "b.png" are reported as "a.png+b.png".
    for (std::size_t k = 1; k < names.size(); ++k)
        name += "+" + names[k];
    std::string reason, error;
    std::vector<std::string> notes, unread;
    const bool loaded = loadListing(names, o.utf8Input, pages, listing.bytes, listing.options, reason, notes, unread);
    // Notes are told even when loading failed.
    for (const std::string& note : notes)
        err << "moltara-check: " << escapedControls(note) << "\n";
    const auto reportUnread = [&] {
        for (const std::string& page : unread)
            err << "moltara-check: cannot read " << escapedControls(page) << "\n";
    };
    if (!loaded) {
        // With JSON the failure also goes to standard output, so a reader of the reports finds an
        // entry for this listing.
        if (o.json)
            out << jsonReadError(name, "cannot read " + reason) << std::flush;
        useError(err, "cannot read " + reason);
        reportUnread();
        return kUseError;
    }
    reportUnread();

    // Only the first name counts: a page image later in a joined listing has its predecessors
    // before it. An empty page name turns the test for a continued page off.
    const bool fromPage = pages.count(names.front()) != 0;
    checkAndReport(name, fromPage ? names.front() : std::string(), o, listing, unread, out);
    const ListingResult& result = listing.result;

    // A listing with a page left out is never made into an image: it lacks that page's code.
    const bool whole = unread.empty();
    // A failed write gives status 2 even when the listing passed.
    if (!writeOutputs(o, listing.bytes, result, whole, error))
        return useError(err, error);
    if (!result.passed() && wantsImage(o))
        err << "moltara-check: no image written: " << escapedControls(name) << " has a bad line\n";
    else if (!whole && wantsImage(o))
        err << "moltara-check: no image written: " << escapedControls(name) << " has a page that cannot be read\n";
    // An unread page outranks a bad line: with both, the status is 2, not 1.
    return !whole ? kUseError : result.passed() ? kPassed : kBadLine;
}

int finish(std::ostream& out, std::ostream& err, int status)
{
    // Buffered output may fail only when flushed, so the stream is tested afterwards; a failure
    // replaces the status with 2.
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
    // Answered before validation, so help and version need no listing.
    if (o.help) {
        out << usageText();
        return finish(out, err, kPassed);
    }
    if (o.version) {
        out << "moltara-check " MOLTARA_VERSION "\n";
        return finish(out, err, kPassed);
    }
    // The hint to --help is added only when no listing was named.
    if (!validateCheckOptions(o, error))
        return useError(err, error, o.listings.empty());

    // Lost characters and a cut name are warnings only and leave the status alone.
    for (const std::string& lost : tapeTextWarnings(o))
        err << "moltara-check: " << escapedControls(lost) << "\n";
    const std::string warning = tapeNameWarning(o);
    if (!warning.empty())
        err << "moltara-check: " << escapedControls(warning) << "\n";

    int status = kPassed;
    Listing listing;
    const PageTexts pages = recognisePageImages(o.listings, o.jobs, o.pages);
    // The check runs while the arguments are evaluated, so its output is complete before finish
    // flushes it.
    if (o.join)
        return finish(out, err, checkOneListing(o.listings, o, pages, listing, out, err));
    // A listing that fails does not stop the next; statuses 1, 0 and 2 end as 2.
    for (const std::string& name : o.listings)
        status = std::max(status, checkOneListing({name}, o, pages, listing, out, err));
    return finish(out, err, status);
}
