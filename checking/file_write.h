#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

// Size in bytes of what path names: -1 when nothing (or the empty path), -2 for a folder.
int64_t fileSizeAt(const std::string& path);

// Writes bytes to a temporary file beside path and renames it over path only
// once everything is written and closed, so a failure never harms an existing
// file. False with the system's reason on failure.
bool writeFileAtomically(const std::string& path, std::string_view bytes, std::string& reason);

// Appends bytes to the file being written; false once a write has failed.
using ChunkWriter = std::function<bool(std::string_view)>;

// As writeFileAtomically, with the bytes handed over in pieces by produce, so a large
// file never has to be held in memory whole. produce returns false after a failed piece.
bool writeFileAtomicallyFrom(const std::string& path, const std::function<bool(const ChunkWriter&)>& produce,
                             std::string& reason);
