/*
 * Passes the edit commands to the editor and keeps their actions enabled or greyed as undo, redo,
 * selection and clipboard change. The editor and the command actions must exist before
 * followEditor connects them.
 */
#include "main_window.h"

#include "listing_editor.h"

#include <QAction>
#include <QClipboard>
#include <QGuiApplication>

// The Edit menu offers what the editor can do at the moment, wherever the focus is.
void MainWindow::followEditor()
{
    const auto follow = [this](int number, bool now, auto signal) {
        // The signals tell only of later changes, so the state at this moment is set by hand
        // first.
        setCommandEnabled(number, now);
        connect(editor_, signal, commandAction(number), &QAction::setEnabled);
    };
    follow(kUndo, editor_->document()->isUndoAvailable(), &QPlainTextEdit::undoAvailable);
    follow(kRedo, editor_->document()->isRedoAvailable(), &QPlainTextEdit::redoAvailable);
    follow(kCut, editor_->textCursor().hasSelection(), &QPlainTextEdit::copyAvailable);
    follow(kCopy, editor_->textCursor().hasSelection(), &QPlainTextEdit::copyAvailable);
    // Paste hangs on the clipboard too, so it is asked again whenever that changes.
    setCommandEnabled(kPaste, editor_->canPaste());
    connect(QGuiApplication::clipboard(), &QClipboard::dataChanged, this,
            [this] { setCommandEnabled(kPaste, editor_->canPaste()); });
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
