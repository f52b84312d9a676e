#pragma once

#include <string>
#include <string_view>
#include <vector>

// Listings are Windows-1252 bytes; file names, page recognition and the
// window's toolkit speak UTF-8. The one converter between them.

// Each character becomes its byte (£ 0xA3, € 0x80); one the code page lacks,
// or a malformed byte, becomes "?".
std::string windows1252FromUtf8(std::string_view utf8);

// A text for a tape (its name, an archive note) typed as UTF-8, in
// Windows-1252 as above. When characters become "?", one warning names the
// text (what) and how many: "tape name: 6 characters cannot be written in
// Windows-1252 and become ?". Both programs convert tape texts here alone.
std::string tapeTextFromUtf8(std::string_view what, std::string_view utf8, std::vector<std::string>& warnings);

// Each byte as its character; the five codes the code page leaves undefined
// stand for the C1 controls of the same number.
std::string utf8FromWindows1252(std::string_view bytes);

// Whether text is well-formed UTF-8 (shortest forms, no surrogates, at most U+10FFFF).
bool isUtf8(std::string_view text);
