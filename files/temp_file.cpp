#include "temp_file.h"

#include "folder_of.h"

#include <atomic>
#include <cerrno>
#include <climits>
#include <ctime>
#include <fcntl.h>
#include <sys/random.h>
#include <unistd.h>

namespace {

std::atomic<bool> namedOnly{false};

constexpr std::size_t kSuffixLength = 7; // a dot and six letters or digits

std::string randomSuffix()
{
    static const char kChars[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    unsigned char noise[kSuffixLength - 1] = {};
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

// The target's name with a random suffix, its name cut (at a character's
// start) where the two would pass the longest name the folder takes; asked
// of the folder only once a name was refused as too long.
std::string tempNameFor(const std::string& target, bool tooLong)
{
    if (!tooLong)
        return target + randomSuffix();
    const std::size_t slash = target.rfind('/');
    const std::size_t nameStart = slash == std::string::npos ? 0 : slash + 1;
    std::size_t end = target.size();
    const long limit = ::pathconf(folderOf(target).c_str(), _PC_NAME_MAX);
    const std::size_t longest = limit > static_cast<long>(kSuffixLength) ? static_cast<std::size_t>(limit) : NAME_MAX;
    if (end - nameStart + kSuffixLength > longest) {
        end = nameStart + longest - kSuffixLength;
        while (end > nameStart && (static_cast<unsigned char>(target[end]) & 0xC0) == 0x80)
            --end;
    }
    return target.substr(0, end) + randomSuffix();
}

// Where a name is taken, another is drawn.
template <typename Make>
bool underNewName(const std::string& target, std::string& temp, Make make)
{
    bool tooLong = false;
    for (int attempt = 0; attempt < 100; ++attempt) {
        temp = tempNameFor(target, tooLong);
        if (make(temp))
            return true;
        if (errno == ENAMETOOLONG && !tooLong)
            tooLong = true;
        else if (errno != EEXIST)
            break;
    }
    temp.clear();
    return false;
}

// File systems without unnamed files say so in one of these ways.
bool refusesUnnamed(int error)
{
    return error == EOPNOTSUPP || error == EISDIR || error == EINVAL;
}

} // namespace

// The kernel applies the umask to mode; the process umask is never touched.
int openTempFor(const std::string& target, mode_t mode, std::string& temp)
{
    temp.clear();
    if (!namedOnly) {
        const int fd = ::open(folderOf(target).c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, mode);
        if (fd >= 0 || !refusesUnnamed(errno))
            return fd;
    }
    int fd = -1;
    underNewName(target, temp, [&](const std::string& name) {
        fd = ::open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode);
        return fd >= 0;
    });
    return fd;
}

bool nameTemp(int fd, const std::string& target, std::string& temp)
{
    const std::string self = "/proc/self/fd/" + std::to_string(fd);
    return underNewName(target, temp, [&](const std::string& name) {
        if (::linkat(AT_FDCWD, self.c_str(), AT_FDCWD, name.c_str(), AT_SYMLINK_FOLLOW) == 0)
            return true;
        // Without /proc, the descriptor itself (a privilege on older kernels).
        return errno == ENOENT && ::linkat(fd, "", AT_FDCWD, name.c_str(), AT_EMPTY_PATH) == 0;
    });
}

void setNamedTempsOnly(bool named)
{
    namedOnly = named;
}
