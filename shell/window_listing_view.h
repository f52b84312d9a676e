#pragma once

#include "dialogs.h"
#include "listing_view.h"

#include <QTextBlock>

#include <array>

class QAction;
class QCheckBox;
class QPlainTextEdit;
class StatusLine;

// The autocheck's view of the window: the editor's lines and marks, the
// line-number check box, the status bar, the three image commands and the
// information box.
class WindowListingView : public ListingView {
public:
    WindowListingView(QPlainTextEdit& editor, const QCheckBox& lineNumberBox, StatusLine& status,
                      const std::array<QAction*, 3>& imageCommands, Dialogs& dialogs);

    int lineCount() override;
    std::string lineText(int i) override;
    LineNote lineNote(int i, std::string_view text) override;
    bool lineNumberCheckOn() override;
    void clearMarks() override;
    void markRange(int i, int count, Colour colour) override;
    void setStatus(const std::string& text) override;
    void setImageCommandsEnabled(bool enabled) override;
    void showInfo(const std::string& caption, const std::string& text) override;
    void replaceLine(int i, const std::string& text) override;

private:
    QPlainTextEdit& editor_;
    const QCheckBox& lineNumberBox_;
    StatusLine& status_;
    std::array<QAction*, 3> imageCommands_;
    Dialogs& dialogs_;

    // The block of the line lineText read last, for lineNote.
    QTextBlock lastBlock_;
    int lastLine_ = -1;
    int lastRevision_ = -1;
};
