/*
 * Replaces files through a temporary one. The whole-bytes function wraps its bytes in a one-piece
 * producer, so both ways share the same steps and error handling. A failed step skips those after
 * it, removes the temporary file and reports the first error.
 */
#include "file_write.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

int64_t fileSizeAt(const std::string& path)
{
    struct stat st {};
    if (path.empty() || ::stat(path.c_str(), &st) != 0)
        return -1;
    if (S_ISDIR(st.st_mode))
        return -2;
    return static_cast<int64_t>(st.st_size);
}

namespace {

bool failWith(int error, std::string& reason)
{
    reason = std::strerror(error);
    return false;
}

bool writeAll(int fd, std::string_view bytes)
{
    // A write may take only part of the bytes, so the loop drops what went out and offers the
    // rest.
    while (!bytes.empty()) {
        const ssize_t put = ::write(fd, bytes.data(), bytes.size());
        if (put < 0 && errno == EINTR)
            continue;
        if (put <= 0)
            return false;
        bytes.remove_prefix(static_cast<std::size_t>(put));
    }
    return true;
}

// A replaced file keeps its permissions; a new one gets the usual 0666 less umask.
mode_t modeFor(const std::string& path)
{
    struct stat st {};
    if (::stat(path.c_str(), &st) == 0)
        return st.st_mode & 07777;
    // The umask can only be read by setting it, hence the second call to restore it. With 022 a
    // new file gets 0644.
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return 0666 & ~mask;
}

} // namespace

bool writeFileAtomically(const std::string& path, std::string_view bytes, std::string& reason)
{
    return writeFileAtomicallyFrom(path, [bytes](const ChunkWriter& put) { return put(bytes); }, reason);
}

bool writeFileAtomicallyFrom(const std::string& path, const std::function<bool(const ChunkWriter&)>& produce,
                             std::string& reason)
{
    if (path.empty())
        return failWith(ENOENT, reason);
    if (fileSizeAt(path) == -2)
        return failWith(EISDIR, reason);

    // Beside the target, because rename cannot cross file systems.
    std::string temp = path + ".XXXXXX";
    const int fd = ::mkostemp(temp.data(), O_CLOEXEC);
    if (fd < 0)
        return failWith(errno, reason);

    // The temporary file starts as 0600, so its mode is set here; fsync puts the data on disk
    // before the rename.
    bool ok = produce([fd](std::string_view bytes) { return writeAll(fd, bytes); }) && ::fchmod(fd, modeFor(path)) == 0 && ::fsync(fd) == 0;
    // Saved now, since close and unlink may overwrite errno.
    int error = ok ? 0 : errno;
    if (::close(fd) != 0 && ok) {
        ok = false;
        error = errno;
    }
    if (ok && ::rename(temp.c_str(), path.c_str()) != 0) {
        ok = false;
        error = errno;
    }
    if (!ok) {
        ::unlink(temp.c_str());
        return failWith(error == 0 ? EIO : error, reason);
    }
    return true;
}
