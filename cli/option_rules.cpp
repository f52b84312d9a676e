#include "check_options.h"

#include "build_image.h"
#include "check_outputs.h"

#include "code_buffer.h"
#include "file_write.h"
#include "page_image.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <sys/stat.h>
#include <unistd.h>

namespace {

struct Output {
    const char* option;
    const std::optional<std::string>& path;
    bool standardOutput = false;
};

bool fail(std::string& error, std::string message)
{
    error = std::move(message);
    return false;
}

// Two names for one file: the same text, or the same existing file.
bool sameFile(const std::string& a, const std::string& b)
{
    if (a == b)
        return true;
    struct stat sa {
    }, sb{};
    return ::stat(a.c_str(), &sa) == 0 && ::stat(b.c_str(), &sb) == 0 && sa.st_dev == sb.st_dev
        && sa.st_ino == sb.st_ino;
}

// What an output names: standard output's own file for "-".
bool statOutput(const Output& out, struct stat& st)
{
    return out.standardOutput ? ::fstat(STDOUT_FILENO, &st) == 0 : ::stat(out.path->c_str(), &st) == 0;
}

// Two outputs that would land in one regular file: the same name for a file
// yet to be made, or the same file. A device or FIFO takes both in turn.
bool sameOutputFile(const Output& a, const Output& b)
{
    struct stat sa {
    }, sb{};
    const bool hasA = statOutput(a, sa);
    const bool hasB = statOutput(b, sb);
    if (hasA && hasB)
        return S_ISREG(sa.st_mode) && sa.st_dev == sb.st_dev && sa.st_ino == sb.st_ino;
    return !hasA && !hasB && !a.standardOutput && !b.standardOutput && *a.path == *b.path;
}

// Standard input read from a file: that file counts as the listing "-".
bool sameAsListing(const std::string& path, const std::string& listing)
{
    if (listing != "-")
        return sameFile(path, listing);
    struct stat in {
    }, out{};
    return ::fstat(STDIN_FILENO, &in) == 0 && ::stat(path.c_str(), &out) == 0 && in.st_dev == out.st_dev
        && in.st_ino == out.st_ino;
}

std::string listingName(const std::string& listing)
{
    return listing == "-" ? "read from standard input" : listing;
}

bool checkListings(const ToolOptions& o, std::string& error)
{
    if (o.listings.empty())
        return fail(error, "no listing given");
    int stdinCount = 0;
    for (const std::string& listing : o.listings)
        stdinCount += listing == "-" ? 1 : 0;
    if (stdinCount > 1)
        return fail(error, "standard input (-) can be read only once");
    if (o.listings.size() > 1 && !o.join && (wantsImage(o) || o.writeListingPath))
        return fail(error, "--tap, --tzx, --bin and --write-listing take a single listing");
    if (!o.pages.empty() && std::none_of(o.listings.begin(), o.listings.end(), isPdfName))
        return fail(error, "--pages chooses pages of a PDF file, and no listing is one");
    return true;
}

// Outputs must not land on a listing or on each other; a single text listing
// may be rewritten in place.
bool checkOutputs(const ToolOptions& o, std::string& error)
{
    const Output outputs[] = {{"--write-listing", o.writeListingPath, listingToStandardOutput(o)},
                              {"--tap", o.tapPath},
                              {"--tzx", o.tzxPath},
                              {"--bin", o.binPath},
                              {"--wav", o.wavPath}};
    for (std::size_t k = 0; k < std::size(outputs); ++k) {
        const Output& out = outputs[k];
        if (!out.path)
            continue;
        if (out.path->empty())
            return fail(error, std::string(out.option) + " needs a file name");
        if (!out.standardOutput && fileSizeAt(*out.path) == -2)
            return fail(error, "Could not write " + *out.path + ": " + std::strerror(EISDIR));
        for (const std::string& listing : o.listings) {
            const bool inPlace = k == 0 && o.listings.size() == 1 && !isPageImageName(listing);
            if (!inPlace && !out.standardOutput && sameAsListing(*out.path, listing))
                return fail(error, std::string(out.option) + " would overwrite the listing " + listingName(listing));
        }
        for (std::size_t j = 0; j < k; ++j) {
            if (outputs[j].path && sameOutputFile(outputs[j], out))
                return fail(error, std::string(outputs[j].option) + " and " + out.option + " name the same file");
        }
    }
    return true;
}

// The window's refusals; the code length itself always fits.
bool checkImageSettings(const ToolOptions& o, std::string& error)
{
    const bool tape = o.tapPath || o.tzxPath || o.wavPath;
    const std::string size = "--size " + o.sizeGiven + ": the size must be between 0 and ";
    if (tape && o.size && (*o.size < 0 || *o.size > kCodeBufferSize - 3))
        return fail(error, size + "65533 bytes for a tape");
    if (o.binPath && o.size && (*o.size < 0 || *o.size > kCodeBufferSize))
        return fail(error, size + "65536 bytes");
    if (o.runAddress && !o.loader)
        return fail(error, "--run needs --loader");
    // The code length is known only after the check; a tape's limits are asked again then. A BIN
    // holds no address, so a size given for it alone does not count.
    const std::string problem = imageProblem(ImageKind::Tzx, imageSettingsOf(o), tape ? o.size.value_or(0) : 0);
    if (!problem.empty())
        return fail(error, problem);
    return true;
}

} // namespace

bool validateCheckOptions(const ToolOptions& o, std::string& error)
{
    return checkListings(o, error) && checkOutputs(o, error) && checkImageSettings(o, error);
}
