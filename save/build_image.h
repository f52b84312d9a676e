#pragma once

#include "byte_sink.h"
#include "image_kind.h"
#include "image_settings.h"
#include "tape.h"

#include <cstdint>
#include <optional>
#include <span>
#include <string>

// The first size bytes of the code buffer; none for a size outside 0 to 65536.
std::optional<std::span<const uint8_t>> codeBufferBytes(int32_t size);

// The address the loader calls: the start address unless another was given.
int32_t runAddressOf(const ImageSettings& settings);

// Why the settings cannot make an image of this kind with size bytes; empty when they can.
// Asked before anything is written.
std::string imageProblem(ImageKind kind, const ImageSettings& settings, int32_t size);

// The tape for code: the loader's two blocks when asked for, the code's header and data,
// and the archive notes.
Tape codeTape(const ImageSettings& settings, std::span<const uint8_t> code);

// The image of code of the given kind, appended to out.
void writeImage(ByteSink& out, ImageKind kind, const ImageSettings& settings, std::span<const uint8_t> code);
std::string buildImage(ImageKind kind, const ImageSettings& settings, std::span<const uint8_t> code);
