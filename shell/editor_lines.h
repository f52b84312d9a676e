#pragma once

#include "listing_view.h"

#include <QColor>

#include <string>
#include <vector>

class QPlainTextEdit;
class QTextBlock;

QColor toQColor(Colour colour);

// The editor seen as listing lines: one line per text block.
int editorLineCount(const QPlainTextEdit& editor);
std::string editorLineText(const QPlainTextEdit& editor, int i);
// The same for a block found already; empty for an invalid one.
std::string blockText(const QTextBlock& block);
std::vector<std::string> editorLines(const QPlainTextEdit& editor);

// Replaces the whole text by lines; the result cannot be undone and counts as unchanged.
void setEditorLines(QPlainTextEdit& editor, const std::vector<std::string>& lines);

// Marks are drawn over the text, never put into it (see EditorMarks): a
// text without changes stays without changes, and a mark goes when its line
// is changed. An empty range leaves the caret at the line's start, unmarked.
void clearEditorMarks(QPlainTextEdit& editor);
void markEditorRange(QPlainTextEdit& editor, int i, int count, Colour colour);

// One undoable edit.
void replaceEditorLine(QPlainTextEdit& editor, int i, const std::string& text);
// A repair put in place of line i, as one undo step.
void repairEditorLine(QPlainTextEdit& editor, int i, const std::string& text);
