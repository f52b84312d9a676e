// moltara-pdf.so: Poppler's C++ interface behind pdf_module.h. Poppler's own
// messages about a damaged file are dropped: the caller says what went wrong.

#include "pdf_module.h"

#include <poppler-document.h>
#include <poppler-global.h>
#include <poppler-image.h>
#include <poppler-page-renderer.h>
#include <poppler-page.h>

#include <memory>

// The handle callers hold without seeing inside; it owns the Poppler document, so deleting it
// closes the file.
struct MoltaraPdf {
    std::unique_ptr<poppler::document> document;
};

namespace {

void dropMessage(const std::string&, void*)
{
}

MoltaraPdf* openPdf(const char* bytes, int size, int* fault)
{
    std::unique_ptr<poppler::document> document(poppler::document::load_from_raw_data(bytes, size));
    *fault = !document ? kMoltaraPdfDamaged : document->is_locked() ? kMoltaraPdfLocked : kMoltaraPdfOpened;
    // A locked document did load, so it is freed here as the pointer goes out of scope; only an
    // opened one gets a handle.
    if (*fault != kMoltaraPdfOpened)
        return nullptr;
    return new MoltaraPdf{std::move(document)};
}

void closePdf(MoltaraPdf* pdf)
{
    delete pdf;
}

int pageCount(const MoltaraPdf* pdf)
{
    return pdf->document->pages();
}

// Gives the caller a page of its own, or null for a number outside 0 to pages - 1, which pageSize
// and render both turn into 0.
std::unique_ptr<poppler::page> pageOf(const MoltaraPdf* pdf, int n)
{
    if (n < 0 || n >= pdf->document->pages())
        return nullptr;
    return std::unique_ptr<poppler::page>(pdf->document->create_page(n));
}

int pageSize(const MoltaraPdf* pdf, int n, double* width, double* height)
{
    const std::unique_ptr<poppler::page> page = pageOf(pdf, n);
    if (!page)
        return 0;
    // The crop box is measured before rotation, so a quarter turn swaps its sides: 595 by 842 in
    // landscape is reported as 842 by 595.
    const poppler::rectf box = page->page_rect(poppler::crop_box);
    const bool turned = page->orientation() == poppler::page::landscape
        || page->orientation() == poppler::page::seascape;
    *width = turned ? box.height() : box.width();
    *height = turned ? box.width() : box.height();
    return 1;
}

int render(const MoltaraPdf* pdf, int n, double dpi, MoltaraPdfImage* out)
{
    const std::unique_ptr<poppler::page> page = pageOf(pdf, n);
    if (!page)
        return 0;
    poppler::page_renderer renderer;
    renderer.set_image_format(poppler::image::format_gray8);
    // Type drawn in gray at its edges, as a scanner sees print.
    renderer.set_render_hints(poppler::page_renderer::antialiasing | poppler::page_renderer::text_antialiasing);
    // Kept on the heap because the pixels must outlive this call: the caller reads them in place
    // until release.
    auto image = std::make_unique<poppler::image>(renderer.render_page(page.get(), dpi, dpi));
    // The caller takes one byte a pixel, so an image in another format is refused along with a
    // failed rendering.
    if (!image->is_valid() || image->format() != poppler::image::format_gray8)
        return 0;
    out->gray = reinterpret_cast<const unsigned char*>(image->const_data());
    out->width = image->width();
    out->height = image->height();
    out->stride = image->bytes_per_row();
    // Ownership passes to the caller's struct last, since the local pointer is empty after this.
    out->owner = image.release();
    return 1;
}

// Frees the pixels that gray points into; with owner cleared, releasing the same struct twice
// deletes only a null pointer.
void release(MoltaraPdfImage* image)
{
    delete static_cast<poppler::image*>(image->owner);
    image->owner = nullptr;
    image->gray = nullptr;
}

// Filled by position, so the order must follow the members of MoltaraPdfFunctions.
constexpr MoltaraPdfFunctions kFunctions = {openPdf, closePdf, pageCount, pageSize, render, release};

} // namespace

extern "C" __attribute__((visibility("default"))) const MoltaraPdfFunctions* moltaraPdfFunctions(void)
{
    // Once, before the first document: the loader asks once.
    static const bool quiet = (poppler::set_debug_error_function(dropMessage, nullptr), true);
    (void)quiet;
    return &kFunctions;
}
