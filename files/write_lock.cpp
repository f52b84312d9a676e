#include "write_lock.h"

#include "folder_of.h"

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
    int fd;
    std::size_t target;
};

// Each folder opened once, ordered by device and inode; one folder needs no key.
std::vector<Folder> foldersOf(const std::vector<std::string>& targets)
{
    std::vector<Folder> folders;
    for (std::size_t k = 0; k < targets.size(); ++k) {
        const int fd = ::open(folderOf(targets[k]).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        struct stat st {};
        if (fd >= 0 && (targets.size() == 1 || ::fstat(fd, &st) == 0))
            folders.push_back({st.st_dev, st.st_ino, fd, k});
        else if (fd >= 0)
            ::close(fd);
    }
    const auto key = [](const Folder& f) { return std::tie(f.dev, f.ino); };
    std::sort(folders.begin(), folders.end(), [&](const Folder& a, const Folder& b) { return key(a) < key(b); });
    // Not std::unique: what it leaves past its end is unspecified, so the
    // descriptors to close could not be told from those kept.
    std::vector<Folder> once;
    for (const Folder& folder : folders) {
        if (!once.empty() && key(once.back()) == key(folder))
            ::close(folder.fd);
        else
            once.push_back(folder);
    }
    return once;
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
    const std::vector<Folder> folders = foldersOf(targets);
    // Every folder is kept open, locked or not, to be synced and closed.
    for (const Folder& folder : folders)
        fds_.push_back(folder.fd);
    for (const Folder& folder : folders) {
        if (lockWaiting(folder.fd) == 0) {
            busy = folder.target;
            return false;
        }
    }
    return true;
}

// A failed sync is no reason to call the write failed: the new files are in place by then.
void FolderLocks::syncFolders() const
{
    for (const int fd : fds_)
        ::fsync(fd);
}
