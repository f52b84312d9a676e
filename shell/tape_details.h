#pragma once

#include "image_settings.h"

#include <QDialog>

#include <string>
#include <vector>

class QLineEdit;

// "Tape Details...": the archive notes of TZX images and the loader's run address,
// kept in the image settings for the rest of the run.
class TapeDetailsDialog : public QDialog {
    Q_OBJECT
public:
    TapeDetailsDialog(const ImageSettings& settings, QWidget* parent = nullptr);

    // Why the fields cannot be kept; empty when they can.
    std::string problem() const;
    // One warning for each note that loses characters in Windows-1252.
    std::vector<std::string> warnings() const;
    // The fields written into settings.
    void applyTo(ImageSettings& settings) const;

    QLineEdit* title() const { return title_; }
    QLineEdit* publisher() const { return publisher_; }
    QLineEdit* year() const { return year_; }
    QLineEdit* comment() const { return comment_; }
    QLineEdit* runAddress() const { return run_; }

private:
    ArchiveNotes notes(std::vector<std::string>& warnings) const;

    QLineEdit* title_ = nullptr;
    QLineEdit* publisher_ = nullptr;
    QLineEdit* year_ = nullptr;
    QLineEdit* comment_ = nullptr;
    QLineEdit* run_ = nullptr;
};
