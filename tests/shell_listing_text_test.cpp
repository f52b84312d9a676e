/*
 * Drives a whole main window to check how a text listing gets from a file into the editor and
 * back, by menu command and by drag and drop. Answers to dialogs are queued first, then the
 * command runs and takes them, and the recorded calls, the editor's lines, the run state and the
 * bytes on disk are compared with what is expected. A window and a temporary folder are set up
 * before each test row and torn down after it, so rows share nothing. An empty path as the answer
 * stands for a cancelled file dialog.
 */
#include "editor_lines.h"
#include "failing_file_layer.h"
#include "listing_editor.h"
#include "qt_test_main.h"
#include "shell_test_support.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QDropEvent>
#include <QMimeData>
#include <QTest>
#include <QTextBlock>
#include <QUrl>

namespace {

using Lines = std::vector<std::string>;

// The data tables hold lines as QByteArrayList, while editorLines is compared as a vector of
// std::string, so expected values pass through here first.
Lines toLines(const QByteArrayList& list)
{
    Lines lines;
    for (const QByteArray& line : list)
        lines.push_back(line.toStdString());
    return lines;
}

// Every byte but CR and LF, which end lines.
std::string everyByteOfALine()
{
    std::string bytes;
    // Starts at 1 because a NUL ends a line on loading, just as CR and LF do. That leaves 253
    // bytes, and from 14 upwards byte b stands at index b - 3.
    for (int b = 1; b < 256; ++b) {
        if (b != '\r' && b != '\n')
            bytes += static_cast<char>(b);
    }
    return bytes;
}

// A failing QVERIFY returns from this helper only, not from the test that called it; the test is
// still recorded as failed.
void drop(QWidget* target, const QStringList& paths)
{
    QVERIFY(sendDrop(target, paths));
    // Handles events still in the queue after the drop, so that the checks that follow see its
    // full effect.
    QCoreApplication::processEvents();
}

} // namespace

// A slot whose name ends in _data fills the table for the slot of the same name without that
// ending, which then runs once per row. The names and types given to QFETCH must match the
// columns.
class ListingTextTest : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<TestWindow> t;
    // Deleting the QTemporaryDir removes the folder with everything the test wrote into it.
    std::unique_ptr<QTemporaryDir> dir;

    std::string path(const char* name) const { return pathIn(*dir, name); }

    // The answer has to be queued before the command runs, because the dialog is asked for within
    // runCommand. An empty file name cancels the dialog.
    void openText(const std::string& file)
    {
        t->dialogs.answerOpenPath(file);
        t->window.runCommand(Command::OpenText);
    }

    void saveText(const std::string& file)
    {
        t->dialogs.answerSavePath(file);
        t->window.runCommand(Command::SaveText);
    }

    Lines editorText() const { return editorLines(*t->window.editor()); }

private slots:
    // Qt Test calls this before each row of each test. If a check fails here, the test itself is
    // skipped.
    void init()
    {
        dir = std::make_unique<QTemporaryDir>();
        QVERIFY(dir->isValid());
        showTestWindow(t);
    }

    void cleanup()
    {
        // The window goes first, while the folder its paths point into still exists.
        closeTestWindow(t);
        dir.reset();
    }

    void loadingSplitsAtEveryKindOfLineEnd_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QByteArrayList>("lines");
        QTest::newRow("CR LF") << QByteArray("a\r\nb\r\n") << QByteArrayList{"a", "b"};
        QTest::newRow("LF") << QByteArray("a\nb\n") << QByteArrayList{"a", "b"};
        QTest::newRow("CR") << QByteArray("a\rb\r") << QByteArrayList{"a", "b"};
        QTest::newRow("mixed") << QByteArray("a\r\nb\nc\rd") << QByteArrayList{"a", "b", "c", "d"};
        // Because empty lines are dropped, CR LF gives the same lines whether it is taken as one
        // line end or as two.
        QTest::newRow("empty line skipped") << QByteArray("1 x\r\n\r\n2 y\r\n") << QByteArrayList{"1 x", "2 y"};
        QTest::newRow("no final line end") << QByteArray("a\r\nb") << QByteArrayList{"a", "b"};
        QTest::newRow("lone CR at the end") << QByteArray("a\r") << QByteArrayList{"a"};
        // The length 9 is given because the constructor would otherwise stop at the NUL: two
        // letters, NUL, two letters, CR, LF, two letters.
        QTest::newRow("NUL ends a line") << QByteArray("ab\0cd\r\nef", 9) << QByteArrayList{"ab", "cd", "ef"};
        QTest::newRow("empty file") << QByteArray() << QByteArrayList{};
        QTest::newRow("line ends only") << QByteArray("\r\n\n\r\r\n") << QByteArrayList{};
    }

    void loadingSplitsAtEveryKindOfLineEnd()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QByteArrayList, lines);
        // Old text and enabled image commands are set up beforehand, so that the checks below
        // prove that loading replaced the one and greyed the tape items.
        setEditorLines(*t->window.editor(), {"old text"});
        t->window.listingView().setImageCommandsEnabled(true);
        writeBytes(path("in.txt"), bytes.toStdString());

        openText(path("in.txt"));

        // For the rows without lines the view must count 0, although a QTextDocument always keeps
        // at least one block.
        QCOMPARE(t->window.listingView().lineCount(), static_cast<int>(lines.size()));
        QCOMPARE(editorText(), toLines(lines));
        QVERIFY(t->window.editor()->isVisible());
        QVERIFY(!t->window.editor()->document()->isModified());
        // The loaded text is the new starting point: Undo must not lead back to the old text.
        QVERIFY(!t->window.editor()->document()->isUndoAvailable());
        QVERIFY(!t->window.commandAction(Command::SaveTap)->isEnabled());
        QVERIFY(!t->window.commandAction(Command::SaveTzx)->isEnabled());
        QVERIFY(t->window.commandAction(Command::SaveBin)->isEnabled());
        QVERIFY(t->window.runState().textSaved);
    }

    void unreadableFileIsReportedAndKeepsTheEditor_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("reason");
        // The reasons are the system's own error texts on POSIX platforms.
        QTest::newRow("missing file") << "absent.txt"
                                      << "No such file or directory";
        QTest::newRow("folder") << "folder.txt"
                                << "Is a directory";
    }

    void unreadableFileIsReportedAndKeepsTheEditor()
    {
        QFETCH(QString, name);
        QFETCH(QString, reason);
        // Named with the .txt ending so that the drop below also goes on to read it; a name with
        // another ending would not be loaded.
        QVERIFY(QDir(dir->path()).mkdir("folder.txt"));
        setEditorLines(*t->window.editor(), {"old text"});
        const std::string file = path(name.toUtf8().constData());

        t->dialogs.answerOpenPath(file);
        t->dialogs.answerMessage(MessageAnswer::Ok);
        t->window.runCommand(Command::OpenText);
        QCOMPARE(t->dialogs.calls.back().title, std::string("Error"));
        QCOMPARE(t->dialogs.calls.back().text, "Could not read " + file + ": " + reason.toStdString());
        QCOMPARE(editorText(), Lines({"old text"}));
        QVERIFY(t->window.editor()->isVisible());
        QVERIFY(!t->window.runState().textSaved);

        // The second half takes the same path by drop, which must give the same report and leave
        // the same text as the command.
        t->dialogs.answerMessage(MessageAnswer::Ok);
        drop(&t->window, {QString::fromStdString(file)});
        QCOMPARE(t->dialogs.calls.back().text, "Could not read " + file + ": " + reason.toStdString());
        QCOMPARE(editorText(), Lines({"old text"}));
        QVERIFY(!t->window.runState().textSaved);
    }

    void loadingOverTypedTextAsksFirst()
    {
        writeBytes(path("in.txt"), "1 from file\r\n");
        // Real key presses set the document's modified flag, on which the question depends. The
        // tests that load over lines put in by setEditorLines script no answer to it.
        QTest::keyClicks(t->window.editor(), "typed");

        t->dialogs.answerMessage(MessageAnswer::No);
        // No path is queued here: after No the file dialog must not come up, so the question stays
        // the last call.
        t->window.runCommand(Command::OpenText);
        QCOMPARE(t->dialogs.calls.back().text, std::string("File not saved, discard changes?"));
        QCOMPARE(editorText(), Lines({"typed"}));

        t->dialogs.answerMessage(MessageAnswer::No);
        drop(&t->window, {QString::fromStdString(path("in.txt"))});
        QCOMPARE(editorText(), Lines({"typed"}));
        QCOMPARE(t->window.runState().textPath, std::string());

        t->dialogs.answerMessage(MessageAnswer::Yes);
        openText(path("in.txt"));
        QCOMPARE(editorText(), Lines({"1 from file"}));
        // Three questions, answered No, No and Yes, and the one file dialog that came after the
        // Yes.
        QCOMPARE(t->dialogs.calls.size(), std::size_t(4));
    }

    // The command greys the tape items even when its dialog is cancelled, while the text stays and
    // the binary item remains enabled.
    void cancelledOpenKeepsTheTextAndGreysTheTapeItems()
    {
        setEditorLines(*t->window.editor(), {"kept"});
        t->window.listingView().setImageCommandsEnabled(true);
        openText("");
        QCOMPARE(editorText(), Lines({"kept"}));
        QCOMPARE(t->window.runState().textPath, std::string());
        QVERIFY(!t->window.runState().textSaved);
        QVERIFY(!t->window.commandAction(Command::SaveTap)->isEnabled());
        QVERIFY(!t->window.commandAction(Command::SaveTzx)->isEnabled());
        QVERIFY(t->window.commandAction(Command::SaveBin)->isEnabled());
    }

    void savingEndsEveryLineWithCrLf_data()
    {
        QTest::addColumn<QByteArrayList>("lines");
        QTest::addColumn<QByteArray>("bytes");
        // An empty editor still holds one empty line, so one line end is written.
        QTest::newRow("empty editor") << QByteArrayList{} << QByteArray("\r\n");
        QTest::newRow("three lines") << QByteArrayList{"a", "b b", "c\tc"} << QByteArray("a\r\nb b\r\nc\tc\r\n");
        QTest::newRow("final empty line") << QByteArrayList{"a", ""} << QByteArray("a\r\n\r\n");
    }

    void savingEndsEveryLineWithCrLf()
    {
        QFETCH(QByteArrayList, lines);
        QFETCH(QByteArray, bytes);
        setEditorLines(*t->window.editor(), toLines(lines));

        saveText(path("out"));

        QCOMPARE(readBytes(path("out")), bytes.toStdString());
        // The reference is used up before the next openText, which adds another call to the list.
        const ScriptedDialogs::Call& q = t->dialogs.calls.front();
        QCOMPARE(q.function, std::string("askSavePath"));
        QCOMPARE(q.title, std::string("Save text file"));
        QCOMPARE(q.text, std::string("c:\\"));
        QCOMPARE(q.extra, std::string("Text files | *.txt"));
        QCOMPARE(t->window.runState().textPath, path("out"));
        QVERIFY(t->window.runState().textSaved);
        QVERIFY(t->window.editor()->isVisible());

        openText(path("out"));
        // Loading drops empty lines, so the text read back equals the saved lines without them:
        // "a" and "" come back as "a" alone.
        Lines nonEmpty;
        for (const std::string& line : toLines(lines)) {
            if (!line.empty())
                nonEmpty.push_back(line);
        }
        QCOMPARE(editorText(), nonEmpty);
    }

    void everyByteSurvivesLoadAndSave()
    {
        const std::string line = everyByteOfALine();
        // Written without a line end; the one that saving adds is expected below.
        writeBytes(path("all.txt"), line);
        openText(path("all.txt"));
        QCOMPARE(t->window.listingView().lineText(0), line);
        // Taken from the block, since toPlainText would turn the no-break space U+00A0 into a
        // plain space.
        const QString shown = t->window.editor()->document()->firstBlock().text();
        // Byte 0x80 is character 128 - 3 = 125 of the line and shows as the euro sign, as in
        // Windows-1252; 0xA0 and 0xA3 keep their own values as code points.
        QCOMPARE(shown.at(0x80 - 3), QChar(0x20AC));
        QCOMPARE(shown.at(0xA0 - 3), QChar(0x00A0));
        QCOMPARE(shown.at(0xA3 - 3), QChar(0x00A3));

        saveText(path("back.txt"));
        QCOMPARE(readBytes(path("back.txt")), line + "\r\n");
    }

    void saveProposesTheLastTextPath()
    {
        writeBytes(path("a.txt"), "x\r\n");
        openText(path("a.txt"));
        saveText("");
        QCOMPARE(t->dialogs.calls.back().text, "c:\\" + path("a.txt"));
        // The proposal is "c:\" followed by the remembered path. Cancelling clears that path, so
        // the second dialog proposes the bare prefix.
        QCOMPARE(t->window.runState().textPath, std::string());
        saveText("");
        QCOMPARE(t->dialogs.calls.back().text, std::string("c:\\"));
    }

    void cancelledSaveWritesNothingAndSaysNothing()
    {
        setEditorLines(*t->window.editor(), {"a"});
        saveText("");
        // The file dialog is the one call: no message follows the cancel.
        QCOMPARE(t->dialogs.calls.size(), std::size_t(1));
        QVERIFY(t->window.runState().textSaved);
        QVERIFY(QDir(dir->path()).isEmpty());
    }

    void overwriteIsAskedOnlyForAFileWithContent_data()
    {
        QTest::addColumn<QByteArray>("existing");
        QTest::addColumn<bool>("asks");
        QTest::addColumn<bool>("yes");
        // An existing file of 0 bytes is overwritten without a question, so "yes" has no meaning
        // in this row.
        QTest::newRow("empty file") << QByteArray("") << false << false;
        QTest::newRow("one byte, No") << QByteArray("z") << true << false;
        QTest::newRow("one byte, Yes") << QByteArray("z") << true << true;
    }

    void overwriteIsAskedOnlyForAFileWithContent()
    {
        QFETCH(QByteArray, existing);
        QFETCH(bool, asks);
        QFETCH(bool, yes);
        writeBytes(path("t.txt"), existing.toStdString());
        setEditorLines(*t->window.editor(), {"new"});
        // Set by hand, so that the last check can tell a save, which clears the flag, from a
        // refusal, which leaves it.
        t->window.editor()->document()->setModified(true);
        bool hiddenWhileAsked = false;
        t->dialogs.answerSavePath(path("t.txt"));
        if (asks) {
            t->dialogs.answerMessage(yes ? MessageAnswer::Yes : MessageAnswer::No,
                                     [&] { hiddenWhileAsked = !t->window.editor()->isVisible(); });
        }
        t->window.runCommand(Command::SaveText);

        // With the empty file asks is false, so the text is written although yes is false too.
        const bool written = !asks || yes;
        QCOMPARE(readBytes(path("t.txt")), written ? std::string("new\r\n") : existing.toStdString());
        QCOMPARE(t->dialogs.calls.size(), std::size_t(asks ? 2 : 1));
        if (asks) {
            const ScriptedDialogs::Call& q = t->dialogs.calls.back();
            QCOMPARE(q.title, std::string("File exists!"));
            QCOMPARE(q.text, std::string("Overwrite existing file?"));
            QCOMPARE(q.extra, std::string("question/Yes/No"));
            QVERIFY(hiddenWhileAsked);
        }
        QVERIFY(t->window.editor()->isVisible());
        QCOMPARE(t->window.editor()->document()->isModified(), !written);
    }

    void failedSaveIsReported()
    {
        t->window.editor()->setFocus();
        QTest::keyClick(t->window.editor(), Qt::Key_X);
        // The folder "missing" is never created, so the file cannot be opened for writing.
        const std::string target = path("missing/x.txt");
        t->dialogs.answerSavePath(target);
        t->dialogs.answerMessage(MessageAnswer::Ok);
        t->window.runCommand(Command::SaveText);
        const ScriptedDialogs::Call& q = t->dialogs.calls.back();
        QCOMPARE(q.title, std::string("Error"));
        QCOMPARE(q.text, "Could not write " + target + ": No such file or directory");
        QCOMPARE(q.extra, std::string("warning/OK"));
        // The typed text is still unsaved, so the flag has to survive the failure.
        QVERIFY(t->window.editor()->document()->isModified());
    }

    void failedSaveLeavesTheOldFileWhole()
    {
        // This test builds its own window on a file layer that fails. The dialogs and the layer
        // are declared first so that they are destroyed after the window.
        ScriptedDialogs dialogs;
        FailingFileLayer full;
        MainWindow window(dialogs, full);
        writeBytes(path("keep.txt"), "1 old\r\n");
        setEditorLines(*window.editor(), {"2 new"});
        dialogs.answerSavePath(path("keep.txt"));
        // Taken in this order: Yes to overwriting, since keep.txt has content, then OK to the
        // error message.
        dialogs.answerMessage(MessageAnswer::Yes);
        dialogs.answerMessage(MessageAnswer::Ok);

        window.runCommand(Command::SaveText);

        QVERIFY2(dialogs.allAnswered(), dialogs.problems().c_str());
        QCOMPARE(dialogs.calls.back().text, "Could not write " + path("keep.txt") + ": No space left on device");
        QCOMPARE(readBytes(path("keep.txt")), std::string("1 old\r\n"));
    }

    void droppedTextFileLoadsWithoutTouchingTheImageItems_data()
    {
        QTest::addColumn<bool>("onEditor");
        QTest::newRow("on the editor") << true;
        QTest::newRow("on the window") << false;
    }

    void droppedTextFileLoadsWithoutTouchingTheImageItems()
    {
        QFETCH(bool, onEditor);
        // The ending in capitals must be recognised as a text file too.
        writeBytes(path("GAME.TXT"), "1 a\r\n2 b\r\n");
        // Unlike the open command, a drop leaves the tape items as they were, so they have to be
        // enabled beforehand for the checks to show it.
        t->window.listingView().setImageCommandsEnabled(true);
        // A QPlainTextEdit is a scroll area, which receives its drops on the viewport.
        QWidget* target = onEditor ? t->window.editor()->viewport() : static_cast<QWidget*>(&t->window);

        drop(target, {QString::fromStdString(path("GAME.TXT"))});

        QCOMPARE(editorText(), Lines({"1 a", "2 b"}));
        QCOMPARE(t->window.runState().textPath, path("GAME.TXT"));
        QVERIFY(t->window.runState().textSaved);
        QVERIFY(t->window.commandAction(Command::SaveTap)->isEnabled());
        QVERIFY(t->window.commandAction(Command::SaveTzx)->isEnabled());
    }

    void droppedFileOfAnotherKindOnlySetsTheTextPath()
    {
        // Only the last ending counts: ".txt" in the middle of the name does not make it a text
        // file.
        writeBytes(path("game.txt.bak"), "1 a\r\n");
        setEditorLines(*t->window.editor(), {"kept"});
        drop(&t->window, {QString::fromStdString(path("game.txt.bak"))});
        QCOMPARE(editorText(), Lines({"kept"}));
        QCOMPARE(t->window.runState().textPath, path("game.txt.bak"));
        QVERIFY(!t->window.runState().textSaved);
        QVERIFY(t->dialogs.calls.empty());

        // The path set by the drop is the one the next save proposes, though nothing was loaded
        // from it.
        saveText("");
        QCOMPARE(t->dialogs.calls.back().text, "c:\\" + path("game.txt.bak"));
    }

    void threeDroppedFilesAreRefused()
    {
        setEditorLines(*t->window.editor(), {"kept"});
        QStringList paths;
        for (const char* name : {"a.txt", "b.txt", "c.txt"}) {
            // The files exist and are valid listings, so their number is the only ground for
            // refusing them.
            writeBytes(path(name), "1 a\r\n");
            paths << QString::fromStdString(path(name));
        }
        t->dialogs.answerMessage(MessageAnswer::Ok);

        drop(t->window.editor()->viewport(), paths);

        const ScriptedDialogs::Call& q = t->dialogs.calls.at(0);
        QCOMPARE(q.title, std::string("Error"));
        QCOMPARE(q.text, std::string("Too much files (3) dropped, only one can be accepted"));
        QCOMPARE(q.extra, std::string("warning/OK"));
        QCOMPARE(editorText(), Lines({"kept"}));
        QCOMPARE(t->window.runState().textPath, std::string());
        QVERIFY(!t->window.runState().textSaved);
    }
};

// The class with Q_OBJECT is defined in a .cpp file, so its moc output has to be included in this
// same file, after the class.
MOLTARA_QT_TEST(ListingTextTest)
#include "shell_listing_text_test.moc"
