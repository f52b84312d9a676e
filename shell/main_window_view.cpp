/*
 * Thin adapters that carry the window's line, mark, status and command calls to the editor
 * helpers, the status label and the menu actions. Line indexes go on unchanged, so they count as
 * the editor helpers count.
 */
#include "main_window.h"

#include "editor_lines.h"
#include "listing_editor.h"
#include "text_1252.h"

#include <QAction>
#include <QCheckBox>
#include <QLabel>

int MainWindow::lineCount()
{
    return editorLineCount(*editor_);
}

std::string MainWindow::lineText(int i)
{
    return editorLineText(*editor_, i);
}

bool MainWindow::lineNumberCheckOn()
{
    return lineNumberBox_->isChecked();
}

void MainWindow::clearMarks()
{
    clearEditorMarks(*editor_);
}

void MainWindow::markRange(int i, int count, Colour colour)
{
    markEditorRange(*editor_, i, count, colour);
}

void MainWindow::setStatus(const std::string& text)
{
    // Converted on the way in, so statusText gives back the QString and not the bytes passed here.
    status_->setText(fromWindows1252(text));
}

QString MainWindow::statusText() const
{
    return status_->text();
}

void MainWindow::setImageCommandsEnabled(bool enabled)
{
    // These three are switched as one group.
    for (int number : {kSaveTap, kSaveTzx, kSaveBin})
        setCommandEnabled(number, enabled);
}

void MainWindow::setCommandEnabled(int number, bool enabled)
{
    commandAction(number)->setEnabled(enabled);
}

void MainWindow::showInfo(const std::string& caption, const std::string& text)
{
    dialogs_.messageBox(caption, text, MessageIcon::Information, MessageButtons::Ok);
}

void MainWindow::replaceLine(int i, const std::string& text)
{
    replaceEditorLine(*editor_, i, text);
}
