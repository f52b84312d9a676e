#include "text_1252.h"

#include <QStringDecoder>
#include <QStringEncoder>

// Opening a converter is costly next to converting one short line, and a
// single-byte code page carries no state from one call to the next.
QString fromWindows1252(const std::string& bytes)
{
    static QStringDecoder decode("windows-1252", QStringConverter::Flag::Stateless);
    return decode(QByteArrayView(bytes.data(), static_cast<qsizetype>(bytes.size())));
}

std::string toWindows1252(const QString& text)
{
    static QStringEncoder encode("windows-1252", QStringConverter::Flag::Stateless);
    const QByteArray bytes = encode(text);
    return std::string(bytes.constData(), static_cast<std::size_t>(bytes.size()));
}
