#include "jpeg_page.h"

#include "image_size.h"
#include "page_memory.h"
#include "pix_rows.h"

#include <cmath>
#include <csetjmp>
#include <cstdio>
#include <jpeglib.h>

namespace {

// libjpeg's error manager, with its messages kept instead of printed.
struct Errors {
    jpeg_error_mgr manager;
    std::jmp_buf failed;
    char message[JMSG_LENGTH_MAX];
};

void keepWarning(j_common_ptr info, int level)
{
    auto* errors = reinterpret_cast<Errors*>(info->err);
    if (level < 0 && errors->manager.num_warnings++ == 0)
        errors->manager.format_message(info, errors->message);
}

[[noreturn]] void fail(j_common_ptr info)
{
    auto* errors = reinterpret_cast<Errors*>(info->err);
    errors->manager.format_message(info, errors->message);
    std::longjmp(errors->failed, 1);
}

int dotsPerInch(const jpeg_decompress_struct& info)
{
    if (info.density_unit == 1)
        return info.X_density;
    if (info.density_unit == 2)
        return static_cast<int>(std::lround(info.X_density * 2.54));
    return 0;
}

// Decodes into *pix; only plain locals live here, as longjmp leaves this frame.
// The file's size was checked before it was read; this decoder stands on its own.
bool decode(const OcrLibrary& ocr, jpeg_decompress_struct& info, int reduction, bool gray, Pix* volatile& pix,
            std::string& reason)
{
    jpeg_read_header(&info, TRUE);
    reason = pageTooLarge(ImageSize{info.image_width, info.image_height});
    if (!reason.empty())
        return false;
    if (info.num_components != 1 && info.num_components != 3)
        return false;
    // A large page comes in gray, its brightness as stored: colour would take four times the memory.
    if (info.num_components == 3 && info.jpeg_color_space == JCS_YCbCr
        && (gray || readInGray(uint64_t{info.image_width} * info.image_height)))
        info.out_color_space = JCS_GRAYSCALE;
    info.scale_num = 1;
    info.scale_denom = static_cast<unsigned int>(reduction);
    jpeg_start_decompress(&info);
    // A damaged file is refused anyway: it is not decoded to its end (a
    // progressive file cut short has warned by now; others warn row by row).
    if (info.err->num_warnings > 0)
        return false;
    const auto width = static_cast<l_int32>(info.output_width);
    const auto height = static_cast<l_int32>(info.output_height);
    Pix* made = ocr.pixCreate(width, height, info.output_components == 3 ? 32 : 8);
    pix = made;
    if (!made)
        return false;
    JSAMPARRAY row = (*info.mem->alloc_sarray)(reinterpret_cast<j_common_ptr>(&info), JPOOL_IMAGE,
                                                info.output_width * static_cast<JDIMENSION>(info.output_components), 1);
    l_uint32* data = ocr.pixGetData(made);
    const l_int32 wpl = ocr.pixGetWpl(made);
    for (l_int32 y = 0; y < height && info.err->num_warnings == 0 && jpeg_read_scanlines(&info, row, 1) == 1; ++y)
        packRow(row[0], info.output_components == 3, width, data + static_cast<std::ptrdiff_t>(y) * wpl);
    const int dpi = dotsPerInch(info) / reduction;
    ocr.pixSetResolution(made, dpi, dpi);
    return true;
}

} // namespace

bool isJpeg(const std::string& bytes)
{
    return bytes.size() >= 3 && bytes.compare(0, 3, "\xff\xd8\xff") == 0;
}

Pix* readJpegPage(const OcrLibrary& ocr, const std::string& bytes, std::string& reason, int reduction, bool gray)
{
    jpeg_decompress_struct info{};
    Errors errors{};
    info.err = jpeg_std_error(&errors.manager);
    errors.manager.error_exit = fail;
    errors.manager.emit_message = keepWarning;
    // Changed between setjmp and a longjmp, so volatile.
    Pix* volatile pix = nullptr;
    volatile bool decoded = false;
    if (setjmp(errors.failed) == 0) {
        jpeg_create_decompress(&info);
        jpeg_mem_src(&info, reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size());
        decoded = decode(ocr, info, reduction, gray, pix, reason);
    }
    jpeg_destroy_decompress(&info);
    // A file cut short decodes with grey lines in place of the lost ones.
    if (!decoded || errors.manager.num_warnings > 0) {
        Pix* lost = pix;
        if (lost)
            ocr.pixDestroy(&lost);
        if (reason.empty() && errors.message[0])
            reason = std::string("a damaged JPEG image (") + errors.message + ")";
        return nullptr;
    }
    return pix;
}
