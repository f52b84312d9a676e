/*
 * Declares the Dialogs interface's Qt version, so that code holding a Dialogs can ask for an
 * answer, a path, a text or pages without touching widgets. Two values outlast a single question:
 * the parent widget and the folder last chosen from.
 */
#pragma once

#include "dialogs.h"

#include <QFileDialog>
#include <QString>

class QWidget;

// The program's modal questions as Qt dialogs over the main window.
class QtDialogs : public Dialogs {
public:
    // Stored only, not owned. It stays null until this is called, and the widget must outlive its
    // use here.
    void setParentWidget(QWidget* parent) { parent_ = parent; }

    MessageAnswer messageBox(const std::string& caption, const std::string& text, MessageIcon icon,
                             MessageButtons buttons) override;
    std::string askSavePath(const std::string& title, const std::string& defaultFile,
                            const std::string& filter) override;
    std::string askOpenPath(const std::string& title, const std::string& defaultFile,
                            const std::string& filter) override;
    std::vector<std::string> askOpenPaths(const std::string& title, const std::string& defaultFile,
                                          const std::string& filter) override;
    // The optional keeps an empty text apart from no answer.
    std::optional<std::string> askText(const std::string& title, const std::string& message,
                                       const std::string& defaultText) override;
    std::vector<int> askPages(const std::string& title, const std::string& file, int pageCount,
                              const PagePreviews& preview) override;

private:
    // Mode and save are separate because a QFileDialog file mode does not say whether the file is
    // to be opened or saved.
    std::vector<std::string> askPaths(QFileDialog::FileMode mode, bool save, const std::string& title,
                                      const std::string& defaultFile, const std::string& filter);

    QWidget* parent_ = nullptr;
    QString lastFolder_; // of the file chosen last in this run; nothing is kept between runs
};
