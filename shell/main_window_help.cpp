#include "main_window.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>

namespace {

// A menu's label as shown, without its shortcut hint or mnemonic mark.
QString shownLabel(const QAction* action)
{
    return action->text().section(u'\t', 0, 0).remove(u'&');
}

QString keysOf(const QAction* action)
{
    QStringList keys;
    for (const QKeySequence& key : action->shortcuts())
        keys << key.toString(QKeySequence::NativeText).toHtmlEscaped();
    return keys.join(", ");
}

// Every item of the menu and its submenus that has a shortcut, one row each.
void addRows(const QMenu& menu, QString& rows)
{
    for (const QAction* action : menu.actions()) {
        if (action->menu())
            addRows(*action->menu(), rows);
        else if (!action->shortcuts().isEmpty())
            rows += "<tr><td>" + shownLabel(action).toHtmlEscaped() + "</td><td>&nbsp;&nbsp;" + keysOf(action)
                + "</td></tr>";
    }
}

} // namespace

// Read from the menus themselves, so the list never differs from them.
void MainWindow::showShortcuts()
{
    QString rows;
    for (const QAction* title : menuBar()->actions()) {
        if (!title->menu())
            continue;
        rows += "<tr><td colspan=\"2\"><b>" + shownLabel(title).toHtmlEscaped() + "</b></td></tr>";
        addRows(*title->menu(), rows);
    }
    const QString text = "<table>" + rows + "</table>"
        + "<p>Alt, alone or with a menu's underlined letter, or F10 opens the menus. In the list of bad lines, "
          "Up and Down choose, Enter puts a repair in or goes to the line, Esc goes back to the editor. "
          "Ctrl+Tab leaves the editor, where Tab is typed.</p>";
    dialogs_.messageBox("Keyboard Shortcuts", text.toStdString(), MessageIcon::Information, MessageButtons::Ok);
}

void MainWindow::showAbout()
{
    dialogs_.messageBox("About Moltara",
                        "Moltara " MOLTARA_VERSION "\n\nChecks printed hex listings of ZX Spectrum machine code, "
                        "typed or read from pages, and saves them as TAP, TZX, BIN or WAV.",
                        MessageIcon::Information, MessageButtons::Ok);
}
