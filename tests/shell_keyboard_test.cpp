#include "bad_lines_panel.h"
#include "editor_lines.h"
#include "listing_editor.h"
#include "qt_test_main.h"
#include "shell_test_support.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QShortcut>
#include <QTest>

#include <map>

// The window from the keyboard alone: menus, shortcuts, the Edit and Help
// menus and the list of bad lines.

namespace {


QMenu* menuTitled(const MainWindow& window, const QString& title)
{
    for (QAction* item : window.menuBar()->actions()) {
        if (item->menu() && item->menu()->title().remove(u'&') == title)
            return item->menu();
    }
    return nullptr;
}

// Every item of the menu bar's menus and their submenus, the submenus' own items left out.
QList<QAction*> menuItems(const QMenu* menu)
{
    QList<QAction*> items;
    for (QAction* item : menu->actions()) {
        if (item->menu())
            items += menuItems(item->menu());
        else if (!item->isSeparator())
            items << item;
    }
    return items;
}

QList<QAction*> allMenuItems(const MainWindow& window)
{
    QList<QAction*> items;
    for (QAction* title : window.menuBar()->actions())
        items += menuItems(title->menu());
    return items;
}

// What a menu shows at the right of an item: its text's hint, else its shortcut.
QString shownHint(const QAction* item)
{
    const qsizetype tab = item->text().indexOf(u'\t');
    return tab >= 0 ? item->text().mid(tab + 1) : item->shortcut().toString(QKeySequence::PortableText);
}

} // namespace

class KeyboardTest : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<TestWindow> t;

    ListingEditor* editor() const { return t->window.editor(); }
    BadLinesPanel* panel() const { return t->window.findChild<BadLinesPanel*>(); }
    int cursorLine() const { return editor()->textCursor().blockNumber(); }
    std::string line(int i) const { return editorLineText(*editor(), i); }
    QWidget* focus() const { return QApplication::focusWidget(); }

    // A key pressed wherever the keyboard's focus is.
    void press(QKeyCombination key) { QTest::keyClick(focus(), key.key(), key.keyboardModifiers()); }

    QString currentEntry() const { return panel()->currentItem() ? panel()->currentItem()->text(0) : QString(); }

    void focusEditor()
    {
        t->window.activateWindow();
        editor()->setFocus();
        QTRY_VERIFY(editor()->hasFocus());
    }

    void closeMenus()
    {
        while (QWidget* popup = QApplication::activePopupWidget())
            popup->close();
    }

private slots:
    void init()
    {
        showTestWindow(t);
        focusEditor();
    }

    void cleanup()
    {
        closeMenus();
        closeTestWindow(t);
    }

    void altAndAnUnderlinedLetterOpenItsMenu_data()
    {
        QTest::addColumn<Qt::Key>("letter");
        QTest::addColumn<QString>("title");
        QTest::newRow("Project") << Qt::Key_P << "Project";
        QTest::newRow("Edit") << Qt::Key_E << "Edit";
        QTest::newRow("View") << Qt::Key_V << "View";
        QTest::newRow("Help") << Qt::Key_H << "Help";
    }

    void altAndAnUnderlinedLetterOpenItsMenu()
    {
        QFETCH(Qt::Key, letter);
        QFETCH(QString, title);
        setEditorLines(*editor(), {"1 typed"});
        QMenu* menu = menuTitled(t->window, title);
        QVERIFY(menu);
        QTest::keyClick(editor(), letter, Qt::AltModifier);
        QTRY_VERIFY(menu->isVisible());
        QCOMPARE(editor()->toPlainText(), QString("1 typed"));
    }

    void altNeverTypesIntoTheEditor()
    {
        QTest::keyClick(editor(), Qt::Key_X, Qt::AltModifier);
        QTest::keyClick(editor(), Qt::Key_5, Qt::AltModifier);
        QCOMPARE(editor()->toPlainText(), QString());
        QTest::keyClick(editor(), Qt::Key_X);
        QCOMPARE(editor()->toPlainText(), QString("x"));
    }

    // Alt pressed and released alone opens the first menu.
    void altAloneOpensTheFirstMenu()
    {
        QTest::keyClick(editor(), Qt::Key_Alt, Qt::AltModifier);
        QTRY_VERIFY(menuTitled(t->window, "Project")->isVisible());
        QCOMPARE(editor()->toPlainText(), QString());
    }

    // As X11 sends it, the press without the Alt modifier, the release with
    // it, and no shortcut override with Alt (QTest would add the modifier).
    void altAloneOpensTheFirstMenuOnX11()
    {
        QKeyEvent press(QEvent::KeyPress, Qt::Key_Alt, Qt::NoModifier);
        QApplication::sendEvent(editor(), &press);
        QKeyEvent release(QEvent::KeyRelease, Qt::Key_Alt, Qt::AltModifier);
        QApplication::sendEvent(editor(), &release);
        QTRY_VERIFY(menuTitled(t->window, "Project")->isVisible());
        QCOMPARE(editor()->toPlainText(), QString());
    }

    // Alt held for another key's shortcut is no Alt alone.
    void altWithAnotherKeyOpensNoMenu()
    {
        QKeyEvent press(QEvent::KeyPress, Qt::Key_Alt, Qt::NoModifier);
        QApplication::sendEvent(editor(), &press);
        QTest::keyClick(editor(), Qt::Key_0, Qt::ControlModifier | Qt::AltModifier);
        QKeyEvent release(QEvent::KeyRelease, Qt::Key_Alt, Qt::AltModifier);
        QApplication::sendEvent(editor(), &release);
        QTest::qWait(50);
        QVERIFY(!QApplication::activePopupWidget());
        QVERIFY(!t->window.menuBar()->activeAction());
    }

    void f10OpensTheFirstMenu()
    {
        press(Qt::Key_F10);
        QTRY_VERIFY(menuTitled(t->window, "Project")->isVisible());
        QCOMPARE(editor()->toPlainText(), QString());
    }

    // Only About, which changes nothing, goes without.
    void everyCommandHasAShortcutShownInItsMenu()
    {
        const QList<QAction*> items = allMenuItems(t->window);
        for (int number = 0; number < kCommandCount; ++number) {
            QAction* command = t->window.commandAction(static_cast<Command>(number));
            QVERIFY2(items.contains(command), qPrintable(command->text()));
            if (static_cast<Command>(number) == Command::About)
                continue;
            QVERIFY2(!command->shortcut().isEmpty(), qPrintable(command->text()));
            // A hint written into the text must name the key that works.
            QCOMPARE(shownHint(command), command->shortcut().toString(QKeySequence::PortableText));
        }
    }

    void noTwoActionsShareAShortcut()
    {
        std::map<QString, QString> owners;
        const auto claim = [&owners](const QKeySequence& key, const QString& owner) {
            const auto [at, fresh] = owners.emplace(key.toString(QKeySequence::PortableText), owner);
            QVERIFY2(fresh, qPrintable(key.toString() + ": " + at->second + " and " + owner));
        };
        for (QAction* action : t->window.findChildren<QAction*>()) {
            for (const QKeySequence& key : action->shortcuts())
                claim(key, action->text());
        }
        for (QShortcut* shortcut : t->window.findChildren<QShortcut*>())
            claim(shortcut->key(), "a shortcut");
        QVERIFY(owners.count("Ctrl+A") == 1 && owners["Ctrl+A"].startsWith("Start autocheck"));
    }

    // The editor claims the keys it uses itself; none of the window's
    // commands may be among them, or the command would never run from it.
    void theEditorLeavesTheCommandsTheirKeys()
    {
        const std::vector<Command> editorOwn = {Command::Undo, Command::Redo, Command::Cut, Command::Copy,
                                                Command::Paste};
        for (int number = 0; number < kCommandCount; ++number) {
            const auto command = static_cast<Command>(number);
            if (std::find(editorOwn.begin(), editorOwn.end(), command) != editorOwn.end())
                continue;
            for (const QKeySequence& key : t->window.commandAction(command)->shortcuts()) {
                QKeyEvent override(QEvent::ShortcutOverride, key[0].key(), key[0].keyboardModifiers());
                QApplication::sendEvent(editor(), &override);
                QVERIFY2(!override.isAccepted(), qPrintable(key.toString()));
            }
        }
    }

    void theSaveKeysAskWhereToSave_data()
    {
        QTest::addColumn<QKeyCombination>("key");
        QTest::addColumn<QString>("title");
        QTest::addColumn<bool>("prompts"); // Escape in the first prompt ends the save
        QTest::newRow("Save Text") << (Qt::CTRL | Qt::SHIFT | Qt::Key_S) << "Save text file" << false;
        QTest::newRow("Save BIN") << (Qt::CTRL | Qt::Key_B) << "Save BIN file" << true;
    }

    void theSaveKeysAskWhereToSave()
    {
        QFETCH(QKeyCombination, key);
        QFETCH(QString, title);
        QFETCH(bool, prompts);
        t->dialogs.answerSavePath("");
        if (prompts)
            t->dialogs.answerEscape();
        press(key);
        QVERIFY(t->dialogs.calls.size() >= 1);
        QCOMPARE(QString::fromStdString(t->dialogs.calls.front().title), title);
        QCOMPARE(editor()->toPlainText(), QString());
    }

    void theEditMenuDoesWhatTheEditorCan()
    {
        for (Command command : {Command::Undo, Command::Redo, Command::Cut, Command::Copy}) {
            const QAction* action = t->window.commandAction(command);
            QVERIFY2(!action->isEnabled(), qPrintable(action->text()));
        }
        QTest::keyClicks(editor(), "1 ab");
        QVERIFY(t->window.commandAction(Command::Undo)->isEnabled());
        QVERIFY(!t->window.commandAction(Command::Cut)->isEnabled());

        press(Qt::CTRL | Qt::SHIFT | Qt::Key_A);
        QCOMPARE(editor()->textCursor().selectedText(), QString("1 ab"));
        QVERIFY(t->window.commandAction(Command::Cut)->isEnabled());
        QVERIFY(t->window.commandAction(Command::Copy)->isEnabled());

        // From elsewhere the commands still act on the editor.
        t->window.lineNumberBox()->setFocus();
        t->window.commandAction(Command::Copy)->trigger();
        QCOMPARE(QGuiApplication::clipboard()->text(), QString("1 ab"));
        QVERIFY(t->window.commandAction(Command::Paste)->isEnabled());
        t->window.commandAction(Command::Undo)->trigger();
        QCOMPARE(editor()->toPlainText(), QString());
        QVERIFY(t->window.commandAction(Command::Redo)->isEnabled());
        t->window.commandAction(Command::Redo)->trigger();
        QCOMPARE(editor()->toPlainText(), QString("1 ab"));
        t->window.commandAction(Command::Paste)->trigger();
        QCOMPARE(editor()->toPlainText(), QString("1 ab1 ab"));
        QVERIFY(t->dialogs.calls.empty());
    }

    // Ctrl+A is still the autocheck, even with the editor's text selected.
    void ctrlAStaysTheAutocheck()
    {
        setEditorLines(*editor(), {kMisread[0]});
        press(Qt::CTRL | Qt::SHIFT | Qt::Key_A);
        QVERIFY(editor()->textCursor().hasSelection());
        t->dialogs.answerMessage(MessageAnswer::Ok); // all data looks okay
        press(Qt::CTRL | Qt::Key_A);
        QCOMPARE(t->dialogs.calls.size(), std::size_t(1));
        QCOMPARE(t->dialogs.calls.front().function, std::string("messageBox"));
        QVERIFY(t->window.commandAction(Command::SaveTap)->isEnabled());
    }

    void theShortcutListIsReadFromTheMenus()
    {
        t->dialogs.answerMessage(MessageAnswer::Ok);
        press(Qt::Key_F1);
        QCOMPARE(t->dialogs.calls.size(), std::size_t(1));
        const QString text = QString::fromStdString(t->dialogs.calls.front().text);
        QCOMPARE(QString::fromStdString(t->dialogs.calls.front().title), QString("Keyboard Shortcuts"));
        for (const QAction* item : allMenuItems(t->window)) {
            if (item->shortcut().isEmpty())
                continue;
            const QString label = item->text().section(u'\t', 0, 0).toHtmlEscaped();
            const QString key = item->shortcut().toString(QKeySequence::NativeText).toHtmlEscaped();
            QVERIFY2(text.contains(label + "</td><td>&nbsp;&nbsp;" + key), qPrintable(label));
        }
        QVERIFY(text.contains("Start autocheck</td><td>&nbsp;&nbsp;Ctrl+A"));
        QVERIFY(text.contains("Zoom In</td><td>&nbsp;&nbsp;Ctrl++, Ctrl+="));
    }

    void aboutNamesTheProgramAndItsVersion()
    {
        t->dialogs.answerMessage(MessageAnswer::Ok);
        t->window.commandAction(Command::About)->trigger();
        QCOMPARE(t->dialogs.calls.size(), std::size_t(1));
        QVERIFY(t->dialogs.calls.front().text.find("Moltara " MOLTARA_VERSION) != std::string::npos);
    }

    // F8 puts the keyboard on the entry, Down on its repair, Enter puts it
    // in; the keyboard stays in the list for the next one; Esc goes back to
    // the editor at the line.
    void theListOfBadLinesWorksFromTheKeyboard()
    {
        setEditorLines(*editor(), kMisread);
        focusEditor();
        press(Qt::Key_F8);
        QVERIFY(panel()->hasFocus());
        QCOMPARE(currentEntry(), QString("1 wrong char(s) in line 2"));
        QCOMPARE(cursorLine(), 1);

        press(Qt::Key_Down);
        QCOMPARE(currentEntry(), QString::fromStdString(kRepaired2));
        press(Qt::Key_Return);
        QTRY_COMPARE(line(1), kRepaired2);
        QVERIFY(panel()->hasFocus());
        QCOMPARE(currentEntry(), QString("Bad Data or checksum in line 3 (is:118, should be: 121)"));

        press(Qt::Key_Down); // line 3 has no sure repair: its candidates, then line 4
        while (currentEntry() != "1 wrong char(s) in line 4")
            press(Qt::Key_Down);
        QCOMPARE(cursorLine(), 3);
        press(Qt::Key_Down);
        press(Qt::Key_Return);
        QTRY_COMPARE(line(3), kRepaired4);
        QVERIFY(panel()->hasFocus());
        QCOMPARE(t->window.listingView().lineCount(), 4);

        // No bad line after the last one repaired: the one before it is current.
        QCOMPARE(currentEntry(), QString("Bad Data or checksum in line 3 (is:118, should be: 121)"));

        press(Qt::Key_Escape);
        QVERIFY(editor()->hasFocus());
        QCOMPARE(cursorLine(), 2);
    }

    // Past the last bad line F8 still puts the keyboard on the list, at the
    // nearest entry, and so does Shift+F8 before the first.
    void f8BeyondTheLastBadLineGoesToTheNearest()
    {
        setEditorLines(*editor(), {kMisread[0], kMisread[1], "3 0000000000000000FF01 256", kRepaired4});
        editor()->setTextCursor(QTextCursor(editor()->document()->lastBlock()));
        press(Qt::Key_F8);
        QVERIFY(panel()->hasFocus());
        QCOMPARE(currentEntry(), QString("1 wrong char(s) in line 2"));
        QCOMPARE(cursorLine(), 1);
        press(Qt::Key_Escape);
        editor()->setTextCursor(QTextCursor(editor()->document()->firstBlock()));
        press(Qt::SHIFT | Qt::Key_F8);
        QVERIFY(panel()->hasFocus());
        QCOMPARE(cursorLine(), 1);
    }

    void shiftF8GoesBackAndEscReturnsToThatLine()
    {
        setEditorLines(*editor(), kMisread);
        editor()->setTextCursor(QTextCursor(editor()->document()->lastBlock()));
        press(Qt::SHIFT | Qt::Key_F8);
        QVERIFY(panel()->hasFocus());
        QCOMPARE(currentEntry(), QString("Bad Data or checksum in line 3 (is:118, should be: 121)"));
        press(Qt::SHIFT | Qt::Key_F8);
        QCOMPARE(currentEntry(), QString("1 wrong char(s) in line 2"));
        press(Qt::Key_Escape);
        QVERIFY(editor()->hasFocus());
        QCOMPARE(cursorLine(), 1);
    }

    // Once a clicked repair was the end of it: the focus went back to the
    // editor, and Down then Return put a blank line into the listing.
    void afterAClickedRepairTheKeysStayInTheList()
    {
        setEditorLines(*editor(), kMisread);
        t->window.runCommand(Command::CheckAll);
        QTreeWidgetItem* repair = panel()->topLevelItem(0)->child(0);
        panel()->scrollToItem(repair);
        QTest::mouseClick(panel()->viewport(), Qt::LeftButton, {}, panel()->visualItemRect(repair).center());
        QTRY_COMPARE(line(1), kRepaired2);
        QVERIFY(panel()->hasFocus());
        press(Qt::Key_Down);
        press(Qt::Key_Return);
        QCOMPARE(t->window.listingView().lineCount(), 4);
        QCOMPARE(line(1), kRepaired2);
        QCOMPARE(line(2), kMisread[2]);
    }

    void escOnAGoodListingGoesBackToTheEditor()
    {
        setEditorLines(*editor(), {kMisread[0]});
        t->window.runCommand(Command::CheckAll);
        panel()->setFocus();
        QTRY_VERIFY(panel()->hasFocus());
        press(Qt::Key_Escape);
        QVERIFY(editor()->hasFocus());
    }

    // Tab is text in the editor; Ctrl+Tab and Shift+Tab leave it, and Tab
    // goes round the check boxes, the list, its button and back.
    void tabGoesRoundTheControls()
    {
        setEditorLines(*editor(), kMisread);
        t->window.runCommand(Command::CheckAll);
        focusEditor();
        press(Qt::Key_Tab);
        QVERIFY(editor()->hasFocus());
        QCOMPARE(line(0), "\t" + kMisread[0]);
        QTRY_VERIFY(panel()->isEnabled()); // checked again after the typing

        press(Qt::CTRL | Qt::Key_Tab);
        QList<QWidget*> round{focus()};
        while (round.size() < 10 && focus() != editor()) {
            press(Qt::Key_Tab);
            round << focus();
        }
        QPushButton* button = panel()->parentWidget()->findChild<QPushButton*>();
        const QList<QWidget*> expected = {
            t->window.lineNumberBox(), t->window.autocorrectBox(), t->window.loaderBox(), panel(), button, editor()};
        QStringList names;
        for (QWidget* w : round)
            names << QString(w ? w->metaObject()->className() : "none");
        QVERIFY2(round == expected, qPrintable(names.join(", ")));
        QCOMPARE(line(0), "\t" + kMisread[0]);

        press(Qt::SHIFT | Qt::Key_Backtab);
        QCOMPARE(focus(), static_cast<QWidget*>(button));
        focusEditor();
        press(Qt::CTRL | Qt::SHIFT | Qt::Key_Backtab);
        QCOMPARE(focus(), static_cast<QWidget*>(button));
    }
};

MOLTARA_QT_TEST(KeyboardTest)
#include "shell_keyboard_test.moc"
