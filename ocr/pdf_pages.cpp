/*
 * Opens PDF files and renders their pages to gray images through a table of functions from a
 * shared module, loaded when the first file with a PDF header comes. openPdf gives out a document
 * only when the module is there, and the rendering functions rely on that: they use the table
 * unchecked. Both hold the document's lock while they measure the page and call renderAt, which
 * copies the pixels and releases the module's image.
 */
#include "pdf_pages.h"

#include "image_size.h"
#include "pdf_module.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <dlfcn.h>
#include <filesystem>
#include <system_error>

namespace {

// Where the module stands beside the program: the library folder's moltara/
// under the folder above the program's own, in the build as when installed.
std::string modulePath()
{
    std::error_code error;
    // With an error_code, a failure gives an empty path instead of an exception.
    const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", error);
    return (program.parent_path().parent_path() / MOLTARA_PDF_MODULE_DIR / "moltara-pdf.so").string();
}

struct Module {
    const MoltaraPdfFunctions* functions = nullptr;
    std::string missing; // why it could not be opened
};

Module openModule()
{
    Module module;
    // RTLD_NOW makes a missing symbol fail here rather than in the middle of rendering. The
    // library is never closed, since the table of functions lies inside it.
    void* library = ::dlopen(modulePath().c_str(), RTLD_NOW | RTLD_LOCAL);
    using Entry = const MoltaraPdfFunctions* (*)();
    const auto entry = library ? reinterpret_cast<Entry>(::dlsym(library, "moltaraPdfFunctions")) : nullptr;
    if (entry)
        module.functions = entry();
    if (!module.functions) {
        // Tells of whichever failed, dlopen or dlsym.
        const char* why = ::dlerror();
        module.missing = std::string("PDF files are rendered with Poppler, which could not be loaded (")
            + (why ? why : "moltara-pdf.so") + ")";
    }
    return module;
}

// Opened once, safely from any thread.
const Module& pdfModule()
{
    // A failure is kept as well: the module is not tried again while the program runs.
    static const Module module = openModule();
    return module;
}

// The pixels of a page of width x height points at dpi.
ImageSize pixelsAt(double width, double height, double dpi)
{
    const auto side = [dpi](double points) {
        // A point is 1/72 inch: 595 points at 300 dpi make 2479.17 pixels, counted as 2480. The
        // clamp comes before the cast, which is undefined for values a uint32_t cannot hold.
        return static_cast<uint32_t>(std::clamp(std::ceil(points * dpi / 72), 0.0, 4e9));
    };
    return {side(width), side(height)};
}

// The caller must hold pdf.lock.
bool renderAt(PdfDocument& pdf, int n, double dpi, RenderedPage& page)
{
    const MoltaraPdfFunctions& f = *pdfModule().functions;
    MoltaraPdfImage image{};
    if (!f.render(pdf.handle, n, dpi, &image))
        return false;
    page.width = image.width;
    page.height = image.height;
    page.gray.resize(static_cast<std::size_t>(image.width) * static_cast<std::size_t>(image.height));
    // Copied row by row, as the module's rows may be padded: with width 10 and stride 12, row 2
    // goes from byte 24 to byte 20.
    for (int y = 0; y < image.height; ++y)
        std::memcpy(page.gray.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(image.width),
                    image.gray + static_cast<std::ptrdiff_t>(y) * image.stride, static_cast<std::size_t>(image.width));
    f.release(&image);
    return true;
}

} // namespace

PdfDocument::~PdfDocument()
{
    // Null when opening failed. The close runs before the members are destroyed, so bytes is still
    // there for Poppler.
    if (handle)
        pdfModule().functions->close(handle);
}

bool looksLikePdf(std::string_view bytes)
{
    // Readers take a header within the first kilobyte.
    return bytes.substr(0, 1024).find("%PDF-") != std::string_view::npos;
}

std::shared_ptr<PdfDocument> openPdf(std::string bytes, std::string& reason)
{
    if (!looksLikePdf(bytes)) {
        reason = "not a PDF file";
        return nullptr;
    }
    const Module& module = pdfModule();
    if (!module.functions) {
        reason = module.missing;
        return nullptr;
    }
    if (bytes.size() > static_cast<std::size_t>(INT32_MAX)) {
        reason = "a PDF file of more than 2 GB";
        return nullptr;
    }
    auto pdf = std::make_shared<PdfDocument>();
    // Moved to their lasting place before the open, because Poppler goes on reading them there.
    pdf->bytes = std::move(bytes);
    int fault = kMoltaraPdfDamaged;
    pdf->handle = module.functions->open(pdf->bytes.data(), static_cast<int>(pdf->bytes.size()), &fault);
    if (!pdf->handle) {
        reason = fault == kMoltaraPdfLocked ? "an encrypted PDF file, which needs a password"
                                            : "a damaged PDF file that cannot be read";
        return nullptr;
    }
    pdf->pages = module.functions->pageCount(pdf->handle);
    if (pdf->pages <= 0) {
        reason = "a PDF file without pages";
        return nullptr;
    }
    return pdf;
}

bool renderPdfPage(PdfDocument& pdf, int n, double dpi, RenderedPage& page, std::string& reason)
{
    std::lock_guard<std::mutex> hold(pdf.lock);
    double width = 0, height = 0;
    if (!pdfModule().functions->pageSize(pdf.handle, n, &width, &height)) {
        reason = "no such page";
        return false;
    }
    // Refused from its size, before anything is rendered.
    reason = pageTooLarge(pixelsAt(width, height, dpi));
    if (!reason.empty())
        return false;
    if (renderAt(pdf, n, dpi, page))
        return true;
    reason = "a PDF page that cannot be rendered";
    return false;
}

bool renderPdfPreview(PdfDocument& pdf, int n, int side, RenderedPage& page)
{
    std::lock_guard<std::mutex> hold(pdf.lock);
    double width = 0, height = 0;
    if (!pdfModule().functions->pageSize(pdf.handle, n, &width, &height) || width <= 0 || height <= 0)
        return false;
    // The longer side decides: 842 points into 421 pixels gives 36 dpi.
    return renderAt(pdf, n, 72.0 * side / std::max(width, height), page);
}
