#include "editor_lines.h"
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
    // Blackening a fragment merges it with its neighbours, which must not
    // pull the fragments still to be visited from under the clearing.
    void clearingBlackensEveryOtherColouredCharacter_data()
    {
        QTest::addColumn<int>("every");
        QTest::newRow("every character") << 1;
        QTest::newRow("every second") << 2;
        QTest::newRow("every third") << 3;
    }

    void clearingBlackensEveryOtherColouredCharacter()
    {
        QFETCH(int, every);
        ListingEditor editor;
        setEditorLines(editor, {"1 3E0232FE5C21005C3600 639", "2 0000000000000000FF01 256"});
        const Colour colours[] = {kRed, kCyan, kYellow};
        QTextCursor paint(editor.document());
        for (int p = 0; p + 1 < editor.document()->characterCount(); p += every) {
            QTextCharFormat format;
            format.setForeground(toQColor(colours[p % 3]));
            paint.setPosition(p);
            paint.setPosition(p + 1, QTextCursor::KeepAnchor);
            paint.mergeCharFormat(format);
        }

        clearEditorMarks(editor);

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
