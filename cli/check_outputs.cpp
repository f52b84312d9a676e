#include "check_outputs.h"

#include "build_image.h"
#include "file_layer.h"
#include "file_write.h"
#include "listing_file.h"

namespace {

bool writeFile(const std::string& path, const std::string& bytes, std::string& error)
{
    std::string reason;
    if (writeFileAtomically(path, bytes, reason))
        return true;
    error = "Could not write " + path + ": " + reason;
    return false;
}

ImageSettings settingsOf(const CheckOptions& o)
{
    ImageSettings settings;
    settings.startAddress = o.startAddress;
    settings.tapeName = o.tapeName;
    return settings;
}

bool writeImageFile(ImageKind kind, const std::optional<std::string>& path, const CheckOptions& o,
                    int32_t size, std::string& error)
{
    if (!path)
        return true;
    const auto code = codeBufferBytes(size);
    if (!code) {
        error = "Could not write " + *path + ": size " + std::to_string(size) + " out of range";
        return false;
    }
    const ImageSettings settings = settingsOf(o);
    std::string reason;
    const auto fill = [&](ByteSink& out) { writeImage(out, kind, settings, *code); };
    if (realFileLayer().writeFileFrom(*path, fill, reason))
        return true;
    error = "Could not write " + *path + ": " + reason;
    return false;
}

} // namespace

bool writeListingFile(const CheckOptions& o, ListingView& listing, std::string& error)
{
    if (!o.writeListingPath)
        return true;
    std::vector<std::string> lines;
    for (int i = 0; i < listing.lineCount(); ++i)
        lines.push_back(listing.lineText(i));
    return writeFile(*o.writeListingPath, joinListingText(lines), error);
}

bool writeImageFiles(const CheckOptions& o, int32_t codeLength, std::string& error)
{
    const int32_t size = o.size.value_or(codeLength);
    return writeImageFile(ImageKind::Tap, o.tapPath, o, size, error)
        && writeImageFile(ImageKind::Tzx, o.tzxPath, o, size, error)
        && writeImageFile(ImageKind::Bin, o.binPath, o, size, error);
}
