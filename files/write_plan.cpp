/*
 * Chooses how a path will be written from what stands there now, without opening or changing
 * anything. planWrite hands the path to decide, which sorts it by one stat: missing, folder,
 * standard stream, special file or regular file. Failures come back in errno, so no other call may
 * slip in before strerror words it.
 */
#include "write_plan.h"

#include <cerrno>
#include <climits>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// The name a chain of symbolic links ends at, whether or not that exists.
bool followLinks(std::string& name)
{
    // Links that name each other would never end, so the walk gives up with ELOOP after 40.
    for (int hops = 0; hops < 40; ++hops) {
        struct stat st {};
        if (::lstat(name.c_str(), &st) != 0 || !S_ISLNK(st.st_mode))
            return true;
        char text[PATH_MAX];
        const ssize_t n = ::readlink(name.c_str(), text, sizeof text - 1);
        if (n < 0)
            return false;
        const std::string link(text, static_cast<std::size_t>(n));
        // A relative link counts from the folder the link is in: /a/b holding ../c becomes
        // /a/../c.
        const std::size_t slash = name.rfind('/');
        if (link.front() == '/' || slash == std::string::npos)
            name = link;
        else
            name.replace(slash + 1, std::string::npos, link);
    }
    errno = ELOOP;
    return false;
}

int standardStreamFor(const struct stat& st)
{
    // A closed stream fails fstat and is passed over; when both lead to one file, standard output
    // wins.
    for (const int fd : {STDOUT_FILENO, STDERR_FILENO}) {
        struct stat open {};
        if (::fstat(fd, &open) == 0 && open.st_dev == st.st_dev && open.st_ino == st.st_ino)
            return fd;
    }
    return -1;
}

bool writeProtected(const std::string& target, const struct stat& st)
{
    // Asked first because root passes the access test below even on a file of mode 0444.
    if ((st.st_mode & 0222) == 0)
        return true;
    return ::faccessat(AT_FDCWD, target.c_str(), W_OK, AT_EACCESS) != 0 && errno == EACCES;
}

// errno tells why when false; protectedFile when it is the file's own refusal.
bool decide(const std::string& path, WritePlan& plan, bool& protectedFile)
{
    plan = WritePlan{};
    plan.target = path;
    if (path.empty()) {
        errno = ENOENT;
        return false;
    }
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0) {
        if (errno != ENOENT)
            return false;
        plan.way = WriteWay::Create; // a new file, or the one a dangling link names
        return followLinks(plan.target);
    }
    if (S_ISDIR(st.st_mode)) {
        errno = EISDIR;
        return false;
    }
    // Comes before the regular-file test, so that output redirected into a file is not replaced
    // under its open descriptor.
    plan.streamFd = standardStreamFor(st);
    if (plan.streamFd >= 0) {
        plan.way = WriteWay::Stream;
        return true;
    }
    if (!S_ISREG(st.st_mode)) {
        plan.way = WriteWay::Direct;
        return true;
    }
    if (!followLinks(plan.target))
        return false;
    protectedFile = writeProtected(plan.target, st);
    if (protectedFile)
        return false;
    // Other names of the file must see the new bytes, so its inode stays.
    plan.way = st.st_nlink > 1 ? WriteWay::InPlace : WriteWay::Replace;
    plan.mode = st.st_mode & 0777;
    plan.owner = st.st_uid;
    plan.group = st.st_gid;
    return true;
}

} // namespace

bool planWrite(const std::string& path, WritePlan& plan, std::string& reason)
{
    bool protectedFile = false;
    if (decide(path, plan, protectedFile))
        return true;
    // The mode test sets no errno, so this refusal needs its own text.
    reason = protectedFile ? "the file is write-protected" : std::strerror(errno);
    return false;
}
