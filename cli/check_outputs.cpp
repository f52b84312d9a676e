#include "check_outputs.h"

#include "byte_sink.h"
#include "code_buffer.h"

#include <algorithm>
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

bool writeListingFile(const ToolOptions& o, const std::vector<std::string>& lines, std::string& error)
{
    if (!o.writeListingPath)
        return true;
    return writeFile(*o.writeListingPath, joinListingText(lines), error);
}

bool writeImageFiles(const ToolOptions& o, std::span<const uint8_t> code, std::string& error)
{
    // The writers still read the program-wide buffer; the rest of it is zero,
    // as one run writes images of one listing only.
    std::copy(code.begin(), code.end(), codeBuffer.begin());
    const int32_t size = o.size.value_or(static_cast<int32_t>(code.size()));
    return writeImage(Image::Tap, o.tapPath, o, size, error)
        && writeImage(Image::Tzx, o.tzxPath, o, size, error)
        && writeImage(Image::Bin, o.binPath, o, size, error);
}
