#pragma once

#include <cstdio>
#include <string>
#include <vector>

// Small PDF files written by the tests themselves: pages that each show a
// gray page image, as a scanned magazine's PDF does, perhaps over a hidden
// text layer; pages of a size alone; encrypted files.

// One page. An image (8-bit gray rows) fills it at 300 dpi, so rendered at
// 300 dpi it gives back the image's own pixels. Without one the page is
// widthPoints x heightPoints and blank.
struct PdfPage {
    int width = 0;
    int height = 0;
    std::string gray;
    double widthPoints = 0;
    double heightPoints = 0;
    // Text drawn invisible over the image, as an OCR layer is.
    std::string hiddenText;
};

// A blank page of 200 inches square: 60000 x 60000 pixels at 300 dpi, far
// above the page limit, so refused if it is ever tried.
inline PdfPage pageTooLargeToRender()
{
    PdfPage page;
    page.widthPoints = page.heightPoints = 14400;
    return page;
}

struct PdfOptions {
    // Locked with a password the reader does not have.
    bool encrypted = false;
};

namespace pdf_writer_detail {

inline std::string number(double value)
{
    char text[32];
    std::snprintf(text, sizeof text, "%.6f", value);
    return text;
}

inline std::string reference(std::size_t object)
{
    return std::to_string(object) + " 0 R";
}

inline std::string stream(const std::string& dictionary, const std::string& bytes)
{
    return "<< " + dictionary + " /Length " + std::to_string(bytes.size()) + " >>\nstream\n" + bytes + "\nendstream";
}

// The page's drawing: the image set in by a hair on each side, so that it
// covers exactly its own pixels and is not resampled.
inline std::string contents(const PdfPage& page, double width, double height)
{
    std::string drawing;
    if (!page.gray.empty()) {
        const double hair = 0.005 * 72 / 300;
        drawing = "q " + number(width - 2 * hair) + " 0 0 " + number(height - 2 * hair) + " " + number(hair) + " "
            + number(hair) + " cm /Im0 Do Q\n";
    }
    if (!page.hiddenText.empty())
        drawing += "BT 3 Tr /F1 12 Tf 20 20 Td (" + page.hiddenText + ") Tj ET\n";
    return drawing;
}

} // namespace pdf_writer_detail

inline std::string pdfFile(const std::vector<PdfPage>& pages, const PdfOptions& options = {})
{
    using namespace pdf_writer_detail;
    std::vector<std::string> objects = {"", ""}; // the catalogue and the page tree, filled in last
    const auto add = [&objects](std::string object) {
        objects.push_back(std::move(object));
        return objects.size();
    };
    const std::size_t font = add("<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica >>");
    std::string kids;
    for (const PdfPage& page : pages) {
        const double width = page.gray.empty() ? page.widthPoints : page.width * 72.0 / 300;
        const double height = page.gray.empty() ? page.heightPoints : page.height * 72.0 / 300;
        std::string resources = "/Font << /F1 " + reference(font) + " >>";
        if (!page.gray.empty()) {
            const std::size_t image = add(stream("/Type /XObject /Subtype /Image /Width " + std::to_string(page.width)
                                                     + " /Height " + std::to_string(page.height)
                                                     + " /ColorSpace /DeviceGray /BitsPerComponent 8",
                                                 page.gray));
            resources += " /XObject << /Im0 " + reference(image) + " >>";
        }
        const std::size_t drawing = add(stream("", contents(page, width, height)));
        const std::size_t pageObject = add("<< /Type /Page /Parent 2 0 R /MediaBox [0 0 " + number(width) + " "
                                           + number(height) + "] /Resources << " + resources + " >> /Contents "
                                           + reference(drawing) + " >>");
        kids += reference(pageObject) + " ";
    }
    objects[0] = "<< /Type /Catalog /Pages 2 0 R >>";
    objects[1] = "<< /Type /Pages /Kids [" + kids + "] /Count " + std::to_string(pages.size()) + " >>";
    std::string trailer = " /Root 1 0 R";
    if (options.encrypted) {
        // The standard handler with keys no empty password opens.
        const std::string key = "<" + std::string(64, 'A') + ">";
        const std::size_t encrypt = add("<< /Filter /Standard /V 1 /R 2 /O " + key + " /U " + key + " /P -4 >>");
        trailer += " /Encrypt " + reference(encrypt)
            + " /ID [<0123456789ABCDEF0123456789ABCDEF> <0123456789ABCDEF0123456789ABCDEF>]";
    }
    trailer = "/Size " + std::to_string(objects.size() + 1) + trailer;

    std::string file = "%PDF-1.4\n";
    std::vector<std::size_t> offsets;
    for (std::size_t k = 0; k < objects.size(); ++k) {
        offsets.push_back(file.size());
        file += std::to_string(k + 1) + " 0 obj\n" + objects[k] + "\nendobj\n";
    }
    const std::size_t table = file.size();
    file += "xref\n0 " + std::to_string(objects.size() + 1) + "\n0000000000 65535 f \n";
    for (std::size_t offset : offsets) {
        char entry[24];
        std::snprintf(entry, sizeof entry, "%010zu 00000 n \n", offset);
        file += entry;
    }
    file += "trailer\n<< " + trailer + " >>\nstartxref\n" + std::to_string(table) + "\n%%EOF\n";
    return file;
}
