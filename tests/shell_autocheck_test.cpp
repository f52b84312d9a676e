/*
 * Drives the autocheck command in a real window and compares what the user sees with what the
 * check leaves behind. A test fills the editor, sets the check boxes, queues an answer for the
 * message that a good listing opens, and then runs the command. It then looks at the status text,
 * the selection and colours in the editor, the enabled state of the save commands, and the shared
 * codeBuffer and codeLength. A bad listing is reported in the status bar and needs no queued
 * answer.
 */
#include "code_buffer.h"
#include "editor_lines.h"
#include "listing_editor.h"
#include "qt_test_main.h"
#include "shell_test_support.h"

#include <QAction>
#include <QCheckBox>
#include <QTest>
#include <QTextBlock>

namespace {

const std::string kGood1 = "1 3E0232FE5C21005C3600 639";
const std::string kGood2 = "2 0000000000000000FF01 256";

std::vector<std::string> toLines(const QByteArrayList& list)
{
    std::vector<std::string> lines;
    for (const QByteArray& line : list)
        lines.push_back(line.toStdString());
    return lines;
}

} // namespace

// Qt Test finds the private slots through the class's meta-object. As the class is declared in a
// source file, the .moc include at the end has to supply it.
class AutocheckTest : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<TestWindow> t;

    void autocheck() { t->window.runCommand(Command::StartAutocheck); }

    // Compares all three commands with the wanted states at once, so it can also confirm that some
    // are enabled and others are not.
    bool imageItemsEnabled(bool tap, bool tzx, bool bin) const
    {
        return t->window.commandAction(Command::SaveTap)->isEnabled() == tap
            && t->window.commandAction(Command::SaveTzx)->isEnabled() == tzx
            && t->window.commandAction(Command::SaveBin)->isEnabled() == bin;
    }

    void verifyAllBlack()
    {
        const QTextDocument* doc = t->window.editor()->document();
        // characterCount() includes the document's closing paragraph separator, which the loop
        // leaves out. An invalid colour is accepted as well as black.
        for (int p = 0; p < doc->characterCount() - 1; ++p) {
            const QColor c = colourAt(*t->window.editor(), p);
            QVERIFY2(!c.isValid() || c == QColor(Qt::black), qPrintable(QString::number(p)));
        }
    }

private slots:
    // Runs before each test and before each row of a data-driven one, so every case starts from a
    // newly shown window.
    void init() { showTestWindow(t); }

    void cleanup() { closeTestWindow(t); }

    // Qt Test runs this slot first and then the test of the same name once for each row. The
    // column names and types must match the QFETCH lines. The line column counts from 0, unlike
    // the number in the status text, and count is how many characters are marked.
    void badLineIsReportedAndMarked_data()
    {
        QTest::addColumn<QByteArrayList>("listing");
        QTest::addColumn<QString>("status");
        QTest::addColumn<int>("line");
        QTest::addColumn<int>("count");
        QTest::addColumn<QColor>("colour");

        const QByteArray good = QByteArray::fromStdString(kGood1);
        QTest::newRow("line number") << QByteArrayList{good, "7 3E0232FE5C21005C3600 639"}
                                     << "*** Wrong line number in line 2 ***" << 1 << 1 << QColor(Qt::cyan);
        // The ten bytes add up to 639. The mark covers all 26 characters: 2 for the number and
        // space, 20 hex digits, a space and 3 for the checksum.
        QTest::newRow("checksum") << QByteArrayList{"1 3E0232FE5C21005C3600 640"}
                                  << "Bad Data or checksum in line 1 (is:639, should be: 640)" << 0 << 26
                                  << QColor(Qt::red);
        QTest::newRow("checksum 0") << QByteArrayList{good, "2 3E0232FE5C21005C3600"}
                                    << "--- Check the checksum in line 2 ---" << 1 << 22 << QColor(Qt::yellow);
        QTest::newRow("length") << QByteArrayList{"1 3E0232FE5C21005C360 639", good} << "Wrong Hex length in line 1"
                                << 0 << 25 << QColor(Qt::red);
        // The three wrong characters are x, h and the tab. The tab counts as one of them and does
        // not split the hex field.
        QTest::newRow("characters") << QByteArrayList{good, "2 3Ex232FE5C2h005C36\t0 639"}
                                    << "3 wrong char(s) in line 2" << 1 << 26 << QColor(Qt::red);
    }

    void badLineIsReportedAndMarked()
    {
        QFETCH(QByteArrayList, listing);
        QFETCH(QString, status);
        QFETCH(int, line);
        QFETCH(int, count);
        QFETCH(QColor, colour);
        ListingEditor& editor = *t->window.editor();
        setEditorLines(editor, toLines(listing));
        // Enabled beforehand, so that finding the commands disabled below shows that the check did
        // it.
        t->window.listingView().setImageCommandsEnabled(true);

        autocheck();

        QCOMPARE(t->window.statusText(), status);
        const int start = editor.document()->findBlockByNumber(line).position();
        QCOMPARE(editor.textCursor().selectionStart(), start);
        QCOMPARE(editor.textCursor().selectionEnd(), start + count);
        if (start > 0)
            QCOMPARE(colourAt(editor, start - 2), QColor(Qt::black));
        for (int p = start; p < start + count; ++p)
            QCOMPARE(colourAt(editor, p), colour);
        const QColor after = colourAt(editor, start + count);
        QVERIFY(!after.isValid() || after == QColor(Qt::black));
        QVERIFY(imageItemsEnabled(false, false, false));
        QCOMPARE(codeLength, 10 * line);
        // Colouring the bad line must not count as a change to the text.
        QVERIFY(!editor.document()->isModified());
    }

    void emptyEditorFailsOnLineOne()
    {
        autocheck();
        QCOMPARE(t->window.statusText(), QString("*** Wrong line number in line 1 ***"));
        QVERIFY(!t->window.editor()->textCursor().hasSelection());
        QCOMPARE(t->window.listingView().lineCount(), 0);
        QVERIFY(imageItemsEnabled(false, false, false));
    }

    void goodListingIsAnnouncedThenImageItemsEnabled()
    {
        setEditorLines(*t->window.editor(), {kGood1, kGood2});
        // The starting values differ from the ones expected below, so the test cannot pass if the
        // callback does not run.
        bool greyedWhileAsked = false;
        QString statusWhileAsked = "unset";
        t->dialogs.answerMessage(MessageAnswer::Ok, [&] {
            // While the message is open SaveBin is already enabled, but SaveTap and SaveTzx must
            // wait until it is answered.
            greyedWhileAsked = imageItemsEnabled(false, false, true);
            statusWhileAsked = t->window.statusText();
        });

        autocheck();

        QVERIFY(greyedWhileAsked);
        QCOMPARE(statusWhileAsked, QString());
        QVERIFY(imageItemsEnabled(true, true, true));
        const ScriptedDialogs::Call& q = t->dialogs.calls.at(0);
        QCOMPARE(q.title, std::string("Message"));
        QCOMPARE(q.text, std::string("All Data looks okay, you can now save it as TAP/TZX\nFile size: 20 bytes"));
        QCOMPARE(q.extra, std::string("information/OK"));
        QCOMPARE(t->window.statusText(), QString("OK: 2 lines, 20 bytes"));
        QCOMPARE(codeLength, 20);
        const std::array<uint8_t, 10> second = {0, 0, 0, 0, 0, 0, 0, 0, 0xFF, 0x01};
        QVERIFY(std::equal(second.begin(), second.end(), codeBuffer.begin() + 10));
    }

    // The marked line is left as it was; the pass that no longer finds it
    // bad takes its mark away.
    void nextRunClearsTheMarks()
    {
        ListingEditor& editor = *t->window.editor();
        setEditorLines(editor, {kGood1, "7 0000000000000000FF01 256"});
        autocheck();
        QCOMPARE(colourAt(editor, 27), QColor(Qt::cyan));

        // Unticking the box turns off the line number check, so the same text passes on the second
        // run.
        QTest::mouseClick(t->window.lineNumberBox(), Qt::LeftButton);
        t->dialogs.answerMessage(MessageAnswer::Ok);
        autocheck();

        verifyAllBlack();
        QCOMPARE(t->window.statusText(), QString("OK: 2 lines, 20 bytes"));
        QVERIFY(imageItemsEnabled(true, true, true));
    }

    void lineNumberBoxIsReadWhenTheCheckRuns()
    {
        setEditorLines(*t->window.editor(), {"10 3E0232FE5C21005C3600 639", "20 0000000000000000FF01 256"});
        QCheckBox* box = t->window.lineNumberBox();
        QTest::mouseClick(box, Qt::LeftButton);
        QVERIFY(!box->isChecked());
        t->dialogs.answerMessage(MessageAnswer::Ok);
        autocheck();
        // The numbers 10 and 20 are accepted with the box off, and both lines are taken.
        QCOMPARE(codeLength, 20);

        QTest::mouseClick(box, Qt::LeftButton);
        QVERIFY(box->isChecked());
        autocheck();
        QCOMPARE(t->window.statusText(), QString("*** Wrong line number in line 1 ***"));
    }

    void autocorrectionRewritesLinesAsUndoableEdits()
    {
        ListingEditor& editor = *t->window.editor();
        setEditorLines(editor, {"1 3EO232FE5C2lOO5C36OO 639", "2 OOOOOOOOOOOOOOOOFFOl 256"});
        QTest::mouseClick(t->window.autocorrectBox(), Qt::LeftButton);
        QVERIFY(t->window.autocorrectBox()->isChecked());
        t->dialogs.answerMessage(MessageAnswer::Ok);

        autocheck();

        QCOMPARE(t->window.listingView().lineText(0), kGood1);
        QCOMPARE(t->window.listingView().lineText(1), kGood2);
        QCOMPARE(t->window.statusText(), QString("Autocorrected 18 bad characters - OK: 2 lines, 20 bytes"));
        QVERIFY(editor.document()->isModified());
        editor.undo();
        QCOMPARE(t->window.listingView().lineText(0), kGood1);
        QCOMPARE(t->window.listingView().lineText(1), std::string("2 OOOOOOOOOOOOOOOOFFOl 256"));
        editor.undo();
        QCOMPARE(t->window.listingView().lineText(0), std::string("1 3EO232FE5C2lOO5C36OO 639"));
    }

    void withoutTheSwitchLookAlikesStayInTheText()
    {
        setEditorLines(*t->window.editor(), {"1 3EO232FE5C2lOO5C36OO 639"});
        t->dialogs.answerMessage(MessageAnswer::Ok);
        autocheck();
        QCOMPARE(t->window.listingView().lineText(0), std::string("1 3EO232FE5C2lOO5C36OO 639"));
        QVERIFY(!t->window.editor()->document()->isModified());
        // The second byte is written O2 in the text and is still read as 02: the look-alike is
        // taken as 0 for the bytes while the editor's text is left alone.
        QCOMPARE(codeBuffer[1], uint8_t(0x02));
    }
};

MOLTARA_QT_TEST(AutocheckTest)
#include "shell_autocheck_test.moc"
