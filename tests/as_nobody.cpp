/*
 * Runs a piece of test code in a forked child, without root's rights if wanted, and brings its
 * text back through a pipe. The child drops its rights first, then writes the result and leaves
 * through _exit instead of returning into the parent's code. The parent reads to the end of the
 * pipe, reaps the child and accepts the text on exit status 0 alone.
 */
#include "as_nobody.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <grp.h>
#include <pwd.h>
#include <sys/wait.h>
#include <unistd.h>

OrdinaryUser ordinaryUser()
{
    if (::geteuid() != 0)
        return {::geteuid(), ::getegid()};
    const passwd* nobody = ::getpwnam("nobody");
    return nobody ? OrdinaryUser{nobody->pw_uid, nobody->pw_gid} : OrdinaryUser{65534, 65534};
}

bool dropToOrdinaryUser()
{
    if (::geteuid() != 0)
        return true;
    const OrdinaryUser user = ordinaryUser();
    // Groups go first: once setuid has given up root, the process may no longer change them.
    return ::setgroups(0, nullptr) == 0 && ::setgid(user.gid) == 0 && ::setuid(user.uid) == 0;
}

void childFails(const char* what, const char* path)
{
    // No allocation: the parent may have had other threads when it forked.
    char line[1024];
    const int length = std::snprintf(line, sizeof line, "test child: %s%s%s: %s\n", what, *path ? " " : "", path,
                                     std::strerror(errno));
    // snprintf returns the length it wanted, so a cut line is limited to the 1023 characters that
    // are in the buffer.
    const std::size_t size = length > 0 ? std::min(static_cast<std::size_t>(length), sizeof line - 1) : 0;
    [[maybe_unused]] const ssize_t written = ::write(STDERR_FILENO, line, size);
    ::_exit(127);
}

std::string runInChild(bool asOrdinaryUser, const std::function<std::string()>& body)
{
    int pipeFds[2];
    if (::pipe(pipeFds) != 0)
        return "child failed";
    const pid_t child = ::fork();
    if (child == 0) {
        ::close(pipeFds[0]);
        if (asOrdinaryUser && !dropToOrdinaryUser())
            childFails("could not become the ordinary user");
        const std::string text = body();
        const bool written = ::write(pipeFds[1], text.data(), text.size()) == static_cast<ssize_t>(text.size());
        ::_exit(written ? 0 : 126);
    }
    ::close(pipeFds[1]);
    std::string text;
    char chunk[512];
    ssize_t got = 0;
    // Reading comes before waiting: a child with more text than the pipe holds would block in
    // write and never exit.
    while ((got = ::read(pipeFds[0], chunk, sizeof chunk)) > 0)
        text.append(chunk, static_cast<std::size_t>(got));
    ::close(pipeFds[0]);
    int status = 0;
    if (child < 0 || ::waitpid(child, &status, 0) != child || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
        return "child failed";
    return text;
}

bool giveToOrdinaryUser(const std::string& path)
{
    const OrdinaryUser user = ordinaryUser();
    return ::geteuid() != 0 || ::lchown(path.c_str(), user.uid, user.gid) == 0;
}
