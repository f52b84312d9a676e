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
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

// A small file system on a folder of its own, to be filled so that writes
// fail for want of space, as on a real full disk: a 64 KiB tmpfs, which sets
// room aside (fallocate); an ext2 image of 256 KiB, which cannot and only
// tells its free room; ramfs, which has no size and cannot be filled.
// Mounting needs root; without it, or when the mount is refused, skipReason()
// says why.
enum class DiskKind { Tmpfs, Ext2, Ramfs };

class SmallDisk {
public:
    explicit SmallDisk(DiskKind kind = DiskKind::Tmpfs)
    {
        std::string pattern = (std::filesystem::temp_directory_path() / "moltara-disk-XXXXXX").string();
        if (::mkdtemp(pattern.data()) == nullptr) {
            skipReason_ = std::string("no folder for the mount: ") + std::strerror(errno);
            return;
        }
        root_ = pattern;
        if (::geteuid() != 0) {
            skipReason_ = "not root, so no file system can be mounted for a full disk";
            return;
        }
        mounted_ = kind == DiskKind::Ext2 ? mountExt2() : mountInMemory(kind == DiskKind::Tmpfs ? "tmpfs" : "ramfs");
        if (mounted_)
            ::chmod(root_.c_str(), 01777);
    }

    ~SmallDisk()
    {
        if (mounted_ && ::umount(root_.c_str()) != 0)
            ::umount2(root_.c_str(), MNT_DETACH);
        if (!root_.empty())
            ::rmdir(root_.c_str());
        if (!image_.empty())
            ::unlink(image_.c_str());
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
            if (name != "." && name != ".." && name != "lost+found")
                found.push_back(name);
        }
        ::closedir(dir);
        std::sort(found.begin(), found.end());
        return found;
    }

private:
    bool mountInMemory(const char* type)
    {
        const bool sized = std::strcmp(type, "tmpfs") == 0;
        if (::mount(type, root_.c_str(), type, 0, sized ? "size=64k" : nullptr) == 0)
            return true;
        skipReason_ = std::string("mounting a ") + type + " failed: " + std::strerror(errno);
        return false;
    }

    bool mountExt2()
    {
        image_ = root_ + ".img";
        const std::string make = "truncate -s 256k '" + image_ + "' && mkfs.ext2 -q -F '" + image_
            + "' >/dev/null 2>&1";
        const std::string mount = "mount -o loop -t ext2 '" + image_ + "' '" + root_ + "' >/dev/null 2>&1";
        if (std::system(make.c_str()) != 0) {
            skipReason_ = "no ext2 image could be made (mkfs.ext2)";
            return false;
        }
        if (std::system(mount.c_str()) != 0) {
            skipReason_ = "mounting an ext2 image failed (no loop device?)";
            return false;
        }
        return true;
    }

    std::string root_;
    std::string image_;
    std::string skipReason_;
    bool mounted_ = false;
};
