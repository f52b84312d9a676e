/*
 * Turns code bytes into a tape or binary image. The three tape kinds share one Tape, built by
 * codeTape and handed to the writer for the kind, while the binary kind takes the code alone and
 * ignores the settings. Writing does not consult imageProblem, which answers separately.
 */
#include "build_image.h"

#include "archive_info.h"
#include "basic_loader.h"
#include "code_buffer.h"
#include "code_fit.h"
#include "image_writers.h"

std::optional<std::span<const uint8_t>> codeBufferBytes(int32_t size)
{
    // A size equal to kCodeBufferSize is allowed and gives the whole buffer. The span is a view,
    // so later changes to codeBuffer show through it.
    if (size < 0 || size > kCodeBufferSize)
        return std::nullopt;
    return std::span<const uint8_t>(codeBuffer.data(), static_cast<std::size_t>(size));
}

int32_t runAddressOf(const ImageSettings& settings)
{
    return settings.runAddress.value_or(settings.startAddress);
}

std::string imageProblem(ImageKind kind, const ImageSettings& settings, int32_t size)
{
    if (kind == ImageKind::Bin)
        return {};
    std::string problem = settings.basicLoader ? loaderProblem(settings.startAddress, size, runAddressOf(settings))
                                               : codeFitProblem(settings.startAddress, size);
    // The notes are examined only once the addresses raise no problem, so one message is returned
    // at a time.
    return problem.empty() ? archiveNotesProblem(settings.notes) : problem;
}

Tape codeTape(const ImageSettings& settings, std::span<const uint8_t> code)
{
    Tape tape = bytesTape(settings.tapeName, settings.startAddress, code, kBytesType, kDataFlag);
    if (settings.basicLoader) {
        std::string program = loaderProgram(settings.startAddress, runAddressOf(settings));
        RomBlock header = loaderHeader(settings.tapeName, program);
        // The loader's header and program go before the code's blocks, since a tape is read in
        // order.
        tape.blocks.insert(tape.blocks.begin(), {std::move(header), RomBlock{kDataFlag, std::move(program)}});
    }
    tape.archiveInfo = archiveTexts(settings.notes);
    return tape;
}

void writeImage(ByteSink& out, ImageKind kind, const ImageSettings& settings, std::span<const uint8_t> code)
{
    switch (kind) {
    case ImageKind::Tap:
        return writeTap(out, codeTape(settings, code));
    case ImageKind::Tzx:
        return writeTzx(out, codeTape(settings, code));
    case ImageKind::Wav:
        return writeWav(out, codeTape(settings, code));
    case ImageKind::Bin:
        return writeBinImage(out, code);
    }
}

std::string buildImage(ImageKind kind, const ImageSettings& settings, std::span<const uint8_t> code)
{
    MemorySink image;
    writeImage(image, kind, settings, code);
    return image.bytes;
}
