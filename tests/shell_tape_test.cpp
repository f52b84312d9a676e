/*
 * Drives the save commands and the tape details dialog from their inputs to the file or settings
 * they produce. The save tests queue the dialog answers, run the autocheck, then save, and match
 * the file byte for byte with buildImage on the same settings and code buffer; they check what the
 * window hands over, not the tape format itself. The dialog tests fill in fields, read problem()
 * or warnings(), and look at what applyTo() stores.
 */
#include "build_image.h"
#include "code_buffer.h"
#include "editor_lines.h"
#include "image_settings.h"
#include "listing_editor.h"
#include "qt_test_main.h"
#include "shell_test_support.h"
#include "tape_details.h"

#include <QAction>
#include <QCheckBox>
#include <QLineEdit>
#include <QTest>

namespace {

// Each line holds ten bytes and then their sum: 01 to 0A add up to 55. Together they make the 20
// bytes given at the size prompt and to codeBufferBytes(20).
const std::vector<std::string> kLines = {"1 3E0232FE5C21005C3600 639", "2 0102030405060708090A 55"};

// Autochecks the listing, then saves through the scripted prompts: start,
// size, name; a save that is refused ends with an error box.
void checkAndSave(TestWindow& t, Command command, const std::string& path, const std::string& start,
                  bool refused = false)
{
    setEditorLines(*t.window.editor(), kLines);
    // The script is a queue, so answers must stand in the order of the questions, and all of them
    // before the triggers that raise those questions. This OK is for the autocheck's message.
    t.dialogs.answerMessage(MessageAnswer::Ok);
    t.dialogs.answerSavePath(path);
    t.dialogs.answerText(start);
    t.dialogs.answerText("20");
    t.dialogs.answerText("GAME");
    if (refused)
        t.dialogs.answerMessage(MessageAnswer::Ok);
    // The autocheck has to come first: Save WAV, for one, is disabled until then, and a disabled
    // action ignores trigger().
    t.window.commandAction(Command::StartAutocheck)->trigger();
    t.window.commandAction(command)->trigger();
}

ImageSettings savedAs(int32_t start, bool loader)
{
    ImageSettings settings;
    settings.startAddress = start;
    settings.tapeName = "GAME";
    settings.basicLoader = loader;
    return settings;
}

} // namespace

class TapeTest : public QObject {
    Q_OBJECT

private slots:
    // Qt Test calls this before each test. imageSettings is global, so without the reset values
    // could carry over from one test to the next.
    void init() { imageSettings = ImageSettings{}; }

    void loaderBoxIsOffAtStartBesideTheOthers()
    {
        TestWindow t;
        QVERIFY(t.window.loaderBox());
        QCOMPARE(t.window.loaderBox()->text(), QString("Add BASIC loader"));
        QVERIFY(!t.window.loaderBox()->isChecked());
        QCOMPARE(t.window.loaderBox()->parentWidget(), t.window.autocorrectBox()->parentWidget());
    }

    void saveTapWithTheLoaderBoxPutsTheLoaderInFront()
    {
        QTemporaryDir dir;
        TestWindow t;
        t.window.show();
        t.window.loaderBox()->setChecked(true);
        const std::string tap = pathIn(dir, "game.tap");
        checkAndSave(t, Command::SaveTap, tap, "32768");
        QVERIFY2(t.dialogs.allAnswered(), t.dialogs.problems().c_str());
        QCOMPARE(readBytes(tap), buildImage(ImageKind::Tap, savedAs(32768, true), *codeBufferBytes(20)));

        // The same window saves again with the box off: the loader must not linger from the first
        // save.
        t.window.loaderBox()->setChecked(false);
        const std::string plain = pathIn(dir, "plain.tap");
        checkAndSave(t, Command::SaveTap, plain, "32768");
        QVERIFY2(t.dialogs.allAnswered(), t.dialogs.problems().c_str());
        QCOMPARE(readBytes(plain), buildImage(ImageKind::Tap, savedAs(32768, false), *codeBufferBytes(20)));
    }

    void saveWavFollowsSaveTapAndWritesTheSound()
    {
        QTemporaryDir dir;
        TestWindow t;
        t.window.show();
        QVERIFY(!t.window.commandAction(Command::SaveWav)->isEnabled());
        const std::string wav = pathIn(dir, "game.wav");
        checkAndSave(t, Command::SaveWav, wav, "32768");
        QVERIFY(t.window.commandAction(Command::SaveWav)->isEnabled());
        QVERIFY2(t.dialogs.allAnswered(), t.dialogs.problems().c_str());
        // Question 0 is the autocheck's message, so question 1 is the one for the save path.
        QCOMPARE(t.dialogs.calls[1].title, std::string("Save WAV file"));
        QCOMPARE(t.dialogs.calls[1].extra, std::string("WAV files | *.wav"));
        QCOMPARE(readBytes(wav), buildImage(ImageKind::Wav, savedAs(32768, false), *codeBufferBytes(20)));
    }

    void aStartTheLoaderCannotUseIsRefusedAndNothingWritten()
    {
        QTemporaryDir dir;
        TestWindow t;
        t.window.show();
        t.window.loaderBox()->setChecked(true);
        const std::string tap = pathIn(dir, "low.tap");
        // 16384 lies below the lowest start, 24000. The size and name are still asked for, as
        // allAnswered() shows, so the refusal comes after the last prompt.
        checkAndSave(t, Command::SaveTap, tap, "16384", true);
        QVERIFY2(t.dialogs.allAnswered(), t.dialogs.problems().c_str());
        QVERIFY(!QFile::exists(QString::fromStdString(tap)));
        const auto& last = t.dialogs.calls.back();
        QCOMPARE(last.title, std::string("Error"));
        QCOMPARE(last.text,
                 std::string("Start address 16384 cannot be loaded by a BASIC loader: it must be from 24000 to 65535"));
    }

    void tapeDetailsKeepsGoodValuesAndNamesBadOnes()
    {
        ImageSettings settings;
        TapeDetailsDialog dialog(settings);
        dialog.title()->setText("Hex Game");
        dialog.publisher()->setText("Your Sinclair");
        dialog.year()->setText("1986");
        dialog.comment()->setText(QString::fromUtf8("Issue 7, page 42 \u00a3"));
        // A leading $ marks hexadecimal: $8002 is 8 * 4096 + 2 = 32770, which the second dialog
        // shows in decimal.
        dialog.runAddress()->setText("$8002");
        QCOMPARE(dialog.problem(), std::string());
        dialog.applyTo(settings);
        QCOMPARE(settings.notes.title, std::string("Hex Game"));
        QCOMPARE(settings.notes.publisher, std::string("Your Sinclair"));
        QCOMPARE(settings.notes.year, std::string("1986"));
        QCOMPARE(settings.notes.comment, std::string("Issue 7, page 42 \xA3"));
        QCOMPARE(settings.runAddress.value_or(-1), 32770);

        TapeDetailsDialog again(settings);
        QCOMPARE(again.title()->text(), QString("Hex Game"));
        QCOMPARE(again.runAddress()->text(), QString("32770"));
        // An empty run address is valid and means none: applyTo() clears the optional that held
        // 32770.
        again.runAddress()->clear();
        again.year()->setText("86a");
        QCOMPARE(again.problem(), std::string("Year must be a number of up to four digits: 86a"));
        again.year()->setText("1986");
        again.title()->setText(QString(256, 'T'));
        QCOMPARE(again.problem(), std::string("Title is 256 characters long; a tape holds at most 255"));
        again.title()->setText("T");
        again.applyTo(settings);
        QVERIFY(!settings.runAddress);
    }

    // The notes are converted as moltara-check converts them, and what they
    // lose is said note by note; lengths count characters.
    void tapeDetailsSayWhatTheNotesLose()
    {
        ImageSettings settings;
        TapeDetailsDialog dialog(settings);
        dialog.title()->setText(QString::fromUtf8("\u0436\u0451\u043B\u0442\u044B\u0439"));
        // The euro sign exists in Windows-1252 as byte 80, so only the emoji is lost. It takes two
        // QChars but counts as one character and becomes one ?.
        dialog.comment()->setText(QString::fromUtf8("\u20AC \U0001F600"));
        QCOMPARE(dialog.warnings(),
                 (std::vector<std::string>{"Title: 6 characters cannot be written in Windows-1252 and become ?",
                                           "Comment: 1 character cannot be written in Windows-1252 and becomes ?"}));
        dialog.applyTo(settings);
        QCOMPARE(settings.notes.title, std::string("??????"));
        QCOMPARE(settings.notes.comment, std::string("\x80 ?"));
        // This letter takes two bytes in UTF-8, so a limit counted in those bytes would refuse the
        // 255 accepted below as 510.
        dialog.title()->setText(QString(256, QChar(0x00E9)));
        QCOMPARE(dialog.problem(), std::string("Title is 256 characters long; a tape holds at most 255"));
        dialog.title()->setText(QString(255, QChar(0x00E9)));
        QCOMPARE(dialog.problem(), std::string());
    }
};

// Registers the class during static initialisation; the .moc include supplies the meta-object code
// for a Q_OBJECT class defined in a .cpp file.
MOLTARA_QT_TEST(TapeTest)
#include "shell_tape_test.moc"
