#pragma once

#include <QDialog>

class QLineEdit;

// The one-line input prompt: a message, an edit field with the default text
// and the caret at its end, and OK alone. There is no close box; Escape
// rejects the box.
class TextPrompt : public QDialog {
public:
    TextPrompt(QWidget* parent, const QString& title, const QString& message, const QString& defaultText);

    QLineEdit* field() const { return field_; }

private:
    QLineEdit* field_;
};
