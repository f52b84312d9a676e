/*
 * Brings up a note in the window's status bar, then does something that should clear it or leave
 * it, and compares the text. Each test gets its own window and temporary folder, and the window
 * reads pages through oneLine, so opening an image gives a known listing without real recognition.
 * showNote produces the note a data row names, using passingCheck and saveBin for two of the
 * kinds. Dialog answers are queued before the command that asks for them.
 */
#include "editor_lines.h"
#include "listing_editor.h"
#include "qt_test_main.h"
#include "shell_test_support.h"
#include "status_line.h"

#include <QTest>

// The window's own notes in the status bar ("OK: ...", "Saved ...",
// "Recognised ...") hold for the listing as it was: a change of the text,
// another file, or a save that wrote nothing takes them back. The
// autocheck's messages stay until the next one.

namespace {

// Ten bytes each, followed by their sum: in the second, FF + 01 is 256, so the sum is not cut to
// one byte.
const std::string kGood1 = "1 3E0232FE5C21005C3600 639";
const std::string kGood2 = "2 0000000000000000FF01 256";

// A page of one listing line, read at once.
PagesRead oneLine(const RecognitionRequest&, const std::atomic<bool>&, const RecognitionProgress&)
{
    PagesRead read;
    ShownPage page;
    // A new QImage has undefined pixels until it is filled.
    page.image = QImage(60, 20, QImage::Format_Grayscale8);
    page.image.fill(Qt::white);
    page.lines = {{kGood1, QRect(0, 0, 60, 10), false, {}}};
    read.pages.push_back(page);
    return read;
}


} // namespace

class StatusNotesTest : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<TestWindow> t;
    std::unique_ptr<QTemporaryDir> dir;

    ListingEditor& editor() const { return *t->window.editor(); }
    std::string path(const char* name) const { return pathIn(*dir, name); }

    // Needs a listing without errors in the editor, since the one answer queued is the Ok for the
    // message box.
    void passingCheck()
    {
        t->dialogs.answerMessage(MessageAnswer::Ok);
        t->window.runCommand(Command::StartAutocheck);
    }

    // The size is typed into a prompt as text and need not match the listing's length.
    void saveBin(const std::string& file, const char* size)
    {
        t->dialogs.answerSavePath(file);
        t->dialogs.answerText(size);
        t->window.runCommand(Command::SaveBin);
    }

    // Leaves the note of the kind asked for in the status bar.
    void showNote(const QString& kind)
    {
        // The starting point for every kind; recognition and repair go on to replace these lines.
        setEditorLines(editor(), {kGood1, kGood2});
        if (kind == "found") {
            passingCheck();
        } else if (kind == "saved") {
            saveBin(path("code.bin"), "20");
        } else if (kind == "recognised") {
            t->window.openListingFile("one.png");
            // Recognition can still be running when openListingFile returns, so wait for it before
            // looking at the note.
            QTRY_VERIFY(!t->window.pageSession().isRecognising());
        } else if (kind == "repaired") {
            // Reading the @ as 0 gives the bytes of kGood1, whose sum is the stated 639, so there
            // is exactly one repair to apply.
            setEditorLines(editor(), {kGood1, "2 3E0232FE5C21@05C3600 639"});
            t->window.runCommand(Command::ApplySafeRepairs);
        }
    }

private slots:
    void init()
    {
        dir = std::make_unique<QTemporaryDir>();
        showTestWindow(t, oneLine);
    }

    void cleanup() { closeTestWindow(t); }

    void countsAreSingularForOne_data()
    {
        QTest::addColumn<int>("count");
        QTest::addColumn<QString>("text");
        QTest::newRow("none") << 0 << "0 lines";
        QTest::newRow("one") << 1 << "1 line";
        QTest::newRow("two") << 2 << "2 lines";
        // Ends in 1 but is still plural, which a test of the last digit alone would get wrong.
        QTest::newRow("eleven") << 11 << "11 lines";
    }

    void countsAreSingularForOne()
    {
        QFETCH(int, count);
        QFETCH(QString, text);
        QCOMPARE(counted(count, "line"), text);
    }

    // Each step builds on the one before: the recognised line is what the check counts, and the
    // checked listing is what gets saved.
    void theWindowsNotesCountOneThingAsOne()
    {
        t->window.openListingFile("one.png");
        QTRY_VERIFY(!t->window.pageSession().isRecognising());
        QCOMPARE(t->window.statusText(), QString("Recognised 1 line from one.png"));
        passingCheck();
        QCOMPARE(t->window.statusText(), QString("OK: 1 line, 10 bytes"));
        // One byte of the ten is asked for, so the note has to give the size saved, not the
        // listing's.
        saveBin(path("one.bin"), "1");
        QCOMPARE(t->window.statusText(), QString("Saved one.bin, 1 byte"));
    }

    void aNoteGoesWhenTheTextChanges_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("note");
        QTest::newRow("check") << "found"
                               << "OK: 2 lines, 20 bytes";
        QTest::newRow("save") << "saved"
                              << "Saved code.bin, 20 bytes";
        QTest::newRow("recognition") << "recognised"
                                     << "Recognised 1 line from one.png";
        QTest::newRow("safe repairs") << "repaired"
                                      << "Applied 1 safe repair";
    }

    void aNoteGoesWhenTheTextChanges()
    {
        QFETCH(QString, kind);
        QFETCH(QString, note);
        showNote(kind);
        // Without this check the test would pass even if no note had ever appeared.
        QCOMPARE(t->window.statusText(), note);
        editor().moveCursor(QTextCursor::End);
        // An empty line at the end adds no code bytes, yet it is a change of the text and enough
        // to clear the note.
        QTest::keyClick(&editor(), Qt::Key_Return);
        QCOMPARE(t->window.statusText(), QString());
    }

    void theAutochecksMessagesStayWhileTyping()
    {
        setEditorLines(editor(), {kGood1, "2 0000000000000000FF01 255"});
        t->window.runCommand(Command::StartAutocheck);
        const QString message = "Bad Data or checksum in line 2 (is:256, should be: 255)";
        QCOMPARE(t->window.statusText(), message);
        QTest::keyClicks(&editor(), "2 0000000000000000FF01 256");
        QCOMPARE(t->window.statusText(), message);
    }

    // A file that cannot be read leaves the editor as it was, but the note
    // was of the listing the user meant to replace.
    void aNoteGoesWhenAnotherFileIsDropped_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("readable");
        QTest::newRow("listing") << "other.txt" << true;
        QTest::newRow("listing that cannot be read") << "missing.txt" << false;
        // Written with the same content as other.txt, so only the name sets this row apart.
        QTest::newRow("not a listing") << "notes.doc" << true;
    }

    void aNoteGoesWhenAnotherFileIsDropped()
    {
        QFETCH(QString, name);
        QFETCH(bool, readable);
        showNote("found");
        // The dropped file is to replace a listing that counts as unchanged, so no answer about
        // unsaved changes is scripted.
        editor().document()->setModified(false);
        const std::string file = path(name.toUtf8().constData());
        if (readable)
            writeBytes(file, kGood2 + "\r\n");
        else
            t->dialogs.answerMessage(MessageAnswer::Ok);
        QVERIFY(sendDrop(&t->window, {QString::fromStdString(file)}));
        // The dropped path is taken over in all three rows, even when the file is missing, which
        // makes it the sign that the drop was handled.
        QTRY_COMPARE(t->window.runState().textPath, file);
        QCOMPARE(t->window.statusText(), QString());
    }

    void aFailedSaveTakesBackTheSavedNote()
    {
        showNote("saved");
        // The folder is never created, so the file cannot be opened for writing. The third answer
        // below is for the error box that follows.
        t->dialogs.answerSavePath(path("no folder/code.bin"));
        t->dialogs.answerText("20");
        t->dialogs.answerMessage(MessageAnswer::Ok);
        t->window.runCommand(Command::SaveBin);
        // The error is the last question asked, after those of both saves.
        QCOMPARE(t->dialogs.calls.back().title, std::string("Error"));
        QCOMPARE(t->window.statusText(), QString());
    }
};

MOLTARA_QT_TEST(StatusNotesTest)
#include "shell_status_notes_test.moc"
