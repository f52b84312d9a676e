// moltara-check against the file system: links, devices, permissions, several
// outputs at once, signals and a reader that goes away.
#include "cli_run.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <future>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

const std::vector<std::string> kLines = {goodLine(1, 0), goodLine(2, 10)};
const std::string kListing = listingText(kLines);
const std::string kOld = "old bytes";

// Links are not followed, so a link or a device is judged by what stands at the path itself.
struct stat statOf(const fs::path& path)
{
    struct stat st {};
    ::lstat(path.c_str(), &st);
    return st;
}

// The case runs as root, then again as an ordinary user who owns the folder.
class CliAsUser : public ::testing::TestWithParam<bool> {
protected:
    // The folder is handed over just before the run, after the case has put its files in it.
    CheckRun run(const std::vector<std::string>& args)
    {
        if (GetParam())
            giveToOrdinaryUser(folder);
        RunSetup setup;
        setup.asOrdinaryUser = GetParam();
        return runCheckWith(folder, args, setup);
    }
    TempFolder folder;
};

TEST_P(CliAsUser, AWriteProtectedFileIsRefused)
{
    folder.write("l.txt", kListing);
    folder.write("ro.tap", kOld);
    ::chmod(folder.path("ro.tap").c_str(), 0444);
    const CheckRun result = run({"--tap", "ro.tap", "l.txt"});
    // Status 2 stands for a run that could not do what was asked. A listing with a bad line gives
    // 1.
    EXPECT_EQ(result.status, 2);
    EXPECT_EQ(result.err, "moltara-check: Could not write ro.tap: the file is write-protected\n");
    EXPECT_EQ(folder.read("ro.tap"), kOld);
}

// Root's file that others may only read: its mode lets someone write, but not
// the ordinary user, who is refused by name.
TEST(HostileCliFiles, AnotherUsersReadOnlyFileIsWriteProtected)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "needs root to own files for two users";
    TempFolder folder;
    folder.write("l.txt", kListing);
    folder.write("ro.tap", kOld);
    giveToOrdinaryUser(folder);
    // The file goes back to root only after the folder has been handed over. The folder stays with
    // the ordinary user, who could rename over the file, so the refusal rests on the file's own
    // owner and mode.
    ASSERT_EQ(::lchown(folder.path("ro.tap").c_str(), 0, 0), 0);
    ::chmod(folder.path("ro.tap").c_str(), 0644);
    RunSetup setup;
    setup.asOrdinaryUser = true;
    const CheckRun result = runCheckWith(folder, {"--tap", "ro.tap", "l.txt"}, setup);
    EXPECT_EQ(result.status, 2);
    EXPECT_EQ(result.err, "moltara-check: Could not write ro.tap: the file is write-protected\n");
    EXPECT_EQ(folder.read("ro.tap"), kOld);
}

TEST_P(CliAsUser, ALinkStaysAndItsFileGetsTheImage)
{
    folder.write("l.txt", kListing);
    folder.write("real.tap", kOld);
    fs::create_symlink("real.tap", folder.root / "link.tap");
    const CheckRun result = run({"--tap", "link.tap", "l.txt"});
    EXPECT_EQ(result.status, 0) << result.err;
    EXPECT_TRUE(fs::is_symlink(folder.root / "link.tap"));
    // The listing holds 20 bytes. A TAP block is a two-byte length, a flag, the data and a
    // checksum: 2 + 1 + 17 + 1 = 21 for the header and 2 + 1 + 20 + 1 = 24 for the data, 45 in
    // all.
    EXPECT_EQ(folder.read("real.tap").size(), 45u);
}

TEST_P(CliAsUser, AWritableFileInAFolderThatTakesNoNewFileIsWrittenInPlace)
{
    folder.write("l.txt", kListing);
    folder.write("out.bin", kOld);
    if (GetParam())
        giveToOrdinaryUser(folder);
    ::chmod(folder.root.c_str(), 0555);
    // Mode 0555 keeps the ordinary user from adding an entry, while out.bin can still be opened
    // for writing. The mode goes back before the checks.
    const CheckRun result = run({"--bin", "out.bin", "l.txt"});
    ::chmod(folder.root.c_str(), 0755);
    EXPECT_EQ(result.status, 0) << result.err;
    EXPECT_EQ(folder.read("out.bin").size(), 20u);
    // The two entries are l.txt and out.bin. A third would be a temporary file.
    EXPECT_EQ(std::distance(fs::directory_iterator(folder.root), {}), 2);
}

// Two outputs may share a device, which takes both in turn; never a regular
// file, which one would overwrite with the other.
TEST_P(CliAsUser, ADeviceStaysADeviceAndMayTakeTwoOutputs)
{
    folder.write("l.txt", kListing);
    for (const char* option : {"--write-listing", "--wav"}) {
        const CheckRun result = run({"--tap", "/dev/null", option, "/dev/null", "l.txt"});
        EXPECT_EQ(result.status, 0) << option << ": " << result.err;
        EXPECT_EQ(result.err, "") << option;
    }
    const CheckRun once = run({"--tap", "/dev/null", "l.txt"});
    EXPECT_EQ(once.status, 0) << once.err;
    EXPECT_TRUE(S_ISCHR(statOf("/dev/null").st_mode));

    folder.write("a.tap", kOld);
    fs::create_hard_link(folder.root / "a.tap", folder.root / "b.tap");
    // The three pairs are the same file in different ways: by one name, by two names of one
    // hard-linked file, and by the name of a file that does not exist yet. Comparing names would
    // miss the second, and comparing inodes would miss the third.
    const struct {
        std::vector<std::string> args;
        std::string refusal;
    } regular[] = {{{"--tap", "a.tap", "--wav", "a.tap"}, "--tap and --wav name the same file"},
                   {{"--tap", "a.tap", "--wav", "b.tap"}, "--tap and --wav name the same file"},
                   {{"--tap", "new.tap", "--bin", "new.tap"}, "--tap and --bin name the same file"}};
    for (const auto& c : regular) {
        std::vector<std::string> args = c.args;
        args.push_back("l.txt");
        const CheckRun refused = run(args);
        EXPECT_EQ(refused.status, 2) << c.refusal;
        EXPECT_EQ(refused.err, "moltara-check: " + c.refusal + "\n");
    }
    // The refusal comes before any output is touched: a.tap keeps its bytes and new.tap is not
    // made.
    EXPECT_EQ(folder.read("a.tap"), kOld);
    EXPECT_FALSE(folder.exists("new.tap"));
}

INSTANTIATE_TEST_SUITE_P(Users, CliAsUser, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "OrdinaryUser" : "Root"; });

// "-" names standard output, as /dev/stdout does; no file is made.
TEST(HostileCliFiles, TheListingWrittenToStandardOutputFollowsTheReport)
{
    for (const char* path : {"/dev/stdout", "-"}) {
        TempFolder folder;
        folder.write("l.txt", kListing);
        const CheckRun run = runCheck(folder, {"--write-listing", path, "l.txt"});
        EXPECT_EQ(run.status, 0) << path << ": " << run.err;
        // The report has to come first and the listing whole after it, as both go to the same
        // stream.
        EXPECT_EQ(run.out, "l.txt: OK, 20 bytes\n" + kListing) << path;
        EXPECT_EQ(std::distance(fs::directory_iterator(folder.root), {}), 1) << path;
    }
    TempFolder folder;
    folder.write("l.txt", kListing);
    // The first "-" is the output of --write-listing, the last one the listing read from standard
    // input, which is the text passed as the third argument.
    const CheckRun json = runCheck(folder, {"--json", "--tap", "t.tap", "--write-listing", "-", "-"}, kListing);
    EXPECT_EQ(json.status, 0) << json.err;
    // The JSON report is one line, so everything after the first newline has to be the listing.
    EXPECT_EQ(json.out.substr(json.out.find('\n') + 1), kListing);
    EXPECT_EQ(folder.read("t.tap").size(), 45u);
    EXPECT_FALSE(folder.exists("-"));
}

// One output fails: found before anything is written (a missing folder), or
// only while writing (/dev/full opens but takes no byte). Either way the other
// outputs stay as they were and no temporary file is left.
TEST(HostileCliFiles, NoOutputIsWrittenWhenOneCannotBe)
{
    // In both cases a.tap is named before the output that fails, so a run that wrote its outputs
    // one by one would already have changed it.
    const std::vector<std::pair<std::vector<std::string>, std::string>> cases = {
        {{"--tap", "a.tap", "--tzx", "missing/x.tzx", "--bin", "b.bin", "--write-listing", "c.txt", "l.txt"},
         "Could not write missing/x.tzx: No such file or directory"},
        {{"--tap", "a.tap", "--bin", "/dev/full", "--write-listing", "c.txt", "l.txt"},
         "Could not write /dev/full: No space left on device"},
    };
    for (const auto& [args, message] : cases) {
        TempFolder folder;
        folder.write("l.txt", kListing);
        folder.write("a.tap", kOld);
        folder.write("b.bin", kOld);
        const CheckRun run = runCheck(folder, args);
        EXPECT_EQ(run.status, 2);
        EXPECT_EQ(run.err, "moltara-check: " + message + "\n");
        EXPECT_EQ(folder.read("a.tap"), kOld) << message;
        EXPECT_EQ(folder.read("b.bin"), kOld) << message;
        EXPECT_FALSE(folder.exists("c.txt")) << message;
        // The three are l.txt, a.tap and b.bin, all put there before the run.
        EXPECT_EQ(std::distance(fs::directory_iterator(folder.root), {}), 3) << "a temporary file is left";
    }
}

TEST(HostileCliFiles, AnImageOverTheFileStandardInputReadsIsRefused)
{
    TempFolder folder;
    folder.write("victim.txt", kListing);
    RunSetup setup;
    // The arguments name the listing only as "-", so the clash cannot be found by comparing names.
    // The run has to see that its standard input is the same file as victim.txt.
    setup.inputPath = folder.path("victim.txt");
    const CheckRun run = runCheckWith(folder, {"--tap", "victim.txt", "-"}, setup);
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(run.err, "moltara-check: --tap would overwrite the listing read from standard input\n");
    EXPECT_EQ(folder.read("victim.txt"), kListing);
    // Correcting it in place stays allowed, as for a named listing.
    const CheckRun fixed = runCheckWith(folder, {"--write-listing", "victim.txt", "-"}, setup);
    EXPECT_EQ(fixed.status, 0) << fixed.err;
}

TEST(HostileCliFiles, AReaderThatGoesAwayCostsNoFile)
{
    TempFolder folder;
    std::vector<std::string> bad;
    // Each line has the letter O where a zero belongs, for --autocorrect to mend. With --all the
    // report has something to say about them too.
    for (int n = 1; n <= 200; ++n)
        bad.push_back(std::to_string(n) + " 3EO232FE5C21005C3600 639");
    folder.write("bad.txt", listingText(bad));
    // With the read end closed before the run starts, the first write to the pipe fails. The
    // default action of SIGPIPE would end the program there, so an ordinary exit with status 2
    // shows that the signal does not.
    int pipeFds[2];
    ASSERT_EQ(::pipe(pipeFds), 0);
    ::close(pipeFds[0]); // as "| head -1" once it has its line
    RunSetup setup;
    setup.stdoutFd = pipeFds[1];
    const CheckRun run = runCheckWith(folder, {"--all", "--autocorrect", "--write-listing", "fixed.txt", "bad.txt"},
                                      setup);
    ::close(pipeFds[1]);
    EXPECT_EQ(run.status, 2) << "not ended by SIGPIPE";
    EXPECT_EQ(run.err, "moltara-check: could not write to standard output\n");
    EXPECT_TRUE(folder.exists("fixed.txt"));
    const std::string fixed = folder.read("fixed.txt");
    // The corrected listing has to be whole although the report could not be delivered: 200 lines,
    // and no "3EO2" left in them.
    EXPECT_EQ(std::count(fixed.begin(), fixed.end(), '\n'), 200);
    EXPECT_EQ(fixed.find("3EO2"), std::string::npos);
}

// Another run holds the folder the files go into (as a run that writes
// there does): this one waits, then writes, or gives up after a few seconds.
class HeldFolder : public ::testing::Test {
protected:
    void SetUp() override
    {
        folder.write("l.txt", kListing);
        // The lock belongs to the open descriptor. O_CLOEXEC keeps the started program from
        // inheriting that descriptor, and with it a share in the lock it is meant to wait for.
        fd = ::open(folder.root.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        ASSERT_EQ(::flock(fd, LOCK_EX), 0);
    }
    // Closing the descriptor also lets go of the lock if the case still holds it.
    void TearDown() override { ::close(fd); }

    TempFolder folder;
    int fd = -1;
};

TEST_F(HeldFolder, ARunWaitsForTheOtherToFinish)
{
    // The run goes on in another thread because this one has to release the lock while the run is
    // waiting.
    auto pending = std::async(std::launch::async, [&] { return runCheck(folder, {"--tap", "t.tap", "l.txt"}); });
    // A timeout here means that the run is still going after a second. The missing t.tap then
    // shows that it wrote nothing while it waited.
    EXPECT_EQ(pending.wait_for(std::chrono::seconds(1)), std::future_status::timeout) << "the run did not wait";
    EXPECT_FALSE(folder.exists("t.tap"));
    ::flock(fd, LOCK_UN);
    const CheckRun run = pending.get();
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(folder.read("t.tap").size(), 45u);
}

TEST_F(HeldFolder, ARunGivesUpWhenTheOtherTakesTooLong)
{
    folder.write("t.tap", kOld);
    // The lock is held throughout, so this call lasts as long as the run is willing to wait. The
    // message names the first output, though it is the folder that is locked.
    const CheckRun run = runCheck(folder, {"--tap", "t.tap", "--bin", "t.bin", "l.txt"});
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(run.err, "moltara-check: Could not write t.tap: the file is being written by another run\n");
    EXPECT_EQ(folder.read("t.tap"), kOld);
    EXPECT_FALSE(folder.exists("t.bin"));
}

// Two runs at once over the same TAP and WAV: the pair always comes from one.
TEST(HostileCliFiles, TwoRunsWritingTheSameFilesLeaveAPairFromOne)
{
    TempFolder folder;
    std::vector<std::string> a, b;
    for (int n = 1; n <= 300; ++n) {
        // The second argument differs by 100 between the two listings, so their images can be told
        // apart.
        a.push_back(goodLine(n, n));
        b.push_back(goodLine(n, n + 100));
    }
    folder.write("a.txt", listingText(a));
    folder.write("b.txt", listingText(b));
    // These two runs, one after the other, make the pairs that every round is compared with.
    ASSERT_EQ(runCheck(folder, {"-q", "--tap", "a.tap", "--wav", "a.wav", "a.txt"}).status, 0);
    ASSERT_EQ(runCheck(folder, {"-q", "--tap", "b.tap", "--wav", "b.wav", "b.txt"}).status, 0);
    int mixed = 0;
    for (int round = 0; round < 20; ++round) {
        // The inner lambda copies the listing pointer because the parameter is gone once write
        // returns. The folder outlives both futures and is taken by reference.
        const auto write = [&](const char* listing) {
            return std::async(std::launch::async, [&folder, listing] {
                return runCheck(folder, {"-q", "--tap", "t.tap", "--wav", "t.wav", listing}).status;
            });
        };
        auto first = write("a.txt");
        auto second = write("b.txt");
        // Both runs have to succeed: the one that comes second waits and does not give up.
        EXPECT_EQ(first.get(), 0);
        EXPECT_EQ(second.get(), 0);
        // The TAP tells which run wrote last, and the WAV then has to come from the same one. A
        // TAP from a.txt beside a WAV from b.txt counts as mixed.
        const char* from = folder.read("t.tap") == folder.read("a.tap") ? "a" : "b";
        mixed += folder.read("t.wav") == folder.read(std::string(from) + ".wav") ? 0 : 1;
    }
    EXPECT_EQ(mixed, 0);
}

// A file bind-mounted over another cannot be renamed over: it is written in place.
TEST(HostileCliFiles, ABindMountedFileIsWrittenInPlace)
{
    TempFolder folder;
    folder.write("l.txt", kListing);
    folder.write("source.bin", kOld);
    folder.write("target.bin", "mount point");
    const std::string inFolder = "cd '" + folder.root.string() + "' && ";
    // The quote after "sh -c" is left open, and each use adds its command and the closing quote.
    // The mount lives in a namespace of its own and goes away with the shell.
    const std::string mount = "unshare -m sh -c 'mount --bind source.bin target.bin && ";
    // A first try with "true" as the command finds out whether a mount is possible here, so a
    // failure later can be put down to the program.
    if (std::system((inFolder + mount + "true' 2>/dev/null").c_str()) != 0)
        GTEST_SKIP() << "no mount namespace to bind a file in";
    // exec puts the program in the place of the inner shell, whose exit status is then the
    // program's own.
    const int status = std::system((inFolder + mount + "exec " MOLTARA_CHECK " -q --bin target.bin l.txt'").c_str());
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
    EXPECT_EQ(folder.read("source.bin").size(), 20u) << "the bound file got the image";
    // Outside the namespace nothing was mounted, so target.bin shows its own bytes, which the run
    // must not have touched.
    EXPECT_EQ(folder.read("target.bin"), "mount point");
}

} // namespace
