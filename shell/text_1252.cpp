#include "text_1252.h"

#include "windows_1252.h"

#include <QStringDecoder>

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
    QStringDecoder decode(QStringConverter::Utf8, QStringConverter::Flag::Stateless);
    const QString text = decode(QByteArrayView(bytes.data(), static_cast<qsizetype>(bytes.size())));
    return decode.hasError() ? fromWindows1252(bytes) : text;
}
