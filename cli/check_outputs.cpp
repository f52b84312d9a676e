#include "check_outputs.h"

#include "build_image.h"
#include "code_buffer.h"
#include "file_layer.h"
#include "listing_chunks.h"
#include "listing_file.h"
#include "windows_1252.h"

#include <algorithm>
#include <memory>

namespace {

// The bytes of the images, shared by them until the last is written.
using ImageBytes = std::shared_ptr<const std::vector<uint8_t>>;

void addImage(ImageKind kind, const std::optional<std::string>& path, const ImageSettings& settings,
              const ImageBytes& code, std::vector<FileToWrite>& files)
{
    if (!path)
        return;
    // Images stream into their files: a WAV is far larger than its tape.
    const auto fill = [kind, settings, code](ByteSink& out) { writeImage(out, kind, settings, *code); };
    files.push_back({*path, {}, byteSourceOf(fill)});
}

// The first image asked for, named when the size is out of range.
const std::optional<std::string>& firstImagePath(const ToolOptions& o)
{
    for (const std::optional<std::string>* path : {&o.tapPath, &o.tzxPath, &o.binPath, &o.wavPath}) {
        if (*path)
            return *path;
    }
    return o.tapPath;
}

} // namespace

ImageSettings imageSettingsOf(const ToolOptions& o)
{
    ImageSettings settings;
    settings.startAddress = o.startAddress;
    // Typed as UTF-8; what they lose is told by tapeTextWarnings.
    std::vector<std::string> lost;
    settings.tapeName = tapeTextFromUtf8("tape name", o.tapeName, lost);
    settings.basicLoader = o.loader;
    settings.runAddress = o.runAddress;
    settings.notes = {tapeTextFromUtf8("title", o.notes.title, lost),
                      tapeTextFromUtf8("publisher", o.notes.publisher, lost),
                      tapeTextFromUtf8("year", o.notes.year, lost), tapeTextFromUtf8("comment", o.notes.comment, lost)};
    return settings;
}

std::vector<std::string> tapeTextWarnings(const ToolOptions& o)
{
    std::vector<std::string> warnings;
    if (o.tapPath || o.tzxPath || o.wavPath)
        tapeTextFromUtf8("tape name", o.tapeName, warnings);
    if (o.tzxPath) {
        tapeTextFromUtf8("title", o.notes.title, warnings);
        tapeTextFromUtf8("publisher", o.notes.publisher, warnings);
        tapeTextFromUtf8("year", o.notes.year, warnings);
        tapeTextFromUtf8("comment", o.notes.comment, warnings);
    }
    return warnings;
}

void addListingFile(const ToolOptions& o, std::string_view bytes, const ListingResult& result,
                    std::vector<FileToWrite>& files)
{
    if (!o.writeListingPath)
        return;
    // A chunk of lines at a time: a file of millions of lines is never held twice.
    const auto fill = [bytes, &result](ByteSink& out) {
        std::vector<std::string_view> chunk;
        ListingChunks lines(bytes, chunk);
        auto rewrite = result.rewritten.begin();
        std::size_t index = 0;
        const auto writeLine = [&](std::string_view line) {
            if (rewrite != result.rewritten.end() && static_cast<std::size_t>(rewrite->index) == index)
                line = (rewrite++)->text;
            out.writeText(line);
            out.writeText("\r\n");
            ++index;
        };
        for (std::span<const std::string_view> span = lines.next(); !span.empty(); span = lines.next()) {
            for (const std::string_view line : span)
                writeLine(line);
        }
        // A rewrite past the lines (line 1 of an empty listing), or an empty listing's one line end.
        while (rewrite != result.rewritten.end() || index == 0)
            writeLine({});
    };
    files.push_back({*o.writeListingPath, {}, byteSourceOf(fill), listingToStandardOutput(o)});
}

bool addImageFiles(const ToolOptions& o, std::span<const uint8_t> code, std::vector<FileToWrite>& files,
                   std::string& error)
{
    const std::optional<std::string>& first = firstImagePath(o);
    if (!first)
        return true;
    const int32_t size = o.size.value_or(static_cast<int32_t>(code.size()));
    // Now that the size is known, the limits of a tape (the code below 65536, the loader's) are asked
    // before any image is written.
    const ImageSettings settings = imageSettingsOf(o);
    if (o.tapPath || o.tzxPath || o.wavPath)
        error = imageProblem(ImageKind::Tzx, settings, size);
    if (error.empty() && (size < 0 || size > kCodeBufferSize))
        error = "Could not write " + *first + ": size " + std::to_string(size) + " out of range";
    if (!error.empty())
        return false;
    // The size may reach past the checked bytes: zeros follow them.
    auto bytes = std::make_shared<std::vector<uint8_t>>(static_cast<std::size_t>(size), uint8_t{0});
    std::copy_n(code.begin(), std::min(code.size(), bytes->size()), bytes->begin());
    const ImageBytes shared = std::move(bytes);
    addImage(ImageKind::Tap, o.tapPath, settings, shared, files);
    addImage(ImageKind::Tzx, o.tzxPath, settings, shared, files);
    addImage(ImageKind::Bin, o.binPath, settings, shared, files);
    addImage(ImageKind::Wav, o.wavPath, settings, shared, files);
    return true;
}
