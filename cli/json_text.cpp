#include "json_text.h"

#include "windows_1252.h"

#include <cstdio>

namespace {

void appendEscaped(std::string& out, unsigned char c)
{
    // Laid out by hand: one escape a line.
    // clang-format off
    switch (c) {
    case '"': out += "\\\""; return;
    case '\\': out += "\\\\"; return;
    case '\b': out += "\\b"; return;
    case '\f': out += "\\f"; return;
    case '\n': out += "\\n"; return;
    case '\r': out += "\\r"; return;
    case '\t': out += "\\t"; return;
    default: break;
    }
    // clang-format on
    char code[7];
    std::snprintf(code, sizeof code, "\\u%04X", c);
    out += code;
}

} // namespace

std::string jsonString(std::string_view text)
{
    // The escaped characters are ASCII, the same in both encodings.
    const std::string utf8 = isUtf8(text) ? std::string(text) : utf8FromWindows1252(text);
    std::string out = "\"";
    for (char ch : utf8) {
        // Where char is signed, bytes above 0x7F would otherwise compare below 0x20.
        const auto c = static_cast<unsigned char>(ch);
        if (c < 0x20 || c == '"' || c == '\\')
            appendEscaped(out, c);
        else
            out += ch;
    }
    out += '"';
    return out;
}
