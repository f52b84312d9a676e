#include "check_outputs.h"

#include "byte_sink.h"
#include "code_buffer.h"
#include "image_writers.h"
#include "listing_file.h"

#include <algorithm>

namespace {

enum class Image { Tap, Tzx, Bin };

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

bool addImage(Image kind, const std::optional<std::string>& path, const ToolOptions& o, int32_t size,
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

void addListingFile(const ToolOptions& o, const std::vector<std::string>& lines, std::vector<FileToWrite>& files)
{
    if (o.writeListingPath)
        files.push_back({*o.writeListingPath, joinListingText(lines)});
}

bool addImageFiles(const ToolOptions& o, std::span<const uint8_t> code, std::vector<FileToWrite>& files,
                   std::string& error)
{
    // The writers still read the program-wide buffer; the rest of it is zero,
    // as one run writes images of one listing only.
    std::copy(code.begin(), code.end(), codeBuffer.begin());
    const int32_t size = o.size.value_or(static_cast<int32_t>(code.size()));
    return addImage(Image::Tap, o.tapPath, o, size, files, error)
        && addImage(Image::Tzx, o.tzxPath, o, size, files, error)
        && addImage(Image::Bin, o.binPath, o, size, files, error);
}
