#include "jpeg_page.h"

#include "image_size.h"

#include <csetjmp>
#include <cstdio>
#include <jpeglib.h>

namespace {

// libjpeg's error manager, with its messages kept instead of printed.
struct Errors {
    jpeg_error_mgr manager;
    std::jmp_buf failed;
    char message[JMSG_LENGTH_MAX];
    char tooLarge[128]; // plain bytes: nothing to destroy when libjpeg jumps out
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
        return static_cast<int>(info.X_density * 2.54 + 0.5);
    return 0;
}

void copyRow(const JSAMPLE* row, int components, l_int32 width, l_uint32* line)
{
    for (l_int32 x = 0; x < width; ++x) {
        if (components == 3) {
            const JSAMPLE* p = row + 3 * x;
            line[x] = l_uint32{p[0]} << L_RED_SHIFT | l_uint32{p[1]} << L_GREEN_SHIFT | l_uint32{p[2]} << L_BLUE_SHIFT;
        } else {
            SET_DATA_BYTE(line, x, row[x]);
        }
    }
}

// The file's size was checked before it was read; this decoder stands on its own.
bool fitsOnAPage(const jpeg_decompress_struct& info, Errors& errors)
{
    const std::string tooLarge = pageTooLarge(ImageSize{info.image_width, info.image_height});
    tooLarge.copy(errors.tooLarge, sizeof errors.tooLarge - 1);
    return tooLarge.empty();
}

// Decodes into *pix; only plain locals live here, as longjmp leaves this frame.
bool decode(const OcrLibrary& ocr, jpeg_decompress_struct& info, Pix* volatile& pix, Errors& errors)
{
    jpeg_read_header(&info, TRUE);
    if (!fitsOnAPage(info, errors))
        return false;
    if (info.num_components != 1 && info.num_components != 3)
        return false;
    jpeg_start_decompress(&info);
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
    for (l_int32 y = 0; y < height && jpeg_read_scanlines(&info, row, 1) == 1; ++y)
        copyRow(row[0], info.output_components, width, data + static_cast<std::ptrdiff_t>(y) * wpl);
    ocr.pixSetResolution(made, dotsPerInch(info), dotsPerInch(info));
    return true;
}

} // namespace

bool isJpeg(const std::string& bytes)
{
    return bytes.size() >= 3 && bytes.compare(0, 3, "\xff\xd8\xff") == 0;
}

Pix* readJpegPage(const OcrLibrary& ocr, const std::string& bytes, std::string& reason)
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
        decoded = decode(ocr, info, pix, errors);
    }
    jpeg_destroy_decompress(&info);
    // A file cut short decodes with grey lines in place of the lost ones.
    if (!decoded || errors.manager.num_warnings > 0) {
        Pix* lost = pix;
        if (lost)
            ocr.pixDestroy(&lost);
        if (errors.tooLarge[0])
            reason = errors.tooLarge;
        else if (errors.message[0])
            reason = std::string("a damaged JPEG image (") + errors.message + ")";
        return nullptr;
    }
    return pix;
}
