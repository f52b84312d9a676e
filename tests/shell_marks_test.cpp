#include "editor_lines.h"
#include "listing_editor.h"
#include "qt_test_main.h"
#include "shell_test_support.h"

#include <QCheckBox>
#include <QImage>
#include <QTest>
#include <QTextBlock>

// The autocheck's mark is drawn over the text and never put into it: Undo
// takes back edits only, typing takes no colour, and a line changed after
// the check loses its mark while the others keep theirs until the next pass.

namespace {

const std::string kGood1 = "1 3E0232FE5C21005C3600 639";
const std::string kGood2 = "2 0000000000000000FF01 256";
const std::string kBad2 = "2 0000000000000000FF01 999";
const std::string kBadNumber3 = "7 3E0232FE5C21005C3600 639";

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
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        for (QTextBlock::iterator it = block.begin(); !it.atEnd(); ++it) {
            if (it.fragment().charFormat().hasProperty(QTextFormat::ForegroundBrush))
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

// The pixels of the line's row on screen, in a colour near the given one;
// antialiased glyphs keep it in their strokes.
int pixelsNear(QPlainTextEdit& editor, int line, const QColor& colour)
{
    const QImage shown = editor.viewport()->grab().toImage();
    const QRect row = editor.cursorRect(QTextCursor(editor.document()->findBlockByNumber(line)));
    int count = 0;
    for (int y = std::max(row.top(), 0); y <= row.bottom() && y < shown.height(); ++y) {
        for (int x = 0; x < shown.width(); ++x) {
            const QColor c = shown.pixelColor(x, y);
            if (std::abs(c.red() - colour.red()) < 60 && std::abs(c.green() - colour.green()) < 60
                && std::abs(c.blue() - colour.blue()) < 60)
                ++count;
        }
    }
    return count;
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
        setEditorLines(editor(), {kGood1, kBad2, kGood1});
        t->window.runCommand(Command::StartAutocheck);
        QCOMPARE(t->window.statusText(), QString("Bad Data or checksum in line 2 (is:256, should be: 999)"));
        QVERIFY(isMarked(editor(), 1));
    }

private slots:
    void init()
    {
        showTestWindow(t);
        t->window.activateWindow();
        editor().setFocus();
    }
    void cleanup() { closeTestWindow(t); }

    // The check's colour was once the last step to undo.
    void theFirstUndoAfterACheckTakesBackTheUsersEdit()
    {
        setEditorLines(editor(), {kGood1, "2 0000000000000000FF01 25"});
        editor().moveCursor(QTextCursor::End);
        press(Qt::Key_9);
        const int steps = editor().document()->availableUndoSteps();
        t->window.runCommand(Command::StartAutocheck);
        QVERIFY(isMarked(editor(), 1));
        QCOMPARE(editor().document()->availableUndoSteps(), steps);

        press(Qt::CTRL | Qt::Key_Z);

        QCOMPARE(editorLineText(editor(), 1), std::string("2 0000000000000000FF01 25"));
        QVERIFY(!isMarked(editor(), 1));
        QVERIFY(!textHoldsAColour(*editor().document()));
        QCOMPARE(editor().document()->availableUndoSteps(), steps - 1);
    }

    // Undo brings the line's old text back, never its mark.
    void undoingTheCorrectionBringsNoMarkBack()
    {
        checkWithLineTwoBad();
        replaceEditorLine(editor(), 1, kGood2);
        QVERIFY(!isMarked(editor(), 1));
        editor().undo();
        QCOMPARE(editorLineText(editor(), 1), kBad2);
        QVERIFY(!isMarked(editor(), 1));
        QVERIFY(!textHoldsAColour(*editor().document()));
    }

    void typingInAMarkedLineTakesNoColour_data()
    {
        QTest::addColumn<int>("offset"); // from the line's start
        QTest::newRow("at its start") << 0;
        QTest::newRow("inside") << 5;
        QTest::newRow("at its end") << static_cast<int>(kBad2.size());
    }

    void typingInAMarkedLineTakesNoColour()
    {
        QFETCH(int, offset);
        checkWithLineTwoBad();
        const int at = lineStart(editor(), 1) + offset;
        placeCursor(editor(), at);
        press(Qt::Key_X);
        QCOMPARE(colourAt(editor(), at), QColor(Qt::black));
        QVERIFY(!isMarked(editor(), 1));
        QVERIFY(!textHoldsAColour(*editor().document()));
    }

    // The autocheck selects the bad line and leaves the keyboard there:
    // typing replaces the selection, in black.
    void typingOverTheSelectedLineTakesNoColour()
    {
        checkWithLineTwoBad();
        QTest::keyClicks(&editor(), "2 0");
        QCOMPARE(editorLineText(editor(), 1), std::string("2 0"));
        QVERIFY(!isMarked(editor(), 1));
        QVERIFY(!textHoldsAColour(*editor().document()));
    }

    // What counts as a change of the marked line; a line moved down by a
    // line break typed above it is not changed, and no edit of another line
    // takes its mark.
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
        QTest::newRow("line below deleted") << "delete below" << 1;
    }

    void aMarkGoesOnlyWithAChangeOfItsLine()
    {
        QFETCH(QString, edit);
        QFETCH(int, markedLine);
        checkWithLineTwoBad();
        const int start = lineStart(editor(), 1);
        const int end = start + static_cast<int>(kBad2.size());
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
            cursor.setPosition(start);
            cursor.deletePreviousChar();
        } else if (edit == "delete") {
            cursor.setPosition(start);
            cursor.setPosition(end + 1, QTextCursor::KeepAnchor);
            cursor.removeSelectedText();
        } else if (edit == "change above" || edit == "change below") {
            replaceEditorLine(editor(), edit == "change above" ? 0 : 2, "1 changed");
        } else if (edit == "insert above") {
            cursor.setPosition(0);
            cursor.insertText(QString::fromStdString(kGood1) + "\n");
        } else if (edit == "delete below") {
            cursor.setPosition(end);
            cursor.movePosition(QTextCursor::End, QTextCursor::KeepAnchor);
            cursor.removeSelectedText();
        }

        for (int line = 0; line < editor().document()->blockCount(); ++line)
            QVERIFY2(isMarked(editor(), line) == (line == markedLine), qPrintable(QString::number(line)));
        if (markedLine >= 0) {
            const int moved = lineStart(editor(), markedLine);
            QCOMPARE(colourAt(editor(), moved), QColor(Qt::red));
            QCOMPARE(colourAt(editor(), moved + static_cast<int>(kBad2.size()) - 1), QColor(Qt::red));
        }
        QVERIFY(!textHoldsAColour(*editor().document()));
    }

    // A corrected line loses its mark at once; an untouched one keeps its
    // own until the next pass, which marks the line it stops at.
    void theNextPassMovesTheMark()
    {
        setEditorLines(editor(), {kGood1, kBad2, kBadNumber3});
        t->window.runCommand(Command::StartAutocheck);
        QVERIFY(isMarked(editor(), 1));

        replaceEditorLine(editor(), 0, "1 3E0232FE5C21005C3600 639 ");
        QVERIFY(isMarked(editor(), 1));
        replaceEditorLine(editor(), 1, kGood2);
        QVERIFY(!isMarked(editor(), 1));

        t->window.runCommand(Command::StartAutocheck);
        QCOMPARE(t->window.statusText(), QString("*** Wrong line number in line 3 ***"));
        const int start = lineStart(editor(), 2);
        QCOMPARE(colourAt(editor(), start), QColor(Qt::cyan));
        QCOMPARE(colourAt(editor(), start + 1), QColor(Qt::black));
        for (int line : {0, 1})
            QVERIFY(!isMarked(editor(), line));
    }

    // The marked line stays as it was; Ctrl+A with the line-number check
    // off passes over it and leaves no mark anywhere.
    void aPassingCtrlALeavesNoMark()
    {
        setEditorLines(editor(), {kGood1, kGood2, kBadNumber3});
        press(Qt::CTRL | Qt::Key_A);
        QCOMPARE(t->window.statusText(), QString("*** Wrong line number in line 3 ***"));
        QVERIFY(isMarked(editor(), 2));

        QTest::mouseClick(t->window.lineNumberBox(), Qt::LeftButton);
        editor().setFocus();
        t->dialogs.answerMessage(MessageAnswer::Ok);
        press(Qt::CTRL | Qt::Key_A);

        QCOMPARE(t->window.statusText(), QString("OK: 3 lines, 30 bytes"));
        for (int line = 0; line < 3; ++line)
            QVERIFY(!isMarked(editor(), line));
        for (const QTextEdit::ExtraSelection& shown : editor().extraSelections())
            QVERIFY(!shown.format.hasProperty(QTextFormat::ForegroundBrush));
        QVERIFY(!editor().document()->isModified());
    }

    // The check leaves the bad line selected; the selection must not hide
    // the mark's colour, with the keyboard in the editor or elsewhere.
    void theMarkShowsThroughTheSelection_data()
    {
        QTest::addColumn<QByteArrayList>("listing");
        QTest::addColumn<int>("line");
        QTest::addColumn<QColor>("colour");
        QTest::addColumn<bool>("focused");
        const QByteArray good = QByteArray::fromStdString(kGood1);
        for (bool focused : {true, false}) {
            const char* where = focused ? "focused" : "unfocused";
            QTest::addRow("checksum, %s", where)
                << QByteArrayList{good, "2 0000000000000000FF01 999"} << 1 << QColor(Qt::red) << focused;
            QTest::addRow("line number, %s", where)
                << QByteArrayList{good, "12 0000000000000000FF01 256"} << 1 << QColor(Qt::cyan) << focused;
            QTest::addRow("checksum 0, %s", where)
                << QByteArrayList{good, "2 0000000000000000FF01"} << 1 << QColor(Qt::yellow) << focused;
        }
    }

    void theMarkShowsThroughTheSelection()
    {
        QFETCH(QByteArrayList, listing);
        QFETCH(int, line);
        QFETCH(QColor, colour);
        QFETCH(bool, focused);
        std::vector<std::string> lines;
        for (const QByteArray& text : listing)
            lines.push_back(text.toStdString());
        setEditorLines(editor(), lines);
        t->window.runCommand(Command::StartAutocheck);
        QVERIFY(editor().textCursor().hasSelection());
        if (focused) {
            QTRY_VERIFY(editor().hasFocus());
        } else {
            t->window.lineNumberBox()->setFocus();
            QTRY_VERIFY(!editor().hasFocus());
        }

        QVERIFY(pixelsNear(editor(), line, colour) > 10);
        QVERIFY(pixelsNear(editor(), line, QColor(0xC8, 0xC8, 0xC8)) > 100); // the selection
        QCOMPARE(pixelsNear(editor(), 0, colour), 0);
    }
};

MOLTARA_QT_TEST(MarksTest)
#include "shell_marks_test.moc"
