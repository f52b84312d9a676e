/*
 * Works out where a file dialog opens and which name it proposes, and puts a pipe-separated filter
 * into Qt's form, by string work alone: whether a path exists is not looked at.
 */
#include "file_dialog_text.h"

#include "text_1252.h"

#include <QStringList>

namespace {

bool startsWithDriveC(std::string_view text)
{
    return text.size() >= 3 && (text[0] == 'c' || text[0] == 'C') && text[1] == ':' && text[2] == '\\';
}

} // namespace

DialogStart dialogStart(const std::string& defaultFile)
{
    std::string_view rest = defaultFile;
    if (startsWithDriveC(rest))
        rest.remove_prefix(3);

    DialogStart start;
    // Either slash splits: "c:\work\a.txt" gives folder "work" and name "a.txt".
    const std::size_t cut = rest.find_last_of("\\/");
    if (cut == std::string_view::npos) {
        start.name = rest;
    } else {
        start.folder = rest.substr(0, cut);
        // An empty folder means the dialog's own default, so the root has to keep its slash.
        if (start.folder.empty() && rest[cut] == '/')
            start.folder = "/";
        start.name = rest.substr(cut + 1);
    }
    if (!isProposableName(start.name))
        start.name.clear();
    return start;
}

bool isProposableName(std::string_view name)
{
    if (name.empty())
        return false;
    for (char c : name) {
        // Compared unsigned, or characters from 0x80 up could count as control characters.
        if (static_cast<unsigned char>(c) < 0x20 || std::string_view("\"\\/:*?<>|").find(c) != std::string_view::npos)
            return false;
    }
    return true;
}

QString qtFilter(const std::string& filter)
{
    const QStringList parts = fromWindows1252(filter).split(u'|');
    QStringList filters;
    // A last part without a partner is dropped.
    for (qsizetype k = 0; k + 1 < parts.size(); k += 2) {
        QString patterns = parts[k + 1].trimmed();
        patterns.replace(u';', u' ');
        filters << parts[k].trimmed() + " (" + patterns + ")";
    }
    return filters.join(";;");
}
