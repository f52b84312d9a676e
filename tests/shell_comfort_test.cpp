/*
 * Checks the conveniences around the editor: window title, Ctrl+S, zoom, status bar notes, default
 * answers and the colour of marked lines. Every test gets a new window and directory from init,
 * then queues its dialog answers before it presses a key or runs a command that asks. Results are
 * read back from the window, the recorded dialog calls and the files written. Several tests lean
 * on the order of steps, since a listing must pass the autocheck before it is saved as an image
 * and a later action may keep or clear the status note of an earlier one.
 */
#include "editor_lines.h"
#include "listing_editor.h"
#include "qt_test_main.h"
#include "shell_test_support.h"
#include "window_title.h"

#include <QAction>
#include <QCheckBox>
#include <QImage>
#include <QStatusBar>
#include <QTest>
#include <QWheelEvent>

namespace {

// The ten bytes add up to 639. With two digits per byte the line has 2 + 20 + 1 + 3 = 26
// characters, which the file sizes below rely on.
const std::string kGood1 = "1 3E0232FE5C21005C3600 639";
// Here 255 + 1 = 256. Adding the line number would give 258, so this line also shows that the
// number is left out of the sum.
const std::string kGood2 = "2 0000000000000000FF01 256";

// Turns text into a QByteArray, so that a failed QCOMPARE prints both contents.
QByteArray bytesOf(const std::string& text)
{
    return QByteArray::fromStdString(text);
}

// Sends one wheel event with Ctrl held. The delta is in eighths of a degree, so 120 is one notch
// of a common mouse wheel. sendEvent delivers it at once, and the font can be checked right after.
void ctrlWheel(QWidget* target, int delta)
{
    const QPointF at(20, 20);
    QWheelEvent wheel(at, target->mapToGlobal(at), QPoint(), QPoint(0, delta), Qt::NoButton, Qt::ControlModifier,
                      Qt::NoScrollPhase, false);
    QApplication::sendEvent(target, &wheel);
}

// Pixels of the editor's picture whose colour is close to the given one.
int pixelsNear(QWidget* widget, const QColor& colour)
{
    // Renders the widget into an image of its own, so windows lying on top of it on the screen do
    // not matter.
    const QImage image = widget->grab().toImage();
    int count = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QColor c = image.pixelColor(x, y);
            // The differences of the three channels are added, which lets the blended edges of
            // letters count too. Against pure red, (230, 20, 10) is 25 + 20 + 10 = 55 away and
            // counts; (225, 20, 10) is 60 away and does not.
            if (std::abs(c.red() - colour.red()) + std::abs(c.green() - colour.green())
                    + std::abs(c.blue() - colour.blue())
                < 60)
                ++count;
        }
    }
    return count;
}

} // namespace

class ComfortTest : public QObject {
    Q_OBJECT

private:
    // Made anew by init and closed by cleanup for each test and each data row, so no title, font
    // size or status note carries over.
    std::unique_ptr<TestWindow> t;
    // Replaced in the next init, after cleanup has closed the window that used its files.
    std::unique_ptr<QTemporaryDir> dir;

    std::string path(const char* name) const { return pathIn(*dir, name); }
    ListingEditor* editor() const { return t->window.editor(); }
    // Takes combinations such as Qt::CTRL | Qt::Key_S and splits them again, because keyClick
    // wants key and modifiers apart.
    void press(QKeyCombination key) { QTest::keyClick(editor(), key.key(), key.keyboardModifiers()); }

private slots:
    void init()
    {
        dir = std::make_unique<QTemporaryDir>();
        showTestWindow(t);
    }

    void cleanup() { closeTestWindow(t); }

    void titleNamesTheListingFileAndItsChanges_data()
    {
        // The path is kept as bytes, since file names reach the title function as a std::string
        // and not as a QString.
        QTest::addColumn<QByteArray>("listingPath");
        QTest::addColumn<bool>("modified");
        QTest::addColumn<QString>("title");
        QTest::newRow("no file") << QByteArray() << false << "Moltara " MOLTARA_VERSION;
        QTest::newRow("no file, typed") << QByteArray() << true << "Moltara " MOLTARA_VERSION "*";
        QTest::newRow("file") << QByteArray("/home/u/game.txt") << false << "Moltara " MOLTARA_VERSION " - game.txt";
        QTest::newRow("file, changed") << QByteArray("/home/u/game.txt") << true
                                       << "Moltara " MOLTARA_VERSION " - game.txt*";
        // The two bytes c3 a4 are one letter in UTF-8. The title must show that letter and not two
        // single characters.
        QTest::newRow("8-bit name") << QByteArray("/tmp/sp\xc3\xa4t.txt") << false
                                    << QString::fromUtf8("Moltara " MOLTARA_VERSION " - sp\u00e4t.txt");
    }

    void titleNamesTheListingFileAndItsChanges()
    {
        QFETCH(QByteArray, listingPath);
        QFETCH(bool, modified);
        QFETCH(QString, title);
        // Calls the title function directly. That the window keeps its title up to date is the
        // matter of the next test.
        QCOMPARE(mainWindowTitle(listingPath.toStdString(), modified), title);
    }

    void windowTitleFollowsLoadingTypingAndSaving()
    {
        const std::string file = path("game.txt");
        writeBytes(file, kGood1 + "\r\n");
        t->window.openListingFile(file);
        QCOMPARE(t->window.windowTitle(), QString("Moltara " MOLTARA_VERSION " - game.txt"));
        // One typed key adds the star, and the save takes it away again. The path is known from
        // the load, so no dialog answer is needed.
        press(Qt::Key_X);
        QCOMPARE(t->window.windowTitle(), QString("Moltara " MOLTARA_VERSION " - game.txt*"));
        press(Qt::CTRL | Qt::Key_S);
        QCOMPARE(t->window.windowTitle(), QString("Moltara " MOLTARA_VERSION " - game.txt"));
    }

    void commandLineFileIsLoaded()
    {
        // The last extension is not .txt and the lines end in a bare line feed; both must load all
        // the same. The line feed at the end adds no third line.
        const std::string file = path("listing.TXT.bak");
        writeBytes(file, kGood1 + "\n" + kGood2 + "\n");
        t->window.openListingFile(file);
        QCOMPARE(editorLines(*editor()), (std::vector<std::string>{kGood1, kGood2}));
        QCOMPARE(t->window.runState().textPath, file);
        QVERIFY(!t->window.hasUnsavedChanges());
    }

    void commandLineFileThatCannotBeReadIsReported()
    {
        // Queued first, because the load reports its failure in a message box before it returns.
        t->dialogs.answerMessage(MessageAnswer::Ok);
        t->window.openListingFile(path("missing.txt"));
        QCOMPARE(t->dialogs.calls.back().title, std::string("Error"));
        // The path that could not be read must not show up as the current listing.
        QCOMPARE(t->window.windowTitle(), QString("Moltara " MOLTARA_VERSION));
    }

    // Ctrl+S writes the listing back to its file, asking nothing.
    void ctrlSSavesToTheListingFileWithoutTheDialog()
    {
        const std::string file = path("game.txt");
        writeBytes(file, kGood1 + "\r\n");
        t->window.openListingFile(file);
        // The new line has to go behind the loaded one, so the cursor is moved there before Return
        // is pressed.
        editor()->moveCursor(QTextCursor::End);
        press(Qt::Key_Return);
        QTest::keyClicks(editor(), QString::fromStdString(kGood2));
        press(Qt::CTRL | Qt::Key_S);
        QVERIFY(t->dialogs.calls.empty());
        // The typed line had no line break after it, yet the file ends with one. Two lines of 26
        // characters with two bytes of line end each make the 56 bytes in the status text.
        QCOMPARE(bytesOf(readBytes(file)), bytesOf(kGood1 + "\r\n" + kGood2 + "\r\n"));
        QCOMPARE(t->window.statusText(), QString("Saved game.txt, 56 bytes"));
        QVERIFY(!t->window.hasUnsavedChanges());
    }

    void ctrlSWithoutAListingFileAsksWhereAndRemembersIt()
    {
        setEditorLines(*editor(), {kGood1});
        const std::string file = path("new.txt");
        t->dialogs.answerSavePath(file);
        press(Qt::CTRL | Qt::Key_S);
        QCOMPARE(t->dialogs.calls.size(), std::size_t(1));
        QCOMPARE(t->dialogs.calls.front().title, std::string("Save text file"));
        QCOMPARE(bytesOf(readBytes(file)), bytesOf(kGood1 + "\r\n"));
        QCOMPARE(t->window.windowTitle(), QString("Moltara " MOLTARA_VERSION " - new.txt"));

        // The title above has no star, so nothing is unsaved at this point. The second Ctrl+S must
        // write all the same, without a new dialog, and replace what was put into the file
        // meanwhile.
        writeBytes(file, "changed elsewhere");
        press(Qt::CTRL | Qt::Key_S);
        QCOMPARE(t->dialogs.calls.size(), std::size_t(1));
        QCOMPARE(bytesOf(readBytes(file)), bytesOf(kGood1 + "\r\n"));
    }

    void aCancelledCtrlSWritesNothing()
    {
        setEditorLines(*editor(), {kGood1});
        // The empty path cancels the dialog. No name may be remembered and no note shown; the
        // title has no star because setEditorLines leaves the document unmodified.
        t->dialogs.answerSavePath("");
        press(Qt::CTRL | Qt::Key_S);
        QCOMPARE(t->window.statusText(), QString());
        QCOMPARE(t->window.windowTitle(), QString("Moltara " MOLTARA_VERSION));
    }

    void zoomKeysAndWheelChangeTheEditorFont_data()
    {
        QTest::addColumn<QList<int>>("steps"); // +1 Ctrl++, +2 Ctrl+=, -1 Ctrl+-, 0 Ctrl+0, ±120 wheel
        QTest::addColumn<int>("points");
        QTest::newRow("Ctrl++") << QList<int>{1} << 13;
        QTest::newRow("Ctrl+= twice") << QList<int>{2, 2} << 14;
        QTest::newRow("Ctrl+-") << QList<int>{-1} << 11;
        // Shows the starting size: whatever was zoomed before, Ctrl+0 returns to 12 points, from
        // which the other rows count.
        QTest::newRow("Ctrl+0 after zooming") << QList<int>{1, 1, 1, 0} << 12;
        QTest::newRow("wheel up") << QList<int>{120} << 13;
        QTest::newRow("wheel down twice") << QList<int>{-120, -120} << 10;
        // Deltas below a notch are added up. 60 + 60 + 60 = 180 gives one full step of 120, so 13
        // points; rounding each event would give 12 or 15.
        QTest::newRow("touchpad halves") << QList<int>{60, 60, 60} << 13;
        // Round brackets make a list of ten times -1, where braces would hold just 10 and -1. Ten
        // steps down from 12 would end at 2, so the limit of 6 is reached on the way.
        QTest::newRow("never below 6") << QList<int>(10, -1) << 6;
    }

    void zoomKeysAndWheelChangeTheEditorFont()
    {
        QFETCH(QList<int>, steps);
        QFETCH(int, points);
        setEditorLines(*editor(), {kGood1});
        const QString family = editor()->font().family();
        // 1, 2, -1 and 0 stand for keys, and any other number is sent as a wheel delta. The wheel
        // event goes to the viewport, the part of a scroll area that receives the mouse.
        for (int step : steps) {
            if (step == 1)
                press(Qt::CTRL | Qt::Key_Plus);
            else if (step == 2)
                press(Qt::CTRL | Qt::Key_Equal);
            else if (step == -1)
                press(Qt::CTRL | Qt::Key_Minus);
            else if (step == 0)
                press(Qt::CTRL | Qt::Key_0);
            else
                ctrlWheel(editor()->viewport(), step);
        }
        QCOMPARE(editor()->font().pointSize(), points);
        QCOMPARE(editor()->font().family(), family);
        QCOMPARE(editorLines(*editor()), std::vector<std::string>{kGood1});
        // Zooming changes the view only. If it set the modified flag, the title would get a star
        // and the close would ask.
        QVERIFY(!editor()->document()->isModified());
    }

    void successfulAutocheckLeavesItsResultInTheStatusBar()
    {
        setEditorLines(*editor(), {kGood1, kGood2});
        t->dialogs.answerMessage(MessageAnswer::Ok);
        press(Qt::CTRL | Qt::Key_A);
        QCOMPARE(t->window.statusText(), QString("OK: 2 lines, 20 bytes"));
    }

    void imageSaveSaysWhatItWrote()
    {
        setEditorLines(*editor(), {kGood1});
        // An image can be saved only after a good check, so the check runs first and its success
        // message is answered here.
        t->dialogs.answerMessage(MessageAnswer::Ok);
        t->window.runCommand(Command::StartAutocheck);
        const std::string tap = path("game.tap");
        // The prompts come in a fixed order: path, start address, length, name. Swapped answers
        // would show up in the status text, where 10 is the length and 24576 the address.
        t->dialogs.answerSavePath(tap);
        t->dialogs.answerText("24576");
        t->dialogs.answerText("10");
        t->dialogs.answerText("Game");
        t->window.runCommand(Command::SaveTap);
        // A tape is listed as a tape browser lists it.
        QCOMPARE(t->window.statusText(), QString("Saved game.tap: Bytes Game, 10 bytes at 24576"));
        // A tape file puts two length bytes before each block. The header block takes 2 + 19 = 21
        // bytes and the data block 2 + 1 + 10 + 1 = 14, together 35.
        QCOMPARE(readBytes(tap).size(), std::size_t(35));

        // With the loader box checked, a program comes before the bytes, so the note lists two
        // entries under the same name.
        t->window.loaderBox()->setChecked(true);
        t->dialogs.answerSavePath(path("loaded.tzx"));
        t->dialogs.answerText("32768");
        t->dialogs.answerText("10");
        t->dialogs.answerText("GAME");
        t->window.runCommand(Command::SaveTzx);
        QCOMPARE(t->window.statusText(),
                 QString("Saved loaded.tzx: Program GAME (loader), Bytes GAME, 10 bytes at 32768"));
        t->window.loaderBox()->setChecked(false);

        // The plain binary has neither address nor name, so only the length is asked for after the
        // path.
        t->dialogs.answerSavePath(path("code.bin"));
        t->dialogs.answerText("10");
        t->window.runCommand(Command::SaveBin);
        QCOMPARE(t->window.statusText(), QString("Saved code.bin, 10 bytes"));

        // A later save that is cancelled takes the note back: it wrote nothing.
        t->dialogs.answerSavePath(path("second.tap"));
        t->dialogs.answerText("24576");
        // Escape answers the second prompt, after path and address have been given. A note of a
        // finished check would stay in this case, as escapeInASavePromptKeepsTheFileAndTheStatus
        // shows.
        t->dialogs.answerEscape();
        t->window.runCommand(Command::SaveTap);
        QCOMPARE(t->window.statusText(), QString());
    }

    // A listing opened in place of the checked one does not inherit its "OK".
    void openingAnotherListingClearsTheNotesOfTheLastOne()
    {
        setEditorLines(*editor(), {kGood1});
        t->dialogs.answerMessage(MessageAnswer::Ok);
        t->window.runCommand(Command::StartAutocheck);
        QCOMPARE(t->window.statusText(), QString("OK: 1 line, 10 bytes"));
        // No answer is queued for a question about unsaved text, so the document is marked
        // unmodified before the other listing is opened.
        editor()->document()->setModified(false);
        const std::string other = path("other.txt");
        // The sum is one less than 639. Opening does not check it, so the status must be empty,
        // with neither the old OK nor an error.
        writeBytes(other, "1 3E0232FE5C21005C3600 638\r\n");
        t->window.openListingFile(other);
        QCOMPARE(t->window.listingView().lineText(0), std::string("1 3E0232FE5C21005C3600 638"));
        QCOMPARE(t->window.statusText(), QString());
    }

    void escapeInASavePromptKeepsTheFileAndTheStatus()
    {
        setEditorLines(*editor(), {kGood1});
        t->dialogs.answerMessage(MessageAnswer::Ok);
        t->window.runCommand(Command::StartAutocheck);
        const std::string tap = path("keep.tap");
        writeBytes(tap, "kept");
        t->dialogs.answerSavePath(tap);
        // The file exists, so the overwrite question comes right after the path. Even after this
        // Yes the old content must survive until the remaining prompts are answered.
        t->dialogs.answerMessage(MessageAnswer::Yes);
        t->dialogs.answerText("24576");
        t->dialogs.answerEscape();
        t->window.runCommand(Command::SaveTap);
        QCOMPARE(bytesOf(readBytes(tap)), QByteArray("kept"));
        QCOMPARE(t->window.statusText(), QString("OK: 1 line, 10 bytes"));
    }

    // Enter after the last listing line leaves an empty line that is not
    // checked; an empty line anywhere else still is a bad line.
    void onlyTheEmptyLastLineIsLeftOut_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("status");
        const QString good1 = QString::fromStdString(kGood1);
        const QString good2 = QString::fromStdString(kGood2);
        QTest::newRow("Enter after the last line") << good1 + "\n" + good2 + "\n"
                                                   << "OK: 2 lines, 20 bytes";
        QTest::newRow("two empty lines at the end") << good1 + "\n\n"
                                                    << "Wrong Hex length in line 2";
        QTest::newRow("empty line between") << good1 + "\n\n" + good2 << "Wrong Hex length in line 2";
        QTest::newRow("only a line break") << "\n"
                                           << "Wrong Hex length in line 1";
    }

    void onlyTheEmptyLastLineIsLeftOut()
    {
        QFETCH(QString, text);
        QFETCH(QString, status);
        t->window.lineNumberBox()->setChecked(false);
        editor()->setPlainText(text);
        // Only a good check opens a message box. A bad one reports in the status bar, and an
        // answer queued for it would stay unused.
        if (status.startsWith("OK"))
            t->dialogs.answerMessage(MessageAnswer::Ok);
        t->window.runCommand(Command::StartAutocheck);
        QCOMPARE(t->window.statusText(), status);
    }

    void closeAndDiscardQuestionsDefaultToNo()
    {
        press(Qt::Key_X);
        // The No keeps both the window and the typed text, so the same unsaved text leads to the
        // second question.
        t->dialogs.answerMessage(MessageAnswer::No);
        t->window.close();
        t->dialogs.answerMessage(MessageAnswer::No);
        t->window.runCommand(Command::OpenText);
        // Two calls, not three: the discard question comes before the file dialog, and its No ends
        // the command there.
        QCOMPARE(t->dialogs.calls.size(), std::size_t(2));
        for (const ScriptedDialogs::Call& call : t->dialogs.calls)
            QCOMPARE(call.extra, std::string("warning/Yes/No, default No"));
    }

    // The autocheck leaves the bad line selected; its red still shows.
    void markColourShowsThroughTheSelection()
    {
        setEditorLines(*editor(), {kGood1, "2 0000000000000000FF01 255"});
        t->window.runCommand(Command::StartAutocheck);
        QVERIFY(editor()->textCursor().hasSelection());
        QVERIFY(pixelsNear(editor()->viewport(), Qt::red) > 20);
        // A selection may be drawn in other colours once the editor loses the focus, so the red is
        // counted in both states.
        editor()->clearFocus();
        QVERIFY(pixelsNear(editor()->viewport(), Qt::red) > 20);
    }
};

MOLTARA_QT_TEST(ComfortTest)
#include "shell_comfort_test.moc"
