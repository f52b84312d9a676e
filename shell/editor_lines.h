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

// Colouring is not an edit: a text without changes stays without changes.
void clearEditorMarks(QPlainTextEdit& editor);
void markEditorRange(QPlainTextEdit& editor, int i, int count, Colour colour);

// One undoable edit.
void replaceEditorLine(QPlainTextEdit& editor, int i, const std::string& text);
// A repair put in place of line i: one undo step, in black, as a repaired
// line is no longer the line a mark on it pointed at.
void repairEditorLine(QPlainTextEdit& editor, int i, const std::string& text);
