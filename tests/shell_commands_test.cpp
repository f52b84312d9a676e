/*
 * Checks that a command does the same whether it comes from the menu, the toolbar or a shortcut,
 * and how keys and focus behave around the editor. The deliver helper turns the name of a way into
 * real clicks or key presses, so the tests need a shown and active window, which init provides.
 * Dialog answers are queued before a command is delivered, and the recorded calls are compared
 * afterwards. An empty list of calls proves that a command did not run.
 */
#include "editor_lines.h"
#include "page_job.h"
#include "listing_editor.h"
#include "qt_test_main.h"
#include "shell_test_support.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QMenu>
#include <QMenuBar>
#include <QTest>
#include <QToolBar>

namespace {

// Both sums fit, 639 and 255 + 1 = 256, so a check of these lines succeeds with ten bytes each.
const std::vector<std::string> kListing = {"1 3E0232FE5C21005C3600 639", "2 0000000000000000FF01 256"};

// An action may sit in a toolbar and a menu at once, so its owners are searched for the first one
// that is a menu. The result is null if there is none.
QMenu* menuHolding(QAction* item)
{
    for (QObject* owner : item->associatedObjects()) {
        if (QMenu* menu = qobject_cast<QMenu*>(owner))
            return menu;
    }
    return nullptr;
}

// The menu has to be open already, since the click goes to the place where the item is laid out in
// it.
void clickMenuItem(QMenu* menu, QAction* item)
{
    QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(item).center());
}

} // namespace

class CommandsTest : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<TestWindow> t;
    // Shared by all tests of the class, unlike the window. Files stay from one row to the next and
    // are simply written again.
    QTemporaryDir dir;

    void openProjectMenu()
    {
        QMenuBar* bar = t->window.menuBar();
        QAction* project = bar->actions().front();
        QTest::mouseClick(bar, Qt::LeftButton, {}, bar->actionGeometry(project).center());
        // The click returns before the menu is certain to be on the screen. A failed QVERIFY
        // leaves only this helper, so deliver checks the menu's visibility once more.
        QVERIFY(QTest::qWaitForWindowExposed(project->menu()));
    }

    void deliver(Command command, const QString& way)
    {
        QAction* action = t->window.commandAction(command);
        if (way == "menu") {
            openProjectMenu();
            QMenu* menu = menuHolding(action);
            // Opening the Project menu shows its direct items only. An action in a submenu would
            // fail here, which is why greyedImageItemCannotBeChosen opens its submenu itself.
            QVERIFY(menu && menu->isVisible());
            clickMenuItem(menu, action);
        } else if (way == "toolbar") {
            QWidget* button = t->window.toolBar()->widgetForAction(action);
            QVERIFY(button);
            QTest::mouseClick(button, Qt::LeftButton);
        } else {
            t->window.editor()->setFocus();
            // Knows two shortcuts: Ctrl+O for opening, and Ctrl+A for anything else. Another
            // command needs its own key here before it can use this way.
            const Qt::Key key = command == Command::OpenText ? Qt::Key_O : Qt::Key_A;
            QTest::keyClick(t->window.editor(), key, Qt::ControlModifier);
        }
    }

private slots:
    void init()
    {
        QVERIFY(dir.isValid());
        showTestWindow(t);
        // Shortcuts and keyboard focus work only in the active window, so the tests wait until it
        // is active.
        QApplication::setActiveWindow(&t->window);
        QVERIFY(QTest::qWaitForWindowActive(&t->window));
    }

    void cleanup() { closeTestWindow(t); }

    void openTextIsTheSameFromEveryWay_data()
    {
        QTest::addColumn<QString>("way");
        for (const char* way : {"menu", "toolbar", "shortcut"})
            QTest::newRow(way) << QString(way);
    }

    void openTextIsTheSameFromEveryWay()
    {
        QFETCH(QString, way);
        const std::string path = pathIn(dir, "listing.txt");
        writeBytes(path, "1 first\r\n2 second\r\n");
        t->dialogs.answerOpenPath(path);

        deliver(Command::OpenText, way);

        QCOMPARE(t->dialogs.calls.size(), std::size_t(1));
        const ScriptedDialogs::Call& q = t->dialogs.calls.front();
        QCOMPARE(q.function, std::string("askOpenPath"));
        QCOMPARE(q.title, std::string("Load text file"));
        QCOMPARE(q.text, std::string("c:\\"));
        QCOMPARE(q.extra, openDialogFilter());
        QCOMPARE(t->window.listingView().lineCount(), 2);
        QCOMPARE(t->window.listingView().lineText(1), std::string("2 second"));
        // Besides the text, the load must leave the path and the saved flag set, whichever way was
        // used.
        QCOMPARE(t->window.runState().textPath, path);
        QVERIFY(t->window.runState().textSaved);
    }

    // Takes over the same three rows, so a way added there is tested for both commands.
    void autocheckIsTheSameFromEveryWay_data() { openTextIsTheSameFromEveryWay_data(); }

    void autocheckIsTheSameFromEveryWay()
    {
        QFETCH(QString, way);
        setEditorLines(*t->window.editor(), kListing);
        t->dialogs.answerMessage(MessageAnswer::Ok);

        deliver(Command::StartAutocheck, way);

        QCOMPARE(t->dialogs.calls.size(), std::size_t(1));
        QCOMPARE(t->dialogs.calls.front().title, std::string("Message"));
        QCOMPARE(t->dialogs.calls.front().text,
                 std::string("All Data looks okay, you can now save it as TAP/TZX\nFile size: 20 bytes"));
        // A good check is what makes the image commands available; in a fresh window this one is
        // greyed.
        QVERIFY(t->window.commandAction(Command::SaveTap)->isEnabled());
        QCOMPARE(t->window.listingView().lineCount(), 2);
    }

    // A Qt text editor normally takes Ctrl+A as "select all". Here the key has to start the check,
    // exactly once, and leave the text and the selection alone.
    void ctrlAInTheEditorChecksAndSelectsNothing()
    {
        ListingEditor* editor = t->window.editor();
        setEditorLines(*editor, kListing);
        editor->setFocus();
        QVERIFY(editor->hasFocus());
        t->dialogs.answerMessage(MessageAnswer::Ok);

        QTest::keyClick(editor, Qt::Key_A, Qt::ControlModifier);

        QCOMPARE(t->dialogs.calls.size(), std::size_t(1));
        QVERIFY(!editor->textCursor().hasSelection());
        QCOMPARE(t->window.listingView().lineText(0), kListing[0]);
        QCOMPARE(t->window.listingView().lineText(1), kListing[1]);
    }

    void ctrlAWorksWhileTheCheckBoxHasTheFocus()
    {
        t->window.lineNumberBox()->setFocus();
        t->dialogs.answerMessage(MessageAnswer::Ok);
        setEditorLines(*t->window.editor(), kListing);
        // The key goes to the check box, not the editor, so the shortcut has to hold for the whole
        // window.
        QTest::keyClick(t->window.lineNumberBox(), Qt::Key_A, Qt::ControlModifier);
        QCOMPARE(t->dialogs.calls.size(), std::size_t(1));
    }

    void greyedImageItemCannotBeChosen()
    {
        openProjectMenu();
        QAction* saveTap = t->window.commandAction(Command::SaveTap);
        QMenu* project = t->window.menuBar()->actions().front()->menu();
        // The second entry of the Project menu holds the submenu with the save commands. Moving
        // that entry breaks this test.
        QAction* saveItem = project->actions().at(1);
        project->setActiveAction(saveItem);
        // The submenu is opened with the keyboard, since it must be visible before its item can be
        // clicked.
        QTest::keyClick(project, Qt::Key_Right);
        QMenu* save = saveItem->menu();
        QVERIFY(QTest::qWaitForWindowExposed(save));
        clickMenuItem(save, saveTap);
        // A click on a greyed item does not close the menu either, so the two Escapes below close
        // first the submenu and then the Project menu.
        QVERIFY(t->dialogs.calls.empty());
        QTest::keyClick(save, Qt::Key_Escape);
        QTest::keyClick(project, Qt::Key_Escape);
    }

    void tabIsTextInTheEditorAndShiftTabLeavesIt()
    {
        ListingEditor* editor = t->window.editor();
        editor->setFocus();
        QTest::keyClick(editor, Qt::Key_Tab);
        QCOMPARE(t->window.listingView().lineText(0), std::string("\t"));
        QVERIFY(editor->hasFocus());

        // Tab is needed as text, so Shift+Tab is the way out by keyboard. Which of the boxes gets
        // the focus is left open, but the text must stay at one tab.
        QTest::keyClick(editor, Qt::Key_Backtab, Qt::ShiftModifier);
        QWidget* box = QApplication::focusWidget();
        QVERIFY(box == t->window.lineNumberBox() || box == t->window.autocorrectBox() || box == t->window.loaderBox());
        QCOMPARE(t->window.listingView().lineText(0), std::string("\t"));

        // The loader box is the last stop before the editor. Tab pressed there moves the focus and
        // must not add a second tab to the text.
        t->window.loaderBox()->setFocus();
        QTest::keyClick(t->window.loaderBox(), Qt::Key_Tab);
        QVERIFY(editor->hasFocus());
        QCOMPARE(t->window.listingView().lineText(0), std::string("\t"));
    }
};

MOLTARA_QT_TEST(CommandsTest)
#include "shell_commands_test.moc"
