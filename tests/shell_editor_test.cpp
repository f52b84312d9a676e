#include "editor_lines.h"
#include "listing_editor.h"
#include "qt_test_main.h"
#include "shell_test_support.h"
#include "text_1252.h"

#include <QTest>
#include <QTextBlock>

#include <string>
#include <vector>

using Lines = std::vector<std::string>;

namespace {

int undoSteps(QPlainTextEdit& editor)
{
    return editor.document()->availableUndoSteps();
}

} // namespace

class EditorTest : public QObject {
    Q_OBJECT

private slots:
    void emptyEditorHasNoLines()
    {
        ListingEditor editor;
        // A QTextDocument has one block even when it is empty, so the helpers must tell no text
        // from one empty line.
        QCOMPARE(editorLineCount(editor), 0);
        QCOMPARE(editorLineText(editor, 0), std::string());
        QVERIFY(editorLines(editor).empty());
    }

    void typedLineBreakAddsAnEmptyLine()
    {
        ListingEditor editor;
        QTest::keyClick(&editor, Qt::Key_A);
        QCOMPARE(editorLineCount(editor), 1);
        QTest::keyClick(&editor, Qt::Key_Return);
        QCOMPARE(editorLineCount(editor), 2);
        // Once there is a line break, the empty line after it counts.
        QCOMPARE(editorLines(editor), Lines({"a", ""}));
    }

    void linesComeBackAsSet_data()
    {
        QTest::addColumn<QByteArrayList>("lines");
        QTest::newRow("two lines") << QByteArrayList{"1 3E0232FE5C21005C3600 639", "2 tab\there"};
        QTest::newRow("one line") << QByteArrayList{"x"};
        // 0x81 and 0x8D have no character in Windows-1252 and must survive all the same. So must
        // 0xA0, which QTextDocument::toPlainText would turn into a plain space.
        QTest::newRow("8-bit") << QByteArrayList{"\x80\xa3\xa0\xff\x81\x8d", "\x01\x0b\x0c\x1f"};
    }

    void linesComeBackAsSet()
    {
        QFETCH(QByteArrayList, lines);
        Lines expected;
        for (const QByteArray& line : lines)
            expected.push_back(line.toStdString());
        ListingEditor editor;
        setEditorLines(editor, expected);
        QCOMPARE(editorLineCount(editor), static_cast<int>(expected.size()));
        QCOMPARE(editorLines(editor), expected);
        for (int i = 0; i < static_cast<int>(expected.size()); ++i)
            QCOMPARE(editorLineText(editor, i), expected[static_cast<std::size_t>(i)]);
        // A listing just set is the starting point: not modified, and with no undo step that would
        // bring back what was there before.
        QVERIFY(!editor.document()->isModified());
        QVERIFY(!editor.document()->isUndoAvailable());
    }

    void bytesShowAsWindows1252()
    {
        ListingEditor editor;
        setEditorLines(editor, {"\x80\xa3\xa0"});
        QCOMPARE(editor.document()->firstBlock().text(), QString::fromUtf8("\u20ac\u00a3\u00a0"));
        QCOMPARE(fromWindows1252("\x80"), QString::fromUtf8("\u20ac"));
        QCOMPARE(toWindows1252(QString::fromUtf8("\u00a3\u20ac\u0081\u00ff")), std::string("\xa3\x80\x81\xff"));
    }

    void charactersOutsideTheCodePageBecomeQuestionMarks()
    {
        // U+0080 is lost although U+0081 is kept, since the byte 0x80 is taken by the euro sign.
        // The last character is two UTF-16 units but gives a single question mark.
        QCOMPARE(toWindows1252(QString::fromUtf8("a\u03a9b\u0080c\U0001F600d")), std::string("a?b?c?d"));
        QCOMPARE(toWindows1252(QString(QChar(0x1a))), std::string("\x1a"));
    }

    void coloursAreRedInTheLowByte()
    {
        // Were red and blue swapped, red would show as blue and cyan as yellow. Black and white
        // look the same either way.
        QCOMPARE(toQColor(kRed), QColor(255, 0, 0));
        QCOMPARE(toQColor(kCyan), QColor(0, 255, 255));
        QCOMPARE(toQColor(kYellow), QColor(255, 255, 0));
        QCOMPARE(toQColor(kBlack), QColor(0, 0, 0));
        QCOMPARE(toQColor(kWhite), QColor(255, 255, 255));
    }

    void markColoursAndSelectsTheRangeAcrossLineBreaks()
    {
        ListingEditor editor;
        setEditorLines(editor, {"ab", "cd", "ef"});
        markEditorRange(editor, 1, 4, kRed); // c, d, the line break, e
        const QTextCursor selection = editor.textCursor();
        // In "ab", "cd", "ef" the c is at 3 and the f at 7. Four characters from 3 are c, d, the
        // break at 5 and e, so the selection ends before f.
        QCOMPARE(selection.selectionStart(), 3);
        QCOMPARE(selection.selectionEnd(), 7);
        QCOMPARE(colourAt(editor, 1), QColor(Qt::black));
        for (int p : {3, 4, 6})
            QCOMPARE(colourAt(editor, p), QColor(Qt::red));
        QCOMPARE(colourAt(editor, 7), QColor(Qt::black));
    }

    void markStopsAtTheEndOfTheText()
    {
        ListingEditor editor;
        setEditorLines(editor, {"ab", "cd"});
        markEditorRange(editor, 1, 100, kYellow);
        QCOMPARE(editor.textCursor().selectionStart(), 3);
        // The text ends at 5, so a count of 100 is cut to the two characters left.
        QCOMPARE(editor.textCursor().selectionEnd(), 5);
        QCOMPARE(colourAt(editor, 4), QColor(Qt::yellow));
    }

    // Typed there, the text takes no colour: a mark is never put into the text.
    void emptyMarkLeavesTheCaretAtTheLineStartUncoloured()
    {
        ListingEditor editor;
        setEditorLines(editor, {"ab", "cd"});
        markEditorRange(editor, 1, 0, kCyan);
        QVERIFY(!editor.textCursor().hasSelection());
        QCOMPARE(editor.textCursor().position(), 3);
        QCOMPARE(colourAt(editor, 3), QColor(Qt::black));
        QTest::keyClick(&editor, Qt::Key_X);
        QCOMPARE(editorLineText(editor, 1), std::string("xcd"));
        QCOMPARE(colourAt(editor, 3), QColor(Qt::black));
    }

    void markOnAnEmptyEditorColoursNothing()
    {
        ListingEditor editor;
        markEditorRange(editor, 0, 1, kCyan);
        QCOMPARE(editorLineCount(editor), 0);
        QVERIFY(!editor.textCursor().hasSelection());
    }

    void clearTurnsEverythingBlackAgain()
    {
        ListingEditor editor;
        setEditorLines(editor, {"ab", "cd", ""});
        markEditorRange(editor, 0, 3, kRed);
        // This empty mark leaves the caret at 6, the start of the last line. The key typed after
        // clearing goes in there, which shows that new text takes no colour either.
        markEditorRange(editor, 2, 0, kYellow);
        clearEditorMarks(editor);
        for (int p : {0, 1, 3, 4})
            QCOMPARE(colourAt(editor, p), QColor(Qt::black));
        QTest::keyClick(&editor, Qt::Key_Z);
        QCOMPARE(colourAt(editor, 6), QColor(Qt::black));
        QCOMPARE(editor.palette().color(QPalette::Base), QColor(Qt::white));
    }

    void colouringIsNotAnEdit()
    {
        ListingEditor editor;
        setEditorLines(editor, {"ab", "cd"});
        markEditorRange(editor, 0, 2, kRed);
        clearEditorMarks(editor);
        markEditorRange(editor, 1, 2, kCyan);
        QVERIFY(!editor.document()->isModified());

        // End drops the selection the mark made, so Q is added after "cd" instead of replacing it.
        // Clearing marks must then leave the modified flag set by a true edit.
        QTest::keyClick(&editor, Qt::Key_End);
        QTest::keyClick(&editor, Qt::Key_Q);
        clearEditorMarks(editor);
        QVERIFY(editor.document()->isModified());
    }

    void clearingAnUnmarkedListingLeavesNothingToUndo()
    {
        ListingEditor editor;
        setEditorLines(editor, {"ab", "cd"});
        clearEditorMarks(editor);
        // Format changes made through a QTextCursor normally count as undo steps, so clearing must
        // not touch the document when there is nothing to clear.
        QCOMPARE(undoSteps(editor), 0);
    }

    void replacedLineIsOneUndoableEdit()
    {
        ListingEditor editor;
        setEditorLines(editor, {"1 OO 0", "2 II 0"});
        replaceEditorLine(editor, 1, "2 11 0");
        replaceEditorLine(editor, 0, "1 00 0");
        QCOMPARE(editorLines(editor), Lines({"1 00 0", "2 11 0"}));
        QVERIFY(editor.document()->isModified());
        editor.undo();
        QCOMPARE(editorLines(editor), Lines({"1 OO 0", "2 11 0"}));
        editor.undo();
        QCOMPARE(editorLines(editor), Lines({"1 OO 0", "2 II 0"}));
    }
};

MOLTARA_QT_TEST(EditorTest)
#include "shell_editor_test.moc"
