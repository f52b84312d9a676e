#include "editor_lines.h"
#include "listing_editor.h"
#include "page_pane.h"
#include "page_session.h"
#include "qt_test_main.h"
#include "shell_test_support.h"

#include <QApplication>
#include <QTemporaryDir>
#include <QTest>
#include <leptonica/allheaders.h>

// Read Region in the window, with Tesseract: the magazine page holds six
// listing lines in a box beside a prose column.

namespace {

const std::string kPage = MOLTARA_OCR_FIXTURES "/page.png";
const std::string kMagazine = MOLTARA_OCR_FIXTURES "/magazine.png";
// In the magazine page's pixels.
const QRect kLinesTwoToFour(860, 535, 640, 112);
const QRect kProse(130, 250, 680, 740);

// The clean page, then the magazine page, as the two pages of one TIFF.
bool writeTwoPageTiff(const std::string& path)
{
    bool written = true;
    for (const std::string& source : {kPage, kMagazine}) {
        PIX* pix = pixRead(source.c_str());
        written = written && pix && pixWriteTiff(path.c_str(), pix, IFF_TIFF_ZIP, source == kPage ? "w" : "a") == 0;
        pixDestroy(&pix);
    }
    return written;
}

// The listing's line numbers, as the editor holds them.
std::vector<std::string> lineNumbers(const QPlainTextEdit& editor)
{
    std::vector<std::string> numbers;
    for (const std::string& line : editorLines(editor))
        numbers.push_back(line.substr(0, line.find(' ')));
    return numbers;
}

std::vector<std::string> numbered(std::vector<int> numbers)
{
    std::vector<std::string> texts;
    for (int n : numbers)
        texts.push_back(std::to_string(n));
    return texts;
}

void drag(QWidget* canvas, QPoint from, QPoint to, Qt::KeyboardModifiers modifiers)
{
    const auto send = [canvas](QEvent::Type type, QPoint at, Qt::MouseButtons buttons, Qt::KeyboardModifiers m) {
        QMouseEvent event(type, QPointF(at), canvas->mapToGlobal(QPointF(at)), Qt::LeftButton, buttons, m);
        QCoreApplication::sendEvent(canvas, &event);
    };
    send(QEvent::MouseButtonPress, from, Qt::LeftButton, modifiers);
    send(QEvent::MouseMove, to, Qt::LeftButton, modifiers);
    send(QEvent::MouseButtonRelease, to, Qt::NoButton, modifiers);
}

} // namespace

class RegionWindowTest : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<TestWindow> t;

    PagePane& pane() { return *t->window.pageSession().pane(); }
    QPlainTextEdit& editor() { return *t->window.editor(); }

    void waitForTheLines() { waitForRecognition(*t); }

    void open(const std::string& path)
    {
        t->dialogs.answerOpenPath(path);
        t->window.runCommand(Command::OpenText);
        waitForTheLines();
    }

    // Drags around region of the page shown, as the pane draws it.
    void dragAround(const QRect& region, Qt::KeyboardModifiers modifiers)
    {
        drag(pane().canvas(), pane().toCanvas(region.topLeft()), pane().toCanvas(region.bottomRight()), modifiers);
    }

private slots:
    void init() { showTestWindow(t); }
    void cleanup() { closeTestWindow(t); }

    // The magazine page's six lines give way to the three in the region;
    // the first page's eight stay before them, and one Undo brings all back.
    void aRegionReplacesItsPagesLinesAsOneUndoStep()
    {
        QTemporaryDir dir;
        const std::string tiff = pathIn(dir, "two.tif");
        QVERIFY(writeTwoPageTiff(tiff));
        open(tiff);
        const std::vector<std::string> recognised = editorLines(editor());
        QCOMPARE(lineNumbers(editor()), numbered({1, 2, 3, 4, 5, 6, 7, 8, 1, 2, 3, 4, 5, 6}));
        QVERIFY(t->window.commandAction(Command::ReadRegion)->isEnabled());
        editor().setTextCursor(QTextCursor(editor().document()->findBlockByNumber(10)));
        QCOMPARE(pane().currentPage(), 1);

        dragAround(kLinesTwoToFour, Qt::ShiftModifier);
        QVERIFY(t->window.pageSession().isRecognising());
        waitForTheLines();
        QCOMPARE(lineNumbers(editor()), numbered({1, 2, 3, 4, 5, 6, 7, 8, 2, 3, 4}));
        const std::vector<std::string> after = editorLines(editor());
        QCOMPARE(std::vector<std::string>(after.begin(), after.begin() + 8),
                 std::vector<std::string>(recognised.begin(), recognised.begin() + 8));
        QCOMPARE(t->window.statusText(), QString("Read 3 lines from the region of two.tif page 2"));
        // The cursor stands on the first line read, outlined inside the region.
        QCOMPARE(editor().textCursor().blockNumber(), 8);
        QCOMPARE(pane().currentPage(), 1);
        QVERIFY(kLinesTwoToFour.contains(pane().outline()));

        QTest::keyClick(&editor(), Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(editorLines(editor()), recognised);
        QVERIFY(!editor().document()->isUndoAvailable());
        editor().setTextCursor(QTextCursor(editor().document()->findBlockByNumber(13)));
        QCOMPARE(pane().currentPage(), 1);
        QVERIFY(!pane().outline().isEmpty());
        QVERIFY(!kLinesTwoToFour.contains(pane().outline()));
        editor().redo();
        QCOMPARE(editorLines(editor()), after);
    }

    // Read Region, then a drag over the prose: nothing to take, nothing
    // changed. Esc gives up Read Region before any drag.
    void aRegionWithoutAListingChangesNothing()
    {
        open(kMagazine);
        const std::vector<std::string> recognised = editorLines(editor());
        QCOMPARE(lineNumbers(editor()), numbered({1, 2, 3, 4, 5, 6}));

        t->window.runCommand(Command::ReadRegion);
        QVERIFY(pane().isChoosingRegion());
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        QVERIFY(!pane().isChoosingRegion());
        QVERIFY(!t->window.pageSession().isRecognising());
        QCOMPARE(t->window.statusText(), QString("No region read"));
        QVERIFY(editor().hasFocus());

        t->window.runCommand(Command::ReadRegion);
        dragAround(kProse, Qt::NoModifier);
        waitForTheLines();
        QCOMPARE(editorLines(editor()), recognised);
        QVERIFY(!editor().document()->isUndoAvailable());
        QCOMPARE(t->window.statusText(),
                 QString("No listing line in the region of magazine.png: the listing stays as it was"));
    }

    // A page that could not be read afterwards leaves the page shown, and a
    // region is read from that page's own file.
    void aRegionIsReadFromThePageShown()
    {
        open(kMagazine);
        QTemporaryDir dir;
        const std::string bad = pathIn(dir, "bad.png");
        writeBytes(bad, "1 3E0232FE5C21005C3600 639\n");
        t->dialogs.answerMessage(MessageAnswer::Yes); // the recognised lines are not saved
        t->dialogs.answerOpenPath(bad);
        t->dialogs.answerMessage(MessageAnswer::Ok);
        t->window.runCommand(Command::OpenText);
        waitForTheLines();
        QVERIFY(pane().isVisible());

        dragAround(kLinesTwoToFour, Qt::ShiftModifier);
        waitForTheLines();
        QCOMPARE(lineNumbers(editor()), numbered({2, 3, 4}));
        QCOMPARE(t->window.statusText(), QString("Read 3 lines from the region of magazine.png"));
    }

    // A line of the page typed over is asked about; No keeps the typing.
    void typingOnThePageIsAskedAbout()
    {
        open(kMagazine);
        const std::vector<std::string> recognised = editorLines(editor());
        QTextCursor end(editor().document()->findBlockByNumber(4));
        end.movePosition(QTextCursor::EndOfBlock);
        editor().setTextCursor(end);
        QTest::keyClicks(&editor(), "9");
        const std::vector<std::string> typed = editorLines(editor());

        t->dialogs.answerMessage(MessageAnswer::No);
        dragAround(kLinesTwoToFour, Qt::ShiftModifier);
        waitForTheLines();
        QCOMPARE(t->dialogs.calls.back().text, std::string("File not saved, discard changes?"));
        QCOMPARE(editorLines(editor()), typed);
        QCOMPARE(t->window.statusText(), QString("Region not applied"));

        t->dialogs.answerMessage(MessageAnswer::Yes);
        dragAround(kLinesTwoToFour, Qt::ShiftModifier);
        waitForTheLines();
        QCOMPARE(lineNumbers(editor()), numbered({2, 3, 4}));
        QCOMPARE(editorLines(editor())[0], recognised[1]);
    }
};

MOLTARA_QT_TEST(RegionWindowTest)
#include "shell_region_test.moc"
