#include "listing_file.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

std::vector<std::string> splitListingText(std::string_view bytes)
{
    std::vector<std::string> lines;
    std::size_t start = 0;
    const std::size_t n = bytes.size();
    for (std::size_t k = 0; k <= n; ++k) {
        const bool atEnd = k == n;
        const char c = atEnd ? '\n' : bytes[k];
        if (c != '\r' && c != '\n' && c != '\0')
            continue;
        if (k > start)
            lines.emplace_back(bytes.substr(start, k - start));
        if (c == '\r' && k + 1 < n && bytes[k + 1] == '\n')
            ++k;
        start = k + 1;
    }
    return lines;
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

bool readWholeFile(const std::string& path, std::string& bytes, std::string& reason)
{
    bytes.clear();
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        reason = std::strerror(errno);
        return false;
    }
    struct stat st {};
    if (::fstat(fd, &st) == 0 && S_ISDIR(st.st_mode)) {
        ::close(fd);
        reason = std::strerror(EISDIR);
        return false;
    }
    char chunk[1 << 16];
    for (;;) {
        const ssize_t got = ::read(fd, chunk, sizeof chunk);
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
        bytes.append(chunk, static_cast<std::size_t>(got));
    }
    ::close(fd);
    return true;
}
