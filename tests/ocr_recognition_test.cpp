/*
 * Runs recognition from image files to lines with their boxes, and checks the rules that judge a
 * single reading. The RecognisePages tests hand fixture pages, or pages made from them in a
 * temporary Folder, to recognisePages and compare order, text, boxes and reasons for refusal. The
 * ReadingDoubt tests work on strings and symbol confidences alone, without an image. The two meet
 * in readingsAgree, which the page tests use to compare a line with its true text by value and not
 * by spelling.
 */
#include "page_recognition.h"
#include "reading_doubt.h"

#include <gtest/gtest.h>
#include <leptonica/allheaders.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

const std::string kPage = MOLTARA_OCR_FIXTURES "/page.png";
const std::string kWorn = MOLTARA_OCR_FIXTURES "/worn.jpg";

// Holds the images a test writes and deletes them with the folder when it goes out of scope, also
// when an assertion ends the test early.
class Folder {
public:
    Folder()
        : path_(fs::temp_directory_path() / ("moltara-ocr-" + std::to_string(::getpid())))
    {
        fs::create_directories(path_);
    }
    ~Folder() { fs::remove_all(path_); }
    // Gives a path only; nothing is created there, so a name never written serves as a missing
    // file.
    std::string file(const std::string& name) const { return (path_ / name).string(); }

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

// The two fixture pages as one two-page TIFF, the worn page first.
void writeTwoPageTiff(const std::string& path)
{
    // The order matters: the worn page is written with mode "w", which starts the file anew, and
    // the clean one with "a", which appends to it. ZIP compression loses nothing, so both pages
    // must read exactly as their sources do.
    for (const std::string& source : {kWorn, kPage}) {
        PIX* pix = pixRead(source.c_str());
        ASSERT_NE(pix, nullptr) << source;
        EXPECT_EQ(pixWriteTiff(path.c_str(), pix, IFF_TIFF_ZIP, source == kWorn ? "w" : "a"), 0);
        pixDestroy(&pix);
    }
}

TEST(RecognisePages, ReadsEveryPageInOrderWithItsLinesAndBoxes)
{
    Folder folder;
    const std::string tiff = folder.file("two.tif");
    writeTwoPageTiff(tiff);

    std::vector<std::pair<int, int>> progress;
    RecognitionControl control;
    control.workers = 2;
    // The list is filled without a lock although two workers run, so the test relies on the
    // progress calls coming one at a time.
    control.progress = [&](int done, int total) { progress.emplace_back(done, total); };
    const Recognition r = recognisePages({kPage, kWorn, tiff}, control);

    ASSERT_EQ(r.pages.size(), 4u);
    EXPECT_FALSE(r.cancelled);
    // Three files give four pages: the TIFF is file 2 and contributes its pages 0 and 1. Results
    // follow the order of the input, whichever worker finishes first.
    const int files[] = {0, 1, 2, 2};
    const int numbers[] = {0, 0, 0, 1};
    for (std::size_t k = 0; k < 4; ++k) {
        EXPECT_TRUE(r.pages[k].read) << k << ": " << r.pages[k].reason;
        EXPECT_EQ(r.pages[k].file, files[k]);
        EXPECT_EQ(r.pages[k].page, numbers[k]);
    }
    EXPECT_EQ(texts(r.pages[2]), texts(r.pages[1])) << "the TIFF's first page is the worn page";
    EXPECT_EQ(texts(r.pages[3]), texts(r.pages[0])) << "its second page is the clean page";
    // The first number counts pages finished, not which page it was, so it rises by one from 1 to
    // 4 even if pages finish out of order.
    EXPECT_EQ(progress, (std::vector<std::pair<int, int>>{{1, 4}, {2, 4}, {3, 4}, {4, 4}}));

    // The lines of the clean page stand one below the other, inside the page.
    PIX* pix = pixRead(kPage.c_str());
    ASSERT_NE(pix, nullptr);
    const int width = pixGetWidth(pix), height = pixGetHeight(pix);
    pixDestroy(&pix);
    const std::vector<RecognisedLine>& lines = r.pages[0].lines;
    ASSERT_GE(lines.size(), 3u);
    for (std::size_t k = 0; k < lines.size(); ++k) {
        const LineBox& box = lines[k].box;
        EXPECT_GT(box.width, 0) << k;
        EXPECT_GT(box.height, 0) << k;
        EXPECT_LE(box.left + box.width, width) << k;
        EXPECT_LE(box.top + box.height, height) << k;
        EXPECT_EQ(lines[k].text.find('\n'), std::string::npos) << k;
        if (k > 0) {
            // A line may overlap the one above by up to half that line's height: after a box at
            // 100 that is 30 high, the next may start at 115 but not higher.
            EXPECT_GE(box.top, lines[k - 1].box.top + lines[k - 1].box.height / 2) << k;
        }
    }
}

// A file that cannot be opened gives an empty list, since the first getline already fails.
std::vector<std::string> trueLines(const std::string& path)
{
    std::ifstream in(path);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

// Where a point of the straight page lands when Leptonica turns the page,
// embedded in a larger one, clockwise by radians.
std::pair<double, double> turned(double x, double y, double radians, int width, int height, PIX* result)
{
    const int outWidth = pixGetWidth(result), outHeight = pixGetHeight(result);
    // The centre is taken in whole pixels, as is the shift of the page into the larger image. With
    // a page 1000 wide in a result 1100 wide, x = 500 becomes 500 + 50 - 550 = 0, the centre of
    // the turn.
    const double cx = outWidth / 2, cy = outHeight / 2;
    const double qx = x + (outWidth - width) / 2 - cx, qy = y + (outHeight - height) / 2 - cy;
    // With y growing downwards, a positive angle turns clockwise: at 3 degrees a point 100 pixels
    // right of the centre lands about 99.9 right of it and 5.2 below.
    const double c = std::cos(radians), s = std::sin(radians);
    return {cx + qx * c - qy * s, cy + qx * s + qy * c};
}

// Tesseract misreads lines that slant: a page scanned askew is read
// straightened, and its boxes are given where the lines stand on the page as
// scanned, for the window's outline. Turned only by one degree it is read as
// it is, which reads as well.
TEST(RecognisePages, APageScannedAskewIsReadStraightened)
{
    Folder folder;
    PIX* page = pixRead(kPage.c_str());
    ASSERT_NE(page, nullptr);
    const int width = pixGetWidth(page), height = pixGetHeight(page);
    // The straight page supplies the boxes that are turned below to find where each line should
    // stand on the askew page.
    const Recognition straight = recognisePages({kPage});
    ASSERT_EQ(straight.pages.size(), 1u);
    const std::vector<std::string> truth = trueLines(MOLTARA_OCR_FIXTURES "/page.true.txt");
    for (const double degrees : {3.0, -4.0, 1.0}) {
        const double radians = degrees * std::acos(-1.0) / 180;
        // Passing the page's width and height lets Leptonica enlarge the image so that the turned
        // corners are not cut off; the area gained is filled with white.
        PIX* askew = pixRotate(page, static_cast<float>(radians), L_ROTATE_AREA_MAP, L_BRING_IN_WHITE, width, height);
        ASSERT_NE(askew, nullptr);
        const std::string path = folder.file("askew.png");
        ASSERT_EQ(pixWrite(path.c_str(), askew, IFF_PNG), 0);
        const Recognition r = recognisePages({path});
        ASSERT_EQ(r.pages.size(), 1u);
        ASSERT_EQ(r.pages[0].lines.size(), truth.size()) << degrees;
        for (std::size_t k = 0; k < truth.size(); ++k) {
            // Read right at first, or read again right.
            const RecognisedLine& line = r.pages[0].lines[k];
            EXPECT_TRUE(readingsAgree(line.text, truth[k])
                        || (line.second && readingsAgree(line.second->text, truth[k])))
                << degrees << ": " << line.text;
            const LineBox& was = straight.pages[0].lines[k].box;
            const LineBox& box = r.pages[0].lines[k].box;
            // Centres are compared because an upright box around a slanting line has another width
            // and height than the straight one, while its middle moves with the page. Boxes left
            // in straightened coordinates would miss by more than the 8 pixels allowed: at 3
            // degrees, a point 500 pixels beside the centre moves some 26 up or down.
            const auto [x, y] = turned(was.left + was.width / 2.0, was.top + was.height / 2.0, radians, width, height,
                                       askew);
            EXPECT_NEAR(box.left + box.width / 2.0, x, 8) << degrees << ", line " << k;
            EXPECT_NEAR(box.top + box.height / 2.0, y, 8) << degrees << ", line " << k;
        }
        pixDestroy(&askew);
    }
    pixDestroy(&page);
}

// On the magazine page the listing stands in a box right of a prose column,
// below four lines of BASIC.
TEST(RecognisePages, ARegionIsReadAsAPageOfItsOwn)
{
    const std::string magazine = MOLTARA_OCR_FIXTURES "/magazine.png";
    const std::vector<std::string> truth = trueLines(MOLTARA_OCR_FIXTURES "/magazine.true.txt");
    // Regions are left, top, width and height in pixels of the whole page. The first spans 860 to
    // 1500 across and 535 to 647 down, and must give the true lines at indices 1 to 3. The prose
    // column gives no listing line, only other text.
    const struct {
        const char* name;
        LineBox region;
        std::size_t first, count; // the true lines read
        bool otherText;
    } cases[] = {
        {"lines 2 to 4 of the box", {860, 535, 640, 112}, 1, 3, false},
        {"the box with its caption and loader", {840, 250, 700, 510}, 0, 6, true},
        {"the prose column", {130, 250, 680, 740}, 0, 0, true},
    };
    for (const auto& c : cases) {
        RecognitionControl control;
        control.region = c.region;
        const Recognition r = recognisePages({magazine}, control);
        ASSERT_EQ(r.pages.size(), 1u);
        ASSERT_TRUE(r.pages[0].read) << c.name << ": " << r.pages[0].reason;
        const std::vector<RecognisedLine>& lines = r.pages[0].lines;
        // Stops here on a wrong count, since the loop below indexes the lines by the expected one.
        ASSERT_EQ(lines.size(), c.count) << c.name;
        const LineBox& area = c.region;
        for (std::size_t k = 0; k < c.count; ++k) {
            EXPECT_TRUE(readingsAgree(lines[k].text, truth[c.first + k])) << c.name << ": " << lines[k].text;
            // Where the line stands on the whole page.
            const LineBox& box = lines[k].box;
            // A box left in the region's own coordinates fails here: in the first case its left
            // edge would be below 640, far from the 860 required.
            EXPECT_GE(box.left, area.left) << c.name;
            EXPECT_GE(box.top, area.top) << c.name;
            EXPECT_LE(box.left + box.width, area.left + area.width) << c.name;
            EXPECT_LE(box.top + box.height, area.top + area.height) << c.name;
        }
        EXPECT_EQ(!r.pages[0].otherText.empty(), c.otherText) << c.name;
        for (const LineBox& other : r.pages[0].otherText)
            EXPECT_TRUE(other.top >= area.top && other.top + other.height <= area.top + area.height)
                << c.name << ": " << other.left << "," << other.top << " " << other.width << "x" << other.height;
    }

    RecognitionControl outside;
    // A region wholly off the page is refused with a reason, not read as an empty page.
    outside.region = LineBox{5000, 5000, 100, 100};
    const Recognition r = recognisePages({magazine}, outside);
    ASSERT_EQ(r.pages.size(), 1u);
    EXPECT_FALSE(r.pages[0].read);
    EXPECT_EQ(r.pages[0].reason, "the region chosen lies outside the page");
}

TEST(RecognisePages, AFileThatCannotBeReadIsOneUnreadPage)
{
    Folder folder;
    const std::string text = folder.file("text.png");
    // The name says PNG but the content is plain text, so the file can be opened and is refused
    // for what it holds. The missing file before it fails with the system's own message.
    std::ofstream(text) << "1 3E0232FE5C21005C3600 639\n";
    const Recognition r = recognisePages({folder.file("missing.png"), text});
    ASSERT_EQ(r.pages.size(), 2u);
    EXPECT_FALSE(r.pages[0].read);
    EXPECT_EQ(r.pages[0].reason, "No such file or directory");
    EXPECT_FALSE(r.pages[1].read);
    EXPECT_EQ(r.pages[1].reason, "not a page image that can be read");
    // The second file keeps its index although the first could not be read.
    EXPECT_EQ(r.pages[1].file, 1);
}

TEST(RecognisePages, APageOfSpecksIsStoppedAndNamedWhenItTakesTooLong)
{
    // Speckle Tesseract takes for text: read for seconds at one second a page.
    Folder folder;
    PIX* specks = pixCreate(1600, 1600, 8);
    // On an 8-bit image this sets each pixel to 255, white paper for the black specks.
    pixSetAll(specks);
    // A fixed seed and a generator written out here give the same specks on each run and platform;
    // unsigned arithmetic wraps around by rule. The grid has 534 x 534 points, of which about a
    // third, some 95,000, turn black.
    unsigned seed = 7;
    for (int y = 0; y < 1600; y += 3) {
        for (int x = 0; x < 1600; x += 3) {
            seed = seed * 1103515245u + 12345u;
            // The higher bits are used because the lowest bits of such a generator repeat after a
            // few steps and would draw a regular pattern.
            if ((seed >> 16) % 3 == 0)
                pixSetPixel(specks, x, y, 0);
        }
    }
    const std::string path = folder.file("specks.png");
    ASSERT_EQ(pixWrite(path.c_str(), specks, IFF_PNG), 0);
    pixDestroy(&specks);
    RecognitionControl control;
    // The page has 2.56 megapixels, yet the message names a full second and not a quarter of one:
    // the limit is not cut down for a page smaller than ten megapixels.
    control.secondsPerTenMegapixels = 1;
    const Recognition r = recognisePages({path}, control);
    ASSERT_EQ(r.pages.size(), 1u);
    EXPECT_FALSE(r.pages[0].read);
    EXPECT_EQ(r.pages[0].reason,
              "recognition stopped after 1 s of processor time: the page holds too much that looks like text "
              "(noise or specks?)");
    // Lines found before the stop are not handed out as if the page had been read.
    EXPECT_TRUE(r.pages[0].lines.empty());
}

TEST(RecognisePages, ACancelledRunLeavesItsPagesUnread)
{
    // Set before the run starts, so no page is begun. The result still has an entry for each of
    // the two files, and progress is not reported for pages that were never read.
    const std::atomic<bool> cancel{true};
    RecognitionControl control;
    control.cancel = &cancel;
    int calls = 0;
    control.progress = [&](int, int) { ++calls; };
    const Recognition r = recognisePages({kPage, kWorn}, control);
    EXPECT_TRUE(r.cancelled);
    ASSERT_EQ(r.pages.size(), 2u);
    EXPECT_FALSE(r.pages[0].read);
    EXPECT_FALSE(r.pages[1].read);
    EXPECT_EQ(calls, 0);
}

} // namespace

namespace {

// Builds a symbol from the parts that bear on doubt; the last member stays empty.
SymbolReading symbol(const char* text, float confidence, std::vector<SymbolChoice> rivals = {})
{
    return {text, confidence, std::move(rivals), {}};
}

TEST(ReadingDoubt, ALowConfidenceOrACloseRivalOfAnotherValue)
{
    struct Case {
        const char* what;
        std::vector<SymbolReading> symbols;
        bool inDoubt;
    };
    // One doubtful symbol puts the whole reading in doubt, as with S after a sure 3. A rival
    // counts by its value and its closeness: 0 at 83 is harmless to O, as both mean 0, and 0 at 40
    // is too far behind D, but 8 at 66 contradicts S, which stands for 5. A confidence of 62 is
    // doubtful even without rivals.
    const Case cases[] = {
        {"sure characters", {symbol("8", 99, {{"B", 35}}), symbol("D", 95, {{"0", 40}})}, false},
        {"a look-alike rival has the same value", {symbol("O", 89, {{"0", 83}, {"Q", 37}})}, false},
        {"a rival that is no hex digit", {symbol("C", 98, {{"c", 55}, {"(", 60}})}, false},
        {"S read where 8 came close", {symbol("3", 99), symbol("S", 97, {{"8", 66}, {"B", 47}})}, true},
        {"little confidence", {symbol("1", 99), symbol("4", 62)}, true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(readingInDoubt(c.symbols), c.inDoubt) << c.what;
}

TEST(ReadingDoubt, ReadingsAgreeOnTheValuesOfDataAndChecksum)
{
    EXPECT_TRUE(readingsAgree("3 A67ACED86A20DCEFOB6C 1570", "3 A67ACED86A20DCEF0B6C 1570")) << "O reads 0";
    EXPECT_TRUE(readingsAgree("l 3E0232FE5C21005C3600 639", "1 3E0232FE5C21005C3600 639"))
        << "the line number is no data";
    // One digit of another value, 9 against 0, is enough to disagree, although O for 0 is not.
    EXPECT_FALSE(readingsAgree("3 A67ACED86A20DCEFOB6C 1570", "3 A67ACED86A20DCEF9B6C 1570"));
    // The first reading has 20 characters of data and the second 19.
    EXPECT_FALSE(readingsAgree("4 807FOASB8C41B424FC56 1163", "4 807FA8B8C41B424FC56 1163")) << "a character lost";
    // Equal data do not suffice: the checksums 639 and 630 differ.
    EXPECT_FALSE(readingsAgree("1 3E0232FE5C21005C3600 639", "1 3E0232FE5C21005C3600 630"));
    EXPECT_FALSE(readingsAgree("1 3E0232FE5C21005C3600 639", ""));
}

TEST(ReadingDoubt, OnlyLinesThatMayBeMisreadListingLinesAreReadAgain)
{
    // Misread letters, stray spaces, stops between pairs, a missing checksum and bytes beyond
    // ASCII must not keep a line from being read again. Some literals are split after \x80 and
    // \xB0 because a hex escape takes in all hex digits that follow it, and would swallow the
    // data.
    for (const char* line : {"1 3E0232FE5C21005C3600 639", "45 1E608689B6B1IDS5CFO3AD 1352",
                             "140 60ED781FD8110100B519 972", "33 4E5CDD5054CF 3D40DBBO",
                             "4 3a\x80"
                             "D306022A660363001 772",
                             // Spaced pairs on grainy paper: the specks read as stops and colons.
                             "22: D7 CC: CA 03\xB0"
                             "10 DB 01. BB 10-F2.:1305",
                             "7.91* 0B: AZ: D6 CD C7 9F 2D 61 3D 1301"})
        EXPECT_TRUE(looksLikeListingLine(line)) << line;
    // Turned down are lines with too little data, such as one of eight digits, and with too much,
    // such as two listing lines run together, besides prose, BASIC and a contents entry with its
    // row of dots.
    for (const char* line : {"", "Der Zauberer hebt den Stab und spricht:", "1 3E0232FE", "10 PRINT \"HELLO\": GOTO 10",
                             "Star Field ........................................ 34",
                             "1 3E0232FE5C21005C3600 639 3E0232FE5C21005C3600 639"})
        EXPECT_FALSE(looksLikeListingLine(line)) << line;
}

TEST(ReadingDoubt, AReadingAddsUpWhenItsDataGiveItsChecksum)
{
    struct Case {
        const char* line;
        bool addsUp;
    };
    // The checksum is the sum of the data bytes: 3E 02 32 FE 5C 21 00 5C 36 00 is 62 + 2 + 50 +
    // 254 + 92 + 33 + 0 + 92 + 54 + 0 = 639. Reading 90 for the first 00 adds 144 and gives 783.
    // With a digit lost, 19 remain, which do not make whole bytes.
    const Case cases[] = {
        {"1 3E0232FE5C21005C3600 639", true},
        {"1 3EO232FE5C21OO5C36OO 639", true}, // O reads 0
        {"1 3E0232FE5C21005C3600 630", false},
        {"1 3E0232FE5C21905C3600 639", false}, // a misread digit
        {"1 3E0232FE5C2105C3600 639", false},  // a lost one
        {"1 3E0232FE5C21005C3600", false},     // no checksum
        {"1 3E0232FE5C21005C3600 S39", false}, // no number
        {"", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(sumMatchesChecksum(c.line), c.addsUp) << c.line;
}

} // namespace
