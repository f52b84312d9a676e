#pragma once

#include <cstdint>
#include <string>
#include <string_view>

// Size in bytes of what path names: -1 when nothing (or the empty path), -2 for a folder.
int64_t fileSizeAt(const std::string& path);

// Writes bytes to a temporary file beside path and renames it over path only
// once everything is written and closed, so a failure never harms an existing
// file. False with the system's reason on failure.
bool writeFileAtomically(const std::string& path, std::string_view bytes, std::string& reason);
