// Files that must be written in place (other hard links, a folder that takes
// no temporary file), on small disks, as root and as an ordinary user: room
// is set aside first, so a full disk leaves the old bytes whole.
#include "as_nobody.h"
#include "file_contents.h"
#include "file_write.h"
#include "hostile_full_disk.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sys/stat.h>

namespace fs = std::filesystem;

namespace {

const std::string kOld(3000, 'o');
const std::string kNew(20000, 'n'); // more pages than the old bytes hold

enum class Target { HardLinked, UnwritableFolder };
enum class Bytes { Whole, Streamed };

std::string writeAs(bool asUser, const std::string& path, const std::string& bytes, Bytes way)
{
    return runInChild(asUser, [&] {
        std::string reason;
        const bool written = way == Bytes::Whole ? writeFileAtomically(path, bytes, reason)
                                                 : writeFileAtomicallyFrom(
                                                     path,
                                                     [&](const ChunkWriter& put) {
                                                         for (std::size_t at = 0; at < bytes.size(); at += 1000)
                                                             if (!put(std::string_view(bytes).substr(at, 1000)))
                                                                 return false;
                                                         return true;
                                                     },
                                                     reason);
        return written ? std::string("written") : reason;
    });
}

// The target, with its old bytes, given to the user the case runs as; its
// other name (or the folder's other file) in others.
std::string putTarget(const SmallDisk& disk, Target target, bool asUser, std::vector<std::string>& names)
{
    std::string path = disk.path("t.bin");
    if (target == Target::UnwritableFolder) {
        fs::create_directory(disk.path("sub"));
        ::chmod(disk.path("sub").c_str(), 0555);
        path = disk.path("sub/t.bin");
    }
    std::ofstream(path, std::ios::binary) << kOld;
    if (asUser)
        giveToOrdinaryUser(path);
    if (target == Target::HardLinked) {
        fs::create_hard_link(path, disk.path("other.bin"));
        names = {"other.bin", "t.bin"};
    } else {
        names = {"sub"};
    }
    return path;
}

using FullDiskCase = std::tuple<DiskKind, Target, Bytes, bool>;

class InPlaceOnAFullDisk : public ::testing::TestWithParam<FullDiskCase> {};

TEST_P(InPlaceOnAFullDisk, TheWriteIsRefusedAndTheOldBytesStay)
{
    const auto [kind, target, bytes, asUser] = GetParam();
    SmallDisk disk(kind);
    if (!disk.skipReason().empty())
        GTEST_SKIP() << "no full disk to write to: " << disk.skipReason();
    std::vector<std::string> names;
    const std::string path = putTarget(disk, target, asUser, names);
    ASSERT_TRUE(disk.fill());
    names.insert(names.begin(), "filler");

    EXPECT_EQ(writeAs(asUser, path, kNew, bytes), "No space left on device");
    EXPECT_EQ(contents(path), kOld);
    if (target == Target::HardLinked) {
        EXPECT_EQ(contents(disk.path("other.bin")), kOld);
    } else {
        EXPECT_EQ(std::distance(fs::directory_iterator(disk.path("sub")), {}), 1);
    }
    EXPECT_EQ(disk.names(), names) << "no temporary file is left";
}

std::string diskName(DiskKind kind)
{
    return kind == DiskKind::Tmpfs ? "Tmpfs" : kind == DiskKind::Ext2 ? "Ext2" : "Ramfs";
}

std::string caseName(const FullDiskCase& c)
{
    return diskName(std::get<0>(c)) + (std::get<1>(c) == Target::HardLinked ? "HardLinked" : "Unwritable")
        + (std::get<2>(c) == Bytes::Whole ? "Whole" : "Streamed") + (std::get<3>(c) ? "OrdinaryUser" : "Root");
}

INSTANTIATE_TEST_SUITE_P(Cases, InPlaceOnAFullDisk,
                         ::testing::Combine(::testing::Values(DiskKind::Tmpfs, DiskKind::Ext2),
                                            ::testing::Values(Target::HardLinked, Target::UnwritableFolder),
                                            ::testing::Values(Bytes::Whole, Bytes::Streamed), ::testing::Bool()),
                         [](const auto& info) { return caseName(info.param); });

// Bytes that need no more room than the old ones are written on the full
// disk too, whether the file system sets room aside or only tells it.
TEST_P(InPlaceOnAFullDisk, BytesNoLongerThanTheOldAreWritten)
{
    const auto [kind, target, bytes, asUser] = GetParam();
    if (target == Target::UnwritableFolder && !asUser)
        GTEST_SKIP() << "root writes into any folder through a temporary file, which needs room of its own";
    SmallDisk disk(kind);
    if (!disk.skipReason().empty())
        GTEST_SKIP() << "no full disk to write to: " << disk.skipReason();
    std::vector<std::string> names;
    const std::string path = putTarget(disk, target, asUser, names);
    ASSERT_TRUE(disk.fill());
    const std::string same(kOld.size(), 's');
    EXPECT_EQ(writeAs(asUser, path, same, bytes), "written");
    EXPECT_EQ(contents(path), same);
    EXPECT_EQ(writeAs(asUser, path, "short", bytes), "written");
    EXPECT_EQ(contents(path), "short");
}

class InPlaceWithRoom : public ::testing::TestWithParam<std::tuple<DiskKind, bool>> {};

// Where room is left, the write goes ahead, also on file systems that set no
// room aside: longer bytes, then shorter ones that leave nothing of the old.
TEST_P(InPlaceWithRoom, EveryNameSeesTheNewBytes)
{
    const auto [kind, asUser] = GetParam();
    SmallDisk disk(kind);
    if (!disk.skipReason().empty())
        GTEST_SKIP() << "no small disk: " << disk.skipReason();
    std::vector<std::string> names;
    const std::string path = putTarget(disk, Target::HardLinked, asUser, names);
    for (const auto& [bytes, way] : {std::pair{kNew, Bytes::Streamed}, std::pair{std::string("short"), Bytes::Whole}}) {
        EXPECT_EQ(writeAs(asUser, path, bytes, way), "written");
        EXPECT_EQ(contents(disk.path("other.bin")), bytes);
    }
    EXPECT_EQ(disk.names(), names);
}

INSTANTIATE_TEST_SUITE_P(Disks, InPlaceWithRoom,
                         ::testing::Combine(::testing::Values(DiskKind::Tmpfs, DiskKind::Ext2, DiskKind::Ramfs),
                                            ::testing::Bool()),
                         [](const auto& info) {
                             return diskName(std::get<0>(info.param))
                                 + (std::get<1>(info.param) ? "OrdinaryUser" : "Root");
                         });

} // namespace
