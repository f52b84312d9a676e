#include "png_page.h"

#include "image_size.h"
#include "page_memory.h"
#include "pix_rows.h"

#include <png.h>

#include <cmath>
#include <cstdint>
#include <memory>
#include <vector>

namespace {

constexpr char kSignature[] = "\x89PNG\r\n\x1a\n";
constexpr std::size_t kSignatureLength = 8;

std::uint32_t bigEndian32(const std::string& bytes, std::size_t at)
{
    std::uint32_t value = 0;
    for (std::size_t i = 0; i < 4; ++i)
        value = value << 8 | static_cast<unsigned char>(bytes[at + i]);
    return value;
}

// The pHYs chunk's resolution in dots per inch, 0 when not given in metres;
// Tesseract sizes its search by it, as it did when Leptonica read the file.
int pngResolution(const std::string& bytes)
{
    for (std::size_t at = kSignatureLength; at + 8 <= bytes.size();) {
        const std::uint32_t length = bigEndian32(bytes, at);
        const std::string type = bytes.substr(at + 4, 4);
        if (type == "IDAT" || length > bytes.size() - at - 8)
            return 0;
        if (type == "pHYs" && length == 9 && bytes[at + 16] == 1)
            return static_cast<int>(std::lround(bigEndian32(bytes, at + 8) * 0.0254));
        at += 12 + static_cast<std::size_t>(length);
    }
    return 0;
}

using ImagePtr = std::unique_ptr<png_image, void (*)(png_imagep)>;

// Gray pages stay 8 bits deep and colour pages 32, as Leptonica gives them.
template <typename Sample>
Pix* toPix(const OcrLibrary& ocr, const png_image& image, const Sample* samples)
{
    const bool colour = image.format & PNG_FORMAT_FLAG_COLOR;
    const auto width = static_cast<l_int32>(image.width);
    const auto height = static_cast<l_int32>(image.height);
    Pix* pix = ocr.pixCreate(width, height, colour ? 32 : 8);
    if (!pix)
        return nullptr;
    l_uint32* data = ocr.pixGetData(pix);
    const l_int32 wpl = ocr.pixGetWpl(pix);
    const std::size_t stride = PNG_IMAGE_ROW_STRIDE(image);
    for (l_int32 y = 0; y < height; ++y)
        packRow(samples + static_cast<std::size_t>(y) * stride, colour, width,
                data + static_cast<std::ptrdiff_t>(y) * wpl);
    return pix;
}

// 16-bit files are read as they are stored (libpng would otherwise re-encode
// them as sRGB), 8-bit ones as 8 bits. Transparency is laid on white paper:
// on the background colour for 8 bits, on the white-filled buffer for 16. A
// large page comes in gray, converted by libpng: its colour would take four
// times the memory.
Pix* decode(const OcrLibrary& ocr, png_image& image, std::string& reason)
{
    const bool deep = image.format & PNG_FORMAT_FLAG_LINEAR;
    const bool colour = (image.format & PNG_FORMAT_FLAG_COLOR)
        && !readInGray(uint64_t{image.width} * uint64_t{image.height});
    image.format = (colour ? PNG_FORMAT_RGB : PNG_FORMAT_GRAY)
        | (deep ? PNG_FORMAT_FLAG_LINEAR : 0U);
    std::vector<png_byte> pixels(PNG_IMAGE_SIZE(image), 0xff);
    const png_color white{255, 255, 255};
    if (!png_image_finish_read(&image, deep ? nullptr : &white, pixels.data(), 0, nullptr)) {
        reason = std::string("a damaged PNG image (") + image.message + ")";
        return nullptr;
    }
    Pix* pix = deep ? toPix(ocr, image, reinterpret_cast<const png_uint_16*>(pixels.data()))
                    : toPix(ocr, image, pixels.data());
    if (!pix)
        reason = "a page image too large to hold";
    return pix;
}

} // namespace

bool isPng(const std::string& bytes)
{
    return bytes.compare(0, kSignatureLength, kSignature, kSignatureLength) == 0;
}

Pix* readPngPage(const OcrLibrary& ocr, const std::string& bytes, std::string& reason)
{
    ImagePtr image(new png_image{}, [](png_imagep p) {
        png_image_free(p);
        delete p;
    });
    image->version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(image.get(), bytes.data(), bytes.size())) {
        reason = std::string("a damaged PNG image (") + image->message + ")";
        return nullptr;
    }
    // The file's size was checked before it was read; this decoder stands on its own.
    reason = pageTooLarge(ImageSize{image->width, image->height});
    if (!reason.empty())
        return nullptr;
    Pix* pix = decode(ocr, *image, reason);
    if (pix) {
        const int dpi = pngResolution(bytes);
        ocr.pixSetResolution(pix, dpi, dpi);
    }
    return pix;
}
