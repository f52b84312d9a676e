#pragma once

#include <QString>

#include <string>

// The listing is 8-bit text: each byte is one Windows-1252 character, so the
// euro sign (0x80) and the pound sign (0xA3) survive the trip through the editor.
QString fromWindows1252(const std::string& bytes);
std::string toWindows1252(const QString& text);
