/*
 * Takes an exclusive flock on each distinct folder that holds a target, and keeps the descriptors
 * open until the object is destroyed. Targets are first reduced to a sorted list of folders, then
 * each folder is opened and polled for its lock in that order.
 */
#include "write_lock.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <thread>
#include <tuple>
#include <unistd.h>

namespace {

constexpr auto kPatience = std::chrono::seconds(5);
constexpr auto kPoll = std::chrono::milliseconds(20);

struct Folder {
    dev_t dev;
    ino_t ino;
    std::string path;
    std::size_t target;
};

std::string folderOf(const std::string& target)
{
    const std::size_t slash = target.rfind('/');
    if (slash == std::string::npos)
        return ".";
    return slash == 0 ? "/" : target.substr(0, slash);
}

// Each folder once, ordered by device and inode.
std::vector<Folder> foldersOf(const std::vector<std::string>& targets)
{
    std::vector<Folder> folders;
    for (std::size_t k = 0; k < targets.size(); ++k) {
        struct stat st {};
        const std::string folder = folderOf(targets[k]);
        if (::stat(folder.c_str(), &st) == 0 && S_ISDIR(st.st_mode))
            folders.push_back({st.st_dev, st.st_ino, folder, k});
    }
    // Device and inode identify a folder however its path is spelled. A folder left in twice would
    // be opened twice, and since flock belongs to the open file, the second lock would wait for
    // the first until patience ran out.
    const auto key = [](const Folder& f) { return std::tie(f.dev, f.ino); };
    std::sort(folders.begin(), folders.end(), [&](const Folder& a, const Folder& b) { return key(a) < key(b); });
    folders.erase(std::unique(folders.begin(), folders.end(),
                              [&](const Folder& a, const Folder& b) { return key(a) == key(b); }),
                  folders.end());
    return folders;
}

// 1 locked, 0 busy past patience, -1 not lockable.
int lockWaiting(int fd)
{
    // A steady clock keeps the wait the same when the system time is changed.
    const auto until = std::chrono::steady_clock::now() + kPatience;
    while (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        if (errno != EWOULDBLOCK && errno != EINTR)
            return -1;
        // Checked only after a failed attempt, so a free lock is taken at the first try without
        // sleeping.
        if (std::chrono::steady_clock::now() >= until)
            return 0;
        std::this_thread::sleep_for(kPoll);
    }
    return 1;
}

} // namespace

FolderLocks::~FolderLocks()
{
    for (const int fd : fds_)
        ::close(fd); // the lock goes with the descriptor
}

bool FolderLocks::lock(const std::vector<std::string>& targets, std::size_t& busy)
{
    for (const Folder& folder : foldersOf(targets)) {
        const int fd = ::open(folder.path.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (fd < 0)
            continue;
        const int locked = lockWaiting(fd);
        if (locked < 0) {
            ::close(fd);
            continue;
        }
        // Stored before the busy check, so the destructor closes this descriptor as well; folders
        // locked earlier stay locked until then.
        fds_.push_back(fd);
        if (locked == 0) {
            busy = folder.target;
            return false;
        }
    }
    return true;
}
