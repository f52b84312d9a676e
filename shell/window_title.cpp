/*
 * Builds the window title from left to right: name and version, the file's name unless the path is
 * empty, then the change mark.
 */
#include "window_title.h"

#include "text_1252.h"

QString mainWindowTitle(const std::string& listingPath, bool modified)
{
    QString title = QStringLiteral("Moltara " MOLTARA_VERSION);
    if (!listingPath.empty())
        title += " - " + shownFileName(listingPath);
    if (modified)
        title += u'*';
    return title;
}
