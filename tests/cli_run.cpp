#include "cli_run.h"

#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <fstream>
#include <grp.h>
#include <pwd.h>
#include <sstream>
#include <csignal>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace fs = std::filesystem;

TempFolder::TempFolder()
{
    std::string pattern = (fs::temp_directory_path() / "moltara-cli-XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr)
        std::abort();
    root = pattern;
}

TempFolder::~TempFolder()
{
    std::error_code ignored;
    fs::remove_all(root, ignored);
}

std::string TempFolder::path(const std::string& name) const
{
    return (root / name).string();
}

void TempFolder::write(const std::string& name, const std::string& bytes) const
{
    std::ofstream(root / name, std::ios::binary) << bytes;
}

std::string TempFolder::read(const std::string& name) const
{
    std::ifstream in(root / name, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

bool TempFolder::exists(const std::string& name) const
{
    return fs::exists(root / name);
}

namespace {

// In the child: put path on fd, or end the child.
void redirect(int fd, const std::string& path, int flags)
{
    const int opened = ::open(path.c_str(), flags, 0644);
    if (opened < 0 || ::dup2(opened, fd) < 0)
        ::_exit(127);
    ::close(opened);
}

std::string slurp(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

} // namespace

CheckRun runCheck(const TempFolder& folder, const std::vector<std::string>& args,
                  const std::string& input, const std::string& stdoutPath)
{
    RunSetup setup;
    setup.input = input;
    setup.stdoutPath = stdoutPath;
    return runCheckWith(folder, args, setup);
}

namespace {

bool dropToNobody()
{
    if (::geteuid() != 0)
        return true;
    const passwd* nobody = ::getpwnam("nobody");
    const uid_t uid = nobody ? nobody->pw_uid : 65534;
    const gid_t gid = nobody ? nobody->pw_gid : 65534;
    return ::setgroups(0, nullptr) == 0 && ::setgid(gid) == 0 && ::setuid(uid) == 0;
}

} // namespace

void giveToOrdinaryUser(const TempFolder& folder)
{
    if (::geteuid() != 0)
        return;
    const passwd* nobody = ::getpwnam("nobody");
    const uid_t uid = nobody ? nobody->pw_uid : 65534;
    const gid_t gid = nobody ? nobody->pw_gid : 65534;
    if (::lchown(folder.root.c_str(), uid, gid) != 0)
        std::abort();
    for (const auto& entry : fs::recursive_directory_iterator(folder.root))
        if (::lchown(entry.path().c_str(), uid, gid) != 0)
            std::abort();
}

CheckRun runCheckWith(const TempFolder& folder, const std::vector<std::string>& args, const RunSetup& setup)
{
    TempFolder io;
    io.write("stdin", setup.input);
    const std::string outPath = setup.stdoutPath.empty() ? io.path("stdout") : setup.stdoutPath;
    const bool captured = setup.stdoutPath.empty() && setup.stdoutFd < 0;

    std::vector<char*> argv{const_cast<char*>(MOLTARA_CHECK)};
    for (const std::string& arg : args)
        argv.push_back(const_cast<char*>(arg.c_str()));
    argv.push_back(nullptr);

    std::fflush(nullptr);
    const pid_t child = ::fork();
    if (child == 0) {
        redirect(STDIN_FILENO, setup.inputPath.empty() ? io.path("stdin") : setup.inputPath, O_RDONLY);
        if (setup.stdoutFd >= 0) {
            if (::dup2(setup.stdoutFd, STDOUT_FILENO) < 0)
                ::_exit(127);
        } else {
            redirect(STDOUT_FILENO, outPath, O_WRONLY | O_CREAT | O_TRUNC);
        }
        redirect(STDERR_FILENO, io.path("stderr"), O_WRONLY | O_CREAT | O_TRUNC);
        if (::chdir(folder.root.c_str()) != 0)
            ::_exit(127);
        if (setup.asOrdinaryUser && !dropToNobody())
            ::_exit(127);
        if (setup.fileSizeLimit > 0) {
            // Ignored, SIGXFSZ leaves the failed write to say why.
            ::signal(SIGXFSZ, SIG_IGN);
            const rlimit limit{static_cast<rlim_t>(setup.fileSizeLimit), static_cast<rlim_t>(setup.fileSizeLimit)};
            if (::setrlimit(RLIMIT_FSIZE, &limit) != 0)
                ::_exit(127);
        }
        ::execv(MOLTARA_CHECK, argv.data());
        ::_exit(127);
    }
    CheckRun run;
    int wstatus = 0;
    if (child > 0 && ::waitpid(child, &wstatus, 0) == child && WIFEXITED(wstatus))
        run.status = WEXITSTATUS(wstatus);
    run.out = captured ? slurp(outPath) : std::string();
    run.err = slurp(io.path("stderr"));
    return run;
}

std::string goodLine(int n, int fill)
{
    std::string data;
    int sum = 0;
    char pair[3];
    for (int k = 0; k < 10; ++k) {
        const int byte = (fill + k) & 0xFF;
        std::snprintf(pair, sizeof pair, "%02X", byte);
        data += pair;
        sum += byte;
    }
    return std::to_string(n) + " " + data + " " + std::to_string(sum);
}

std::string listingText(const std::vector<std::string>& lines)
{
    std::string text;
    for (const std::string& line : lines)
        text += line + "\r\n";
    return text;
}
