/*
 * Runs the window with scripted dialogs on PDF files built for the purpose, then checks what was
 * asked, the editor's lines, the status text and the page pane. Answers are queued before the
 * command or drop that asks for them, and a reading that starts must be waited for before its
 * lines are checked. Page numbers count from 0. The last test uses the picker widget alone, with a
 * preview function that records the pages it is asked to draw.
 */
#include "editor_lines.h"
#include "listing_editor.h"
#include "page_pane.h"
#include "page_picker.h"
#include "page_session.h"
#include "pdf_page_image.h"
#include "qt_test_main.h"
#include "shell_test_support.h"

#include <QListWidget>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>

// PDF files in the window: Open Text (or a drop) offers their pages as small
// pictures, and only the pages picked are rendered and read.

namespace {

const std::string kPage = MOLTARA_OCR_FIXTURES "/page.png";
const std::string kProse = MOLTARA_OCR_FIXTURES "/prose.png";
const std::vector<std::string> kTyped = {"1 3E0232FE5C21005C3600 639", "2 typed by hand"};

// Prose, the listing's first lines, a page too large to render, its last lines.
std::string issue()
{
    // A blank row leaves the text lines whole, and both halves use the same row, so together they
    // hold the eight lines once.
    const int cut = blankRowNearMiddle(kPage);
    return pdfFile({pdfPageOf(kProse), pdfPageOf(kPage, 0, cut), pageTooLargeToRender(), pdfPageOf(kPage, cut)});
}

} // namespace

class PdfWindowTest : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<TestWindow> t;

    PagePane& pane() { return *t->window.pageSession().pane(); }

    void waitForTheLines() { waitForRecognition(*t); }

private slots:
    void init() { showTestWindow(t); }
    void cleanup() { closeTestWindow(t); }

    // The huge third page would fail the whole reading if it were rendered.
    void thePagesPickedAreReadAndShownInOrder()
    {
        QTemporaryDir dir;
        const std::string pdf = pathIn(dir, "issue.pdf");
        writeBytes(pdf, issue());
        t->dialogs.answerOpenPath(pdf);
        // Pages 1 and 3 are the two halves of the listing; 0 is the prose and 2 the page too large
        // to render.
        t->dialogs.answerPages({1, 3});
        t->window.runCommand(Command::OpenText);
        waitForTheLines();

        const ScriptedDialogs::Call asked{"askPages", "Pages to read", pdf, "4"};
        // Call 0 asked for the file, so the picker's is call 1; its last field is the page count.
        QCOMPARE(t->dialogs.calls.at(1), asked);
        // The prose page, wider than tall, fitted to 100 pixels.
        const PagePreview& preview = t->dialogs.firstPreview;
        QVERIFY2(preview.width >= 99 && preview.width <= 101, std::to_string(preview.width).c_str());
        QVERIFY2(preview.height > 45 && preview.height < 65, std::to_string(preview.height).c_str());
        QCOMPARE(preview.gray.size(), static_cast<std::size_t>(preview.width * preview.height));
        QCOMPARE(t->window.listingView().lineCount(), 8);
        // Searching back from position 0 can match at the start alone, and the space keeps "1 "
        // from accepting a line numbered 10.
        for (int line = 0; line < 8; ++line)
            QVERIFY(t->window.listingView().lineText(line).rfind(std::to_string(line + 1) + " ", 0) == 0);
        QCOMPARE(t->window.statusText(), QString("Recognised 8 lines from issue.pdf"));
        QVERIFY(pane().isVisible());
        // Each page beside its own lines, as it was rendered.
        t->window.editor()->setTextCursor(QTextCursor(t->window.editor()->document()->findBlockByNumber(7)));
        // Block 7 is the eighth line, from page 3 of the PDF; the pane counts the pages read, so
        // there it is page 1.
        QCOMPARE(pane().currentPage(), 1);
        QVERIFY(!pane().outline().isEmpty());
        QVERIFY(!pane().canvas()->size().isEmpty());
    }

    void aCancelledPickerReadsNothingAndADroppedPdfIsOfferedToo()
    {
        QTemporaryDir dir;
        const std::string pdf = pathIn(dir, "issue.pdf");
        writeBytes(pdf, issue());
        setEditorLines(*t->window.editor(), kTyped);
        // An empty choice stands for Cancel. The drop brings its own path, so no answer for the
        // open dialog is queued.
        t->dialogs.answerPages({});
        QVERIFY(sendDrop(&t->window, {QString::fromStdString(pdf)}));
        QTRY_VERIFY(t->dialogs.allAnswered());
        QVERIFY(!t->window.pageSession().isRecognising());
        QCOMPARE(editorLines(*t->window.editor()), kTyped);
        QVERIFY(!pane().isVisible());
    }

    // Refused before any page is offered, with the file and why.
    void aPdfThatCannotBeReadIsNamed()
    {
        QTemporaryDir dir;
        const struct {
            const char* name;
            std::string bytes;
            std::string reason;
        } cases[] = {
            {"locked.pdf", pdfFile({pdfPageOf(kPage)}, {true}), "an encrypted PDF file, which needs a password"},
            {"empty.pdf", pdfFile({}), "a PDF file without pages"},
            {"text.pdf", "1 3E0232FE5C21005C3600 639\n", "not a PDF file"},
        };
        setEditorLines(*t->window.editor(), kTyped);
        for (const auto& c : cases) {
            const std::string path = pathIn(dir, c.name);
            writeBytes(path, c.bytes);
            t->dialogs.answerOpenPath(path);
            // The refusal is shown before runCommand returns, so the checks below need no wait.
            t->dialogs.answerMessage(MessageAnswer::Ok);
            t->window.runCommand(Command::OpenText);
            QVERIFY2(t->dialogs.allAnswered(), t->dialogs.problems().c_str());
            QCOMPARE(t->dialogs.calls.back().text, "Could not read " + path + ": " + c.reason);
            QCOMPARE(editorLines(*t->window.editor()), kTyped);
        }
    }

    // The real picker: of a thousand pages only those in view are drawn, and
    // the pages picked come back in order.
    void thePickerDrawsOnlyThePagesInView()
    {
        std::vector<int> drawn;
        const PagePreviews preview = [&drawn](int page, int side) {
            drawn.push_back(page);
            PagePreview picture{side / 2, side, {}};
            // Worked out from left to right, this equals width times height for an odd side too:
            // 101 gives 50 * 101 = 5050.
            picture.gray.assign(static_cast<std::size_t>(side / 2 * side), 128);
            return picture;
        };
        PagePicker picker(nullptr, "Pages to read", "issue.pdf", 1000, preview);
        picker.show();
        QVERIFY(QTest::qWaitForWindowExposed(&picker));
        QTRY_VERIFY(!drawn.empty());
        // Time for a picker that draws too much to go on drawing; without it the count below could
        // pass merely by being early.
        QTest::qWait(100);
        QVERIFY2(drawn.size() < 50, std::to_string(drawn.size()).c_str());
        QCOMPARE(drawn.front(), 0);

        auto* list = picker.findChild<QListWidget*>();
        QVERIFY(list);
        QCOMPARE(list->count(), 1000);
        const auto wasDrawn = [&drawn](int page) { return std::find(drawn.begin(), drawn.end(), page) != drawn.end(); };
        QVERIFY(!wasDrawn(999));
        // Taken before page 999 is drawn, this key stands for the placeholder: a drawn page must
        // have another.
        const qint64 blank = list->item(999)->icon().cacheKey();
        QVERIFY(list->item(0)->icon().cacheKey() != blank);
        list->scrollToItem(list->item(999));
        QTRY_VERIFY(wasDrawn(999));
        QVERIFY(list->item(999)->icon().cacheKey() != blank);
        // The jump to the end may draw a second view, but not the hundreds of pages passed over.
        QVERIFY2(drawn.size() < 100, std::to_string(drawn.size()).c_str());

        // Selected in reverse, so that chosenPages() has to give page order, not the order of
        // selection.
        list->item(36)->setSelected(true);
        list->item(33)->setSelected(true);
        QCOMPARE(picker.chosenPages(), (std::vector<int>{33, 36}));
    }
};

MOLTARA_QT_TEST(PdfWindowTest)
#include "shell_pdf_test.moc"
