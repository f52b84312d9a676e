#pragma once

#include <QString>

#include <string>

// The listing is 8-bit text: each byte is one Windows-1252 character, so the
// euro sign (0x80) and the pound sign (0xA3) survive the trip through the editor.
QString fromWindows1252(const std::string& bytes);
std::string toWindows1252(const QString& text);

// Message texts carry file names as the file system spells them (UTF-8) and
// the system's own reasons: shown as UTF-8 when the bytes are valid UTF-8,
// as Windows-1252 otherwise.
QString fromMessageBytes(const std::string& bytes);

// The last part of a path, as the file system spells it.
QString shownFileName(const std::string& path);
