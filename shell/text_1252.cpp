#include "text_1252.h"

#include <QStringDecoder>
#include <QStringEncoder>

namespace {

// A character outside the ASCII and Latin-1 ranges: one of the code page's
// 27 extra signs, or '?' for what it cannot hold (the converter's own
// stand-in, SUB, would put a control character into the listing).
char specialByte(QChar c)
{
    static QStringEncoder encode("windows-1252", QStringConverter::Flag::Stateless);
    const QByteArray bytes = encode(QStringView(&c, 1));
    return bytes.size() == 1 && bytes[0] != '\x1a' ? bytes[0] : '?';
}

} // namespace

// Opening a converter is costly next to converting one short line, and a
// single-byte code page carries no state from one call to the next.
QString fromWindows1252(const std::string& bytes)
{
    static QStringDecoder decode("windows-1252", QStringConverter::Flag::Stateless);
    return decode(QByteArrayView(bytes.data(), static_cast<qsizetype>(bytes.size())));
}

std::string toWindows1252(const QString& text)
{
    std::string bytes;
    bytes.reserve(static_cast<std::size_t>(text.size()));
    for (qsizetype k = 0; k < text.size(); ++k) {
        const QChar c = text[k];
        const char16_t u = c.unicode();
        if (u < 0x80 || (u >= 0xA0 && u <= 0xFF)) {
            bytes += static_cast<char>(u);
        } else if (c.isHighSurrogate()) {
            bytes += '?';
            if (k + 1 < text.size() && text[k + 1].isLowSurrogate())
                ++k;
        } else {
            bytes += specialByte(c);
        }
    }
    return bytes;
}

QString fromMessageBytes(const std::string& bytes)
{
    QStringDecoder decode(QStringConverter::Utf8, QStringConverter::Flag::Stateless);
    const QString text = decode(QByteArrayView(bytes.data(), static_cast<qsizetype>(bytes.size())));
    return decode.hasError() ? fromWindows1252(bytes) : text;
}
