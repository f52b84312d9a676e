#include "listing_source.h"

#include "json_text.h"
#include "listing_input.h"
#include "image_size.h"
#include "page_image.h"

namespace {

bool isBlank(std::string_view line)
{
    return line.find_first_not_of(" \t\r\f\v") == std::string_view::npos;
}

std::string withoutBlankLines(std::string_view text)
{
    std::string kept;
    while (!text.empty()) {
        const std::size_t end = text.find('\n');
        const std::string_view line = text.substr(0, end);
        if (!isBlank(line))
            kept.append(line).append("\n");
        text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
    }
    return kept;
}

// A text file taken as it is goes straight into bytes, whose storage is
// reused from one listing to the next.
bool loadOne(const std::string& name, bool utf8Input, std::string& bytes, std::string& reason,
             std::vector<std::string>& notes)
{
    std::string note;
    const auto noted = [&](bool ok) {
        if (ok && !note.empty())
            notes.push_back(name + ": " + note);
        return ok;
    };
    std::string text;
    if (isPageImageName(name)) {
        reason = pageTooLarge(name);
        if (!reason.empty() || !recognisePage(name, text, reason))
            return false;
        bytes = windows1252FromUtf8(withoutBlankLines(text));
        return true;
    }
    if (!utf8Input)
        return noted(readListingInput(name, bytes, reason, note));
    if (!noted(readListingInput(name, text, reason, note)))
        return false;
    bytes = windows1252FromUtf8(text);
    return true;
}

} // namespace

bool loadListing(const std::vector<std::string>& names, bool utf8Input, std::string& bytes,
                 std::string& reason, std::vector<std::string>& notes)
{
    if (names.size() == 1) {
        if (loadOne(names.front(), utf8Input, bytes, reason, notes))
            return true;
        reason = names.front() + ": " + reason;
        return false;
    }
    bytes.clear();
    std::string page;
    for (const std::string& name : names) {
        if (!loadOne(name, utf8Input, page, reason, notes)) {
            reason = name + ": " + reason;
            return false;
        }
        if (!bytes.empty() && bytes.back() != '\n' && bytes.back() != '\r')
            bytes += '\n';
        bytes += page;
    }
    return true;
}
