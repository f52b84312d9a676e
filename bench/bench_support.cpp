#include "bench_support.h"

#include <cstdio>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

std::vector<std::string> goodListingLines(int n)
{
    std::vector<std::string> lines;
    lines.reserve(static_cast<std::size_t>(n));
    char text[64];
    for (int i = 1; i <= n; ++i) {
        const unsigned b = static_cast<unsigned>(i) & 0xFF;
        std::snprintf(text, sizeof text, "%d %02X%02X%02X%02X%02X%02X%02X%02X%02X%02X %u", i, b, b, b, b, b, b, b,
                      b, b, b, 10 * b);
        lines.emplace_back(text);
    }
    return lines;
}

std::string listingFileText(const std::vector<std::string>& lines)
{
    std::string text;
    for (const std::string& line : lines)
        text += line + "\r\n";
    return text;
}

namespace {

// Runs args with standard output sent to outFd; the wait status, -1 when it could not start.
int runWithOutput(std::vector<std::string>& args, int outFd)
{
    std::vector<char*> argv;
    for (std::string& a : args)
        argv.push_back(a.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    if (outFd < 0)
        posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    else
        posix_spawn_file_actions_adddup2(&actions, outFd, 1);
    pid_t pid = 0;
    int status = -1;
    if (posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ) == 0)
        waitpid(pid, &status, 0);
    posix_spawn_file_actions_destroy(&actions);
    return status;
}

} // namespace

int runQuietly(std::vector<std::string> args)
{
    return runWithOutput(args, -1);
}

std::string runForOutput(std::vector<std::string> args)
{
    std::FILE* out = std::tmpfile();
    if (!out)
        return {};
    const int status = runWithOutput(args, fileno(out));
    std::string text;
    std::rewind(out);
    char chunk[4096];
    for (std::size_t got; (got = std::fread(chunk, 1, sizeof chunk, out)) > 0;)
        text.append(chunk, got);
    std::fclose(out);
    return status == 0 ? text : std::string();
}
