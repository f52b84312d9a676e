#include "window_title.h"

#include <QFile>
#include <QFileInfo>

QString mainWindowTitle(const std::string& listingPath, bool modified)
{
    QString title = QStringLiteral("Moltara " MOLTARA_VERSION);
    if (!listingPath.empty())
        title += " - " + QFileInfo(QFile::decodeName(QByteArray::fromStdString(listingPath))).fileName();
    if (modified)
        title += u'*';
    return title;
}
