#include "file_write.h"

#include "temp_cleanup.h"

#include <cerrno>
#include <cstring>
#include <ctime>
#include <fcntl.h>
#include <sys/random.h>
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

std::string randomSuffix()
{
    static const char kChars[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    unsigned char noise[6] = {};
    if (::getrandom(noise, sizeof noise, GRND_NONBLOCK) != static_cast<ssize_t>(sizeof noise)) {
        const unsigned long mix = static_cast<unsigned long>(std::time(nullptr)) ^ (::getpid() << 16)
            ^ reinterpret_cast<unsigned long>(&noise);
        for (std::size_t k = 0; k < sizeof noise; ++k)
            noise[k] = static_cast<unsigned char>(mix >> (5 * k));
    }
    std::string suffix = ".";
    for (const unsigned char c : noise)
        suffix += kChars[c % (sizeof kChars - 1)];
    return suffix;
}

// The kernel applies the umask to mode; the process umask is never touched.
int createTemp(const std::string& target, mode_t mode, std::string& temp)
{
    for (int attempt = 0; attempt < 100; ++attempt) {
        temp = target + randomSuffix();
        const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode);
        if (fd >= 0 || errno != EEXIST)
            return fd;
    }
    return -1;
}

void removeTemp(StagedWrite& w)
{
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

bool writeInPlace(StagedWrite& w, std::string& reason)
{
    const int fd = w.fd;
    w.fd = -1;
    const bool inPlace = w.plan.way == WriteWay::InPlace;
    bool ok = (!inPlace || (dropSpecialBits(fd) && ::ftruncate(fd, 0) == 0)) && writeFrom(fd, w.source)
        && (!inPlace || ::fsync(fd) == 0);
    int error = ok ? 0 : errno;
    if (::close(fd) != 0 && ok) {
        ok = false;
        error = errno;
    }
    return ok || failWith(error, reason);
}

bool stageTemp(StagedWrite& w, std::string& reason)
{
    const bool replacing = w.plan.way == WriteWay::Replace;
    const int fd = createTemp(w.plan.target, replacing ? 0600 : 0666, w.temp);
    if (fd < 0) {
        const int error = errno;
        w.temp.clear();
        if (replacing && fallsBackInPlace(error))
            return openInPlace(w, w.plan.target, reason);
        return failWith(error, reason);
    }
    w.cleanupSlot = rememberTempFile(w.temp);
    if (replacing && !keepOwnerAndMode(fd, w.plan)) {
        ::close(fd);
        removeTemp(w);
        return openInPlace(w, w.plan.target, reason);
    }
    bool ok = writeFrom(fd, w.source) && ::fsync(fd) == 0;
    int error = ok ? 0 : errno;
    if (::close(fd) != 0 && ok) {
        ok = false;
        error = errno;
    }
    if (!ok) {
        removeTemp(w);
        return failWith(error, reason);
    }
    return true;
}

} // namespace

bool stageWrite(const std::string& path, std::string_view bytes, StagedWrite& w, std::string& reason)
{
    return stageWriteFrom(path, [bytes](const ChunkWriter& put) { return put(bytes); }, w, reason);
}

bool stageWriteFrom(const std::string& path, ByteSource source, StagedWrite& w, std::string& reason)
{
    w = StagedWrite{};
    w.source = std::move(source);
    if (!planWrite(path, w.plan, reason))
        return false;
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

bool commitWrite(StagedWrite& w, std::string& reason)
{
    if (w.plan.way == WriteWay::Stream)
        return writeFrom(w.plan.streamFd, w.source) || failWith(errno, reason);
    if (w.temp.empty())
        return writeInPlace(w, reason);
    if (::rename(w.temp.c_str(), w.plan.target.c_str()) == 0) {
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
    return writeFileAtomicallyFrom(path, [bytes](const ChunkWriter& put) { return put(bytes); }, reason);
}

bool writeFileAtomicallyFrom(const std::string& path, const ByteSource& source, std::string& reason)
{
    StagedWrite staged;
    if (!stageWriteFrom(path, source, staged, reason))
        return false;
    return commitWrite(staged, reason);
}

bool writeFilesTogether(const std::vector<FileToWrite>& files, std::string& failedPath, std::string& reason)
{
    std::vector<StagedWrite> staged(files.size());
    for (std::size_t k = 0; k < files.size(); ++k) {
        const bool ready = files[k].source ? stageWriteFrom(files[k].path, files[k].source, staged[k], reason)
                                           : stageWrite(files[k].path, files[k].bytes, staged[k], reason);
        if (!ready) {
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
            if (staged[k].temp.empty() != renamed)
                order.push_back(k);
        }
    }
    for (std::size_t n = 0; n < order.size(); ++n) {
        if (!commitWrite(staged[order[n]], reason)) {
            failedPath = files[order[n]].path;
            for (std::size_t j = n + 1; j < order.size(); ++j)
                dropWrite(staged[order[j]]);
            return false;
        }
    }
    return true;
}
