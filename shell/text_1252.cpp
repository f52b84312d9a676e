#include "text_1252.h"

#include "windows_1252.h"

#include <QFile>
#include <QFileInfo>

// Qt speaks UTF-16 and UTF-8; the program's one converter does the code page.
QString fromWindows1252(const std::string& bytes)
{
    return QString::fromStdString(utf8FromWindows1252(bytes));
}

std::string toWindows1252(const QString& text)
{
    return windows1252FromUtf8(text.toStdString());
}

QString fromMessageBytes(const std::string& bytes)
{
    return isUtf8(bytes) ? QString::fromStdString(bytes) : fromWindows1252(bytes);
}

QString shownFileName(const std::string& path)
{
    return QFileInfo(QFile::decodeName(QByteArray::fromStdString(path))).fileName();
}
