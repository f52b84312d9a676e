#include "listing_file.h"

#include "byte_scan.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// CR, LF and NUL are all below 14; so are tabs, which findByte passes over.
std::size_t nextLineEnd(std::string_view bytes, std::size_t k)
{
    return findByte(
        bytes, k, [](uint64_t word) { return bytesBelow(word, 14); },
        [](char c) { return c == '\r' || c == '\n' || c == '\0'; });
}

} // namespace

void findListingLines(std::string_view bytes, std::vector<std::string_view>& lines)
{
    lines.clear();
    const std::size_t n = bytes.size();
    for (std::size_t start = 0; start < n;) {
        std::size_t k = nextLineEnd(bytes, start);
        if (k > start)
            lines.push_back(bytes.substr(start, k - start));
        if (k + 1 < n && bytes[k] == '\r' && bytes[k + 1] == '\n')
            ++k;
        start = k + 1;
    }
}

std::vector<std::string> splitListingText(std::string_view bytes)
{
    std::vector<std::string_view> views;
    findListingLines(bytes, views);
    return std::vector<std::string>(views.begin(), views.end());
}

std::string joinListingText(const std::vector<std::string>& lines)
{
    if (lines.empty())
        return "\r\n";
    std::size_t total = 0;
    for (const std::string& line : lines)
        total += line.size() + 2;
    std::string out;
    out.reserve(total);
    for (const std::string& line : lines) {
        out += line;
        out += "\r\n";
    }
    return out;
}

// Reads straight into bytes, sized from the file's length when it has one.
// Not emptied first: a caller reading file after file reuses its storage
// without filling it twice.
bool readWholeFile(const std::string& path, std::string& bytes, std::string& reason)
{
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        bytes.clear();
        reason = std::strerror(errno);
        return false;
    }
    struct stat st {};
    const bool known = ::fstat(fd, &st) == 0;
    const bool sized = known && S_ISREG(st.st_mode) && st.st_size > 0;
    if (known && S_ISDIR(st.st_mode)) {
        ::close(fd);
        bytes.clear();
        reason = std::strerror(EISDIR);
        return false;
    }
    // One byte more than the length, so the read that finds the end needs no growth.
    bytes.resize(sized ? static_cast<std::size_t>(st.st_size) + 1 : 1 << 16);
    std::size_t used = 0;
    for (;;) {
        if (used == bytes.size())
            bytes.resize(2 * used);
        const ssize_t got = ::read(fd, bytes.data() + used, bytes.size() - used);
        if (got == 0)
            break;
        if (got < 0) {
            if (errno == EINTR)
                continue;
            reason = std::strerror(errno);
            ::close(fd);
            bytes.clear();
            return false;
        }
        used += static_cast<std::size_t>(got);
    }
    ::close(fd);
    bytes.resize(used);
    return true;
}
