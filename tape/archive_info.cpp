/*
 * Checks archive notes and turns them into tape texts, both by walking one table of fields.
 * archiveTexts checks nothing itself, so archiveNotesProblem has to pass first.
 */
#include "archive_info.h"

#include <algorithm>

namespace {

struct Field {
    const char* name;
    uint8_t id;
    const std::string ArchiveNotes::*text;
};

// Row order is both the order of the texts returned and the order in which overlong notes are
// reported.
constexpr Field kFields[] = {
    {"Title", 0x00, &ArchiveNotes::title},
    {"Publisher", 0x01, &ArchiveNotes::publisher},
    {"Year", 0x03, &ArchiveNotes::year},
    {"Comment", 0xFF, &ArchiveNotes::comment},
};

// An empty text passes, as all_of holds for no characters, so the year may be left blank; "1984"
// passes, "198x" and "19840" do not.
bool isYear(const std::string& text)
{
    return text.size() <= 4 && std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

} // namespace

std::string archiveNotesProblem(const ArchiveNotes& notes)
{
    for (const Field& f : kFields) {
        const std::string& text = notes.*f.text;
        if (text.size() > kMaxArchiveText)
            return std::string(f.name) + " is " + std::to_string(text.size())
                + " characters long; a tape holds at most " + std::to_string(kMaxArchiveText);
    }
    // Tested after the lengths, so the message never quotes a year longer than the limit.
    if (!isYear(notes.year))
        return "Year must be a number of up to four digits: " + notes.year;
    return {};
}

std::vector<ArchiveText> archiveTexts(const ArchiveNotes& notes)
{
    std::vector<ArchiveText> texts;
    for (const Field& f : kFields)
        if (!(notes.*f.text).empty())
            texts.push_back({f.id, notes.*f.text});
    return texts;
}
