#include "listing_input.h"

#include "listing_file.h"

#include <cerrno>
#include <cstring>
#include <unistd.h>

namespace {

bool readStandardInput(std::string& bytes, std::string& reason)
{
    bytes.clear();
    char chunk[1 << 16];
    for (;;) {
        const ssize_t got = ::read(STDIN_FILENO, chunk, sizeof chunk);
        if (got == 0)
            return true;
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0) {
            reason = std::strerror(errno);
            return false;
        }
        bytes.append(chunk, static_cast<std::size_t>(got));
        if (bytes.size() > kMaxReadBytes) {
            bytes.clear();
            reason = "the input is larger than " + std::to_string(kMaxReadBytes >> 20) + " MiB";
            return false;
        }
    }
}

} // namespace

bool readListingInput(const std::string& name, std::string& bytes, std::string& reason, std::string& note)
{
    if (!(name == "-" ? readStandardInput(bytes, reason) : readWholeFile(name, bytes, reason)))
        return false;
    return takeTextMark(bytes, note, reason);
}
