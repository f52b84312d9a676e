#include "reading_notes.h"

#include "look_alike.h"

#include <QTextBlock>
#include <QTextDocument>

namespace {

class ReadingNote : public QTextBlockUserData {
public:
    explicit ReadingNote(LineReading reading) : reading(std::move(reading)) {}
    LineReading reading;
};

bool sameCharacter(unsigned char a, unsigned char b)
{
    return a == b || (lookAlikeValue(a) >= 0 && lookAlikeValue(a) == lookAlikeValue(b));
}

bool readsAsRecognised(const std::string& line, const std::string& recognised)
{
    if (line.size() != recognised.size())
        return false;
    for (std::size_t i = 0; i < line.size(); ++i) {
        if (!sameCharacter(static_cast<unsigned char>(line[i]), static_cast<unsigned char>(recognised[i])))
            return false;
    }
    return true;
}

} // namespace

void keepReadings(QTextDocument& document, const std::vector<LineReading>& readings)
{
    QTextBlock block = document.firstBlock();
    for (const LineReading& reading : readings) {
        if (!block.isValid())
            return;
        block.setUserData(new ReadingNote(reading));
        block = block.next();
    }
}

std::vector<bool> keptDoubts(const QTextDocument& document, const std::vector<std::string>& lines)
{
    std::vector<bool> doubts(lines.size(), false);
    QTextBlock block = document.firstBlock();
    for (std::size_t i = 0; i < lines.size() && block.isValid(); ++i, block = block.next()) {
        const auto* note = dynamic_cast<const ReadingNote*>(block.userData());
        doubts[i] = note && note->reading.doubtful && readsAsRecognised(lines[i], note->reading.text);
    }
    return doubts;
}
