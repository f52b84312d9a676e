#include "page_job.h"

#include "listing_text.h"
#include "ocr_library.h"
#include "page_image.h"
#include "page_recognition.h"

#include <QBuffer>
#include <QImageReader>
#include <QLoggingCategory>
#include <QThread>

#include <algorithm>
#include <mutex>

const char* const kNoTesseractMessage =
    "Page images are read with Tesseract, which is not installed. Install the Debian packages "
    "tesseract-ocr-eng and libtesseract5, then open the page again.";

std::string openDialogFilter()
{
    std::string patterns;
    for (std::string_view extension : kPageImageExtensions)
        if (extension != "pdf")
            patterns.append(" *.").append(extension);
    return "Text files, page images and PDF files | *.txt" + patterns + " *.pdf | " + kTextFilter + " | Page images |"
        + patterns + " | PDF files | *.pdf";
}

namespace {

// Qt's image readers print libpng's and libjpeg's warnings (a damaged text
// chunk, say) for pages recognition read without a word; the pane's
// pictures are made in the same silence. Set once, before the first picture.
void quietImageReaders()
{
    static std::once_flag once;
    std::call_once(once, [] { QLoggingCategory::setFilterRules(QStringLiteral("qt.gui.imageio*=false")); });
}

// The pictures of every page of one file, from the bytes recognition read, in
// the order it numbers them.
std::vector<QImage> pagePictures(const std::string& bytes)
{
    quietImageReaders();
    QBuffer file;
    file.setData(QByteArray::fromRawData(bytes.data(), static_cast<qsizetype>(bytes.size())));
    QImageReader reader(&file);
    // Qt's TIFF reader moves to the next page only once it has counted them.
    const int count = std::max(1, reader.imageCount());
    std::vector<QImage> pictures;
    pictures.reserve(static_cast<std::size_t>(count));
    for (int n = 0; n < count; ++n)
        pictures.push_back(n == 0 || reader.jumpToImage(n) ? reader.read() : QImage());
    return pictures;
}

// "NAME page N: why" for a page of a file of several pages, "NAME: why" for
// a file of one or a file that could not be read, as moltara-check says it.
std::string unreadPageMessage(const Recognition& recognition, const RecognisedPage& page, const std::string& path)
{
    const auto pages = std::count_if(recognition.pages.begin(), recognition.pages.end(),
                                     [&page](const RecognisedPage& p) { return p.file == page.file; });
    if (!page.fileOpened || (pages < 2 && !isPdfName(path)))
        return path + ": " + page.reason;
    return path + " page " + std::to_string(page.page + 1) + ": " + page.reason;
}

// A copy: the recognition's own pixels go with it.
QImage renderedPicture(const RenderedPage& page)
{
    return QImage(page.gray.data(), page.width, page.height, page.width, QImage::Format_Grayscale8).copy();
}

QRect toRect(const LineBox& box)
{
    return QRect(box.left, box.top, box.width, box.height);
}

QPolygonF toPolygon(const LineCorners& corners)
{
    QPolygonF polygon;
    for (const PagePoint& point : corners.at)
        polygon << QPointF(point.x, point.y);
    return polygon;
}

} // namespace

PagesRead readPageImages(const RecognitionRequest& request, const std::atomic<bool>& cancelled,
                         const RecognitionProgress& progress, bool tesseractInstalled)
{
    PagesRead read;
    if (!tesseractInstalled || !ocrLibrary()) {
        read.failure = kNoTesseractMessage;
        return read;
    }
    RecognitionControl control;
    control.workers = std::max(1, QThread::idealThreadCount());
    control.cancel = &cancelled;
    control.pages = request.pages;
    // A region's page is shown already.
    control.keepRendered = !request.region;
    if (const std::optional<QRect>& r = request.region)
        control.region = LineBox{r->left(), r->top(), r->width(), r->height()};
    // The bar names the page being read: the one after those done.
    control.progress = [&progress](int done, int total) { progress(std::min(done + 1, total), total); };
    const std::vector<std::string>& paths = request.paths;
    const Recognition recognition = recognisePages(paths, control);
    if (recognition.cancelled)
        return read;

    // Every page or none; a file with a page lost is not decoded again for the pane.
    for (const RecognisedPage& page : recognition.pages) {
        if (!page.read) {
            read.failure = unreadPageMessage(recognition, page, paths[static_cast<std::size_t>(page.file)]);
            return read;
        }
    }
    std::vector<std::vector<QImage>> pictures(paths.size());
    for (const RecognisedPage& page : recognition.pages) {
        std::vector<QImage>& filePictures = pictures[static_cast<std::size_t>(page.file)];
        if (filePictures.empty() && page.rendered.gray.empty() && !request.region)
            filePictures = pagePictures(recognition.files[static_cast<std::size_t>(page.file)]);
        ShownPage shown;
        shown.file = page.file;
        shown.page = page.page;
        if (!page.rendered.gray.empty())
            shown.image = renderedPicture(page.rendered);
        else if (static_cast<std::size_t>(page.page) < filePictures.size())
            shown.image = filePictures[static_cast<std::size_t>(page.page)];
        for (const RecognisedLine& line : page.lines)
            shown.lines.push_back({line.text, toRect(line.box), line.doubtful, line.second, line.textAfterChecksum,
                                   toPolygon(line.corners)});
        for (const LineCorners& other : page.otherCorners)
            shown.otherText.push_back(toPolygon(other));
        read.pages.push_back(std::move(shown));
    }
    return read;
}
