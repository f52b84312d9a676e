#include "bad_lines_panel.h"
#include "dialog_guard.h"
#include "editor_lines.h"
#include "listing_editor.h"
#include "qt_test_main.h"
#include "shell_test_support.h"

#include <QAction>
#include <QCheckBox>
#include <QTest>

#include <atomic>
#include <chrono>
#include <memory>
#include <thread>

// Nothing is applied under a question: a recognition's result, a drop or a
// check run again as typing pauses, arriving while a dialog is open, waits
// until it is answered and the command that asked has finished.

namespace {

const std::string kGood1 = "1 3E0232FE5C21005C3600 639";
const std::string kGood2 = "2 0000000000000000FF01 256";
const std::vector<std::string> kRead = {kGood1, kGood2, "3 0000000000000000FF01 256"};

// A page of three listing lines, returned once the test lets it go.
struct HeldPage {
    std::shared_ptr<std::atomic<bool>> release = std::make_shared<std::atomic<bool>>(false);
    std::shared_ptr<std::atomic<bool>> returned = std::make_shared<std::atomic<bool>>(false);

    RecognitionJob job() const
    {
        return [release = release, returned = returned](const RecognitionRequest&, const std::atomic<bool>& cancelled,
                                                        const RecognitionProgress&) {
            while (!*release && !cancelled)
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
            PagesRead read;
            ShownPage page;
            page.image = QImage(60, 40, QImage::Format_Grayscale8);
            page.image.fill(Qt::white);
            for (std::size_t i = 0; i < kRead.size(); ++i)
                page.lines.push_back({kRead[i], QRect(0, 12 * static_cast<int>(i), 60, 10), false, {}});
            read.pages.push_back(page);
            returned->store(true);
            return read;
        };
    }
};

struct HeldWindow {
    HeldPage page;
    ScriptedDialogs dialogs;
    MainWindow window{dialogs, realFileLayer(), page.job()};
};

} // namespace

class DialogWaitTest : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<HeldWindow> t;
    std::unique_ptr<QTemporaryDir> dir;

    ListingEditor& editor() const { return *t->window.editor(); }
    BadLinesPanel* panel() const { return t->window.findChild<BadLinesPanel*>(); }

    // The page is let go and its result posted to the window, which is
    // asked a question meanwhile.
    void resultArrives()
    {
        t->page.release->store(true);
        QTRY_VERIFY(t->page.returned->load());
        QTest::qWait(50);
    }

private slots:
    void init()
    {
        dir = std::make_unique<QTemporaryDir>();
        showTestWindow(t);
    }

    void cleanup() { closeTestWindow(t); }

    // Drop a page, press Ctrl+A at once: the result comes while "All Data
    // looks okay" is open. The check's note is of the text it checked; the
    // recognised lines, put in after OK, are offered as unchecked.
    void aRecognitionFinishedUnderTheCheckBoxWaitsForOk()
    {
        setEditorLines(editor(), {kGood1, kGood2});
        t->window.openListingFile("page.png");
        QVERIFY(t->window.pageSession().isRecognising());
        std::vector<std::string> linesWhileAsked;
        bool recognisingWhileAsked = false;
        t->dialogs.answerMessage(MessageAnswer::Ok, [&] {
            resultArrives();
            linesWhileAsked = editorLines(editor());
            recognisingWhileAsked = t->window.pageSession().isRecognising();
        });

        t->window.runCommand(Command::StartAutocheck);

        QCOMPARE(linesWhileAsked, (std::vector<std::string>{kGood1, kGood2}));
        QVERIFY(recognisingWhileAsked);
        QCOMPARE(t->window.statusText(), QString("OK: 2 lines, 20 bytes"));
        QTRY_VERIFY(!t->window.pageSession().isRecognising());
        QCOMPARE(editorLines(editor()), kRead);
        QCOMPARE(t->window.statusText(), QString("Recognised 3 lines from page.png"));
        QVERIFY(!t->window.commandAction(Command::SaveTap)->isEnabled());
        QVERIFY(!t->window.commandAction(Command::SaveTzx)->isEnabled());
        QVERIFY(!t->window.commandAction(Command::SaveWav)->isEnabled());
    }

    // The check changed the text under the box (the autocorrection): the
    // result asks before it replaces that.
    void aWaitingResultAsksAboutTextChangedMeanwhile_data()
    {
        QTest::addColumn<bool>("discard");
        QTest::newRow("No keeps the text") << false;
        QTest::newRow("Yes takes the page") << true;
    }

    void aWaitingResultAsksAboutTextChangedMeanwhile()
    {
        QFETCH(bool, discard);
        setEditorLines(editor(), {"1 3EO232FE5C21005C3600 639"});
        t->window.autocorrectBox()->setChecked(true);
        t->window.openListingFile("page.png");
        t->dialogs.answerMessage(MessageAnswer::Ok, [&] { resultArrives(); });
        t->dialogs.answerMessage(discard ? MessageAnswer::Yes : MessageAnswer::No);

        t->window.runCommand(Command::StartAutocheck);

        QCOMPARE(t->dialogs.calls.size(), std::size_t(1));
        QTRY_VERIFY(!t->window.pageSession().isRecognising());
        QCOMPARE(t->dialogs.calls.back().text, std::string("File not saved, discard changes?"));
        QCOMPARE(editorLines(editor()), discard ? kRead : std::vector<std::string>{kGood1});
        QCOMPARE(t->window.statusText(),
                 discard ? QString("Recognised 3 lines from page.png") : QString("Recognition not applied"));
    }

    // A cancel given while the result waits drops it.
    void aWaitingResultCancelledNeverComes()
    {
        setEditorLines(editor(), {kGood1});
        t->window.openListingFile("page.png");
        t->dialogs.answerMessage(MessageAnswer::Ok, [&] { resultArrives(); });
        t->window.runCommand(Command::StartAutocheck);
        QVERIFY(t->window.pageSession().isRecognising());
        t->window.pageSession().cancel();
        QTest::qWait(50);
        QCOMPARE(editorLines(editor()), std::vector<std::string>{kGood1});
        QCOMPARE(t->window.statusText(), QString("Recognition cancelled"));
    }

    void aDropUnderADialogIsLoadedOnceItCloses()
    {
        setEditorLines(editor(), {kGood1});
        const std::string dropped = pathIn(*dir, "dropped.txt");
        writeBytes(dropped, kGood2 + "\r\n");
        std::vector<std::string> linesWhileAsked;
        t->dialogs.answerMessage(MessageAnswer::Ok, [&] {
            QVERIFY(sendDrop(&t->window, {QString::fromStdString(dropped)}));
            QTest::qWait(20);
            linesWhileAsked = editorLines(editor());
        });

        t->window.runCommand(Command::StartAutocheck);

        QCOMPARE(linesWhileAsked, std::vector<std::string>{kGood1});
        QTRY_COMPARE(editorLines(editor()), std::vector<std::string>{kGood2});
        QCOMPARE(t->window.runState().textPath, dropped);
    }

    // The panel, greyed by typing, is filled again only after the question.
    void aRecheckUnderADialogWaitsForIt()
    {
        setEditorLines(editor(), {kGood1, "2 0000000000000000FF01 255"});
        t->window.runCommand(Command::CheckAll);
        QVERIFY(panel()->isEnabled());
        editor().moveCursor(QTextCursor::End);
        QTest::keyClick(&editor(), Qt::Key_Backspace);
        QTest::keyClick(&editor(), Qt::Key_6);
        QVERIFY(!panel()->isEnabled());
        bool greyedWhileAsked = false;
        t->dialogs.answerMessage(MessageAnswer::Ok, [&] {
            QTest::qWait(700); // longer than the pause after typing
            greyedWhileAsked = !panel()->isEnabled();
        });

        t->window.runCommand(Command::StartAutocheck);

        QVERIFY(greyedWhileAsked);
        QTRY_VERIFY(panel()->isEnabled());
        QCOMPARE(panel()->topLevelItem(0)->text(0), QString("No bad lines"));
    }

    // Work waits for the last of nested dialogs, then for the command that
    // opened them to finish, and runs in the order it came.
    void theGuardRunsWaitingWorkInOrderAfterTheLastDialog()
    {
        ScriptedDialogs below;
        DialogGuard guard(below);
        QStringList done;
        guard.whenClosed([&] { done << "at once"; });
        QCOMPARE(done, QStringList{"at once"});

        below.answerMessage(MessageAnswer::Ok, [&] {
            guard.whenClosed([&] { done << "first"; });
            const DialogGuard::Open inner(guard);
            guard.whenClosed([&] { done << "second"; });
        });
        guard.messageBox("Message", "text", MessageIcon::Information, MessageButtons::Ok);
        done << "command done";
        QVERIFY(!guard.isOpen());
        QCOMPARE(done, (QStringList{"at once", "command done"}));
        QTRY_COMPARE(done, (QStringList{"at once", "command done", "first", "second"}));
        QVERIFY(below.allAnswered());
    }

    // Work that asks a question of its own holds back the work after it.
    void waitingWorkThatAsksHoldsBackTheRest()
    {
        ScriptedDialogs below;
        DialogGuard guard(below);
        QStringList done;
        below.answerMessage(MessageAnswer::Ok, [&] {
            guard.whenClosed([&] {
                guard.messageBox("Question", "asked by the work", MessageIcon::Question, MessageButtons::YesNo);
                done << "asker";
            });
            guard.whenClosed([&] { done << "after"; });
        });
        below.answerMessage(MessageAnswer::Yes, [&] { done << "asking"; });
        guard.messageBox("Message", "text", MessageIcon::Information, MessageButtons::Ok);
        QTRY_COMPARE(done, (QStringList{"asking", "asker", "after"}));
        QVERIFY(below.allAnswered());
    }
};

MOLTARA_QT_TEST(DialogWaitTest)
#include "shell_dialog_wait_test.moc"
