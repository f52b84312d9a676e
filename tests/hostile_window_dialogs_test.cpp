/*
 * Drives the window and its dialogs through saving, dropping, choosing a path, showing a message
 * and placing the window. Tests on the whole window use scripted dialogs: the answers are set up
 * first, then the command or drop runs, then the calls and the editor are checked. Tests on the
 * real dialogs use whenModal, which acts on the dialog from inside its own event loop while the
 * caller is still blocked. Saved images are compared with bytes made directly by the image
 * writers.
 */
#include "tape_images.h"
#include "byte_sink.h"
#include "code_buffer.h"
#include "editor_lines.h"
#include "image_writers.h"
#include "listing_editor.h"
#include "qt_dialogs.h"
#include "qt_test_main.h"
#include "shell_test_support.h"
#include "text_1252.h"
#include "window_place.h"

#include <QAction>
#include <QApplication>
#include <QFileDialog>
#include <QMessageBox>
#include <QTest>
#include <QTimer>

namespace {

const std::vector<std::string> kListing = {"1 3E0232FE5C21005C3600 639", "2 0102030405060708090A 55"};

// The writers' own bytes for the listing above, from a fresh buffer.
std::string writersImage(Command command, int32_t size)
{
    // The buffer is shared by the whole program, so whatever an earlier check left in it is
    // cleared before the expected bytes go in.
    codeBuffer.fill(0);
    // The hex fields of the two lines, ten bytes each. The last field of a line is the sum of its
    // bytes: 1 to 10 add up to 55, and the first ten to 639.
    const uint8_t bytes[] = {0x3E, 0x02, 0x32, 0xFE, 0x5C, 0x21, 0x00, 0x5C, 0x36, 0x00, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10};
    std::copy(std::begin(bytes), std::end(bytes), codeBuffer.begin());
    const std::span<const uint8_t> code(codeBuffer.data(), static_cast<std::size_t>(size));
    MemorySink sink;
    if (command == Command::SaveTap)
        writeTapImage(sink, "GAME", 32768, code, 3, 255);
    else if (command == Command::SaveTzx)
        writeTzxImage(sink, "GAME", 32768, code, 3, 255);
    else
        writeBinImage(sink, code);
    return sink.bytes;
}

// Runs work once the modal dialog that the caller is about to open is up.
void whenModal(std::function<void(QWidget*)> work)
{
    // A dialog that runs modally does not return to the caller until it closes, so the work is
    // queued beforehand and its event loop runs the timer. The work is captured by value because
    // the timer fires after this function has returned.
    QTimer::singleShot(0, [work] {
        QWidget* modal = QApplication::activeModalWidget();
        // The timer can fire before the dialog is up; it then queues itself again until there is a
        // modal widget.
        if (!modal) {
            whenModal(work);
            return;
        }
        work(modal);
    });
}

} // namespace

class HostileDialogsTest : public QObject {
    Q_OBJECT

private slots:
    // Each image command writes its own kind of file, byte for byte.
    void eachSaveCommandWritesItsOwnImage_data()
    {
        QTest::addColumn<Command>("command");
        QTest::newRow("Save TAP") << Command::SaveTap;
        QTest::newRow("Save TZX") << Command::SaveTzx;
        QTest::newRow("Save BIN") << Command::SaveBin;
    }

    void eachSaveCommandWritesItsOwnImage()
    {
        QFETCH(Command, command);
        QTemporaryDir dir;
        TestWindow t;
        t.window.show();
        setEditorLines(*t.window.editor(), kListing);
        const std::string file = pathIn(dir, "image");
        // This answers the message of the autocheck; the answers after it belong to the save. The
        // address, length and name repeat what writersImage is given, and a BIN image holds
        // neither address nor name, so those two are left out for it.
        t.dialogs.answerMessage(MessageAnswer::Ok);
        t.dialogs.answerSavePath(file);
        if (command != Command::SaveBin)
            t.dialogs.answerText("32768");
        t.dialogs.answerText("20");
        if (command != Command::SaveBin)
            t.dialogs.answerText("GAME");
        // The autocheck has to come first. trigger() does nothing on a disabled action, so a save
        // item that was not enabled would show up as answers left over.
        t.window.commandAction(Command::StartAutocheck)->trigger();
        t.window.commandAction(command)->trigger();
        QVERIFY2(t.dialogs.allAnswered(), t.dialogs.problems().c_str());
        const std::string written = readBytes(file);
        QCOMPARE(written, writersImage(command, 20));
        if (command == Command::SaveTzx)
            QCOMPARE(written.substr(0, 8), std::string("ZXTape!\x1A"));
    }

    void aTwoFileDropIsRefused()
    {
        QTemporaryDir dir;
        TestWindow t;
        t.window.show();
        setEditorLines(*t.window.editor(), {"1 kept"});
        const std::string a = pathIn(dir, "a.txt"), b = pathIn(dir, "b.txt");
        writeBytes(a, kListing[0] + "\r\n");
        writeBytes(b, kListing[1] + "\r\n");
        t.dialogs.answerMessage(MessageAnswer::Ok);
        QVERIFY(sendDrop(t.window.editor()->viewport(), {QString::fromStdString(a), QString::fromStdString(b)}));
        // The drop is handled when events are processed, so the message and its text cannot be
        // checked before this.
        QCoreApplication::processEvents();
        QVERIFY2(t.dialogs.allAnswered(), t.dialogs.problems().c_str());
        QCOMPARE(t.dialogs.calls.back().title, std::string("Error"));
        QCOMPARE(t.dialogs.calls.back().text, std::string("Too much files (2) dropped, only one can be accepted"));
        QCOMPARE(editorLines(*t.window.editor()), std::vector<std::string>{"1 kept"});
        // A refused drop must not leave either file as the listing's path.
        QCOMPARE(t.window.runState().textPath, std::string());
    }

    void theSaveDialogTakesOnlyAPathWhoseFolderExists()
    {
        QTemporaryDir dir;
        QWidget parent;
        QtDialogs dialogs;
        dialogs.setParentWidget(&parent);
        const QString missing = dir.path() + "/no/such/folder/x.tap";
        const QString good = dir.path() + "/x.tap";
        bool stayedOpen = false;
        // Capturing by reference is sound here because askSavePath below does not return until
        // this work has closed the dialog, so the locals are still alive.
        whenModal([&](QWidget* modal) {
            auto* dialog = qobject_cast<QFileDialog*>(modal);
            QVERIFY(dialog);
            // As the OK button does: QDialog's accept, which the file dialog overrides.
            QDialog* asDialog = dialog;
            dialog->selectFile(missing);
            // accept() is protected in QFileDialog but public in QDialog; the call through the
            // base pointer compiles and still reaches the override, which judges the path.
            asDialog->accept();
            stayedOpen = dialog->isVisible() && dialog->result() != QDialog::Accepted;
            // x.tap does not exist either: for saving, it is enough that its folder does.
            dialog->selectFile(good);
            asDialog->accept();
        });
        const std::string chosen = dialogs.askSavePath("Save TAP file", "c:\\", "TAP files | *.tap");
        QVERIFY(stayedOpen);
        QCOMPARE(QString::fromStdString(chosen), good);
    }

    void messagesShowFileNamesAsTheFileSystemSpellsThem()
    {
        QWidget parent;
        QtDialogs dialogs;
        dialogs.setParentWidget(&parent);
        QString shown;
        whenModal([&](QWidget* modal) {
            auto* box = qobject_cast<QMessageBox*>(modal);
            QVERIFY(box);
            shown = box->text();
            // Without this the message box would stay open and messageBox below would not return.
            box->accept();
        });
        dialogs.messageBox("Error", "Could not read /tmp/\xC3\xA4.txt: No such file or directory", MessageIcon::Warning,
                           MessageButtons::Ok);
        QCOMPARE(shown, QString::fromUtf8("Could not read /tmp/\xC3\xA4.txt: No such file or directory"));
        // Bytes that are no UTF-8 are still the listing's code page.
        QCOMPARE(fromMessageBytes("\x80 and \xA3"), QString::fromUtf8("\xE2\x82\xAC and \xC2\xA3"));
    }

    void theWindowIsNeverLargerThanTheScreen_data()
    {
        QTest::addColumn<QRect>("available");
        QTest::addColumn<QRect>("place");
        // A window that fits is centred: (1920 - 630) / 2 = 645 and (1080 - 442) / 2 = 319. A side
        // that is too long is cut to the screen, and the screen's own offset counts: on the narrow
        // one the width becomes 480 at x = 10, and y = 20 + (900 - 442) / 2 = 249.
        QTest::newRow("large screen") << QRect(0, 0, 1920, 1080) << QRect(645, 319, 630, 442);
        QTest::newRow("panel on the left") << QRect(100, 0, 1000, 800) << QRect(285, 179, 630, 442);
        QTest::newRow("small screen") << QRect(0, 0, 600, 400) << QRect(0, 0, 600, 400);
        QTest::newRow("narrow screen") << QRect(10, 20, 480, 900) << QRect(10, 249, 480, 442);
        QTest::newRow("exactly the size") << QRect(0, 0, 630, 442) << QRect(0, 0, 630, 442);
    }

    void theWindowIsNeverLargerThanTheScreen()
    {
        QFETCH(QRect, available);
        QFETCH(QRect, place);
        const QRect got = windowPlace(QSize(630, 442), available);
        QCOMPARE(got, place);
        QVERIFY(available.contains(got));
    }
};

MOLTARA_QT_TEST(HostileDialogsTest)
#include "hostile_window_dialogs_test.moc"
