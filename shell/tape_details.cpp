/*
 * Edits the archive notes and the loader's run address in line edits that the constructor fills
 * from the settings. Nothing flows back until applyTo, which does not check the notes itself, so
 * problem() has to come back empty first. Each query converts the edits afresh, so its answer fits
 * what is typed at that moment.
 */
#include "tape_details.h"

#include "archive_info.h"
#include "listing_line.h"
#include "text_1252.h"
#include "windows_1252.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLineEdit>

namespace {

QLineEdit* field(const std::string& text, QWidget* parent)
{
    auto* edit = new QLineEdit(fromWindows1252(text), parent);
    edit->setMinimumWidth(280);
    return edit;
}

} // namespace

TapeDetailsDialog::TapeDetailsDialog(const ImageSettings& settings, QWidget* parent)
    : QDialog(parent)
{
    setWindowTitle("Tape Details");
    title_ = field(settings.notes.title, this);
    publisher_ = field(settings.notes.publisher, this);
    year_ = field(settings.notes.year, this);
    comment_ = field(settings.notes.comment, this);
    // With no address set the edit starts empty, which lets the placeholder show; 32768 appears as
    // those five digits.
    run_ = field(settings.runAddress ? std::to_string(*settings.runAddress) : std::string(), this);
    run_->setPlaceholderText("the start address");

    auto* form = new QFormLayout(this);
    form->addRow("Title:", title_);
    form->addRow("Publisher:", publisher_);
    form->addRow("Year:", year_);
    form->addRow("Comment:", comment_);
    form->addRow("Loader runs at:", run_);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    form->addRow(buttons);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
}

// Converted as moltara-check converts its notes.
ArchiveNotes TapeDetailsDialog::notes(std::vector<std::string>& warnings) const
{
    const auto text = [&warnings](const char* what, const QLineEdit* field) {
        return tapeTextFromUtf8(what, field->text().toStdString(), warnings);
    };
    return {text("Title", title_), text("Publisher", publisher_), text("Year", year_), text("Comment", comment_)};
}

std::vector<std::string> TapeDetailsDialog::warnings() const
{
    std::vector<std::string> lost;
    // Called only for the warnings it appends; the converted notes are dropped.
    notes(lost);
    return lost;
}

std::string TapeDetailsDialog::problem() const
{
    // The check runs on the converted notes, the same ones applyTo stores. Lost characters are no
    // reason to refuse, so they are ignored here and left to warnings().
    std::vector<std::string> lost;
    return archiveNotesProblem(notes(lost));
}

void TapeDetailsDialog::applyTo(ImageSettings& settings) const
{
    std::vector<std::string> lost;
    settings.notes = notes(lost);
    // Read as the start-address prompt reads its answer; empty means the start address.
    const std::string run = toWindows1252(run_->text());
    // Cleared first, so that emptying the field removes an address set earlier.
    settings.runAddress.reset();
    if (!run.empty())
        settings.runAddress = readNumber(run);
}
