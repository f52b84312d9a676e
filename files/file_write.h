#pragma once

#include "write_plan.h"

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

// Size in bytes of what path names: -1 when nothing (or the empty path), -2 for a folder.
int64_t fileSizeAt(const std::string& path);

// Appends bytes to the file being written; false once a write has failed.
using ChunkWriter = std::function<bool(std::string_view)>;
// Hands a file's bytes over in pieces, so a large file never has to be held
// whole; false after a failed piece. It may be called again and then hands
// over the same bytes: a file written in place is counted first.
using ByteSource = std::function<bool(const ChunkWriter&)>;

// A write made ready but not yet in place: the bytes sit in a temporary file
// beside the target, or the target is open to be written in place.
struct StagedWrite {
    WritePlan plan;
    std::string temp;     // a temporary file's name while it has one
    int tempFd = -1;      // an unnamed temporary file holding the bytes, named only to be renamed
    int fd = -1;          // open on the target for a write in place
    int cleanupSlot = -1; // the temporary file's slot for the signal handler
    ByteSource source;    // for a write in place; the caller keeps it alive
    int64_t size = -1;    // the bytes' count when known without asking the source
};

// Writes a regular file through a temporary file renamed over it, so a failure
// never harms an existing file; the file a symbolic link names is written, the
// link stays. The temporary file has no name until it is renamed (where the
// file system allows), so a killed run leaves nothing; its name is never
// longer than the file system allows. A file with other names is written in
// place so that every name sees the new bytes; so is one whose folder takes no
// temporary file or whose owner could not be kept: room for the new bytes is
// set aside first, so a full disk leaves the old ones whole. Devices and FIFOs
// are written directly; the process's own standard output through its
// descriptor. Mode, owner and group of a replaced file stay (never setuid,
// setgid or sticky); a new file gets 0666 less the umask. False with the
// reason; nothing is left behind.
bool stageWrite(const std::string& path, std::string_view bytes, StagedWrite& staged, std::string& reason);
bool stageWriteFrom(const std::string& path, ByteSource source, StagedWrite& staged, std::string& reason);
bool commitWrite(StagedWrite& staged, std::string& reason);
void dropWrite(StagedWrite& staged);

bool writeFileAtomically(const std::string& path, std::string_view bytes, std::string& reason);
bool writeFileAtomicallyFrom(const std::string& path, const ByteSource& source, std::string& reason);

// The bytes, or for a large file the source that hands them over in pieces.
struct FileToWrite {
    std::string path;
    std::string bytes;
    ByteSource source = {};
    bool standardOutput = false; // written to standard output; path only names it in messages
};

// Every file is made ready before any is put in place, so one that cannot be
// written leaves all of them as they were. Another run writing into the same
// folders waits until this one is done. False with the failing path and reason.
bool writeFilesTogether(const std::vector<FileToWrite>& files, std::string& failedPath, std::string& reason);
