/*
 * Puts a main window through a table of short histories and checks whether closing it then asks
 * about unsaved text. A row's setup queues the dialog answers first and runs commands or types
 * keys afterwards, so that each answer is waiting when its dialog comes up. The test then closes
 * the window from inside a running event loop, refuses once where a question is due, and closes
 * again for good. The answers must be used up both after the setup and at the end, so an expected
 * dialog that did not appear fails the row.
 */
#include "editor_lines.h"
#include "listing_editor.h"
#include "qt_test_main.h"
#include "shell_test_support.h"

#include <QApplication>
#include <QCheckBox>
#include <QTest>
#include <QTimer>

#include <functional>

namespace {

// Must differ from 0, the exit code the test expects from a loop that an accepted close has ended.
constexpr int kStillRunning = 42;

// Asks for the close from inside the event loop, as the title bar's close
// button would; returns the loop's exit code, or kStillRunning when the
// close was refused.
int closeInsideLoop(MainWindow& window)
{
    QTimer::singleShot(0, &window, [&window] { window.close(); });
    // Queued behind the close, so it runs once close() has returned. After an accepted close it
    // does nothing: the close itself has to end the loop, or exec() would not return.
    QTimer::singleShot(0, &window, [&window] {
        if (!window.runState().quit)
            QCoreApplication::exit(kStillRunning);
    });
    return QApplication::exec();
}

// Sends a key event instead of setting the text, so the change goes through the editor's own input
// handling and counts as the user's edit.
void typeInto(MainWindow& window, Qt::Key key)
{
    QTest::keyClick(window.editor(), key);
}

// The file and the path answer must both be in place before the command runs, because the command
// asks for the path and reads the file at once.
void openFile(TestWindow& t, const std::string& path, const std::string& bytes)
{
    writeBytes(path, bytes);
    t.dialogs.answerOpenPath(path);
    t.window.runCommand(Command::OpenText);
}

using Setup = std::function<void(TestWindow&, const QTemporaryDir&)>;

// One row: setup brings a fresh window into the wanted state, and asks tells whether a close from
// there must put the question first.
struct CloseCase {
    const char* name;
    Setup setup;
    bool asks;
};

// A line that passes the check: its ten bytes add up to 62+2+50+254+92+33+0+92+54+0 = 639, and the
// leading line number is not part of the sum.
const std::string kListing = "1 3E0232FE5C21005C3600 639\r\n";

// Built on the first call and kept, so the index that the data function stores in a row still
// points at the same case when the test function looks it up.
const std::vector<CloseCase>& closeCases()
{
    static const std::vector<CloseCase> cases = {
        {"at start", [](TestWindow&, const QTemporaryDir&) {}, true},
        {"typed, never saved", [](TestWindow& t, const QTemporaryDir&) { typeInto(t.window, Qt::Key_X); }, true},
        {"after open text", [](TestWindow& t, const QTemporaryDir& d) { openFile(t, pathIn(d, "a.txt"), kListing); },
         false},
        {"after cancelled open text",
         [](TestWindow& t, const QTemporaryDir&) {
             // An empty path stands for a cancelled dialog. The window is then as it was at the
             // start, so the close still asks.
             t.dialogs.answerOpenPath("");
             t.window.runCommand(Command::OpenText);
         },
         true},
        {"after a drop",
         [](TestWindow& t, const QTemporaryDir& d) {
             writeBytes(pathIn(d, "b.txt"), kListing);
             t.window.handleDroppedFiles({pathIn(d, "b.txt")});
         },
         false},
        {"edit after a load",
         [](TestWindow& t, const QTemporaryDir& d) {
             openFile(t, pathIn(d, "a.txt"), kListing);
             typeInto(t.window, Qt::Key_X);
         },
         true},
        {"autocheck marks after a load",
         [](TestWindow& t, const QTemporaryDir& d) {
             // The stated sum is one more than the real 639, so the check fails and marks the
             // line. Marking is not an edit, so the close stays silent. No message answer is
             // queued, since a failed check is not expected to open a box.
             openFile(t, pathIn(d, "a.txt"), "1 3E0232FE5C21005C3600 640\r\n");
             t.window.runCommand(Command::StartAutocheck);
         },
         false},
        {"autocorrection after a load",
         [](TestWindow& t, const QTemporaryDir& d) {
             // The third character of the hex data is the letter O instead of a zero.
             // Autocorrection rewrites it, the sum then fits and the success message comes up, but
             // the text now differs from the file, so the close asks.
             openFile(t, pathIn(d, "a.txt"), "1 3EO232FE5C21005C3600 639\r\n");
             t.window.autocorrectBox()->setChecked(true);
             t.dialogs.answerMessage(MessageAnswer::Ok);
             t.window.runCommand(Command::StartAutocheck);
         },
         true},
        {"cancelled save text after typing",
         [](TestWindow& t, const QTemporaryDir&) {
             typeInto(t.window, Qt::Key_X);
             t.dialogs.answerSavePath("");
             t.window.runCommand(Command::SaveText);
         },
         true},
        {"cancelled save text of an untouched editor",
         [](TestWindow& t, const QTemporaryDir&) {
             // Differs from the "at start" row only by the cancelled save, and that is enough for
             // the close to ask nothing. With typed text, as in the row above, the question stays.
             t.dialogs.answerSavePath("");
             t.window.runCommand(Command::SaveText);
         },
         false},
        {"failed save text",
         [](TestWindow& t, const QTemporaryDir& d) {
             typeInto(t.window, Qt::Key_X);
             // The directory "missing" was not created, so the write fails after the path is
             // chosen. The second answer is for the error message.
             t.dialogs.answerSavePath(pathIn(d, "missing/x.txt"));
             t.dialogs.answerMessage(MessageAnswer::Ok);
             t.window.runCommand(Command::SaveText);
         },
         true},
        {"declined overwrite",
         [](TestWindow& t, const QTemporaryDir& d) {
             // The file has to exist beforehand, or the command would not ask about overwriting
             // and the No would be left unused.
             writeBytes(pathIn(d, "old.txt"), "old");
             typeInto(t.window, Qt::Key_X);
             t.dialogs.answerSavePath(pathIn(d, "old.txt"));
             t.dialogs.answerMessage(MessageAnswer::No);
             t.window.runCommand(Command::SaveText);
         },
         true},
        {"saved",
         [](TestWindow& t, const QTemporaryDir& d) {
             typeInto(t.window, Qt::Key_X);
             t.dialogs.answerSavePath(pathIn(d, "new.txt"));
             t.window.runCommand(Command::SaveText);
         },
         false},
        {"edit after a save",
         [](TestWindow& t, const QTemporaryDir& d) {
             typeInto(t.window, Qt::Key_X);
             t.dialogs.answerSavePath(pathIn(d, "new.txt"));
             t.window.runCommand(Command::SaveText);
             // The second key comes after the save and makes the text unsaved again, although a
             // file path is already known.
             typeInto(t.window, Qt::Key_Y);
         },
         true},
    };
    return cases;
}

} // namespace

class CloseTest : public QObject {
    Q_OBJECT

private slots:
    void closeAsksOnlyWhenSomethingIsUnsaved_data()
    {
        // The column holds an index because a CloseCase with its std::function is not a type the
        // test table knows.
        QTest::addColumn<int>("index");
        for (std::size_t k = 0; k < closeCases().size(); ++k)
            QTest::newRow(closeCases()[k].name) << static_cast<int>(k);
    }

    void closeAsksOnlyWhenSomethingIsUnsaved()
    {
        QFETCH(int, index);
        const CloseCase& c = closeCases()[static_cast<std::size_t>(index)];
        // Declared before the window, so the directory is removed only after the window is gone.
        QTemporaryDir dir;
        TestWindow t;
        t.window.show();
        c.setup(t, dir);
        QVERIFY2(t.dialogs.allAnswered(), t.dialogs.problems().c_str());
        // Drops the dialogs of the setup, so that the count below covers the close alone.
        t.dialogs.calls.clear();

        if (c.asks) {
            // The refused close comes first: it must leave the window visible and the quit flag
            // unset, so that the same window can be closed again below.
            t.dialogs.answerMessage(MessageAnswer::No);
            QCOMPARE(closeInsideLoop(t.window), kStillRunning);
            QCOMPARE(t.dialogs.calls.size(), std::size_t(1));
            const ScriptedDialogs::Call& q = t.dialogs.calls.front();
            QCOMPARE(q.title, std::string("Warning"));
            QCOMPARE(q.text, std::string("File not saved, close anyway?"));
            QCOMPARE(q.extra, std::string("warning/Yes/No, default No"));
            QVERIFY(t.window.isVisible());
            QVERIFY(!t.window.runState().quit);
            // Queued only now, after the No has been used. The refusal changed nothing, so the
            // second close has to ask once more.
            t.dialogs.answerMessage(MessageAnswer::Yes);
        }
        // Reached by both kinds of row: with a Yes waiting where the question is due, and with no
        // answer queued where it is not.
        QCOMPARE(closeInsideLoop(t.window), 0);
        QVERIFY(t.window.runState().quit);
        QVERIFY(!t.window.isVisible());
        QVERIFY2(t.dialogs.allAnswered(), t.dialogs.problems().c_str());
    }
};

MOLTARA_QT_TEST(CloseTest)
#include "shell_close_test.moc"
