/*
 * Checks that pages rendered from a PDF are recognised like the page images they were made from,
 * and that files or pages which cannot be used are refused with a reason. Each test builds a PDF
 * in memory with pdfFile, writes it into a Folder and runs recognisePages on its path. The outcome
 * is compared with a direct reading of the fixture image or with an expected message. Page numbers
 * count from 0 in requests and results, but from 1 in the messages.
 */
#include "page_recognition.h"
#include "pdf_page_image.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

const std::string kPage = MOLTARA_OCR_FIXTURES "/page.png";
const std::string kProse = MOLTARA_OCR_FIXTURES "/prose.png";

// The folder must outlive the recognitions that read from it, since its destructor deletes it with
// its contents.
class Folder {
public:
    // The process number in the name keeps test programs running at the same time out of each
    // other's files.
    Folder()
        : path_(fs::temp_directory_path() / ("moltara-pdf-" + std::to_string(::getpid())))
    {
        fs::create_directories(path_);
    }
    ~Folder() { fs::remove_all(path_); }
    std::string write(const std::string& name, const std::string& bytes) const
    {
        // The stream is a temporary, closed at the end of this statement, so the bytes are written
        // before the path is handed out. Binary mode keeps line ends within the PDF as they are.
        std::ofstream(path_ / name, std::ios::binary) << bytes;
        return (path_ / name).string();
    }

private:
    fs::path path_;
};

std::vector<std::string> texts(const RecognisedPage& page)
{
    std::vector<std::string> lines;
    for (const RecognisedLine& line : page.lines)
        lines.push_back(line.text);
    return lines;
}

TEST(PdfPages, APageIsReadAsItsImageIsAndItsTextLayerIsNot)
{
    Folder folder;
    PdfPage page = pdfPageOf(kPage);
    // The hidden line adds up as a listing line: eight zero bytes, then FF and 01, give 255 + 1 =
    // 256. Its checksum would not give it away, so its digits are searched for in the lines read.
    page.hiddenText = "1 0000000000000000FF01 256";
    const std::string pdf = folder.write("page.pdf", pdfFile({page}));

    RecognitionControl control;
    control.keepRendered = true;
    const Recognition fromPdf = recognisePages({pdf}, control);
    const Recognition fromImage = recognisePages({kPage});
    ASSERT_EQ(fromPdf.pages.size(), 1u);
    ASSERT_TRUE(fromPdf.pages[0].read) << fromPdf.pages[0].reason;
    EXPECT_EQ(texts(fromPdf.pages[0]), texts(fromImage.pages[0]));
    for (const RecognisedLine& line : fromPdf.pages[0].lines)
        EXPECT_EQ(line.text.find("0000000000000000FF01"), std::string::npos) << line.text;

    // Kept as rendered, pixel for pixel the page image.
    const RenderedPage& rendered = fromPdf.pages[0].rendered;
    EXPECT_EQ(rendered.width, page.width);
    EXPECT_EQ(rendered.height, page.height);
    // Comparing whole strings also catches a missing or extra byte, not just a changed gray value.
    EXPECT_EQ(std::string(rendered.gray.begin(), rendered.gray.end()), page.gray);
    EXPECT_TRUE(recognisePages({pdf}).pages[0].rendered.gray.empty()) << "kept only when asked";
}

// Every page but two would be refused if it were tried: only those asked
// for are, in the order asked.
TEST(PdfPages, OfAThousandPagesOnlyThoseChosenAreRendered)
{
    Folder folder;
    std::vector<PdfPage> pages(1000, pageTooLargeToRender());
    pages[2] = pdfPageOf(kPage);
    pages[899] = pdfPageOf(kProse);
    const std::string pdf = folder.write("issue.pdf", pdfFile(pages));

    RecognitionControl control;
    control.workers = 2;
    // One list of pages for the one file. 899 is asked for before 2, so results sorted by page
    // number would fail below.
    control.pages = {{899, 2}};
    int total = 0;
    // The total reported is that of the pages chosen, 2, and not the 1000 in the file.
    control.progress = [&total](int, int all) { total = all; };
    const Recognition r = recognisePages({pdf}, control);
    ASSERT_EQ(r.pages.size(), 2u);
    EXPECT_EQ(total, 2);
    EXPECT_EQ(r.pages[0].page, 899);
    EXPECT_EQ(r.pages[1].page, 2);
    for (const RecognisedPage& page : r.pages)
        EXPECT_TRUE(page.read) << page.page << ": " << page.reason;
    EXPECT_EQ(r.pages[1].lines.size(), recognisePages({kPage}).pages[0].lines.size());

    // Tried, such a page is refused from its size before it is rendered.
    control.pages = {{0}};
    // 60000 x 60000 is 3600 megapixels against a limit of 100. The file itself could be opened, so
    // fileOpened is true here, unlike where a whole file is refused.
    const Recognition huge = recognisePages({pdf}, control);
    ASSERT_EQ(huge.pages.size(), 1u);
    EXPECT_FALSE(huge.pages[0].read);
    EXPECT_TRUE(huge.pages[0].fileOpened);
    EXPECT_NE(huge.pages[0].reason.find("60000 x 60000 pixels, more than 100 megapixels"), std::string::npos)
        << huge.pages[0].reason;
}

TEST(PdfPages, AFileThatCannotBeReadOrLacksAChosenPageIsRefusedWhole)
{
    Folder folder;
    const std::string good = pdfFile({pdfPageOf(kPage), pdfPageOf(kProse)});
    // The first third keeps the PDF header but loses what follows, so the file must be named
    // damaged and not taken for something other than a PDF.
    std::string damaged = good;
    damaged.resize(damaged.size() / 3);
    damaged += "\ngarbage that ends the file";
    const struct {
        const char* name;
        std::string bytes;
        // Counted from 0: in a file of two pages index 2 is reported as page 3, and -1 as page 0.
        // An empty list chooses no page in particular.
        std::vector<int> pages;
        std::string reason;
    } cases[] = {
        {"text.pdf", "1 3E0232FE5C21005C3600 639\n", {}, "not a PDF file"},
        {"damaged.pdf", damaged, {}, "a damaged PDF file that cannot be read"},
        {"locked.pdf", pdfFile({pdfPageOf(kPage)}, {true}), {}, "an encrypted PDF file, which needs a password"},
        {"empty.pdf", pdfFile({}), {}, "a PDF file without pages"},
        {"short.pdf", good, {0, 2}, "there is no page 3 (the file has 2 pages)"},
        {"one.pdf", pdfFile({pdfPageOf(kPage)}), {-1}, "there is no page 0 (the file has 1 page)"},
    };
    for (const auto& c : cases) {
        RecognitionControl control;
        control.pages = {c.pages};
        const Recognition r = recognisePages({folder.write(c.name, c.bytes)}, control);
        // A refused file gives a single unread page to carry the reason, even for short.pdf, where
        // two pages are chosen and the first of them exists.
        ASSERT_EQ(r.pages.size(), 1u) << c.name;
        EXPECT_FALSE(r.pages[0].read) << c.name;
        EXPECT_FALSE(r.pages[0].fileOpened) << c.name;
        EXPECT_EQ(r.pages[0].reason, c.reason) << c.name;
        EXPECT_TRUE(r.pages[0].lines.empty()) << c.name;
    }
}

// A PDF named otherwise is known by its first bytes; one named .pdf may have
// other bytes before its header, as readers allow.
TEST(PdfPages, APdfIsKnownByItsBytesAndEveryPageIsReadWhenNoneIsChosen)
{
    Folder folder;
    const std::string pages = pdfFile({pdfPageOf(kProse), pdfPageOf(kPage)});
    const std::vector<std::string> lines = texts(recognisePages({kPage}).pages[0]);
    for (const std::string& pdf : {folder.write("scan.dat", pages), folder.write("mailed.pdf", "junk\n" + pages)}) {
        const Recognition r = recognisePages({pdf});
        ASSERT_EQ(r.pages.size(), 2u) << pdf;
        EXPECT_EQ(r.pages[0].page, 0);
        EXPECT_EQ(r.pages[1].page, 1);
        EXPECT_TRUE(r.pages[1].read) << pdf << ": " << r.pages[1].reason;
        EXPECT_EQ(texts(r.pages[1]), lines) << pdf;
    }
}

} // namespace
