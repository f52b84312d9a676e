/*
 * Drives a main window the way a user does, by commands, drops, keys and clicks, and checks what
 * reading page images does to the editor, the page pane, the status text and the window size. The
 * reading goes on after the command or drop returns, so a test first queues the answers for the
 * dialogs it expects, then starts the reading, then waits for its end before it looks at the
 * lines. The page images are fixtures on disk, and the expected line counts and leading numbers
 * follow from what is printed on them.
 */
#include "editor_lines.h"
#include "listing_editor.h"
#include "page_job.h"
#include "page_pane.h"
#include "page_session.h"
#include "qt_test_main.h"
#include "recognition_progress.h"
#include "shell_test_support.h"

#include <QFile>
#include <QPushButton>
#include <leptonica/allheaders.h>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>

namespace {

// The macro has to be a string literal, as it is joined to the file name by literal concatenation.
const std::string kPage = MOLTARA_OCR_FIXTURES "/page.png";
const std::string kWorn = MOLTARA_OCR_FIXTURES "/worn.jpg";
// A magazine page with listing lines 1 to 6, and the page that goes on from line 7.
const std::string kFirstPage = MOLTARA_OCR_FIXTURES "/magazine.png";
const std::string kNextPage = MOLTARA_OCR_FIXTURES "/continued.png";
// Stands in the editor before a reading that is cancelled or fails; finding it unchanged
// afterwards shows that nothing was replaced.
const std::vector<std::string> kTyped = {"1 3E0232FE5C21005C3600 639", "2 typed by hand"};

int cursorLine(const MainWindow& window)
{
    return window.editor()->textCursor().blockNumber();
}

// The line must exist, because findBlockByNumber() gives an invalid block past the end and the
// cursor made from it points nowhere. Moving the cursor is also what makes the pane turn to that
// line's page and outline.
void putCursorOn(MainWindow& window, int line)
{
    window.editor()->setTextCursor(QTextCursor(window.editor()->document()->findBlockByNumber(line)));
}

// The worn page, then the clean one, as the two pages of one TIFF.
bool writeTwoPageTiff(const std::string& path)
{
    // Once a step fails, the && keeps the later pages from being written, yet the loop still
    // reaches pixDestroy(), which accepts a null picture. The worn page comes first and opens the
    // file with "w", starting it anew; the clean one is appended with "a". Swapping the list would
    // let the second write wipe out the first page. pixWriteTiff() returns 0 on success.
    bool written = true;
    for (const std::string& source : {kWorn, kPage}) {
        PIX* pix = pixRead(source.c_str());
        written = written && pix && pixWriteTiff(path.c_str(), pix, IFF_TIFF_ZIP, source == kWorn ? "w" : "a") == 0;
        pixDestroy(&pix);
    }
    return written;
}

// Qt's messages while a page is read, kept instead of printed.
QStringList* seenMessages = nullptr;

// Qt takes a plain function as message handler, which can capture nothing, so the list is reached
// through the pointer above. The category is put in front of the text so that a test can filter
// the messages by their origin.
void keepMessage(QtMsgType, const QMessageLogContext& context, const QString& text)
{
    if (seenMessages)
        seenMessages->append(QString(context.category) + ": " + text);
}

} // namespace

class PageRecognitionTest : public QObject {
    Q_OBJECT

private:
    // Set up before each test and closed after it, so neither lines, pages nor queued answers pass
    // from one test to the next.
    std::unique_ptr<TestWindow> t;

    PagePane& pane() { return *t->window.pageSession().pane(); }

    // Also used where the reading ends in an error message, so its return does not prove that
    // lines have arrived.
    void waitForTheLines() { waitForRecognition(*t); }

private slots:
    void init() { showTestWindow(t); }
    void cleanup() { closeTestWindow(t); }

    // The page fixture holds eight listing lines; the pane shows the page beside them.
    void openTextRecognisesAPageIntoEditorAndPane()
    {
        // The size without a pane. It is compared again below, to show that the window widens for
        // the page and shrinks back when the page goes.
        QCOMPARE(t->window.size(), QSize(630, 442));
        t->dialogs.answerOpenPath(kPage);
        t->window.runCommand(Command::OpenText);
        // The command has returned but the reading is still going on, so the progress bar must be
        // up already.
        QVERIFY(t->window.pageSession().progressBar()->isVisible());
        QVERIFY(t->window.editor()->toPlainText().isEmpty()); // nothing before the end
        waitForTheLines();

        QCOMPARE(t->window.listingView().lineCount(), 8);
        // rfind() with position 0 can match only at the very start, so this asks whether the line
        // begins with its number. The space keeps "1 " from matching a line numbered 10 or higher.
        QVERIFY(t->window.listingView().lineText(0).rfind("1 ", 0) == 0);
        QVERIFY(t->window.listingView().lineText(7).rfind("8 ", 0) == 0);
        QVERIFY(!t->window.pageSession().progressBar()->isVisible());
        QVERIFY(pane().isVisible());
        QVERIFY(pane().hasPages());
        // Only the width grows to make room for the pane; the height must stay.
        QVERIFY(t->window.width() > 630);
        QCOMPARE(t->window.height(), 442);
        QCOMPARE(t->window.statusText(), QString("Recognised 8 lines from page.png"));
        // Recognised lines count as unsaved work, and the image's path is not taken for the path
        // of a text listing.
        QVERIFY(t->window.editor()->document()->isModified());
        QVERIFY(t->window.runState().textPath.empty());

        // A text listing opened afterwards takes the page away again.
        QTemporaryDir dir;
        const std::string text = pathIn(dir, "game.txt");
        writeBytes(text, "1 3E0232FE5C21005C3600 639\r\n");
        t->dialogs.answerMessage(MessageAnswer::Yes); // the recognised lines are not saved
        t->dialogs.answerOpenPath(text);
        t->window.runCommand(Command::OpenText);
        QVERIFY(!pane().isVisible());
        QCOMPARE(t->window.size(), QSize(630, 442));
    }

    // Each page of a TIFF is shown beside its own lines.
    void everyPageOfATiffIsRecognisedAndShown()
    {
        QTemporaryDir dir;
        const std::string tiff = pathIn(dir, "two.tif");
        QVERIFY(writeTwoPageTiff(tiff));
        t->dialogs.answerOpenPath(tiff);
        t->window.runCommand(Command::OpenText);
        waitForTheLines();

        QCOMPARE(t->window.listingView().lineCount(), 16);
        QCOMPARE(t->window.statusText(), QString("Recognised 16 lines from two.tif"));
        for (const int line : {2, 12}) {
            putCursorOn(t->window, line);
            QCOMPARE(pane().currentPage(), line / 8);
            QVERIFY(!pane().outline().isEmpty());
            QVERIFY2(!pane().canvas()->size().isEmpty(), "the page's picture is shown");
        }
        putCursorOn(t->window, 12);
        QVERIFY(t->window.listingView().lineText(12).rfind("5 ", 0) == 0);
    }

    // Works in both directions: moving the cursor must move the outline, and clicking in the
    // picture must move the cursor.
    void outlineFollowsTheCursorAndAClickMovesIt()
    {
        t->dialogs.answerOpenPath(kPage);
        t->window.runCommand(Command::OpenText);
        waitForTheLines();

        // An empty QRect has its bottom at -1, so the first line passes with any top from -2 on.
        QRect previous;
        for (int line = 0; line < 8; ++line) {
            putCursorOn(t->window, line);
            const QRect outline = pane().outline();
            QVERIFY(!outline.isEmpty());
            // The boxes go down the page, but neighbours may overlap slightly: after a bottom of
            // 50 a top of 49 passes and 48 fails.
            QVERIFY2(outline.top() > previous.bottom() - 2, qPrintable(QString("line %1").arg(line)));
            previous = outline;
        }
        const QRect fifth = [&] {
            putCursorOn(t->window, 4);
            return pane().outline();
        }();
        // Takes the cursor away from the fifth line first; otherwise the checks after the click
        // would hold even if the click did nothing.
        putCursorOn(t->window, 0);
        QTest::mouseClick(pane().canvas(), Qt::LeftButton, {}, pane().toCanvas(fifth.center()));
        QCOMPARE(cursorLine(t->window), 4);
        QCOMPARE(pane().outline(), fifth);
    }

    void cancelLeavesTheEditorAsItWas()
    {
        setEditorLines(*t->window.editor(), kTyped);
        QVERIFY(sendDrop(&t->window, {QString::fromStdString(kPage)}));
        // The drop may return before the reading starts, so the test waits for it before it
        // reaches for the cancel button.
        QTRY_VERIFY(t->window.pageSession().isRecognising());
        QPushButton* cancel = t->window.pageSession().progressBar()->cancelButton();
        QVERIFY(cancel->isVisible());
        QTest::mouseClick(cancel, Qt::LeftButton);

        // The session stops counting as recognising as soon as the button is clicked, while the
        // progress bar is given up to a second to go.
        QVERIFY(!t->window.pageSession().isRecognising());
        QTRY_VERIFY_WITH_TIMEOUT(!t->window.pageSession().progressBar()->isVisible(), 1000);
        QCOMPARE(editorLines(*t->window.editor()), kTyped);
        QCOMPARE(t->window.statusText(), QString("Recognition cancelled"));
        QTest::qWait(200); // a late result would arrive now
        QCOMPARE(editorLines(*t->window.editor()), kTyped);
        QVERIFY(!pane().isVisible());
        QCOMPARE(t->window.size(), QSize(630, 442));
    }

    // Typing while the page is read is not thrown away unasked.
    void typingMeanwhileIsAskedAbout_data()
    {
        QTest::addColumn<bool>("discard");
        QTest::newRow("No keeps the typing") << false;
        QTest::newRow("Yes takes the page") << true;
    }

    void typingMeanwhileIsAskedAbout()
    {
        QFETCH(bool, discard);
        t->dialogs.answerOpenPath(kPage);
        t->window.runCommand(Command::OpenText);
        // These keys arrive while the page is being read. They leave unsaved text in the editor,
        // which is why a question comes up once the result is there.
        QTest::keyClicks(t->window.editor(), "1 typed");
        // Queued before the wait, because the question is asked during it.
        t->dialogs.answerMessage(discard ? MessageAnswer::Yes : MessageAnswer::No);
        waitForTheLines();
        QCOMPARE(t->dialogs.calls.back().text, std::string("File not saved, discard changes?"));
        // No leaves the one typed line and no pane; Yes puts the eight recognised lines in its
        // place and shows the page.
        QCOMPARE(t->window.listingView().lineCount(), discard ? 8 : 1);
        QCOMPARE(pane().isVisible(), discard);
    }

    void withoutTesseractAMessageNamesThePackages()
    {
        // A window of its own, since the function that reads the pages is handed to the
        // constructor. The dialogs are declared first so that they outlive the window that refers
        // to them.
        ScriptedDialogs dialogs;
        MainWindow window(dialogs, realFileLayer(),
                          [](const RecognitionRequest& request, const std::atomic<bool>& cancelled,
                             const RecognitionProgress& progress) {
                              // The last argument makes the reader behave as if Tesseract were not
                              // there, whatever the machine running the test has installed.
                              return readPageImages(request, cancelled, progress, false);
                          });
        setEditorLines(*window.editor(), kTyped);
        dialogs.answerOpenPath(kPage);
        dialogs.answerMessage(MessageAnswer::Ok);
        window.runCommand(Command::OpenText);
        // Waits on this window's session; waitForTheLines() would look at the window made by
        // init().
        QTRY_VERIFY(!window.pageSession().isRecognising());
        QVERIFY2(dialogs.allAnswered(), dialogs.problems().c_str());
        const ScriptedDialogs::Call& message = dialogs.calls.back();
        QCOMPARE(message.title, std::string("Error"));
        QCOMPARE(message.text, std::string(kNoTesseractMessage));
        QVERIFY(message.text.find("tesseract-ocr-eng") != std::string::npos);
        QVERIFY(message.text.find("libtesseract5") != std::string::npos);
        QCOMPARE(editorLines(*window.editor()), kTyped);
        QCOMPARE(window.size(), QSize(630, 442));
    }

    // A page that cannot be read is named as the file system spells it.
    void aPageThatCannotBeReadIsNamedInItsMessage()
    {
        QTemporaryDir dir;
        // The name holds UTF-8 bytes outside ASCII, so a lossy conversion on the way to the
        // message would show in the comparison below.
        const std::string page = dir.path().toStdString() + "/\xE6\x97\xA5\xE6\x9C\xAC.png";
        // Opening for writing creates the file, and the temporary QFile closes it again at the end
        // of the statement, which leaves an empty file that is no PNG.
        QVERIFY(QFile(QString::fromStdString(page)).open(QIODevice::WriteOnly));
        setEditorLines(*t->window.editor(), kTyped);
        t->dialogs.answerOpenPath(page);
        t->dialogs.answerMessage(MessageAnswer::Ok);
        t->window.runCommand(Command::OpenText);
        waitForTheLines();
        QCOMPARE(t->dialogs.calls.back().title, std::string("Error"));
        QCOMPARE(t->dialogs.calls.back().text.rfind(page + ": ", 0), 0u);
        QCOMPARE(editorLines(*t->window.editor()), kTyped);

        // A TIFF cut short inside its second page: that page is named, and
        // the first page's lines do not replace the editor's.
        const std::string two = pathIn(dir, "two.tif");
        QVERIFY(writeTwoPageTiff(two));
        QFile whole(QString::fromStdString(two));
        // QFile can resize a file by name without opening it. The 200 bytes taken off the end
        // include the header of the second page, while the first page stays readable.
        QVERIFY(whole.resize(whole.size() - 200));
        t->dialogs.answerOpenPath(two);
        t->dialogs.answerMessage(MessageAnswer::Ok);
        t->window.runCommand(Command::OpenText);
        waitForTheLines();
        QCOMPARE(t->dialogs.calls.back().text, two + " page 2: the file ends before this page's header");
        QCOMPARE(editorLines(*t->window.editor()), kTyped);
    }

    // A PNG page with a damaged text chunk is read and shown without a word
    // from libpng through Qt's reader of the pane's picture.
    void aPageWithADamagedTextChunkIsShownInSilence()
    {
        QTemporaryDir dir;
        QFile clean(QString::fromStdString(kPage));
        QVERIFY(clean.open(QIODevice::ReadOnly));
        const QByteArray png = clean.readAll();
        // A PNG chunk is a length, a type, the data and a checksum of four bytes. The length 0x0F
        // is 15: "Comment" (7), a zero byte and "scanned" (7). The size is passed explicitly
        // because the literal holds zero bytes, at the first of which QByteArray would otherwise
        // stop.
        const QByteArray chunk = QByteArray("\0\0\0\x0FtEXtComment\0scanned\xDE\xAD\xBE\xEF", 4 + 4 + 15 + 4);
        const std::string page = pathIn(dir, "text.png");
        // The first 33 bytes are the PNG signature (8) and the whole IHDR chunk (4 + 4 + 13 + 4 =
        // 25). IHDR has to come first, so the new chunk goes right behind it.
        writeBytes(page, (png.left(33) + chunk + png.mid(33)).toStdString());
        QStringList messages;
        seenMessages = &messages;
        const QtMessageHandler before = qInstallMessageHandler(keepMessage);
        t->dialogs.answerOpenPath(page);
        t->window.runCommand(Command::OpenText);
        waitForTheLines();
        // Put back before the checks: a failing check returns from the test at once, and the
        // handler would go on writing to a list that no longer exists.
        qInstallMessageHandler(before);
        seenMessages = nullptr;
        QCOMPARE(t->window.listingView().lineCount(), 8);
        QVERIFY(pane().hasPages());
        QVERIFY2(messages.filter("imageio").isEmpty(), qPrintable(messages.join("\n")));
    }

    // Page images dropped together are the pages of one listing, in their order.
    void pagesDroppedTogetherAreOneListing()
    {
        QVERIFY(sendDrop(&t->window, {QString::fromStdString(kFirstPage), QString::fromStdString(kNextPage)}));
        QTRY_VERIFY(t->window.pageSession().isRecognising());
        waitForTheLines();
        QCOMPARE(t->window.listingView().lineCount(), 12);
        for (int line = 0; line < 12; ++line)
            QVERIFY(t->window.listingView().lineText(line).rfind(std::to_string(line + 1) + " ", 0) == 0);
        QCOMPARE(pane().pageCount(), 2);
        QVERIFY(t->window.statusText().contains("magazine.png, continued.png"));
    }

    // Add Pages reads the pages shown and the new ones after them; it waits for a page.
    void addPagesReadsMorePagesAfterThoseShown()
    {
        // With no page shown there is nothing to add to, so the command is disabled until the
        // first page has been read.
        QVERIFY(!t->window.commandAction(Command::AddPages)->isEnabled());
        t->dialogs.answerOpenPath(kFirstPage);
        t->window.runCommand(Command::OpenText);
        waitForTheLines();
        QCOMPARE(t->window.listingView().lineCount(), 6);
        QVERIFY(t->window.commandAction(Command::AddPages)->isEnabled());

        t->dialogs.answerOpenPath(kNextPage);
        t->window.runCommand(Command::AddPages);
        waitForTheLines();
        QCOMPARE(t->window.listingView().lineCount(), 12);
        QVERIFY(t->window.listingView().lineText(6).rfind("7 ", 0) == 0);
        QCOMPARE(pane().pageCount(), 2);
    }

    // A line changed since it was read is asked about before the pages are read again.
    void addPagesAsksBeforeReplacingCorrections()
    {
        t->dialogs.answerOpenPath(kFirstPage);
        t->window.runCommand(Command::OpenText);
        waitForTheLines();
        QTextCursor end(t->window.editor()->document());
        end.movePosition(QTextCursor::End);
        // Inserting through a cursor on the document changes it as typing would, and so makes the
        // sixth line a correction that could be lost.
        end.insertText("x");
        t->dialogs.answerOpenPath(kNextPage);
        t->dialogs.answerMessage(MessageAnswer::No); // keep the correction
        t->window.runCommand(Command::AddPages);
        // Can be checked at once: after No no reading is started, so there is nothing to wait for.
        QVERIFY(!t->window.pageSession().isRecognising());
        QCOMPARE(t->window.listingView().lineCount(), 6);
        QVERIFY(t->window.editor()->toPlainText().endsWith("x"));
    }

    // Any case of the extension is a page image; the dialog lists them first.
    void pageImagesAreOfferedFirstInTheOpenDialog()
    {
        // Names and their patterns alternate, split by " | ". The first pair joins all the kinds,
        // so text files, images and PDF files show together.
        QCOMPARE(openDialogFilter(),
                 std::string("Text files, page images and PDF files | *.txt *.png *.jpg *.jpeg *.tif *.tiff "
                             "*.pnm *.pgm *.pdf | Text files | *.txt | Page images | *.png *.jpg *.jpeg "
                             "*.tif *.tiff *.pnm *.pgm | PDF files | *.pdf"));
    }
};

// The moc output is included below because the class with Q_OBJECT is defined in this source file,
// and the generated code needs that definition above it.
MOLTARA_QT_TEST(PageRecognitionTest)
#include "shell_page_recognition_test.moc"
