/*
 * Checks the functions that write a file's bytes, alone or several files together, and the helpers
 * that give a target's folder and size. Most tests write, read the bytes back with contents and
 * count the folder's entries to show that no temporary file is left. The long-name tests run
 * twice, under a switch that has to be put back after each one.
 */
#include "file_contents.h"
#include "file_write.h"
#include "folder_of.h"
#include "temp_dir_test_base.h"
#include "temp_file.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <sys/stat.h>

namespace fs = std::filesystem;

namespace {

class FileWrite : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The process id keeps test runs at the same time apart; clearing first removes what an
        // earlier run with the same id may have left.
        dir = fs::temp_directory_path() / ("moltara-write-" + std::to_string(::getpid()));
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }

    // Counts direct entries only, so a subfolder and all it holds count as one.
    std::size_t entries() const
    {
        return static_cast<std::size_t>(std::distance(fs::directory_iterator(dir), fs::directory_iterator()));
    }

    fs::path dir;
};

// The folder a write locks, syncs and makes its temporary file in.
TEST(FolderOf, NamesTheFolderThatHoldsTheTarget)
{
    // A bare name belongs to ".", and only the root folder keeps its slash. The paths need not
    // exist.
    const std::pair<const char*, const char*> cases[] = {
        {"game.tap", "."},
        {"./game.tap", "."},
        {"/game.tap", "/"},
        {"out/game.tap", "out"},
        {"/home/u/game.tap", "/home/u"},
        {"a b/c d.tap", "a b"},
    };
    for (const auto& [target, folder] : cases)
        EXPECT_EQ(folderOf(target), folder) << target;
}

// Sizes are zero or more, which leaves -1 for a path with nothing there and -2 for a folder; an
// empty file is a plain 0.
TEST_F(FileWrite, SizeQueryTellsFilesFoldersAndNothing)
{
    std::ofstream(dir / "three", std::ios::binary) << "abc";
    std::ofstream(dir / "empty", std::ios::binary);
    EXPECT_EQ(fileSizeAt((dir / "three").string()), 3);
    EXPECT_EQ(fileSizeAt((dir / "empty").string()), 0);
    EXPECT_EQ(fileSizeAt((dir / "none").string()), -1);
    EXPECT_EQ(fileSizeAt(""), -1);
    EXPECT_EQ(fileSizeAt(dir.string()), -2);
}

TEST_F(FileWrite, ReplacesFileAndKeepsItsPermissions)
{
    const fs::path target = dir / "image.tap";
    std::ofstream(target, std::ios::binary) << "old contents";
    ::chmod(target.c_str(), 0640);

    std::string reason;
    // The length is given because the text holds a NUL: 3 + 1 + 5 = 9 bytes. Without it the string
    // would end after "new".
    ASSERT_TRUE(writeFileAtomically(target.string(), std::string("new\0bytes", 9), reason)) << reason;
    EXPECT_EQ(contents(target), std::string("new\0bytes", 9));
    struct stat st {};
    ::stat(target.c_str(), &st);
    // 0640 is not what a new file gets under the common umask 022, which would be 0644.
    EXPECT_EQ(st.st_mode & 0777, 0640u);
    EXPECT_EQ(entries(), 1u) << "no temporary file left behind";
}

TEST_F(FileWrite, FailuresNameTheReasonAndTouchNothing)
{
    std::string reason;
    EXPECT_FALSE(writeFileAtomically((dir / "missing" / "x.tap").string(), "x", reason));
    EXPECT_EQ(reason, "No such file or directory");
    EXPECT_FALSE(writeFileAtomically(dir.string(), "x", reason));
    EXPECT_EQ(reason, "Is a directory");
    EXPECT_FALSE(writeFileAtomically("", "x", reason));
    // Neither the missing folder nor a temporary file has been made.
    EXPECT_EQ(entries(), 0u);
}

// Listing the folder opens a descriptor that is counted too, so only the difference between two
// calls means something.
std::size_t openDescriptors()
{
    return static_cast<std::size_t>(std::distance(fs::directory_iterator("/proc/self/fd"), fs::directory_iterator()));
}

// The folders are opened to be locked and synced, one of them twice over
// here; every descriptor is closed again, whether the files are written or
// one of them cannot be.
TEST_F(FileWrite, FilesWrittenTogetherLeaveNoDescriptorOpen)
{
    fs::create_directories(dir / "sub");
    const std::size_t before = openDescriptors();
    std::string failedPath;
    std::string reason;
    const std::string a = (dir / "a.tap").string();
    const std::string b = (dir / "b.bin").string();
    const std::string c = (dir / "sub" / "c.txt").string();
    EXPECT_TRUE(writeFilesTogether({{a, "tape"}, {b, "bin"}, {c, "text"}}, failedPath, reason)) << reason;
    EXPECT_EQ(contents(a), "tape");
    EXPECT_EQ(contents(c), "text");
    EXPECT_EQ(openDescriptors(), before);

    const std::string missing = (dir / "missing" / "d.tap").string();
    // The two writable targets come first and the impossible one last, so the old text in a.tap
    // shows that no file is replaced before the failure is found.
    EXPECT_FALSE(writeFilesTogether({{a, "new"}, {c, "new"}, {missing, "x"}}, failedPath, reason));
    EXPECT_EQ(failedPath, missing);
    EXPECT_EQ(contents(a), "tape");
    EXPECT_EQ(openDescriptors(), before);
}

// Names up to the longest the file system takes (255 bytes) are written and
// replaced, whether the temporary file is unnamed until its rename or named
// from the start (its name then cut to fit, at a character's start).
class LongNames : public InTempDir<::testing::TestWithParam<bool>> {
protected:
    void SetUp() override
    {
        InTempDir::SetUp();
        setNamedTempsOnly(GetParam());
    }
    // The switch outlives the fixture, so it is turned off again for the tests that follow.
    void TearDown() override
    {
        setNamedTempsOnly(false);
        InTempDir::TearDown();
    }
};

TEST_P(LongNames, NamesUpToTheLimitAreWrittenAndReplaced)
{
    std::string cyrillic;
    // 127 letters of two bytes make 254, and the "c" added below brings the name to exactly 255. A
    // cut at an odd byte would split a letter.
    for (int k = 0; k < 127; ++k)
        cyrillic += "\xD0\xB6";
    for (const std::string& name : {std::string(249, 'a'), std::string(255, 'b'), cyrillic + "c"}) {
        ASSERT_LE(name.size(), 255u);
        const fs::path target = dir / name;
        // The first round creates the file and the second replaces it.
        for (const std::string bytes : {"first", "second"}) {
            std::string reason;
            EXPECT_TRUE(writeFileAtomically(target.string(), bytes, reason)) << name.size() << ": " << reason;
            EXPECT_EQ(contents(target), bytes) << name.size();
        }
        EXPECT_EQ(std::distance(fs::directory_iterator(dir), {}), 1) << "a temporary file is left";
        // Each name starts from an empty folder, which the count of one relies on.
        fs::remove(target);
    }
    std::string reason;
    EXPECT_FALSE(writeFileAtomically((dir / std::string(256, 'd')).string(), "x", reason));
    EXPECT_EQ(reason, "File name too long");
    EXPECT_EQ(std::distance(fs::directory_iterator(dir), {}), 0);
}

INSTANTIATE_TEST_SUITE_P(Temps, LongNames, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "Named" : "Unnamed"; });

} // namespace
