#include "file_contents.h"
#include "file_write.h"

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
        dir = fs::temp_directory_path() / ("moltara-write-" + std::to_string(::getpid()));
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }

    std::size_t entries() const
    {
        return static_cast<std::size_t>(std::distance(fs::directory_iterator(dir), fs::directory_iterator()));
    }

    fs::path dir;
};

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
    ASSERT_TRUE(writeFileAtomically(target.string(), std::string("new\0bytes", 9), reason)) << reason;
    EXPECT_EQ(contents(target), std::string("new\0bytes", 9));
    struct stat st {};
    ::stat(target.c_str(), &st);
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
    EXPECT_EQ(entries(), 0u);
}

} // namespace
