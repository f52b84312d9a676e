#pragma once

#include <string>
#include <sys/types.h>

// How a path is written, decided before any byte is.
enum class WriteWay {
    Create,  // nothing there yet: a temporary file renamed into place
    Replace, // a regular file with one name: the same, keeping its mode and owner
    InPlace, // a regular file that must keep its inode (other names): emptied and written
    Direct,  // a device, FIFO and the like: opened and written as a shell redirection would
    Stream,  // the process's own standard output or error: written through that descriptor
};

struct WritePlan {
    WriteWay way = WriteWay::Create;
    std::string target; // the file itself, symbolic links followed (also a dangling one)
    mode_t mode = 0;    // Replace: permission bits to keep, never setuid, setgid or sticky
    uid_t owner = 0;
    gid_t group = 0;
    int streamFd = -1; // Stream: 1 or 2
};

// False with the reason: nothing to write to (empty path, missing folder), a
// folder, or a regular file the process may not write ("the file is
// write-protected", for root too when it has no write bit).
bool planWrite(const std::string& path, WritePlan& plan, std::string& reason);
