/*
 * Drives the window's save commands against a full disk, a folder and a write-protected file, then
 * checks the error dialog and what is left on disk. Dialogs run inside runCommand(), so a test
 * queues its answers first, in the order of the prompts, and inspects the recorded calls
 * afterwards. init() gives each test row a shown window with a modified listing, saveOver() runs
 * one save with its prompts, and expectError() reads the last dialog.
 */
#include "editor_lines.h"
#include "hostile_full_disk.h"
#include "listing_editor.h"
#include "qt_test_main.h"
#include "shell_test_support.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QTest>

#include <cstdio>
#include <unistd.h>

namespace {

// Two lines of ten data bytes each, 20 in all, which is the size saveOver() types by default. The
// last field is the sum of the bytes: FF + 01 gives 256.
const std::vector<std::string> kListing = {"1 3E0232FE5C21005C3600 639", "2 0000000000000000FF01 256"};
const std::string kOld = "old contents, not to be harmed\r\n";

} // namespace

// Saves that cannot be written are reported and harm nothing already there.
class HostileWriteTest : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<TestWindow> t;

    // Looks at the newest dialog, so it must come right after the failed save. The QtTest macros
    // return from this helper only, not from the calling test, which goes on with its own checks.
    void expectError(const std::string& text)
    {
        QVERIFY2(t->dialogs.allAnswered(), t->dialogs.problems().c_str());
        const ScriptedDialogs::Call& q = t->dialogs.calls.back();
        QCOMPARE(q.title, std::string("Error"));
        QCOMPARE(q.text, text);
        QCOMPARE(q.extra, std::string("warning/OK"));
    }

    // The save command over an existing target, every prompt answered; the
    // write fails and is reported.
    void saveOver(Command command, const std::string& target, const std::string& size = "20")
    {
        // The prompts differ by format: text asks for nothing more, BIN for a size, and the tape
        // formats for a number, the size and a name, in that order. The answers are queued to
        // match.
        const bool tape = command == Command::SaveTap || command == Command::SaveTzx || command == Command::SaveWav;
        t->dialogs.answerSavePath(target);
        t->dialogs.answerMessage(MessageAnswer::Yes);
        if (tape)
            t->dialogs.answerText("24576");
        if (command != Command::SaveText)
            t->dialogs.answerText(size);
        if (tape)
            t->dialogs.answerText("GAME");
        t->dialogs.answerMessage(MessageAnswer::Ok);
        t->window.runCommand(command);
    }

private slots:
    void init()
    {
        showTestWindow(t);
        setEditorLines(*t->window.editor(), kListing);
        // Set by hand so that hasUnsavedChanges() starts out true; a test can then see that a
        // failed save did not clear it.
        t->window.editor()->document()->setModified(true);
        t->dialogs.answerMessage(MessageAnswer::Ok);
        t->window.runCommand(Command::StartAutocheck);
    }

    void cleanup() { closeTestWindow(t); }

    void fullDiskIsReportedAndTheOldFileKept_data()
    {
        QTest::addColumn<Command>("command");
        QTest::newRow("Save Text") << Command::SaveText;
        QTest::newRow("Save TAP") << Command::SaveTap;
        QTest::newRow("Save TZX") << Command::SaveTzx;
        QTest::newRow("Save BIN") << Command::SaveBin;
    }

    void fullDiskIsReportedAndTheOldFileKept()
    {
        QFETCH(Command, command);
        SmallDisk disk;
        if (!disk.skipReason().empty())
            QSKIP(("no full disk to write to: " + disk.skipReason()).c_str());
        const std::string target = disk.path("target");
        // The old file is written while there is still room; fill() then uses up the disk, so the
        // save finds no space.
        writeBytes(target, kOld);
        QVERIFY(disk.fill());

        saveOver(command, target);

        expectError("Could not write " + target + ": No space left on device");
        QCOMPARE(readBytes(target), kOld);
        QCOMPARE(disk.names(), std::vector<std::string>({"filler", "target"}));
        QVERIFY(t->window.editor()->isVisible());
        QCOMPARE(editorLines(*t->window.editor()), kListing);
        QVERIFY(t->window.hasUnsavedChanges());
    }

    // A file with another name is written in place: room for the new bytes
    // (more pages than the old hold) is set aside first, so the full disk
    // leaves both names as they were.
    void aHardLinkedFileOnAFullDiskIsKept_data()
    {
        fullDiskIsReportedAndTheOldFileKept_data();
        QTest::newRow("Save WAV") << Command::SaveWav;
    }

    void aHardLinkedFileOnAFullDiskIsKept()
    {
        QFETCH(Command, command);
        SmallDisk disk;
        if (!disk.skipReason().empty())
            QSKIP(("no full disk to write to: " + disk.skipReason()).c_str());
        std::vector<std::string> lines;
        for (int n = 1; n <= 500; ++n) {
            char data[21];
            int sum = 0;
            for (int k = 0; k < 10; ++k)
                sum += (n + k) & 0xFF;
            // Each call writes two digits and a NUL that the next pair overwrites; the last NUL
            // lands in data[20], which is why the buffer holds 21.
            for (int k = 0; k < 10; ++k)
                std::snprintf(data + 2 * k, 3, "%02X", (n + k) & 0xFF);
            lines.push_back(std::to_string(n) + " " + data + " " + std::to_string(sum));
        }
        setEditorLines(*t->window.editor(), lines);
        t->dialogs.answerMessage(MessageAnswer::Ok);
        t->window.runCommand(Command::StartAutocheck);
        const std::string target = disk.path("target");
        writeBytes(target, kOld);
        QVERIFY(::link(target.c_str(), disk.path("other").c_str()) == 0);
        QVERIFY(disk.fill());

        saveOver(command, target, "5000");

        expectError("Could not write " + target + ": No space left on device");
        QCOMPARE(readBytes(target), kOld);
        QCOMPARE(readBytes(disk.path("other")), kOld);
        QCOMPARE(disk.names(), std::vector<std::string>({"filler", "other", "target"}));
        QCOMPARE(editorLines(*t->window.editor()), lines);
    }

    void textSavedOverAFolderIsReportedAndTheFolderKept()
    {
        QTemporaryDir dir;
        const std::string folder = pathIn(dir, "folder.txt");
        QVERIFY(QDir(dir.path()).mkdir("folder.txt"));
        writeBytes(folder + "/inside", kOld);

        // No Yes is queued here, unlike in saveOver(): a folder leads straight to the error.
        t->dialogs.answerSavePath(folder);
        t->dialogs.answerMessage(MessageAnswer::Ok);
        t->window.runCommand(Command::SaveText);

        expectError("Could not write " + folder + ": Is a directory");
        QCOMPARE(readBytes(folder + "/inside"), kOld);
        QCOMPARE(QDir(dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList{"folder.txt"});
        QCOMPARE(QDir(QString::fromStdString(folder)).entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
                 QStringList{"inside"});
        QVERIFY(t->window.hasUnsavedChanges());
    }

    // Root could replace it; the window refuses as the command line does.
    void aWriteProtectedFileIsRefused_data() { fullDiskIsReportedAndTheOldFileKept_data(); }

    void aWriteProtectedFileIsRefused()
    {
        QFETCH(Command, command);
        QTemporaryDir dir;
        const std::string target = pathIn(dir, "ro.txt");
        writeBytes(target, kOld);
        // Only the file's own mode forbids writing. Its folder stays writable, so renaming a new
        // file over it would succeed; the refusal has to come from looking at the file.
        QVERIFY(QFile::setPermissions(QString::fromStdString(target), QFile::ReadOwner | QFile::ReadGroup));

        saveOver(command, target);

        expectError("Could not write " + target + ": the file is write-protected");
        QCOMPARE(readBytes(target), kOld);
        QCOMPARE(QDir(dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList{"ro.txt"});
    }
};

MOLTARA_QT_TEST(HostileWriteTest)
#include "hostile_window_write_test.moc"
