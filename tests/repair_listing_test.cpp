/*
 * Tests how checkListing repairs lines that fail, by the fix mode and by what is known of a line's
 * reading. Each test runs a short listing with known faults and looks at the lists in the result:
 * faults, hints, repairs and rewritten lines. The first group compares the three fix modes on the
 * same lines. The second adds per-line vectors to the options, for doubtful readings, second
 * readings and text after the checksum, and shows how they turn a passing line into a bad one or
 * decide whether a repair is taken.
 */
#include "listing_check.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace {

// Line 2 has one sure repair (@ for 0); line 3 has two (either B may be the E).
const std::vector<std::string> kRead = {"1 3E0232FE5C21005C3600 639", "2 3E0232FE5C21@05C3600 639",
                                        "3 3B3B0000000000000000 121"};

ListingResult checked(FixMode fix)
{
    return checkListing(kRead, {{true, false}, true, fix, {}, {}, {}});
}

TEST(CheckListingRepairs, SuggestOffersEveryCandidateAndRewritesNothing)
{
    const ListingResult r = checked(FixMode::Suggest);
    EXPECT_TRUE(r.repairsSought);
    EXPECT_TRUE(r.repairs.empty());
    EXPECT_TRUE(r.rewritten.empty());
    ASSERT_EQ(r.faults.size(), 2u);
    EXPECT_EQ(r.faults[0].line, 2);
    EXPECT_EQ(r.faults[1].line, 3);
    ASSERT_EQ(r.hints.size(), 3u);
    EXPECT_EQ(r.hints[0].line, 2);
    EXPECT_EQ(r.hints[0].after, "2 3E0232FE5C21005C3600 639");
    EXPECT_TRUE(r.hints[0].sure);
    for (std::size_t k = 1; k < 3; ++k) {
        EXPECT_EQ(r.hints[k].line, 3);
        EXPECT_FALSE(r.hints[k].sure) << "two passing repairs: neither is sure";
    }
    EXPECT_EQ(r.codeLength, 10);
}

TEST(CheckListingRepairs, ApplyRewritesTheSureRepairOnly)
{
    const ListingResult r = checked(FixMode::Apply);
    ASSERT_EQ(r.repairs.size(), 1u);
    EXPECT_EQ(r.repairs[0].line, 2);
    EXPECT_EQ(r.repairs[0].before, kRead[1]);
    EXPECT_EQ(r.repairs[0].after, "2 3E0232FE5C21005C3600 639");
    ASSERT_EQ(r.faults.size(), 1u);
    EXPECT_EQ(r.faults[0].line, 3);
    EXPECT_EQ(r.hints.size(), 2u);
    EXPECT_EQ(r.codeLength, 20);
    ASSERT_EQ(r.rewritten.size(), 1u);
    // The index counts from 0 while line counts from 1, so this is the line that repairs[0] calls
    // 2.
    EXPECT_EQ(r.rewritten[0].index, 1);
    const std::vector<std::string_view> lines(kRead.begin(), kRead.end());
    EXPECT_EQ(checkedLines(lines, r)[1], r.repairs[0].after);
    EXPECT_EQ(std::vector<uint8_t>(r.bytes.begin() + 10, r.bytes.begin() + 20),
              std::vector<uint8_t>(r.bytes.begin(), r.bytes.begin() + 10));
}

// Line 1 is only autocorrected (O for 0); line 2 is autocorrected and then
// repaired (@ for 0); line 3 has two candidates and stays as it is.
TEST(CheckListingRepairs, RepairedLinesAreThoseTheRepairsRewrote)
{
    const std::vector<std::string> read = {"1 3E0232FE5C21005C36O0 639", "2 3E0232FE5C21@05C36O0 639",
                                           "3 3B3B0000000000000000 121"};
    const ListingResult r = checkListing(read, {{true, true}, true, FixMode::Apply, {}, {}, {}});
    ASSERT_EQ(r.rewritten.size(), 2u);
    const std::vector<RewrittenLine> repaired = repairedLines(r);
    ASSERT_EQ(repaired.size(), 1u);
    EXPECT_EQ(repaired[0].index, 1);
    EXPECT_EQ(repaired[0].text, "2 3E0232FE5C21005C3600 639");
    EXPECT_TRUE(repairedLines(checked(FixMode::Suggest)).empty());
}

TEST(CheckListingRepairs, NoneSeeksNoRepair)
{
    const ListingResult r = checked(FixMode::None);
    EXPECT_FALSE(r.repairsSought);
    EXPECT_TRUE(r.hints.empty());
    EXPECT_TRUE(r.repairs.empty());
    EXPECT_EQ(r.faults.size(), 2u);
}

} // namespace

namespace {

// Lines 2 and 3 pass their checksums; the readings of lines 2 and 4 stay in doubt.
const std::vector<std::string> kRecognised = {"1 3E0232FE5C21005C3600 639", "2 3E0232FE5C21005C3600 639",
                                              "3 3E0232FE5C21005C3600 639", "4 3E0232FE5C21@05C3600 639"};

TEST(CheckListingDoubts, RecognisedTextAfterAChecksumMakesABadLineUntilItIsTakenAway)
{
    // Line 3 held such text when recognised; the user has since taken it away.
    const std::vector<std::string> lines = {"1 3E0232FE5C21005C3600 639", "2 3E0232FE5C21005C3600 639 A9 86",
                                            "3 3E0232FE5C21005C3600 639"};
    ListingOptions o{{false, false}, true, FixMode::Apply, {}, {}, {false, true, true}};
    const ListingResult r = checkListing(lines, o);
    ASSERT_EQ(r.faults.size(), 1u);
    EXPECT_EQ(r.faults[0].line, 2);
    EXPECT_EQ(r.faults[0].message, "Text after the checksum in line 2: compare with the page");
    EXPECT_EQ(r.faults[0].colour, kOrange);
    EXPECT_EQ(r.codeLength, 20);
    EXPECT_TRUE(r.repairs.empty());

    // Typed, the same text after the third field is not read.
    o.textAfterChecksum.clear();
    EXPECT_TRUE(checkListing(lines, o).passed());
}

TEST(CheckListingDoubts, ALineThatPassesAsReadButStaysInDoubtIsABadLine)
{
    ListingOptions o{{true, false}, true, FixMode::Apply, {false, true, false, true}, {}, {}};
    const ListingResult r = checkListing(kRecognised, o);
    ASSERT_EQ(r.faults.size(), 1u);
    EXPECT_EQ(r.faults[0].line, 2);
    EXPECT_EQ(r.faults[0].message, "Doubtful reading in line 2: compare with the page");
    EXPECT_EQ(r.faults[0].colour, kOrange);
    // The mark covers the whole line, as no single character is known to be wrong.
    EXPECT_EQ(r.faults[0].markLength, static_cast<int>(kRecognised[1].size()));
    EXPECT_EQ(r.codeLength, 30) << "the doubtful line's bytes are not taken";
    EXPECT_EQ(std::vector<uint8_t>(r.bytes.begin() + 10, r.bytes.begin() + 20), std::vector<uint8_t>(10, 0));
    ASSERT_EQ(r.repairs.size(), 1u) << "a sure repair is judged by the repair rules";
    EXPECT_EQ(r.repairs[0].line, 4);
    EXPECT_TRUE(r.rewritten.size() == 1 && r.rewritten[0].index == 3) << "the doubtful line stays as read";

    o.all = false;
    const ListingResult first = checkListing(kRecognised, o);
    ASSERT_EQ(first.faults.size(), 1u);
    EXPECT_EQ(first.faults[0].line, 2);
    EXPECT_EQ(first.codeLength, 10);
}

// Line 4 fails as read; its one sure repair puts 0 for the @. The table says
// what its second reading was, when it was read again, and whether the line
// is repaired then.
TEST(CheckListingDoubts, ALineReadAgainIsRepairedOnlyAsTheSecondReadingHasIt)
{
    const std::string repaired = "4 3E0232FE5C21005C3600 639";
    struct Case {
        const char* what;
        std::optional<SecondReading> second;
        // The text the line must be repaired to, or nullopt when it must stay bad.
        std::optional<std::string> taken;
    };
    const Case cases[] = {
        {"not read again", std::nullopt, repaired},
        {"read again as the repair", SecondReading{repaired, false}, repaired},
        {"read again with look-alikes of the repair", SecondReading{"4 3EO232FE5C21OO5C36OO 639", false}, repaired},
        {"read again as the first time", SecondReading{"4 3E0232FE5C21@05C3600 639", true}, std::nullopt},
        {"read again with other values", SecondReading{"4 3E0232FE5C21905C3600 639", false}, std::nullopt},
        {"read again with another checksum", SecondReading{"4 3E0232FE5C21005C3600 630", false}, std::nullopt},
        {"read again as nothing", SecondReading{"", false}, std::nullopt},
        // Two misreadings that cancel out: one edit cannot give them, so only
        // a sure second reading stands.
        {"read again, passing, unsure", SecondReading{"4 3E0232FE5C20015C3600 639", false}, std::nullopt},
        {"read again, passing, sure", SecondReading{"4 3E0232FE5C20015C3600 639", true}, "4 3E0232FE5C20015C3600 639"},
    };
    for (const Case& c : cases) {
        ListingOptions o{
            {true, false}, true, FixMode::Apply, {}, {std::nullopt, std::nullopt, std::nullopt, c.second}, {}};
        const ListingResult r = checkListing(kRecognised, o);
        if (c.taken) {
            EXPECT_TRUE(r.passed()) << c.what;
            ASSERT_EQ(r.repairs.size(), 1u) << c.what;
            EXPECT_EQ(r.repairs[0].after, *c.taken) << c.what;
            continue;
        }
        EXPECT_TRUE(r.repairs.empty() && r.rewritten.empty()) << c.what;
        ASSERT_EQ(r.faults.size(), 1u) << c.what;
        EXPECT_EQ(r.faults[0].message, "1 wrong char(s) in line 4") << c.what << ": the line keeps its own fault";
        // A repair that is held back moves from the repairs to the hints and loses its sure mark.
        ASSERT_EQ(r.hints.size(), 1u) << c.what;
        EXPECT_EQ(r.hints[0].after, repaired) << c.what << ": the repair is offered";
        EXPECT_FALSE(r.hints[0].sure) << c.what;
        EXPECT_EQ(r.codeLength, 30) << c.what;
    }
}

// Line 2 reads B3 or E3 with one edit (B for E either way round): two
// repairs, so none is taken without a second reading to choose.
TEST(CheckListingDoubts, TheSecondReadingChoosesBetweenRivalRepairs)
{
    const std::vector<std::string> lines = {"1 3E0232FE5C21005C3600 639", "2 3B3B0000000000000000 121"};
    const ListingOptions none{{true, false}, true, FixMode::Apply, {}, {}, {}};
    EXPECT_TRUE(checkListing(lines, none).repairs.empty());
    // Both readings add up to 121 and neither is marked sure. Each is taken because it matches one
    // of the two candidates, so it only has to choose.
    for (const char* second : {"2 3B3E0000000000000000 121", "2 3E3B0000000000000000 121"}) {
        const ListingOptions o{
            {true, false}, true, FixMode::Apply, {}, {std::nullopt, SecondReading{second, false}}, {}};
        const ListingResult r = checkListing(lines, o);
        ASSERT_EQ(r.repairs.size(), 1u) << second;
        EXPECT_EQ(r.repairs[0].after, second);
        EXPECT_TRUE(r.passed()) << second;
    }
}

// What applying would take is what offering shows as sure, also a sure
// second reading that no single edit of the line gives.
TEST(CheckListingDoubts, ASecondReadingThatApplyingWouldTakeIsOfferedAsSure)
{
    const std::vector<std::string> lines = {"1 3E0232FE5C21005C3600 639", "2 3E0232FE5C21885C3600 639"};
    const std::string second = "2 3E0232FE5C21005C3600 639";
    ListingOptions o{{true, false}, true, FixMode::Apply, {}, {std::nullopt, SecondReading{second, true}}, {}};
    const ListingResult applied = checkListing(lines, o);
    ASSERT_EQ(applied.repairs.size(), 1u);
    EXPECT_EQ(applied.repairs[0].after, second);

    // Only the mode changes, so the first hint can be compared with what was applied above.
    o.fix = FixMode::Suggest;
    const ListingResult offered = checkListing(lines, o);
    ASSERT_FALSE(offered.hints.empty());
    EXPECT_EQ(offered.hints[0].after, second);
    EXPECT_TRUE(offered.hints[0].sure);
    for (std::size_t k = 1; k < offered.hints.size(); ++k)
        EXPECT_FALSE(offered.hints[k].sure) << offered.hints[k].after;
}

TEST(CheckListingDoubts, TypedListingsHaveNoDoubts)
{
    const ListingResult r = checkListing(kRecognised, {{true, false}, true, FixMode::None, {}, {}, {}});
    ASSERT_EQ(r.faults.size(), 1u);
    EXPECT_EQ(r.faults[0].message, "1 wrong char(s) in line 4");
}

} // namespace
