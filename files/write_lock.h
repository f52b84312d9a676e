#pragma once

#include <string>
#include <vector>

// The folders a run writes into, locked (flock) from its first byte to its
// last rename, so that two runs writing the same files never leave a mix of
// the two. A folder that cannot be opened or locked at all (no read
// permission, a network file system) is written without its lock.
class FolderLocks {
public:
    FolderLocks() = default;
    ~FolderLocks();
    FolderLocks(const FolderLocks&) = delete;
    FolderLocks& operator=(const FolderLocks&) = delete;

    // Locks the folders of targets, in one order for every run so that two
    // never wait for each other. Waits a few seconds for another run; false
    // then with the index of a target whose folder stayed locked.
    bool lock(const std::vector<std::string>& targets, std::size_t& busy);
    // Syncs the folders, so that renames into them survive a crash.
    void syncFolders() const;

private:
    std::vector<int> fds_;
};

// The text that says why a file waited for in vain is not written.
inline constexpr const char* kBeingWritten = "the file is being written by another run";
