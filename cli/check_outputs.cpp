#include "check_outputs.h"

#include "byte_sink.h"
#include "file_write.h"
#include "image_writers.h"
#include "listing_file.h"

namespace {

enum class Image { Tap, Tzx, Bin };

bool writeFile(const std::string& path, const std::string& bytes, std::string& error)
{
    std::string reason;
    if (writeFileAtomically(path, bytes, reason))
        return true;
    error = "Could not write " + path + ": " + reason;
    return false;
}

bool buildImage(Image kind, const ToolOptions& o, int32_t size, std::string& bytes)
{
    MemorySink image;
    bool ok = false;
    if (kind == Image::Tap)
        ok = writeTapImage(image, o.tapeName, o.startAddress, size, 3, 255);
    else if (kind == Image::Tzx)
        ok = writeTzxImage(image, o.tapeName, o.startAddress, size, 3, 255);
    else
        ok = writeBinImage(image, size);
    bytes = std::move(image.bytes);
    return ok;
}

bool writeImage(Image kind, const std::optional<std::string>& path, const ToolOptions& o,
                int32_t size, std::string& error)
{
    if (!path)
        return true;
    std::string bytes;
    if (!buildImage(kind, o, size, bytes)) {
        error = "Could not write " + *path + ": size " + std::to_string(size) + " out of range";
        return false;
    }
    return writeFile(*path, bytes, error);
}

} // namespace

bool writeListingFile(const ToolOptions& o, ListingView& listing, std::string& error)
{
    if (!o.writeListingPath)
        return true;
    std::vector<std::string> lines;
    for (int i = 0; i < listing.lineCount(); ++i)
        lines.push_back(listing.lineText(i));
    return writeFile(*o.writeListingPath, joinListingText(lines), error);
}

bool writeImageFiles(const ToolOptions& o, int32_t codeLength, std::string& error)
{
    const int32_t size = o.size.value_or(codeLength);
    return writeImage(Image::Tap, o.tapPath, o, size, error)
        && writeImage(Image::Tzx, o.tzxPath, o, size, error)
        && writeImage(Image::Bin, o.binPath, o, size, error);
}
