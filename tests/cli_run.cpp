/*
 * Runs the built moltara-check as a child process for the tests and hands back its exit status,
 * standard output and standard error. Each run keeps its input and captured output in a TempFolder
 * apart from the test's own, so they do not appear among the files a test looks at. The program
 * path and argument array are made before the fork; the child then sets up descriptors, folder,
 * user and limits, in an order that matters, and becomes the program. The helpers at the end make
 * listing lines with right checksums.
 */
#include "cli_run.h"

#include "as_nobody.h"

#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <fstream>
#include <sstream>
#include <csignal>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace fs = std::filesystem;

TempFolder::TempFolder()
{
    // mkdtemp writes the name it chose over the X's in place, so root is taken from pattern only
    // after the call.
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
    // The stream is a temporary, flushed and closed at the end of this statement, so a child
    // started next sees all the bytes.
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

// In the child: put path on fd, or end the child saying why.
void redirect(int fd, const std::string& path, int flags)
{
    const int opened = ::open(path.c_str(), flags, 0644);
    if (opened < 0 || ::dup2(opened, fd) < 0)
        childFails("could not open", path.c_str());
    ::close(opened);
}

// A file that was never made reads as an empty string, so a child that ends before opening its
// output gives empty text.
std::string slurp(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

} // namespace

CheckRun runCheck(const TempFolder& folder, const std::vector<std::string>& args, const std::string& input,
                  const std::string& stdoutPath)
{
    RunSetup setup;
    setup.input = input;
    setup.stdoutPath = stdoutPath;
    return runCheckWith(folder, args, setup);
}

namespace {

// A copy of moltara-check in a folder any user may enter, for as long as the
// tests run: the build folder may be one only its owner can reach (root's
// home folder is), and there the ordinary user could not start the program.
class ReachableCopy {
public:
    ReachableCopy()
    {
        std::string pattern = (fs::temp_directory_path() / "moltara-program-XXXXXX").string();
        if (::mkdtemp(pattern.data()) == nullptr)
            return;
        folder_ = pattern;
        std::error_code error;
        const fs::path copy = folder_ / "moltara-check";
        fs::copy_file(MOLTARA_CHECK, copy, error);
        const auto anyone = fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec
            | fs::perms::others_read | fs::perms::others_exec;
        if (!error)
            fs::permissions(folder_, anyone, error);
        if (!error)
            fs::permissions(copy, anyone, error);
        // Set only when every step worked. After a failure path() falls back to the built program,
        // while folder_ still lets the destructor clear up.
        if (!error)
            path_ = copy.string();
    }
    ~ReachableCopy()
    {
        std::error_code ignored;
        if (!folder_.empty())
            fs::remove_all(folder_, ignored);
    }
    ReachableCopy(const ReachableCopy&) = delete;
    ReachableCopy& operator=(const ReachableCopy&) = delete;

    // The copy, or the built program itself when no copy could be made.
    const char* path() const { return path_.empty() ? MOLTARA_CHECK : path_.c_str(); }

private:
    fs::path folder_;
    std::string path_;
};

const char* programFor(bool asOrdinaryUser)
{
    if (!asOrdinaryUser || ::geteuid() != 0)
        return MOLTARA_CHECK;
    // Built on the first run that needs it and shared by later ones until the tests exit. It must
    // be made in the parent, before the fork: a copy made in a child would be unknown here and
    // made anew each run.
    static const ReachableCopy copy;
    return copy.path();
}

} // namespace

void giveToOrdinaryUser(const TempFolder& folder)
{
    // The iterator below yields what is inside the root but not the root itself. Files written
    // after this call keep their old owner, so call it once the folder is filled.
    if (!giveToOrdinaryUser(folder.root.string()))
        std::abort();
    for (const auto& entry : fs::recursive_directory_iterator(folder.root))
        if (!giveToOrdinaryUser(entry.path().string()))
            std::abort();
}

CheckRun runCheckWith(const TempFolder& folder, const std::vector<std::string>& args, const RunSetup& setup)
{
    TempFolder io;
    io.write("stdin", setup.input);
    const std::string outPath = setup.stdoutPath.empty() ? io.path("stdout") : setup.stdoutPath;
    const bool captured = setup.stdoutPath.empty() && setup.stdoutFd < 0;

    const char* program = programFor(setup.asOrdinaryUser);
    std::vector<char*> argv{const_cast<char*>(program)};
    for (const std::string& arg : args)
        argv.push_back(const_cast<char*>(arg.c_str()));
    argv.push_back(nullptr);

    // Text still in stdio buffers would be copied into the child and could be written twice.
    std::fflush(nullptr);
    const pid_t child = ::fork();
    if (child == 0) {
        // The files are opened before chdir and before dropping root: relative paths in setup are
        // taken from the tests' own working folder, and io, which mkdtemp made for its owner
        // alone, is closed to the ordinary user.
        redirect(STDIN_FILENO, setup.inputPath.empty() ? io.path("stdin") : setup.inputPath, O_RDONLY);
        // A descriptor wins over stdoutPath. The parent only waits and does not read, so a pipe
        // must have room for the output or another reader.
        if (setup.stdoutFd >= 0) {
            if (::dup2(setup.stdoutFd, STDOUT_FILENO) < 0)
                childFails("could not put standard output on a descriptor");
        } else {
            redirect(STDOUT_FILENO, outPath, O_WRONLY | O_CREAT | O_TRUNC);
        }
        redirect(STDERR_FILENO, io.path("stderr"), O_WRONLY | O_CREAT | O_TRUNC);
        if (::chdir(folder.root.c_str()) != 0)
            childFails("could not enter", folder.root.c_str());
        if (setup.asOrdinaryUser && !dropToOrdinaryUser())
            childFails("could not become the ordinary user");
        if (setup.fileSizeLimit > 0) {
            // Ignored, SIGXFSZ leaves the failed write to say why.
            ::signal(SIGXFSZ, SIG_IGN);
            // The limit holds for each file the child writes, captured standard output and error
            // included.
            const rlimit limit{static_cast<rlim_t>(setup.fileSizeLimit), static_cast<rlim_t>(setup.fileSizeLimit)};
            if (::setrlimit(RLIMIT_FSIZE, &limit) != 0)
                childFails("could not limit the file size");
        }
        ::execv(program, argv.data());
        childFails("could not run", program);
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
        // The byte wraps and the sum takes the wrapped value: fill 250 gives FA to FF, then 00 to
        // 03, and the sum 1521. With n 1 and fill 0 the line is "1 00010203040506070809 45".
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
