/*
 * Feeds the window files that are huge, binary, missing, in another encoding or no files at all,
 * by Open Text and by drop. Each test starts with a new window holding "1 kept" and a new folder;
 * answers for the dialogs are set up before the command or drop that uses them. A refused file
 * must give an exact message and leave the old line in the editor, while an accepted one replaces
 * it. The refusal tests end by loading and checking a good listing, which shows that the window is
 * still usable.
 */
#include "editor_lines.h"
#include "hostile_files.h"
#include "listing_editor.h"
#include "qt_test_main.h"
#include "shell_test_support.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QDropEvent>
#include <QFile>
#include <QMimeData>
#include <QTest>
#include <QUrl>

#include <cstdio>
#include <functional>
#include <sys/stat.h>

namespace {

using Lines = std::vector<std::string>;

const std::string kGood1 = "1 3E0232FE5C21005C3600 639";
const std::string kGood2 = "2 0000000000000000FF01 256";
const Lines kKept = {"1 kept"};

// Hands the drop to the window; its handler runs only once events are processed.
void startDrop(QWidget* target, const std::string& path)
{
    QVERIFY(sendDrop(target, {QString::fromStdString(path)}));
}

} // namespace

// Files nobody should load: each ends with the listing loaded or a message,
// and the window goes on working.
class HostileReadTest : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<TestWindow> t;
    std::unique_ptr<QTemporaryDir> dir;

    std::string path(const char* name) const { return pathIn(*dir, name); }

    void expectStatusAfterAutocheck(const QString& status)
    {
        // Meant for text with an error, where the autocheck reports in the status line; no answer
        // for a message is set up here.
        t->window.runCommand(Command::StartAutocheck);
        QCOMPARE(t->window.statusText(), status);
    }

    // A good listing still loads, passes and enables the image items.
    void expectTheWindowStillWorks()
    {
        QVERIFY(t->window.isVisible());
        QVERIFY(t->window.editor()->isVisible());
        QVERIFY(t->window.editor()->isEnabled());
        // A name of its own, so the file under test, which may be a folder, a FIFO or a link, is
        // neither overwritten nor followed.
        writeBytes(path("good.txt"), kGood1 + "\r\n" + kGood2 + "\r\n");
        // Both answers go in before the commands: the path is for Open Text, the message for the
        // autocheck that finds no error.
        t->dialogs.answerOpenPath(path("good.txt"));
        t->dialogs.answerMessage(MessageAnswer::Ok);
        t->window.runCommand(Command::OpenText);
        t->window.runCommand(Command::StartAutocheck);
        // Two lines of ten bytes each give the 20.
        QCOMPARE(t->dialogs.calls.back().text,
                 std::string("All Data looks okay, you can now save it as TAP/TZX\nFile size: 20 bytes"));
        QVERIFY(t->window.commandAction(Command::SaveTap)->isEnabled());
    }

private slots:
    // Qt Test calls init and cleanup around each data row, so no row sees the text, path or dialog
    // calls of another.
    void init()
    {
        dir = std::make_unique<QTemporaryDir>();
        QVERIFY(dir->isValid());
        showTestWindow(t);
        setEditorLines(*t->window.editor(), kKept);
    }

    void cleanup()
    {
        // The window goes before the folder, so files it was given are not removed while it still
        // exists.
        closeTestWindow(t);
        dir.reset();
    }

    void hostileFileEndsInAListingOrAMessage_data()
    {
        QTest::addColumn<bool>("byDrop");
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("reason"); // empty when the file loads
        QTest::addColumn<QString>("status"); // after an autocheck of what the editor then holds
        const QString kept = "Wrong Hex length in line 1";
        // Every kind is tried both ways with the same expected reason; the prefix keeps the row
        // names distinct.
        for (bool byDrop : {false, true}) {
            const char* way = byDrop ? "drop: " : "Open Text: ";
            QTest::addRow("%s50 MB without a line break", way)
                << byDrop << "50 MB"
                << "a line is longer than 4096 characters, too long for a listing" << kept;
            QTest::addRow("%sa million short lines", way) << byDrop << "million"
                                                          << "more than 200000 lines, too many for a listing" << kept;
            QTest::addRow("%sNUL bytes and every byte value", way) << byDrop << "bytes"
                                                                   << ""
                                                                   << "*** Wrong line number in line 2 ***";
            // This file exists when it is chosen or dropped and is deleted just before it is read;
            // in the next row it never existed.
            QTest::addRow("%sgone before it is read", way) << byDrop << "gone"
                                                           << "No such file or directory" << kept;
            QTest::addRow("%sa missing path", way) << byDrop << "missing"
                                                   << "No such file or directory" << kept;
            QTest::addRow("%sa folder", way) << byDrop << "folder"
                                             << "Is a directory" << kept;
        }
    }

    void hostileFileEndsInAListingOrAMessage()
    {
        QFETCH(bool, byDrop);
        QFETCH(QString, kind);
        QFETCH(QString, reason);
        QFETCH(QString, status);
        const std::string file = path("hostile.txt");
        // Kinds other than the two large ones get the byte mixture: it is what "gone" holds until
        // it is deleted, and "folder" and "missing" do not use it.
        const std::string bytes = kind == "50 MB" ? fiftyMegabytesWithoutALineBreak()
            : kind == "million"                   ? aMillionShortLines()
                                                  : nulAndEveryByte(kGood1, kGood2);
        if (kind == "folder")
            QVERIFY(QDir(dir->path()).mkdir("hostile.txt"));
        else if (kind != "missing")
            writeBytes(file, bytes);
        const auto removeFile = [&] { QVERIFY(std::remove(file.c_str()) == 0); };
        // For "gone" the removal is handed over with the answer, so the path is first given for a
        // file that exists. With a drop, the same moment lies between sending the drop and
        // processing the events.
        if (!byDrop)
            t->dialogs.answerOpenPath(file, kind == "gone" ? std::function<void()>(removeFile) : nullptr);
        // An answer is set up just for the rows that expect a message, because allAnswered() is
        // checked below.
        if (!reason.isEmpty())
            t->dialogs.answerMessage(MessageAnswer::Ok);

        if (byDrop) {
            startDrop(t->window.editor()->viewport(), file);
            if (kind == "gone")
                removeFile();
            QCoreApplication::processEvents();
        } else {
            t->window.runCommand(Command::OpenText);
        }

        QVERIFY2(t->dialogs.allAnswered(), t->dialogs.problems().c_str());
        if (reason.isEmpty()) {
            QCOMPARE(editorLines(*t->window.editor()), nulAndEveryByteLines(kGood1, kGood2));
            QVERIFY(t->window.runState().textSaved);
        } else {
            // The reason is the same for both ways in, so a drop must word its failure exactly as
            // Open Text does.
            const ScriptedDialogs::Call& q = t->dialogs.calls.back();
            QCOMPARE(q.title, std::string("Error"));
            QCOMPARE(q.text, "Could not read " + file + ": " + reason.toStdString());
            QCOMPARE(q.extra, std::string("warning/OK"));
            QCOMPARE(editorLines(*t->window.editor()), kKept);
            QVERIFY(!t->window.runState().textSaved);
        }
        // Checked for refused files too: the path is the last one tried even though the editor
        // keeps its old text.
        QCOMPARE(t->window.runState().textPath, file);
        // The other kinds leave no file with these bytes on the disk to compare.
        if (kind == "50 MB" || kind == "million" || kind == "bytes")
            QVERIFY2(readBytes(file) == bytes, "the file is left as it was");
        // Runs before the good listing is loaded, since that replaces the text this status speaks
        // of.
        expectStatusAfterAutocheck(status);
        expectTheWindowStillWorks();
    }

    void limitsAreExact_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<int>("lines"); // 0 when refused
        const QByteArray line = "1 x\n";
        QTest::newRow("200000 lines") << line.repeated(200000) << 200000;
        QTest::newRow("200001 lines") << line.repeated(200001) << 0;
        // Each repeat adds two empty lines, "\r\n" and "\n", so the file has 600000 line ends but
        // 200000 lines that count. Counting line ends would refuse it.
        QTest::newRow("200000 lines and empty ones") << (line + "\r\n\n").repeated(200000) << 200000;
        // The CR LF does not count towards the 4096. The short line after it makes the expected
        // count 2.
        QTest::newRow("4096 characters") << QByteArray(4096, 'x') + "\r\n" + line << 2;
        // The long line comes last and has no line end, so its length must be checked at the end
        // of the file too. The good line before it is not kept: the file is refused as a whole.
        QTest::newRow("4097 characters") << line + QByteArray(4097, 'x') << 0;
    }

    void limitsAreExact()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(int, lines);
        writeBytes(path("edge.txt"), bytes.toStdString());
        t->dialogs.answerOpenPath(path("edge.txt"));
        if (lines == 0)
            t->dialogs.answerMessage(MessageAnswer::Ok);
        t->window.runCommand(Command::OpenText);
        if (lines == 0)
            QCOMPARE(editorLines(*t->window.editor()), kKept);
        else
            QCOMPARE(t->window.listingView().lineCount(), lines);
        // A loaded file counts as saved; after a refusal the old text is still unsaved.
        QCOMPARE(t->window.runState().textSaved, lines != 0);
    }

    void whatIsNoRegularFileOrTooLargeIsRefused_data()
    {
        QTest::addColumn<bool>("byDrop");
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("reason");
        QTest::addColumn<QString>("name");
        for (bool byDrop : {false, true}) {
            const char* way = byDrop ? "drop: " : "Open Text: ";
            QTest::addRow("%sa FIFO", way) << byDrop << "fifo"
                                           << "not a regular file" << QString();
            // The page image names, one of them in capitals, must lead to the same refusal as a
            // text name: the kind of file is judged before its ending matters.
            QTest::addRow("%sa FIFO named as a page image", way) << byDrop << "fifo"
                                                                 << "not a regular file"
                                                                 << "odd.PNG";
            QTest::addRow("%sa link to /dev/zero", way) << byDrop << "zero"
                                                        << "not a regular file" << QString();
            QTest::addRow("%sa link to /dev/zero named as a page image", way) << byDrop << "zero"
                                                                              << "not a regular file"
                                                                              << "odd.tif";
            QTest::addRow("%sa sparse 10 GB file", way) << byDrop << "sparse"
                                                        << "the file is larger than 256 MiB" << QString();
            QTest::addRow("%sUTF-16 text", way)
                << byDrop << "utf16"
                << "the file is UTF-16 text; save it as Windows-1252 or UTF-8" << QString();
        }
    }

    void whatIsNoRegularFileOrTooLargeIsRefused()
    {
        QFETCH(bool, byDrop);
        QFETCH(QString, kind);
        QFETCH(QString, reason);
        QFETCH(QString, name);
        const std::string file = path(name.isEmpty() ? "odd.txt" : qPrintable(name));
        if (kind == "fifo") {
            // Opening a FIFO for reading normally waits for a writer, and there is none here, so a
            // plain open would hang the window.
            QCOMPARE(::mkfifo(file.c_str(), 0600), 0);
        } else if (kind == "zero") {
            // /dev/zero never comes to an end and tells no useful size, so reading until the end
            // would not stop.
            QVERIFY(QFile::link("/dev/zero", QString::fromStdString(file)));
        } else if (kind == "sparse") {
            // The file must exist before it can be resized. Growing it to 10737418240 bytes writes
            // no data, so it takes hardly any room; the qint64 is needed because 10 << 30 does not
            // fit an int.
            writeBytes(file, "1");
            QVERIFY(QFile::resize(QString::fromStdString(file), qint64{10} << 30));
        } else {
            // The little-endian byte-order mark; each character then follows with a zero byte, so
            // "1" becomes 31 00.
            std::string utf16 = "\xFF\xFE";
            for (const char c : kGood1 + "\r\n")
                utf16 += std::string{c, '\0'};
            writeBytes(file, utf16);
        }
        if (!byDrop)
            t->dialogs.answerOpenPath(file);
        t->dialogs.answerMessage(MessageAnswer::Ok);
        if (byDrop) {
            startDrop(t->window.editor()->viewport(), file);
            QCoreApplication::processEvents();
        } else {
            t->window.runCommand(Command::OpenText);
        }
        QVERIFY2(t->dialogs.allAnswered(), t->dialogs.problems().c_str());
        QCOMPARE(t->dialogs.calls.back().text, "Could not read " + file + ": " + reason.toStdString());
        QCOMPARE(editorLines(*t->window.editor()), kKept);
        expectTheWindowStillWorks();
    }

    void aUtf8MarkIsSkippedAndSaid_data()
    {
        QTest::addColumn<bool>("byDrop");
        QTest::newRow("Open Text") << false;
        QTest::newRow("drop") << true;
    }

    void aUtf8MarkIsSkippedAndSaid()
    {
        QFETCH(bool, byDrop);
        const std::string file = path("notepad.txt");
        // The three bytes are the UTF-8 byte-order mark. Were they kept, the first line would not
        // begin with its number and the comparison with kGood1 would fail.
        writeBytes(file, "\xEF\xBB\xBF" + kGood1 + "\r\n" + kGood2 + "\r\n");
        if (byDrop) {
            startDrop(t->window.editor()->viewport(), file);
            QCoreApplication::processEvents();
        } else {
            t->dialogs.answerOpenPath(file);
            t->window.runCommand(Command::OpenText);
        }
        QCOMPARE(editorLines(*t->window.editor()), std::vector<std::string>({kGood1, kGood2}));
        // Looked at before the autocheck, which writes to the same status line.
        QCOMPARE(t->window.statusText(), QString("Skipped the UTF-8 byte-order mark at the start of the file"));
        // Set up this late because loading with a mark asks nothing; the note goes to the status
        // line, and the first message is the autocheck's.
        t->dialogs.answerMessage(MessageAnswer::Ok);
        t->window.runCommand(Command::StartAutocheck);
        QCOMPARE(t->dialogs.calls.back().text,
                 std::string("All Data looks okay, you can now save it as TAP/TZX\nFile size: 20 bytes"));
    }
};

MOLTARA_QT_TEST(HostileReadTest)
#include "hostile_window_read_test.moc"
