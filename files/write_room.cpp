#include "write_room.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

namespace {

// Not a reservation: another writer may take the room meanwhile. Blocks for
// the file's own index are counted generously.
bool roomIsFree(int fd, int64_t size, const struct stat& st)
{
    struct statvfs disk {};
    if (::fstatvfs(fd, &disk) != 0)
        return false;
    if (disk.f_blocks == 0)
        return true; // a file system of no stated size (ramfs) only ends with memory
    const uint64_t unit = disk.f_frsize != 0 ? disk.f_frsize : disk.f_bsize;
    const uint64_t held = (static_cast<uint64_t>(st.st_blocks) * 512 + unit - 1) / unit;
    uint64_t wanted = (static_cast<uint64_t>(size) + unit - 1) / unit;
    wanted += wanted / (unit / 4) + 3;
    if (wanted <= held || wanted - held <= disk.f_bavail)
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
