#pragma once

#include "write_plan.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// Size in bytes of what path names: -1 when nothing (or the empty path), -2 for a folder.
int64_t fileSizeAt(const std::string& path);

// A write made ready but not yet in place: the bytes sit in a temporary file
// beside the target, or the target is open to be written in place.
struct StagedWrite {
    WritePlan plan;
    std::string temp;      // empty when the target is written in place
    int fd = -1;           // open on the target for a write in place
    int cleanupSlot = -1;  // the temporary file's slot for the signal handler
    std::string_view bytes; // for a write in place; the caller keeps them alive
};

// Writes a regular file through a temporary file renamed over it, so a failure
// never harms an existing file; the file a symbolic link names is written, the
// link stays. A file with other names is written in place so that every name
// sees the new bytes; so is one whose folder takes no temporary file or whose
// owner could not be kept. Devices and FIFOs are written directly; the
// process's own standard output through its descriptor. Mode, owner and group
// of a replaced file stay (never setuid, setgid or sticky); a new file gets
// 0666 less the umask. False with the reason; nothing is left behind.
bool stageWrite(const std::string& path, std::string_view bytes, StagedWrite& staged, std::string& reason);
bool commitWrite(StagedWrite& staged, std::string& reason);
void dropWrite(StagedWrite& staged);

bool writeFileAtomically(const std::string& path, std::string_view bytes, std::string& reason);

struct FileToWrite {
    std::string path;
    std::string bytes;
};

// Every file is made ready before any is put in place, so one that cannot be
// written leaves all of them as they were. False with the failing path and reason.
bool writeFilesTogether(const std::vector<FileToWrite>& files, std::string& failedPath, std::string& reason);
