#include "file_read.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

std::string tooLarge(std::string_view what, uint64_t maxBytes)
{
    return std::string(what) + " is larger than " + std::to_string(maxBytes >> 20) + " MiB";
}

bool refuse(std::string& bytes, std::string& reason, std::string why)
{
    bytes.clear();
    reason = std::move(why);
    return false;
}

constexpr std::size_t kChunk = std::size_t{1} << 16;

// What a file's status refuses before any byte is read; empty for nothing.
std::string statusRefusal(const struct stat& st, const ReadRules& rules, std::string_view what)
{
    if (S_ISDIR(st.st_mode))
        return std::strerror(EISDIR);
    if (rules.regularOnly && !S_ISREG(st.st_mode))
        return "not a regular file";
    if (S_ISREG(st.st_mode) && st.st_size > 0 && static_cast<uint64_t>(st.st_size) > rules.maxBytes)
        return tooLarge(what, rules.maxBytes);
    return {};
}

// Reads on into bytes, already sized for the first read, to the end; bytes
// are left as long as what was read.
bool readToEnd(int fd, std::string& bytes, std::string& reason, const ReadRules& rules, std::string_view what)
{
    std::size_t used = 0;
    for (;;) {
        if (used == bytes.size())
            bytes.resize(std::min<uint64_t>(2 * used, rules.maxBytes + 1));
        const std::size_t room = rules.stop ? std::min(kChunk, bytes.size() - used) : bytes.size() - used;
        const ssize_t got = ::read(fd, bytes.data() + used, room);
        if (got == 0)
            break;
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0)
            return refuse(bytes, reason, std::strerror(errno));
        used += static_cast<std::size_t>(got);
        if (used > rules.maxBytes)
            return refuse(bytes, reason, tooLarge(what, rules.maxBytes));
        if (rules.stop) {
            std::string why = rules.stop(std::string_view(bytes.data() + used - got, static_cast<std::size_t>(got)));
            if (!why.empty())
                return refuse(bytes, reason, std::move(why));
        }
    }
    bytes.resize(used);
    return true;
}

} // namespace

// Reads straight into bytes, sized from the file's length when it has one.
// Not emptied first: a caller reading file after file reuses its storage
// without filling it twice.
bool readWholeDescriptor(int fd, std::string& bytes, std::string& reason, const ReadRules& rules, std::string_view what)
{
    struct stat st {};
    if (::fstat(fd, &st) != 0)
        return refuse(bytes, reason, std::strerror(errno));
    std::string refusal = statusRefusal(st, rules, what);
    if (!refusal.empty())
        return refuse(bytes, reason, std::move(refusal));
    // One byte more than the length, so the read that finds the end needs no
    // growth; a chunk at a time while a stop rule watches.
    const bool sized = S_ISREG(st.st_mode) && st.st_size > 0;
    const std::size_t first = sized ? static_cast<std::size_t>(st.st_size) + 1 : kChunk;
    bytes.resize(rules.stop ? std::min(first, kChunk) : first);
    return readToEnd(fd, bytes, reason, rules, what);
}

bool readWholeFile(const std::string& path, std::string& bytes, std::string& reason, const ReadRules& rules)
{
    // Without O_NONBLOCK opening a FIFO waits for a writer.
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | (rules.regularOnly ? O_NONBLOCK : 0));
    if (fd < 0)
        return refuse(bytes, reason, std::strerror(errno));
    const bool read = readWholeDescriptor(fd, bytes, reason, rules, "the file");
    ::close(fd);
    return read;
}

bool isOtherThanRegularFile(const std::string& path)
{
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 && !S_ISREG(st.st_mode);
}
