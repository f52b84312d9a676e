#include "bad_lines_panel.h"
#include "code_buffer.h"
#include "editor_lines.h"
#include "listing_editor.h"
#include "page_session.h"
#include "qt_test_main.h"
#include "shell_test_support.h"

#include <QCheckBox>
#include <QAction>
#include <QTest>
#include <QTextBlock>

// A recognised line whose reading stays in doubt is a bad line in the Check
// All panel, as moltara-check reports it, for as long as it reads as
// recognised; typed listings are never doubted.

namespace {

const std::string kDoubt = "Doubtful reading in line 2: compare with the page";

// A page of three good lines, the second read in doubt.
PagesRead aPageWithADoubt(const RecognitionRequest&, const std::atomic<bool>&, const RecognitionProgress&)
{
    PagesRead read;
    ShownPage page;
    page.image = QImage(60, 40, QImage::Format_Grayscale8);
    page.image.fill(Qt::white);
    page.lines = {{"1 3E0232FE5C21005C3600 639", QRect(0, 0, 60, 10), false, {}},
                  {"2 3EO232FE5C21005C3600 639", QRect(0, 12, 60, 10), true, {}}, // O for 0
                  {"3 0000000000000000FF01 256", QRect(0, 24, 60, 10), false, {}}};
    read.pages.push_back(page);
    return read;
}

// A page whose second line was misread twice and read again, sure, right.
PagesRead aPageReadAgain(const RecognitionRequest& request, const std::atomic<bool>& cancelled,
                         const RecognitionProgress& progress)
{
    PagesRead read = aPageWithADoubt(request, cancelled, progress);
    ShownLine& line = read.pages[0].lines[1];
    line.text = "2 3E0232FE5C21885C3600 639";
    line.doubtful = false;
    line.second = SecondReading{"2 3E0232FE5C21005C3600 639", true};
    return read;
}

PagesRead aPage(const RecognitionRequest& request, const std::atomic<bool>& cancelled,
                const RecognitionProgress& progress)
{
    return request.paths.at(0) == "again.png" ? aPageReadAgain(request, cancelled, progress)
                                              : aPageWithADoubt(request, cancelled, progress);
}


} // namespace

class ReadingDoubtTest : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<TestWindow> t;

    BadLinesPanel* panel() const { return t->window.findChild<BadLinesPanel*>(); }

    QStringList entries() const
    {
        QStringList texts;
        for (int row = 0; row < panel()->topLevelItemCount(); ++row)
            texts << panel()->topLevelItem(row)->text(0);
        return texts;
    }

    void recognise(const std::string& page = "page.png")
    {
        t->window.openListingFile(page);
        QTRY_VERIFY(!t->window.pageSession().isRecognising());
        QCOMPARE(t->window.listingView().lineCount(), 3);
        t->window.runCommand(Command::CheckAll);
    }

    void replaceLine(int index, const std::string& text)
    {
        QTextCursor cursor(t->window.editor()->document()->findBlockByNumber(index));
        cursor.select(QTextCursor::BlockUnderCursor);
        cursor.movePosition(QTextCursor::StartOfBlock);
        cursor.movePosition(QTextCursor::EndOfBlock, QTextCursor::KeepAnchor);
        cursor.insertText(QString::fromStdString(text));
        t->window.runCommand(Command::CheckAll);
    }

private slots:
    void init() { showTestWindow(t, aPage); }

    void cleanup() { closeTestWindow(t); }

    void aDoubtfulLineIsListedInItsOwnColour()
    {
        recognise();
        QCOMPARE(entries(), QStringList{QString::fromStdString(kDoubt)});
        const QImage swatch = panel()->topLevelItem(0)->icon(0).pixmap(10, 10).toImage();
        QCOMPARE(swatch.pixelColor(5, 5), QColor(0xFF, 0xA5, 0x00));
    }

    // Autocorrection leaves the doubt; lines inserted above carry it along.
    void theDoubtFollowsItsLineWhileItReadsAsRecognised()
    {
        recognise();
        t->window.autocorrectBox()->setChecked(true);
        replaceLine(1, "2 3E0232FE5C21005C3600 639"); // the O autocorrected by hand
        QCOMPARE(entries(), QStringList{QString::fromStdString(kDoubt)});

        QTextCursor top(t->window.editor()->document());
        top.insertText("0 0000000000000000FF01 256\n");
        t->window.lineNumberBox()->setChecked(false);
        t->window.runCommand(Command::CheckAll);
        QCOMPARE(entries(), QStringList{"Doubtful reading in line 3: compare with the page"});
    }

    // A value typed over the reading ends the doubt: the user compared it with the page.
    void aLineTheUserCorrectedIsNoLongerInDoubt()
    {
        recognise();
        replaceLine(1, "2 3E0232FE5C21005C3601 640");
        QCOMPARE(entries(), QStringList{"No bad lines"});
    }

    // As moltara-check --fix: a sure second reading that passes stands for the line.
    void aSureSecondReadingIsTheSafeRepairOfItsLine()
    {
        recognise("again.png");
        QCOMPARE(panel()->topLevelItemCount(), 1);
        QTreeWidgetItem* line = panel()->topLevelItem(0);
        QVERIFY(line->childCount() >= 1);
        QCOMPARE(line->child(0)->text(0), QString("2 3E0232FE5C21005C3600 639"));
        QVERIFY(line->child(0)->font(0).bold());

        t->window.runCommand(Command::ApplySafeRepairs);
        QCOMPARE(t->window.listingView().lineText(1), std::string("2 3E0232FE5C21005C3600 639"));
        QCOMPARE(entries(), QStringList{"No bad lines"});
    }

    // Ctrl+A stops at the doubtful line as Check All lists it, and no image
    // can be saved; once the user has typed the value over the reading, it passes.
    void theAutocheckStopsAtADoubtfulLine()
    {
        recognise();
        t->window.runCommand(Command::StartAutocheck);
        QCOMPARE(t->window.statusText(), QString::fromStdString(kDoubt));
        const int start = t->window.editor()->document()->findBlockByNumber(1).position();
        QCOMPARE(t->window.editor()->textCursor().selectionStart(), start);
        QCOMPARE(colourAt(*t->window.editor(), start), QColor(0xFF, 0xA5, 0x00));
        QCOMPARE(codeLength, 10);
        for (Command save : {Command::SaveTap, Command::SaveTzx, Command::SaveBin})
            QVERIFY(!t->window.commandAction(save)->isEnabled());

        replaceLine(1, "2 3E0232FE5C21005C3601 640");
        t->dialogs.answerMessage(MessageAnswer::Ok);
        t->window.runCommand(Command::StartAutocheck);
        QCOMPARE(t->dialogs.calls.back().text,
                 std::string("All Data looks okay, you can now save it as TAP/TZX\nFile size: 30 bytes"));
        QCOMPARE(t->window.statusText(), QString("OK: 3 lines, 30 bytes"));
        QVERIFY(t->window.commandAction(Command::SaveTap)->isEnabled());
    }

    void aTypedListingIsNeverDoubted()
    {
        setEditorLines(*t->window.editor(), {"1 3E0232FE5C21005C3600 639", "2 3E0232FE5C21005C3600 639"});
        t->window.runCommand(Command::CheckAll);
        QCOMPARE(entries(), QStringList{"No bad lines"});
    }
};

MOLTARA_QT_TEST(ReadingDoubtTest)
#include "shell_reading_doubt_test.moc"
