/*
 * Runs the autocheck on short listings and follows its coloured mark through typing, line breaks,
 * deletions, Undo and further checks. Most tests start from the same failed check and then edit
 * the text. They look at colour in two ways: as it is shown on screen, and as it is stored in the
 * document's character formats. A mark is right when the first finds it and the second does not.
 */
#include "editor_lines.h"
#include "listing_editor.h"
#include "qt_test_main.h"
#include "shell_test_support.h"

#include <QTest>
#include <QTextBlock>
#include <QTextLayout>

// The autocheck's mark is drawn over the text and never put into it: Undo
// takes back edits only, typing takes no colour, and a line changed after
// the check loses its mark.

namespace {

// A listing line holds its number, ten data bytes in hex and their decimal sum. Here 3E + 02 + 32
// + FE + 5C + 21 + 00 + 5C + 36 + 00 is 639.
const std::string kGood1 = "1 3E0232FE5C21005C3600 639";
const std::string kGood2 = "2 0000000000000000FF01 256";
// The same data as in kGood2, where FF + 01 gives 256, but with a sum that does not match. Both
// lines have the same length.
const std::string kBad2 = "2 0000000000000000FF01 999";

int lineStart(const QPlainTextEdit& editor, int line)
{
    return editor.document()->findBlockByNumber(line).position();
}

// Whether some character of the line is shown in another colour than black.
bool isMarked(const QPlainTextEdit& editor, int line)
{
    const QTextBlock block = editor.document()->findBlockByNumber(line);
    // The length of a block includes its separator, which is left out by the - 1. An empty line
    // has length 1, so nothing is looked at and it counts as unmarked.
    for (int p = block.position(); p < block.position() + block.length() - 1; ++p) {
        if (colourAt(editor, p) != QColor(Qt::black))
            return true;
    }
    return false;
}

// Whether any character of the document carries a colour of its own.
bool textHoldsAColour(const QTextDocument& document)
{
    // Walks the runs of equal format stored in the document. Colours laid over the text by a
    // block's layout are not among them, so a mark drawn that way is not found here.
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        for (QTextBlock::iterator it = block.begin(); !it.atEnd(); ++it) {
            const QTextCharFormat format = it.fragment().charFormat();
            if (format.hasProperty(QTextFormat::ForegroundBrush) && format.foreground().color() != QColor(Qt::black))
                return true;
        }
    }
    return false;
}

void placeCursor(QPlainTextEdit& editor, int position)
{
    // textCursor returns a copy, so the moved cursor has to be handed back before key strokes land
    // at the new place.
    QTextCursor cursor = editor.textCursor();
    cursor.setPosition(position);
    editor.setTextCursor(cursor);
}

} // namespace

class MarksTest : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<TestWindow> t;

    ListingEditor& editor() const { return *t->window.editor(); }
    void press(QKeyCombination key) { QTest::keyClick(&editor(), key.key(), key.keyboardModifiers()); }

    // Line 2 fails its checksum and is marked red.
    void checkWithLineTwoBad()
    {
        // The marked line has a neighbour on either side, so that edits above and below it can be
        // tried.
        setEditorLines(editor(), {kGood1, kBad2, kGood1});
        t->window.runCommand(kStartAutocheck);
        QCOMPARE(t->window.statusText(), QString("Bad Data or checksum in line 2 (is:256, should be: 999)"));
        QVERIFY(isMarked(editor(), 1));
    }

private slots:
    void init() { showTestWindow(t); }
    void cleanup() { closeTestWindow(t); }

    // Before, the check's colour was the last step to undo.
    void undoAfterAFailedCheckTakesBackTheLastEdit()
    {
        // The sum lacks its last digit. Typing 9 makes it 259 against a real 256, so the check
        // fails right after a genuine edit.
        setEditorLines(editor(), {kGood1, "2 0000000000000000FF01 25"});
        editor().moveCursor(QTextCursor::End);
        press(Qt::Key_9);
        // Counted after the key stroke and before the check, so a step added by the check itself
        // would show.
        const int steps = editor().document()->availableUndoSteps();
        t->window.runCommand(kStartAutocheck);
        QVERIFY(isMarked(editor(), 1));
        QCOMPARE(editor().document()->availableUndoSteps(), steps);

        press(Qt::CTRL | Qt::Key_Z);

        QCOMPARE(editorLineText(editor(), 1), std::string("2 0000000000000000FF01 25"));
        QVERIFY(!isMarked(editor(), 1));
        QVERIFY(!textHoldsAColour(*editor().document()));
    }

    void typingInAMarkedLineTakesNoColour()
    {
        checkWithLineTwoBad();
        // Five characters in is the middle of the coloured text. Typed text takes over the format
        // of the character before it, so a colour stored in the document would spread to the x.
        placeCursor(editor(), lineStart(editor(), 1) + 5);
        QTest::keyClicks(&editor(), "x");
        QCOMPARE(editorLineText(editor(), 1), std::string("2 000x0000000000000FF01 999"));
        QVERIFY(!textHoldsAColour(*editor().document()));
        QVERIFY(!isMarked(editor(), 1));
    }

    // What counts as a change of the marked line; a line moved down by a
    // line break typed above it is not changed.
    void aMarkGoesOnlyWithAChangeOfItsLine_data()
    {
        QTest::addColumn<QString>("edit");
        QTest::addColumn<int>("markedLine"); // -1: none
        QTest::newRow("corrected") << "correct" << -1;
        QTest::newRow("typed at its start") << "type at start" << -1;
        QTest::newRow("typed at its end") << "type at end" << -1;
        QTest::newRow("joined to the line above") << "join" << -1;
        QTest::newRow("line break at its end") << "break at end" << -1;
        QTest::newRow("deleted") << "delete" << -1;
        QTest::newRow("line above changed") << "change above" << 1;
        QTest::newRow("line below changed") << "change below" << 1;
        QTest::newRow("line break typed before it") << "break before" << 2;
        QTest::newRow("line inserted above") << "insert above" << 2;
    }

    void aMarkGoesOnlyWithAChangeOfItsLine()
    {
        QFETCH(QString, edit);
        QFETCH(int, markedLine);
        checkWithLineTwoBad();
        const int start = lineStart(editor(), 1);
        const int end = start + static_cast<int>(kBad2.size());
        // This cursor works on the document directly and leaves the editor's own cursor alone.
        QTextCursor cursor(editor().document());
        if (edit == "correct") {
            replaceEditorLine(editor(), 1, kGood2);
        } else if (edit == "type at start" || edit == "break before") {
            cursor.setPosition(start);
            cursor.insertText(edit == "break before" ? "\n" : "2");
        } else if (edit == "type at end" || edit == "break at end") {
            cursor.setPosition(end);
            cursor.insertText(edit == "break at end" ? "\n" : "9");
        } else if (edit == "join") {
            // At the start of a line the previous character is the separator, so deleting it joins
            // the line to the one above.
            cursor.setPosition(start);
            cursor.deletePreviousChar();
        } else if (edit == "delete") {
            cursor.setPosition(start);
            // The + 1 takes in the separator. The line below then moves up into the same number
            // and must not inherit the mark.
            cursor.setPosition(end + 1, QTextCursor::KeepAnchor);
            cursor.removeSelectedText();
        } else if (edit == "change above" || edit == "change below") {
            replaceEditorLine(editor(), edit == "change above" ? 0 : 2, "1 changed");
        } else if (edit == "insert above") {
            cursor.setPosition(0);
            cursor.insertText(QString::fromStdString(kGood1) + "\n");
        }

        // Goes through the lines as they are after the edit, so a stray mark on a new or moved
        // line is caught too. The line number is printed on failure.
        for (int line = 0; line < editor().document()->blockCount(); ++line)
            QVERIFY2(isMarked(editor(), line) == (line == markedLine), qPrintable(QString::number(line)));
        if (markedLine >= 0) {
            // In these rows the marked text itself is unchanged, so its first and last characters,
            // at offsets 0 and 25, must both still be red.
            const int moved = lineStart(editor(), markedLine);
            QCOMPARE(colourAt(editor(), moved), QColor(Qt::red));
            QCOMPARE(colourAt(editor(), moved + static_cast<int>(kBad2.size()) - 1), QColor(Qt::red));
        }
        QVERIFY(!textHoldsAColour(*editor().document()));
    }

    // Undo brings the line's old text back, never its mark.
    void undoingTheCorrectionBringsNoMarkBack()
    {
        checkWithLineTwoBad();
        replaceEditorLine(editor(), 1, kGood2);
        QVERIFY(!isMarked(editor(), 1));
        // The wrong sum is back, but without a new check nothing marks it.
        editor().undo();
        QCOMPARE(editorLineText(editor(), 1), kBad2);
        QVERIFY(!isMarked(editor(), 1));
    }

    void aPassingCheckLeavesNoMark()
    {
        checkWithLineTwoBad();
        setEditorLines(editor(), {kGood1, kGood2});
        // A passing check reports in a message box as well, while a failing one shows only the
        // status text and needs no answer.
        t->dialogs.answerMessage(MessageAnswer::Ok);
        t->window.runCommand(kStartAutocheck);
        // Two lines of ten bytes each make the 20.
        QCOMPARE(t->window.statusText(), QString("OK: 2 lines, 20 bytes"));
        // Reads the layouts themselves, so even a leftover format that happens to show as black
        // would be found.
        for (QTextBlock block = editor().document()->begin(); block.isValid(); block = block.next())
            QVERIFY(block.layout()->formats().isEmpty());
    }

    // The mark of a check run over a marked line replaces the old one.
    void aSecondFailedCheckMovesTheMark()
    {
        checkWithLineTwoBad();
        replaceEditorLine(editor(), 1, kGood2);
        // Data and sum are correct; only the number 7 in third place is wrong.
        replaceEditorLine(editor(), 2, "7 3E0232FE5C21005C3600 639");
        t->window.runCommand(kStartAutocheck);
        QCOMPARE(t->window.statusText(), QString("*** Wrong line number in line 3 ***"));
        QVERIFY(!isMarked(editor(), 1));
        const int start = lineStart(editor(), 2);
        // A wrong line number marks just the number, in cyan, and not the whole line in red: the 7
        // is coloured and the space after it is black.
        QCOMPARE(colourAt(editor(), start), QColor(Qt::cyan));
        QCOMPARE(colourAt(editor(), start + 1), QColor(Qt::black));
    }
};

MOLTARA_QT_TEST(MarksTest)
#include "shell_marks_test.moc"
