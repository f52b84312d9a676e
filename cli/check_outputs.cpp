#include "check_outputs.h"

#include "byte_sink.h"
#include "image_writers.h"
#include "listing_file.h"

namespace {

enum class Image { Tap, Tzx, Bin };

bool buildImage(Image kind, const CheckOptions& o, int32_t size, std::string& bytes)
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

bool addImage(Image kind, const std::optional<std::string>& path, const CheckOptions& o, int32_t size,
              std::vector<FileToWrite>& files, std::string& error)
{
    if (!path)
        return true;
    std::string bytes;
    if (!buildImage(kind, o, size, bytes)) {
        error = "Could not write " + *path + ": size " + std::to_string(size) + " out of range";
        return false;
    }
    files.push_back({*path, std::move(bytes)});
    return true;
}

} // namespace

void addListingFile(const CheckOptions& o, ListingView& listing, std::vector<FileToWrite>& files)
{
    if (!o.writeListingPath)
        return;
    std::vector<std::string> lines;
    for (int i = 0; i < listing.lineCount(); ++i)
        lines.push_back(listing.lineText(i));
    files.push_back({*o.writeListingPath, joinListingText(lines)});
}

bool addImageFiles(const CheckOptions& o, int32_t codeLength, std::vector<FileToWrite>& files, std::string& error)
{
    const int32_t size = o.size.value_or(codeLength);
    return addImage(Image::Tap, o.tapPath, o, size, files, error)
        && addImage(Image::Tzx, o.tzxPath, o, size, files, error)
        && addImage(Image::Bin, o.binPath, o, size, files, error);
}
