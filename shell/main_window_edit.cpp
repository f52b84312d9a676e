/*
 * Passes the window's edit commands on to the text editor and keeps the matching menu actions
 * enabled only while the editor can carry them out. The state is read once when following begins,
 * and the signals of the editor and the clipboard keep it current from then on.
 */
#include "main_window.h"

#include "listing_editor.h"

#include <QAction>
#include <QClipboard>
#include <QGuiApplication>

// The Edit menu offers what the editor can do at the moment, wherever the focus is.
void MainWindow::followEditor()
{
    // The signals tell only of later changes, so the state at this moment is set first.
    const auto follow = [this](Command command, bool now, auto signal) {
        setCommandEnabled(command, now);
        connect(editor_, signal, commandAction(command), &QAction::setEnabled);
    };
    follow(Command::Undo, editor_->document()->isUndoAvailable(), &QPlainTextEdit::undoAvailable);
    follow(Command::Redo, editor_->document()->isRedoAvailable(), &QPlainTextEdit::redoAvailable);
    follow(Command::Cut, editor_->textCursor().hasSelection(), &QPlainTextEdit::copyAvailable);
    follow(Command::Copy, editor_->textCursor().hasSelection(), &QPlainTextEdit::copyAvailable);
    // Whether Paste is possible depends on the clipboard, so the editor is asked again at each
    // change of it.
    setCommandEnabled(Command::Paste, editor_->canPaste());
    connect(QGuiApplication::clipboard(), &QClipboard::dataChanged, this,
            [this] { setCommandEnabled(Command::Paste, editor_->canPaste()); });
}

void MainWindow::undo()
{
    editor_->undo();
}

void MainWindow::redo()
{
    editor_->redo();
}

void MainWindow::cut()
{
    editor_->cut();
}

void MainWindow::copy()
{
    editor_->copy();
}

void MainWindow::paste()
{
    editor_->paste();
}

void MainWindow::selectAll()
{
    editor_->selectAll();
}
