#pragma once

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <filesystem>
#include <string>
#include <sys/mount.h>
#include <unistd.h>
#include <vector>

// A 64 KiB tmpfs on a folder of its own, to be filled so that writes fail
// for want of space, as on a real full disk. Mounting needs root; without
// it, or when the mount is refused, skipReason() says why.
class SmallDisk {
public:
    SmallDisk()
    {
        std::string pattern = (std::filesystem::temp_directory_path() / "moltara-disk-XXXXXX").string();
        if (::mkdtemp(pattern.data()) == nullptr) {
            skipReason_ = std::string("no folder for the mount: ") + std::strerror(errno);
            return;
        }
        root_ = pattern;
        if (::geteuid() != 0) {
            skipReason_ = "not root, so no tmpfs can be mounted for a full disk";
            return;
        }
        if (::mount("tmpfs", root_.c_str(), "tmpfs", 0, "size=64k") != 0) {
            skipReason_ = std::string("mounting a tmpfs failed: ") + std::strerror(errno);
            return;
        }
        mounted_ = true;
    }

    ~SmallDisk()
    {
        if (mounted_ && ::umount(root_.c_str()) != 0)
            ::umount2(root_.c_str(), MNT_DETACH);
        if (!root_.empty())
            ::rmdir(root_.c_str());
    }

    SmallDisk(const SmallDisk&) = delete;
    SmallDisk& operator=(const SmallDisk&) = delete;

    const std::string& skipReason() const { return skipReason_; }
    std::string path(const std::string& name) const { return root_ + "/" + name; }

    // Writes the file "filler" until the disk is full; true once it is.
    bool fill() const
    {
        const int fd = ::open(path("filler").c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
        if (fd < 0)
            return false;
        const std::string block(4096, 'f');
        int error = 0;
        while (error == 0) {
            if (::write(fd, block.data(), block.size()) < 0)
                error = errno;
        }
        ::close(fd);
        return error == ENOSPC;
    }

    // The names in the root, sorted: a failed write must leave no temporary file.
    std::vector<std::string> names() const
    {
        std::vector<std::string> found;
        DIR* dir = ::opendir(root_.c_str());
        if (dir == nullptr)
            return found;
        while (const dirent* entry = ::readdir(dir)) {
            const std::string name = entry->d_name;
            if (name != "." && name != "..")
                found.push_back(name);
        }
        ::closedir(dir);
        std::sort(found.begin(), found.end());
        return found;
    }

private:
    std::string root_;
    std::string skipReason_;
    bool mounted_ = false;
};
