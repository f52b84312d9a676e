#include "check_outputs.h"

#include "build_image.h"
#include "code_buffer.h"
#include "file_layer.h"
#include "file_write.h"
#include "listing_file.h"

#include <algorithm>

namespace {

bool writeFile(const std::string& path, const std::string& bytes, std::string& error)
{
    std::string reason;
    if (writeFileAtomically(path, bytes, reason))
        return true;
    error = "Could not write " + path + ": " + reason;
    return false;
}

bool writeImageFile(ImageKind kind, const std::optional<std::string>& path, const ToolOptions& o,
                    int32_t size, std::string& error)
{
    if (!path)
        return true;
    const auto code = codeBufferBytes(size);
    if (!code) {
        error = "Could not write " + *path + ": size " + std::to_string(size) + " out of range";
        return false;
    }
    const ImageSettings settings = imageSettingsOf(o);
    std::string reason;
    const auto fill = [&](ByteSink& out) { writeImage(out, kind, settings, *code); };
    if (realFileLayer().writeFileFrom(*path, fill, reason))
        return true;
    error = "Could not write " + *path + ": " + reason;
    return false;
}

} // namespace

ImageSettings imageSettingsOf(const ToolOptions& o)
{
    ImageSettings settings;
    settings.startAddress = o.startAddress;
    settings.tapeName = o.tapeName;
    settings.basicLoader = o.loader;
    settings.runAddress = o.runAddress;
    settings.notes = o.notes;
    return settings;
}

bool writeListingFile(const ToolOptions& o, const std::vector<std::string>& lines, std::string& error)
{
    if (!o.writeListingPath)
        return true;
    return writeFile(*o.writeListingPath, joinListingText(lines), error);
}

bool writeImageFiles(const ToolOptions& o, std::span<const uint8_t> code, std::string& error)
{
    // The size may reach past the checked bytes: zeros follow them, as in the window.
    std::copy(code.begin(), code.end(), codeBuffer.begin());
    const int32_t size = o.size.value_or(static_cast<int32_t>(code.size()));
    // Now that the size is known, the loader's limits are asked before any image is written.
    if (o.tapPath || o.tzxPath || o.wavPath)
        error = imageProblem(ImageKind::Tzx, imageSettingsOf(o), size);
    if (!error.empty())
        return false;
    return writeImageFile(ImageKind::Tap, o.tapPath, o, size, error)
        && writeImageFile(ImageKind::Tzx, o.tzxPath, o, size, error)
        && writeImageFile(ImageKind::Bin, o.binPath, o, size, error)
        && writeImageFile(ImageKind::Wav, o.wavPath, o, size, error);
}
