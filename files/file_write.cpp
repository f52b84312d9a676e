#include "file_write.h"

#include "temp_cleanup.h"
#include "temp_file.h"
#include "write_lock.h"
#include "write_room.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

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
    reason = std::strerror(error == 0 ? EIO : error);
    return false;
}

bool writeAll(int fd, std::string_view bytes)
{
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

bool writeFrom(int fd, const ByteSource& source)
{
    return source([fd](std::string_view bytes) { return writeAll(fd, bytes); });
}

// Closes fd; false with errno when that or an earlier step failed.
bool closeAfter(int fd, bool ok)
{
    const int error = errno;
    if (::close(fd) != 0 && ok)
        return false;
    errno = error;
    return ok;
}

bool renamesIntoPlace(const StagedWrite& w)
{
    return !w.temp.empty() || w.tempFd >= 0;
}

void removeTemp(StagedWrite& w)
{
    if (w.tempFd >= 0)
        ::close(w.tempFd); // an unnamed file goes with its descriptor
    w.tempFd = -1;
    if (w.temp.empty())
        return;
    ::unlink(w.temp.c_str());
    forgetTempFile(w.cleanupSlot);
    w.cleanupSlot = -1;
    w.temp.clear();
}

// The replaced file's owner and mode, set on the temporary file's descriptor.
bool keepOwnerAndMode(int fd, const WritePlan& plan)
{
    struct stat st {};
    if (::fstat(fd, &st) != 0)
        return false;
    if ((st.st_uid != plan.owner || st.st_gid != plan.group) && ::fchown(fd, plan.owner, plan.group) != 0)
        return false;
    return ::fchmod(fd, plan.mode) == 0;
}

// Folders that take no temporary file, renames refused by sticky folders or
// bind mounts: the file itself is still writable, so it is written in place.
bool fallsBackInPlace(int error)
{
    return error == EACCES || error == EPERM || error == EROFS || error == EBUSY || error == EXDEV;
}

bool openInPlace(StagedWrite& w, const std::string& name, std::string& reason)
{
    w.plan.way = w.plan.way == WriteWay::Direct ? WriteWay::Direct : WriteWay::InPlace;
    w.fd = ::open(name.c_str(), O_WRONLY | O_CLOEXEC);
    return w.fd >= 0 || failWith(errno, reason);
}

// A file written in place keeps its mode, but never setuid, setgid or sticky
// bits: the kernel drops some of them on a write, but not for root.
bool dropSpecialBits(int fd)
{
    struct stat st {};
    if (::fstat(fd, &st) != 0)
        return false;
    return (st.st_mode & 07000) == 0 || ::fchmod(fd, st.st_mode & 0777) == 0;
}

// The source asked once more, to count its bytes; -1 when it failed.
int64_t sizeOf(const StagedWrite& w)
{
    if (w.size >= 0)
        return w.size;
    int64_t count = 0;
    const bool ok = w.source([&count](std::string_view bytes) {
        count += static_cast<int64_t>(bytes.size());
        return true;
    });
    return ok ? count : -1;
}

// The room is set aside before the first old byte is overwritten, and the old
// tail cut only once the new bytes are all there.
bool overwrite(int fd, const StagedWrite& w)
{
    const int64_t size = sizeOf(w);
    if (size < 0) {
        errno = EIO;
        return false;
    }
    if (!reserveRoom(fd, size) || !dropSpecialBits(fd))
        return false;
    int64_t written = 0;
    const bool ok = w.source([fd, &written](std::string_view bytes) {
        written += static_cast<int64_t>(bytes.size());
        return writeAll(fd, bytes);
    });
    return ok && ::ftruncate(fd, written) == 0 && ::fsync(fd) == 0;
}

bool writeInPlace(StagedWrite& w, std::string& reason)
{
    const int fd = w.fd;
    w.fd = -1;
    const bool written = w.plan.way == WriteWay::InPlace ? overwrite(fd, w) : writeFrom(fd, w.source);
    return closeAfter(fd, written) || failWith(errno, reason);
}

bool stageTemp(StagedWrite& w, std::string& reason)
{
    const bool replacing = w.plan.way == WriteWay::Replace;
    const int fd = openTempFor(w.plan.target, replacing ? 0600 : 0666, w.temp);
    if (fd < 0) {
        const int error = errno;
        if (replacing && fallsBackInPlace(error))
            return openInPlace(w, w.plan.target, reason);
        return failWith(error, reason);
    }
    if (w.temp.empty())
        w.tempFd = fd;
    else
        w.cleanupSlot = rememberTempFile(w.temp);
    if (replacing && !keepOwnerAndMode(fd, w.plan)) {
        if (w.tempFd < 0)
            ::close(fd);
        removeTemp(w);
        return openInPlace(w, w.plan.target, reason);
    }
    const bool written = writeFrom(fd, w.source) && ::fsync(fd) == 0;
    if (w.tempFd < 0 ? closeAfter(fd, written) : written)
        return true;
    const int error = errno;
    removeTemp(w);
    return failWith(error, reason);
}

// An unnamed temporary file gets its name only now, just before the rename.
bool nameTheTemp(StagedWrite& w)
{
    if (w.tempFd < 0)
        return true;
    const bool named = nameTemp(w.tempFd, w.plan.target, w.temp);
    if (named)
        w.cleanupSlot = rememberTempFile(w.temp);
    return closeAfter(std::exchange(w.tempFd, -1), named);
}

// The plan is made by the caller, which may have made it to find the folder to lock.
bool stagePlanned(const std::string& path, ByteSource source, int64_t size, StagedWrite& w, std::string& reason)
{
    w.source = std::move(source);
    w.size = size;
    switch (w.plan.way) {
    case WriteWay::Create:
    case WriteWay::Replace:
        return stageTemp(w, reason);
    case WriteWay::InPlace:
        return openInPlace(w, w.plan.target, reason);
    case WriteWay::Direct:
        return openInPlace(w, path, reason);
    case WriteWay::Stream:
        return true;
    }
    return true;
}

bool stage(const std::string& path, ByteSource source, int64_t size, StagedWrite& w, std::string& reason)
{
    w = StagedWrite{};
    return planWrite(path, w.plan, reason) && stagePlanned(path, std::move(source), size, w, reason);
}

ByteSource sourceOf(std::string_view bytes)
{
    return [bytes](const ChunkWriter& put) { return put(bytes); };
}

// A file's plan: how it is written, or why it cannot be.
struct Planned {
    WritePlan plan;
    std::string reason; // why it cannot be written, when not empty
};

bool stageFile(const FileToWrite& file, const Planned& planned, StagedWrite& w, std::string& reason)
{
    w = StagedWrite{};
    if (file.standardOutput) {
        w.plan.way = WriteWay::Stream;
        w.plan.streamFd = STDOUT_FILENO;
        w.source = file.source ? file.source : sourceOf(file.bytes);
        return true;
    }
    if (!planned.reason.empty()) {
        reason = planned.reason;
        return false;
    }
    w.plan = planned.plan;
    if (file.source)
        return stagePlanned(file.path, file.source, -1, w, reason);
    return stagePlanned(file.path, sourceOf(file.bytes), static_cast<int64_t>(file.bytes.size()), w, reason);
}

std::vector<Planned> plansOf(const std::vector<FileToWrite>& files)
{
    std::vector<Planned> plans(files.size());
    for (std::size_t k = 0; k < files.size(); ++k) {
        if (!files[k].standardOutput)
            planWrite(files[k].path, plans[k].plan, plans[k].reason); // a failure leaves its reason
    }
    return plans;
}

// The files other runs may be writing too (regular files, links followed),
// each with its index in files.
std::vector<std::string> lockedTargets(const std::vector<FileToWrite>& files, const std::vector<Planned>& plans,
                                       std::vector<std::size_t>& index)
{
    std::vector<std::string> targets;
    for (std::size_t k = 0; k < files.size(); ++k) {
        const WriteWay way = plans[k].plan.way;
        if (!files[k].standardOutput && plans[k].reason.empty() && way != WriteWay::Direct && way != WriteWay::Stream) {
            targets.push_back(plans[k].plan.target);
            index.push_back(k);
        }
    }
    return targets;
}

} // namespace

bool stageWrite(const std::string& path, std::string_view bytes, StagedWrite& w, std::string& reason)
{
    return stage(path, sourceOf(bytes), static_cast<int64_t>(bytes.size()), w, reason);
}

bool stageWriteFrom(const std::string& path, ByteSource source, StagedWrite& w, std::string& reason)
{
    return stage(path, std::move(source), -1, w, reason);
}

bool commitWrite(StagedWrite& w, std::string& reason)
{
    if (w.plan.way == WriteWay::Stream)
        return writeFrom(w.plan.streamFd, w.source) || failWith(errno, reason);
    if (!renamesIntoPlace(w))
        return writeInPlace(w, reason);
    if (nameTheTemp(w) && ::rename(w.temp.c_str(), w.plan.target.c_str()) == 0) {
        forgetTempFile(w.cleanupSlot);
        w = StagedWrite{};
        return true;
    }
    const int error = errno;
    removeTemp(w);
    if (w.plan.way == WriteWay::Replace && fallsBackInPlace(error))
        return openInPlace(w, w.plan.target, reason) && writeInPlace(w, reason);
    return failWith(error, reason);
}

void dropWrite(StagedWrite& w)
{
    removeTemp(w);
    if (w.fd >= 0)
        ::close(w.fd);
    w.fd = -1;
}

bool writeFileAtomically(const std::string& path, std::string_view bytes, std::string& reason)
{
    return writeFileAtomicallyFrom(path, sourceOf(bytes), reason);
}

bool writeFileAtomicallyFrom(const std::string& path, const ByteSource& source, std::string& reason)
{
    std::string failedPath;
    return writeFilesTogether({{path, {}, source}}, failedPath, reason);
}

bool writeFilesTogether(const std::vector<FileToWrite>& files, std::string& failedPath, std::string& reason)
{
    const std::vector<Planned> plans = plansOf(files);
    FolderLocks locks;
    std::vector<std::size_t> index;
    std::size_t busy = 0;
    if (!locks.lock(lockedTargets(files, plans, index), busy)) {
        failedPath = files[index[busy]].path;
        reason = kBeingWritten;
        return false;
    }
    // Planned again under the lock: another run may have replaced a target
    // (or made it a link) while this one waited.
    const std::vector<Planned> planned = plansOf(files);
    std::vector<StagedWrite> staged(files.size());
    for (std::size_t k = 0; k < files.size(); ++k) {
        if (!stageFile(files[k], planned[k], staged[k], reason)) {
            failedPath = files[k].path;
            for (std::size_t j = 0; j < k; ++j)
                dropWrite(staged[j]);
            return false;
        }
    }
    // Writes in place, to devices and to standard output can still fail;
    // the renames come last, so such a failure leaves the other files as they were.
    std::vector<std::size_t> order;
    for (const bool renamed : {false, true}) {
        for (std::size_t k = 0; k < files.size(); ++k) {
            if (renamesIntoPlace(staged[k]) == renamed)
                order.push_back(k);
        }
    }
    const bool renames = std::any_of(staged.begin(), staged.end(), renamesIntoPlace);
    bool ok = true;
    for (std::size_t n = 0; ok && n < order.size(); ++n) {
        ok = commitWrite(staged[order[n]], reason);
        if (!ok) {
            failedPath = files[order[n]].path;
            for (std::size_t j = n + 1; j < order.size(); ++j)
                dropWrite(staged[order[j]]);
        }
    }
    // Also after a failure: the files renamed before it stay in place.
    if (renames)
        locks.syncFolders();
    return ok;
}
