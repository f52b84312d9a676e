#include "editor_lines.h"
#include "editor_marks.h"
#include "listing_editor.h"
#include "qt_test_main.h"
#include "shell_test_support.h"

#include <QTest>
#include <QTextCursor>

namespace {

void verifyAllBlack(const QPlainTextEdit& editor)
{
    for (int p = 0; p < editor.document()->characterCount() - 1; ++p) {
        const QColor c = colourAt(editor, p);
        QVERIFY2(!c.isValid() || c == QColor(Qt::black), qPrintable(QString::number(p)));
    }
}

} // namespace

// Marks left by one autocheck must not spill into what comes next.
class EditorMarksTest : public QObject {
    Q_OBJECT

private slots:
    // Many marks, some of them on a line that is then changed: the marks of
    // that line go, each of the others stays as it was, and clearing takes
    // them all.
    void marksGoWithTheirLineAndAllWithTheClearing_data()
    {
        QTest::addColumn<int>("every");
        QTest::newRow("every character") << 1;
        QTest::newRow("every second") << 2;
        QTest::newRow("every third") << 3;
    }

    void marksGoWithTheirLineAndAllWithTheClearing()
    {
        QFETCH(int, every);
        ListingEditor editor;
        setEditorLines(editor, {"1 3E0232FE5C21005C3600 639", "2 0000000000000000FF01 256"});
        const Colour colours[] = {kRed, kCyan, kYellow};
        const int secondLine = editor.document()->findBlockByNumber(1).position();
        const int end = editor.document()->characterCount() - 1;
        for (int p = 0; p < end; p += every) {
            if (p != secondLine - 1) // the line break is not shown
                EditorMarks::of(editor).add(p, p + 1, toQColor(colours[p % 3]));
        }

        QTextCursor typing(editor.document());
        typing.setPosition(4);
        typing.insertText("0");

        for (int p = 0; p <= secondLine; ++p)
            QCOMPARE(colourAt(editor, p), p == secondLine ? QColor() : QColor(Qt::black));
        for (int p = secondLine + 1; p < end + 1; ++p) {
            const int before = p - 1;
            const bool marked = before % every == 0;
            QCOMPARE(colourAt(editor, p), marked ? toQColor(colours[before % 3]) : QColor(Qt::black));
        }

        clearEditorMarks(editor);

        verifyAllBlack(editor);
        QVERIFY(editor.extraSelections().isEmpty());
    }

    // Clearing the editor tells of the edit while the document still stands
    // half cleared: the marks dropped then must not take cursors from under it.
    void aMarkedLineClearedOverAndOverLeavesTheDocumentWhole()
    {
        ListingEditor editor;
        editor.show();
        for (int round = 0; round < 50; ++round) {
            setEditorLines(editor, {"1 3E0232FE5C21005C3600 639", "2 0000000000000000FF01 999"});
            markEditorRange(editor, 1, 26, kRed);
            editor.clear();
            QVERIFY(editor.extraSelections().isEmpty());
            editor.setPlainText("1 3E0232FE5C21005C3600 639");
            editor.moveCursor(QTextCursor::End);
            QTest::keyClick(&editor, Qt::Key_0);
            QTest::keyClick(&editor, Qt::Key_Return);
            QTest::keyClick(&editor, Qt::Key_2);
            if (round % 7 == 0)
                QCoreApplication::processEvents();
        }
        QCOMPARE(editor.toPlainText(), QString("1 3E0232FE5C21005C3600 6390\n2"));
        verifyAllBlack(editor);
    }

    // The editor gives new text the format at its cursor, which after an
    // autocheck is the mark.
    void aLoadAfterAMarkedLineShowsTheNewTextBlack()
    {
        QTemporaryDir dir;
        TestWindow t;
        setEditorLines(*t.window.editor(), {"7 3E0232FE5C21005C3600 639"});
        t.window.runCommand(Command::StartAutocheck);
        QCOMPARE(colourAt(*t.window.editor(), 0), QColor(Qt::cyan));
        writeBytes(pathIn(dir, "next.txt"), "1 3E0232FE5C21005C3600 639\r\n");

        t.dialogs.answerOpenPath(pathIn(dir, "next.txt"));
        t.window.runCommand(Command::OpenText);

        QVERIFY2(t.dialogs.allAnswered(), t.dialogs.problems().c_str());
        QCOMPARE(editorLines(*t.window.editor()), std::vector<std::string>{"1 3E0232FE5C21005C3600 639"});
        verifyAllBlack(*t.window.editor());
    }
};

MOLTARA_QT_TEST(EditorMarksTest)
#include "hostile_editor_marks_test.moc"
