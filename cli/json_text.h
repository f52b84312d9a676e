#pragma once

#include <string>
#include <string_view>

// text as a quoted JSON string. Valid UTF-8 (as file names on this system
// are) stays as it is; any other byte above 0x7F is taken as a Windows-1252
// character, the listings' code page, and written in UTF-8.
std::string jsonString(std::string_view text);
