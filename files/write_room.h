#pragma once

#include <cstdint>

// Sets aside room on the disk for the first size bytes of the open file fd
// before its old bytes are touched, so that a write in place cannot run out
// of space midway. Where the file system sets nothing aside, its free room
// is asked instead. False with errno (ENOSPC for a disk without the room);
// the file's bytes are never changed.
bool reserveRoom(int fd, int64_t size);
