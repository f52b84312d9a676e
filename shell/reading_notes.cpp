/*
 * Ties each recognised reading to its editor line by storing it as the user data of the line's
 * text block, which moves with the line. keepReadings attaches fresh readings; readingNotes and
 * setReadingNotes take all notes out and put them back. The checks go through keptReading, which
 * compares the line's present text with the recognised one on every call, so a note is ignored
 * while they disagree but stays on its block.
 */
#include "reading_notes.h"

#include "reading_agreement.h"

#include <QTextBlock>
#include <QTextDocument>

namespace {

class ReadingNote : public QTextBlockUserData {
public:
    explicit ReadingNote(LineReading reading)
        : reading(std::move(reading))
    {
    }
    LineReading reading;
};

} // namespace

void keepReadings(QTextDocument& document, const std::vector<LineReading>& readings)
{
    QTextBlock block = document.firstBlock();
    for (const LineReading& reading : readings) {
        if (!block.isValid())
            return;
        // The block takes ownership of the note and deletes the one it had before.
        block.setUserData(new ReadingNote(reading));
        block = block.next();
    }
}

ReadingNotes readingNotes(const QTextDocument& document)
{
    ReadingNotes notes;
    for (QTextBlock block = document.firstBlock(); block.isValid(); block = block.next()) {
        const auto* note = dynamic_cast<const ReadingNote*>(block.userData());
        notes.push_back(note ? std::optional<LineReading>(note->reading) : std::nullopt);
    }
    return notes;
}

void setReadingNotes(QTextDocument& document, const ReadingNotes& notes)
{
    QTextBlock block = document.firstBlock();
    // A line without a note is given null, which removes its old one: three notes put on five
    // lines leave the last two bare.
    for (std::size_t i = 0; block.isValid(); ++i, block = block.next())
        block.setUserData(i < notes.size() && notes[i] ? new ReadingNote(*notes[i]) : nullptr);
}

namespace {

// The note of block while its line reads as recognised, look-alikes aside.
const LineReading* keptReading(const QTextBlock& block, std::string_view line)
{
    const auto* note = dynamic_cast<const ReadingNote*>(block.userData());
    return note && readingsAgree(line, note->reading.text) ? &note->reading : nullptr;
}

} // namespace

LineNote keptNote(const QTextBlock& block, std::string_view line)
{
    const LineReading* reading = keptReading(block, line);
    return reading ? LineNote{reading->doubtful, reading->textAfterChecksum} : LineNote{};
}

void keptReadings(const QTextDocument& document, const std::vector<std::string>& lines, ListingOptions& options)
{
    // All three lists get one entry for each line first, so lines without a kept reading hold the
    // neutral value.
    options.doubtful.assign(lines.size(), false);
    options.secondReadings.assign(lines.size(), std::nullopt);
    options.textAfterChecksum.assign(lines.size(), false);
    QTextBlock block = document.firstBlock();
    for (std::size_t i = 0; i < lines.size() && block.isValid(); ++i, block = block.next()) {
        const LineReading* reading = keptReading(block, lines[i]);
        if (!reading)
            continue;
        options.doubtful[i] = reading->doubtful;
        options.secondReadings[i] = reading->second;
        options.textAfterChecksum[i] = reading->textAfterChecksum;
    }
}
