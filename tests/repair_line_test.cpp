#include "line_repair.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

// The true line 1: 3E 02 32 FE 5C 21 00 5C 36 00, sum 639.
const std::string kTrue = "1 3E0232FE5C21005C3600 639";
const CheckOptions kNumbersOn{true, false};

std::vector<std::string> candidatesFor(const std::string& text, int i = 0, bool numberCheck = true)
{
    return repairCandidates(text, i, CheckOptions{numberCheck, false});
}

struct RepairCase {
    const char* kind;
    std::string read;
    int index;
    std::string repaired;
};

TEST(RepairCandidates, EachKindFindsTheOneRepair)
{
    const RepairCase cases[] = {
        {"stray space", "1 3E02 32FE5C21 005C3600 639", 0, kTrue},
        {"double space", "1  3E0232FE5C21005C3600 639", 0, kTrue},
        {"E read as B", "1 3B0232FE5C21005C3600 639", 0, kTrue},
        {"D read as 0", "1 3E1232FE5C21015C3611 881", 0, "1 3E1232FE5C21D15C3611 881"},
        {"0 read as @", "1 3E0232FE5C21@05C3600 639", 0, kTrue},
        {"0 read as (c)",
         "1 3E0232FE5C21\xA9"
         "05C3600 639",
         0, kTrue},
        {"5 read as 5S", "1 3E0232FE5SC21005C3600 639", 0, kTrue},
        {"7 read as /7", "1 3E0232FE5C21005C36/00 639", 0, kTrue},
        {"0 dropped", "1 3E0232FE5C21005C360 639", 0, kTrue},
        {"line number l", "l 3E0232FE5C21005C3600 639", 0, kTrue},
        {"line number 1O", "1O 3E0232FE5C21005C3600 639", 9, "10 3E0232FE5C21005C3600 639"},
    };
    for (const RepairCase& c : cases) {
        const std::vector<std::string> candidates = candidatesFor(c.read, c.index);
        EXPECT_EQ(candidates, std::vector<std::string>{c.repaired}) << c.kind;
        EXPECT_EQ(uniqueRepair(candidates), c.repaired) << c.kind;
    }
}

TEST(RepairCandidates, TwoPassingCandidatesLeaveTheLineAlone)
{
    // Either B could be the misread E: both lines pass, so neither is taken.
    const std::vector<std::string> candidates = candidatesFor("1 3B3B0000000000000000 121");
    EXPECT_EQ(candidates, (std::vector<std::string>{"1 3E3B0000000000000000 121", "1 3B3E0000000000000000 121"}));
    EXPECT_EQ(uniqueRepair(candidates), std::nullopt);
}

TEST(RepairCandidates, AReadCharacterStandsForItsLookAlikeRow)
{
    // The table has O for 9; Q is in O's row, so Q for 9 is tried as well.
    EXPECT_EQ(candidatesFor("1 3E0232FE5C210Q5C3611 665"), std::vector<std::string>{"1 3E0232FE5C21095C3611 665"});
    // A recognised line: the O was a D, but a D for the 0 of 2906 passes too.
    EXPECT_EQ(candidatesFor("15 C4B1721DCBODB9FO2906 1412", 14),
              (std::vector<std::string>{"15 C4B1721DCBDDB9FO2906 1412", "15 C4B1721DCBODB9FO29D6 1412"}));
}

TEST(RepairCandidates, AMisreadChecksumStandsAgainstADataRepair)
{
    // Either the 3B was 38, or the 5 of the checksum was an 8.
    const std::string text = "1 3B1232FE5C21D15C3611 875";
    const std::vector<std::string> candidates = repairCandidates(text, 0, kNumbersOn);
    const std::vector<std::string> rivals = repairRivals(text, 0, kNumbersOn);
    EXPECT_EQ(candidates, std::vector<std::string>{"1 381232FE5C21D15C3611 875"});
    EXPECT_NE(std::find(rivals.begin(), rivals.end(), "1 3B1232FE5C21D15C3611 878"), rivals.end());
    EXPECT_EQ(uniqueRepair(candidates, rivals), std::nullopt);
    EXPECT_EQ(uniqueRepair(candidates), candidates.front());
}

TEST(RepairCandidates, AMisreadingTheOtherWayRoundIsARivalNeverTaken)
{
    // The table has E read for F; F read for E only stands against other repairs.
    const std::string text = "1 3F1232747C21743C1171 709";
    EXPECT_TRUE(repairCandidates(text, 0, kNumbersOn).empty());
    EXPECT_EQ(repairRivals(text, 0, kNumbersOn), std::vector<std::string>{"1 3E1232747C21743C1171 709"});
    EXPECT_EQ(uniqueRepair({}, repairRivals(text, 0, kNumbersOn)), std::nullopt);
}

TEST(RepairCandidates, RivalsLeaveOutTheCandidatesBytes)
{
    const std::string text = "1 3B0232FE5C21005C3600 639";
    EXPECT_EQ(repairCandidates(text, 0, kNumbersOn), std::vector<std::string>{kTrue});
    EXPECT_TRUE(repairRivals(text, 0, kNumbersOn).empty());
}

TEST(RepairCandidates, ARepairThatLeavesAnUnreliableCharacterIsNotTaken)
{
    // B for E is the one repair, but the S may be an 8 misread with another error.
    const std::vector<std::string> candidates = candidatesFor("1 3B0232FE5C21005C36S0 719");
    EXPECT_EQ(candidates, std::vector<std::string>{"1 3E0232FE5C21005C36S0 719"});
    EXPECT_EQ(uniqueRepair(candidates), std::nullopt);
    EXPECT_EQ(uniqueRepair({"1 3E0232FE5C21005C3650 719"}), "1 3E0232FE5C21005C3650 719");
}

TEST(RepairCandidates, TwoSubstitutionsAreNotRepairedByOne)
{
    // The true line has 3E and D0; both were misread.
    const std::string read = "1 3B0232FE5C21005C3600 639";
    const std::string twice = "1 3B0232FE5C21005C3600 847";
    EXPECT_TRUE(candidatesFor(twice).empty());
    EXPECT_EQ(uniqueRepair(candidatesFor(twice)), std::nullopt);
    EXPECT_EQ(candidatesFor(read).size(), 1u);
}

TEST(RepairCandidates, NoneForAGoodLineOrAHopelessOne)
{
    EXPECT_TRUE(candidatesFor(kTrue).empty());
    EXPECT_TRUE(candidatesFor("1 3E0232FE5C21005C3600 1000").empty());
    EXPECT_TRUE(candidatesFor("").empty());
    EXPECT_TRUE(candidatesFor("1 3E02").empty());
    EXPECT_TRUE(candidatesFor("2 3E0232FE5C21005C3600 639").empty());
}

TEST(RepairCandidates, LineNumberRepairNeedsTheCheck)
{
    EXPECT_TRUE(candidatesFor("l 3B0232FE5C21005C3600 639").empty());
    EXPECT_EQ(candidatesFor("l 3B0232FE5C21005C3600 639", 0, false),
              std::vector<std::string>{"l 3E0232FE5C21005C3600 639"});
    EXPECT_TRUE(candidatesFor("7 3E0232FE5C21005C3600 639", 0).empty());
}

TEST(RepairCandidates, NoneForALinePastTheCodeBuffer)
{
    EXPECT_TRUE(candidatesFor("6554 3B0232FE5C21005C3600 639", 6553).empty());
    EXPECT_EQ(candidatesFor("6553 3B0232FE5C21005C3600 639", 6552).size(), 1u);
}

TEST(UniqueRepair, TakesOnlyASoleCandidate)
{
    EXPECT_EQ(uniqueRepair({}), std::nullopt);
    EXPECT_EQ(uniqueRepair({"1 3E 639"}), "1 3E 639");
    EXPECT_EQ(uniqueRepair({"1 3E 639", "1 3B 639"}), std::nullopt);
    EXPECT_EQ(uniqueRepair({"1 3E 639"}, {"1 3B 636"}), std::nullopt);
}

// A checksum field of any length is searched as the short one is: leading
// zeros change no reading, so the same rival is found at the far end. A tab
// before the checksum is skipped as the check skips it.
TEST(RepairCandidates, ALongChecksumFieldFindsTheSameRivals)
{
    const std::size_t expected = repairRivals("1 3B1232FE5C21D15C3611 875", 0, kNumbersOn).size();
    for (const std::string lead : {"", "\t"}) {
        for (const std::size_t zeros : {std::size_t{0}, std::size_t{40}, std::size_t{100000}}) {
            const std::string padding = lead + std::string(zeros, '0');
            const std::vector<std::string> rivals = repairRivals("1 3B1232FE5C21D15C3611 " + padding + "875", 0,
                                                                 kNumbersOn);
            EXPECT_NE(std::find(rivals.begin(), rivals.end(), "1 3B1232FE5C21D15C3611 " + padding + "878"),
                      rivals.end())
                << zeros;
            EXPECT_EQ(rivals.size(), expected) << zeros;
        }
    }
}

} // namespace
