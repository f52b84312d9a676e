#include "write_room.h"

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

namespace {

// The blocks that index n blocks of a file where the file system maps them
// block by block (ext2): twelve direct, then blocks of unit / 4 pointers.
uint64_t indexBlocks(uint64_t n, uint64_t unit)
{
    constexpr uint64_t kDirect = 12;
    const uint64_t perBlock = std::max<uint64_t>(unit / 4, 1);
    if (n <= kDirect)
        return 0;
    const uint64_t mapped = n - kDirect;
    return (mapped + perBlock - 1) / perBlock + (mapped > perBlock ? 1 : 0);
}

// Not a reservation: another writer may take the room meanwhile. Root may
// use the blocks kept back for it.
bool roomIsFree(int fd, int64_t size, const struct stat& st)
{
    struct statvfs disk {};
    if (::fstatvfs(fd, &disk) != 0)
        return false;
    if (disk.f_blocks == 0)
        return true; // a file system of no stated size (ramfs) only ends with memory
    const uint64_t unit = disk.f_frsize != 0 ? disk.f_frsize : disk.f_bsize;
    const uint64_t held = (static_cast<uint64_t>(st.st_blocks) * 512 + unit - 1) / unit;
    const uint64_t data = (static_cast<uint64_t>(size) + unit - 1) / unit;
    const uint64_t wanted = data + indexBlocks(data, unit);
    const uint64_t free = ::geteuid() == 0 ? disk.f_bfree : disk.f_bavail;
    if (wanted <= held || wanted - held <= free)
        return true;
    errno = ENOSPC;
    return false;
}

} // namespace

bool reserveRoom(int fd, int64_t size)
{
    struct stat before {};
    if (size <= 0)
        return true;
    if (::fstat(fd, &before) != 0)
        return false;
    int done = -1;
    do
        done = ::fallocate(fd, FALLOC_FL_KEEP_SIZE, 0, size);
    while (done != 0 && errno == EINTR);
    if (done == 0)
        return true;
    if (errno == EOPNOTSUPP || errno == ENOSYS)
        return roomIsFree(fd, size, before);
    // Some file systems keep what a failed reservation took past the end.
    const int error = errno;
    struct stat after {};
    if (::fstat(fd, &after) == 0 && after.st_blocks > before.st_blocks && after.st_size == before.st_size)
        (void)::ftruncate(fd, before.st_size);
    errno = error;
    return false;
}
