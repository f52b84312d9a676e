// Writes where the file system has a say, each as root and as an ordinary user.
#include "as_nobody.h"
#include "file_contents.h"
#include "file_write.h"
#include "temp_dir_test_base.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <sys/stat.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

// Uses lstat, so a symbolic link is described itself and not the file it names. The struct starts
// zeroed, so a path that cannot be looked up is expected to show mode 0.
struct stat statOf(const fs::path& path)
{
    struct stat st {};
    ::lstat(path.c_str(), &st);
    return st;
}

const std::string kOld = "old bytes";
// At 30 bytes against 9, a write in place has to make the file grow.
const std::string kNew = "new bytes, longer than the old";

// The folder and what is put in it belong to the user the case runs as.
class WriteAsUser : public ::testing::TestWithParam<bool> {
protected:
    // mkdtemp makes the outer folder with mode 0700, so it is opened to 0755 to let the ordinary
    // user pass through it. Only the inner folder d is given to that user.
    void SetUp() override
    {
        // An array and not a pointer to a literal, since mkdtemp writes the final name over the X
        // characters.
        char pattern[] = "/tmp/moltara-files-XXXXXX";
        ASSERT_NE(::mkdtemp(pattern), nullptr);
        top = pattern;
        ::chmod(top.c_str(), 0755);
        dir = top / "d";
        fs::create_directory(dir);
        own(dir);
    }
    void TearDown() override
    {
        std::error_code ignored;
        // A test that stops early may leave dir at 0555, and without write permission its entries
        // could not be removed by an ordinary owner. The error_code overloads keep the clean-up
        // from throwing.
        fs::permissions(dir, fs::perms::owner_all, ignored);
        fs::remove_all(top, ignored);
    }

    bool asUser() const { return GetParam(); }

    // A failed ASSERT_TRUE returns from this helper only; the caller goes on, with the failure
    // recorded.
    void own(const fs::path& path) const
    {
        if (asUser()) {
            ASSERT_TRUE(giveToOrdinaryUser(path.string()));
        }
    }

    // The order matters: the bytes go in while the file is still writable, and the mode is set
    // last because a change of owner can clear the setuid and setgid bits that some tests ask for.
    fs::path put(const std::string& name, const std::string& bytes, mode_t mode) const
    {
        const fs::path path = dir / name;
        std::ofstream(path, std::ios::binary) << bytes;
        own(path);
        ::chmod(path.c_str(), mode);
        return path;
    }

    // Success and failure come back as one string, so a single comparison checks both and a failed
    // check prints the reason.
    std::string write(const fs::path& path, const std::string& bytes = kNew) const
    {
        return runInChild(asUser(), [&] {
            std::string reason;
            return writeFileAtomically(path.string(), bytes, reason) ? std::string("written") : reason;
        });
    }

    // Sorted because a directory iterator gives no fixed order. It does not descend, so a
    // subfolder shows up as one name.
    std::vector<std::string> names() const
    {
        std::vector<std::string> found;
        for (const auto& entry : fs::directory_iterator(dir))
            found.push_back(entry.path().filename().string());
        std::sort(found.begin(), found.end());
        return found;
    }

    // top is what gets removed at the end; dir is the folder inside it that the tests write in.
    fs::path top, dir;
};

// Root could open a 0444 file for writing all the same, so in the root case the refusal has to
// come from looking at the mode, not from a failed open.
TEST_P(WriteAsUser, AWriteProtectedFileIsNotWritten)
{
    const fs::path file = put("ro.tap", kOld, 0444);
    EXPECT_EQ(write(file), "the file is write-protected");
    EXPECT_EQ(contents(file), kOld);
    EXPECT_EQ(statOf(file).st_mode & 07777, 0444u);
    EXPECT_EQ(names(), std::vector<std::string>{"ro.tap"});
}

TEST_P(WriteAsUser, ASymbolicLinkStaysAndTheFileItNamesIsWritten)
{
    fs::create_directory(dir / "real");
    own(dir / "real");
    const fs::path real = put("real/game.tap", kOld, 0640);
    fs::create_symlink("real/game.tap", dir / "link.tap");
    own(dir / "link.tap");
    // A link to a link: chain.tap names link.tap, which names real/game.tap. A rename over either
    // link would turn it into a plain file and leave the real one with its old bytes.
    fs::create_symlink("link.tap", dir / "chain.tap");
    own(dir / "chain.tap");

    EXPECT_EQ(write(dir / "chain.tap"), "written");
    EXPECT_TRUE(fs::is_symlink(dir / "link.tap"));
    EXPECT_TRUE(fs::is_symlink(dir / "chain.tap"));
    EXPECT_EQ(contents(real), kNew);
    EXPECT_EQ(statOf(real).st_mode & 07777, 0640u);
    EXPECT_EQ(names(), (std::vector<std::string>{"chain.tap", "link.tap", "real"}));
    // A temporary file left beside the real file would make this two.
    EXPECT_EQ(std::distance(fs::directory_iterator(dir / "real"), {}), 1);
}

TEST_P(WriteAsUser, ADanglingLinkGetsTheFileItNames)
{
    // made.tap does not exist yet, so the write has to create it where the link points and not
    // replace the link.
    fs::create_symlink("made.tap", dir / "link.tap");
    own(dir / "link.tap");
    EXPECT_EQ(write(dir / "link.tap"), "written");
    EXPECT_TRUE(fs::is_symlink(dir / "link.tap"));
    EXPECT_EQ(contents(dir / "made.tap"), kNew);
}

TEST_P(WriteAsUser, EveryNameOfAHardLinkedFileSeesTheNewBytes)
{
    const fs::path first = put("a.tap", kOld, 0644);
    fs::create_hard_link(first, dir / "b.tap");
    // A rename would give a.tap a new inode, leave b.tap with the old bytes and drop the link
    // count to 1. The same inode with two links shows that the file itself was written.
    const ino_t inode = statOf(first).st_ino;
    EXPECT_EQ(write(first), "written");
    EXPECT_EQ(contents(dir / "b.tap"), kNew);
    EXPECT_EQ(contents(first), kNew);
    EXPECT_EQ(statOf(first).st_ino, inode);
    EXPECT_EQ(statOf(first).st_nlink, 2u);
    // Shorter bytes leave nothing of the old ones behind.
    EXPECT_EQ(write(first, "x"), "written");
    EXPECT_EQ(contents(dir / "b.tap"), "x");
}

TEST_P(WriteAsUser, SetuidSetgidAndStickyBitsAreNeverKept)
{
    // 07755 is 0755 plus the three special bits, 07000; only 0755 may remain.
    const fs::path file = put("s.tap", kOld, 07755);
    EXPECT_EQ(write(file), "written");
    EXPECT_EQ(contents(file), kNew);
    EXPECT_EQ(statOf(file).st_mode & 07777, 0755u);
}

// A hard-linked file is written in place, where the kernel keeps root's
// setuid bit and everyone's sticky bit.
TEST_P(WriteAsUser, AFileWrittenInPlaceLosesItsSetuidSetgidAndStickyBits)
{
    const fs::path file = put("s.tap", kOld, 07755);
    // The second name is what forces the write in place.
    fs::create_hard_link(file, dir / "other.tap");
    EXPECT_EQ(write(file), "written");
    EXPECT_EQ(contents(dir / "other.tap"), kNew);
    EXPECT_EQ(statOf(file).st_mode & 07777, 0755u);
}

// Mode 0555 stops the ordinary user from creating anything in the folder, while the 0644 file
// stays writable for its owner. Root is not held back by that mode, so both cases check the result
// and the absence of leftovers, not the inode.
TEST_P(WriteAsUser, AFileInAFolderThatTakesNoTemporaryFileIsWrittenInPlace)
{
    const fs::path file = put("in.tap", kOld, 0644);
    ::chmod(dir.c_str(), 0555);
    EXPECT_EQ(write(file), "written");
    ::chmod(dir.c_str(), 0755);
    EXPECT_EQ(contents(file), kNew);
    EXPECT_EQ(names(), std::vector<std::string>{"in.tap"});
}

TEST_P(WriteAsUser, ANewFileGetsTheUmasksModeWhichStaysAsItWas)
{
    for (const mode_t mask : {mode_t{022}, mode_t{077}, mode_t{002}}) {
        const fs::path file = dir / ("new" + std::to_string(mask));
        // The mask is set inside the child, which keeps the test process's own umask as it was.
        const std::string after = runInChild(asUser(), [&] {
            ::umask(mask);
            std::string reason;
            if (!writeFileAtomically(file.string(), kNew, reason))
                return reason;
            // umask can only be read by setting it: the call returns the mask in force before,
            // which is compared with the one set above.
            const mode_t now = ::umask(0);
            return std::to_string(now);
        });
        EXPECT_EQ(after, std::to_string(mask));
        // For example, mask 077 gives 0666 & ~077 = 0600, and 022 gives 0644.
        EXPECT_EQ(statOf(file).st_mode & 07777, 0666u & ~mask) << mask;
    }
}

TEST_P(WriteAsUser, ADeviceIsWrittenAndStaysADevice)
{
    // Root may rename files in /dev, so replacing the target would turn the device into a regular
    // file.
    EXPECT_EQ(write("/dev/null"), "written");
    EXPECT_TRUE(S_ISCHR(statOf("/dev/null").st_mode));
    // rfind with position 0 matches at the start only, so this fails for an entry whose name
    // begins with "null.".
    for (const auto& entry : fs::directory_iterator("/dev"))
        EXPECT_NE(entry.path().filename().string().rfind("null.", 0), 0u) << "a temporary file in /dev";
}

INSTANTIATE_TEST_SUITE_P(Users, WriteAsUser, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "OrdinaryUser" : "Root"; });

// Cases that need two users: only when the tests run as root.
class WriteBetweenUsers : public InTempDir<> {
protected:
    void SetUp() override
    {
        // GTEST_SKIP returns from SetUp before the folder is made, and gtest then leaves out the
        // test body.
        if (::geteuid() != 0)
            GTEST_SKIP() << "needs root to own files for two users";
        InTempDir::SetUp();
    }

    // Root's file in the folder, both with these modes.
    fs::path rootsFile(const char* name, mode_t folderMode, mode_t fileMode) const
    {
        ::chmod(dir.c_str(), folderMode);
        // The mode a new file gets is narrowed by the umask, so chmod sets the exact one
        // afterwards.
        const fs::path file = dir / name;
        std::ofstream(file) << kOld;
        ::chmod(file.c_str(), fileMode);
        return file;
    }

    static std::string writeAsOrdinaryUser(const fs::path& file)
    {
        return runInChild(true, [&] {
            std::string reason;
            return writeFileAtomically(file.string(), kNew, reason) ? std::string("written") : reason;
        });
    }
};

TEST_F(WriteBetweenUsers, RootKeepsTheOwnerOfAReplacedFile)
{
    const fs::path file = dir / "theirs.tap";
    std::ofstream(file) << kOld;
    ::chmod(file.c_str(), 0600);
    ASSERT_TRUE(giveToOrdinaryUser(file.string()));
    const ino_t before = statOf(file).st_ino;
    std::string reason;
    ASSERT_TRUE(writeFileAtomically(file.string(), kNew, reason)) << reason;
    // A new inode means a new file, so the owner, group and mode checked below had to be carried
    // over to it.
    EXPECT_NE(statOf(file).st_ino, before) << "replaced, not written in place";
    EXPECT_EQ(statOf(file).st_uid, ordinaryUser().uid);
    EXPECT_EQ(statOf(file).st_gid, ordinaryUser().gid);
    EXPECT_EQ(statOf(file).st_mode & 07777, 0600u);
}

// The ordinary user may write root's file but not give a new one to root:
// written in place, the owner stays.
TEST_F(WriteBetweenUsers, AnOwnerThatCannotBeKeptMeansAWriteInPlace)
{
    // The 0777 folder would accept a temporary file and 0666 lets anyone write the file, so only
    // the owner stands in the way of a replacement.
    const fs::path file = rootsFile("roots.tap", 0777, 0666);
    const ino_t before = statOf(file).st_ino;
    EXPECT_EQ(writeAsOrdinaryUser(file), "written");
    EXPECT_EQ(statOf(file).st_ino, before) << "written in place";
    EXPECT_EQ(contents(file), kNew);
    EXPECT_EQ(statOf(file).st_uid, 0u);
    EXPECT_EQ(std::distance(fs::directory_iterator(dir), {}), 1);
}

// In a sticky folder the ordinary user writes root's file in place: the owner
// cannot be kept, and the folder would refuse a rename over it anyway.
TEST_F(WriteBetweenUsers, AStickyFolderMeansAWriteInPlace)
{
    const fs::path file = rootsFile("shared.tap", 01777, 0666);
    EXPECT_EQ(writeAsOrdinaryUser(file), "written");
    EXPECT_EQ(contents(file), kNew);
    EXPECT_EQ(statOf(file).st_uid, 0u);
}

TEST_F(WriteBetweenUsers, AnotherUsersReadOnlyFileIsWriteProtectedForTheOrdinaryUser)
{
    // The open folder would allow a rename over the file, so the refusal rests on the file's own
    // mode, which gives others no write permission.
    const fs::path file = rootsFile("roots.tap", 0777, 0644);
    EXPECT_EQ(writeAsOrdinaryUser(file), "the file is write-protected");
    EXPECT_EQ(contents(file), kOld);
}

} // namespace
