/*
 * Builds a small modal-style box whose edit field outlives the closing of the box, so the caller
 * can still read the answer from it.
 */
#include "text_prompt.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

TextPrompt::TextPrompt(QWidget* parent, const QString& title, const QString& message, const QString& defaultText)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
    , field_(new QLineEdit(defaultText, this))
{
    setWindowTitle(title);
    // Moves the caret without selecting, so typing adds to the default text instead of replacing
    // it.
    field_->end(false);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(message, this));
    layout->addWidget(field_);
    layout->addWidget(buttons);
    layout->setSizeConstraint(QLayout::SetFixedSize);
}
