#include "reading_policy.h"

#include "look_alike.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

// Which reading of a line is kept when it is read again, weighed from
// readings and their sureness alone, as the engine gives them one by one.

namespace {

const std::string kTrue = "10 F3AF11FFFFC3CB112A5D 1495";
const std::string kLookAlike = "10 F3AF11FFFFC3C8112ASD 1495";  // S for 5 agrees; 8 for B does not
const std::string kFails = "10 F3AF11FFFFC3CB112A5B 1495";      // one misreading
const std::string kFailsToo = "10 F3AF11FFFFC3C8112A5D 1495";   // another
const std::string kCancelsOut = "10 F4AF11FFFFC3CB112A5C 1495"; // two misreadings that add up
const std::string kProse = "Type each line in carefully, then save it.";

// The readings again weighed one after another, as the engine does, until
// the line is settled; how many were taken.
std::size_t weigh(LineSettlement& settlement, const std::vector<SecondReading>& again)
{
    std::size_t budget = 100, taken = 0;
    for (const SecondReading& reading : again) {
        EXPECT_TRUE(settlement.mayReadAgain(budget));
        settlement.consider(reading);
        ++taken;
        if (settlement.settled())
            break;
    }
    return taken;
}

struct Case {
    const char* what;
    std::string first;
    bool inDoubt;
    std::vector<SecondReading> again; // in the order the ways give them
    bool wanted;
    std::size_t taken; // readings weighed before it settled, or all of them
    bool settled;
    std::string kept; // the reading again kept ("" for none)
    bool keptSure;
    bool doubtful;
};

const Case kCases[] = {
    {"a sure reading that adds up is not read again", kTrue, false, {{kTrue, true}}, false, 0, false, "", false, false},
    {"a line of prose is not read again", kProse, true, {{kTrue, true}}, false, 0, false, "", false, false},
    {"a doubtful reading that adds up is settled by one with its values",
     kTrue,
     true,
     {{kFails, true}, {kTrue, false}, {kTrue, true}},
     true,
     2,
     true,
     kTrue,
     false,
     false},
    {"a reading with O for each worn 0 gives the same values",
     "10 C0A8EF5DA2F8B9149E07 1472",
     true,
     {{"10 CA8EF5DA2F8B9149E07 1472", true}, {"10 COA8EF5DA2F8B9149EO7 1472", false}},
     true,
     2,
     true,
     "10 COA8EF5DA2F8B9149EO7 1472",
     false,
     false},
    {"look-alikes give the same values",
     "10 F3AF11FFFFC3CB112A5D 1495",
     true,
     {{"10 F3AF11FFFFC3CB112ASD 1495", false}},
     true,
     1,
     true,
     "10 F3AF11FFFFC3CB112ASD 1495",
     false,
     false},
    {"a doubtful reading that adds up is not displaced by another that adds up",
     kTrue,
     true,
     {{kCancelsOut, true},
      {kCancelsOut, true},
      {kFails, true},
      {kFailsToo, false},
      {kCancelsOut, true},
      {kLookAlike, true}},
     true,
     6,
     false,
     kCancelsOut,
     true,
     true},
    {"a failing reading is settled by a sure one that adds up",
     kFails,
     false,
     {{kFailsToo, true}, {kTrue, true}, {kTrue, true}},
     true,
     2,
     true,
     kTrue,
     true,
     false},
    {"an unsure reading that adds up is kept, and made sure by another with its values",
     kFails,
     false,
     {{kFailsToo, true}, {kTrue, false}, {kFails, true}, {kTrue, false}, {kTrue, true}},
     true,
     4,
     true,
     kTrue,
     true,
     false},
    {"an unsure reading that adds up is not displaced by one that fails",
     kFails,
     false,
     {{kFailsToo, false}, {kCancelsOut, false}, {kFails, true}, {kFailsToo, true}, {kTrue, false}, {kFails, false}},
     true,
     6,
     false,
     kCancelsOut,
     false,
     false},
    {"without one that adds up, the first reading again is kept",
     kFails,
     true,
     {{kFailsToo, true}, {kFails, false}, {kFailsToo, false}},
     true,
     3,
     false,
     kFailsToo,
     true,
     true},
    {"a first reading in doubt that fails stays in doubt when another is kept",
     kFails,
     true,
     {{kTrue, true}},
     true,
     1,
     true,
     kTrue,
     true,
     true},
};

TEST(ReadingPolicy, KeepsTheReadingThatSettlesTheLine)
{
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.what);
        LineSettlement settlement(c.first, c.inDoubt);
        ASSERT_EQ(settlement.wanted(), c.wanted);
        const std::size_t taken = settlement.wanted() ? weigh(settlement, c.again) : 0;
        EXPECT_EQ(taken, c.taken);
        EXPECT_EQ(settlement.settled(), c.settled);
        EXPECT_EQ(settlement.kept().has_value(), !c.kept.empty());
        if (settlement.kept()) {
            EXPECT_EQ(settlement.kept()->text, c.kept);
            EXPECT_EQ(settlement.kept()->sure, c.keptSure);
        }
        EXPECT_EQ(settlement.doubtful(), c.doubtful);
    }
}

// Where the recogniser's confidence is doubted (joined dots, misread alike
// in every way), only readings again with the same values count.
TEST(ReadingPolicy, WithConfidenceDoubtedOnlyReadingsThatAgreeCount)
{
    struct DoubtedCase {
        const char* what;
        std::string first;
        bool inDoubt;
        std::vector<SecondReading> again;
        std::size_t taken;
        bool settled;
        std::string keptText; // "" for a reading kept without its text
        bool keptSure;
        bool doubtful;
    };
    const DoubtedCase cases[] = {
        {"a sure reading that adds up is read again, and settled by two with its values",
         kTrue,
         false,
         {{kCancelsOut, true}, {kTrue, false}, {kTrue, false}},
         3,
         true,
         kTrue,
         false,
         false},
        {"one reading with the values of a reading that adds up does not settle it",
         kTrue,
         false,
         {{kCancelsOut, true}, {kTrue, true}, {kFails, true}},
         3,
         false,
         kCancelsOut,
         false,
         true},
        {"a sure reading that adds up stays in doubt when none gives its values",
         kTrue,
         false,
         {{kCancelsOut, true}, {kFails, true}},
         2,
         false,
         kCancelsOut,
         false,
         true},
        {"a failing reading is not settled by one sure reading that adds up",
         kFails,
         false,
         {{kTrue, true}, {kFailsToo, true}},
         2,
         false,
         "",
         false,
         true},
        {"three readings with the same values that add up settle a failing reading",
         kFails,
         false,
         {{kTrue, false}, {kFailsToo, true}, {kTrue, false}, {kTrue, false}},
         4,
         true,
         kTrue,
         true,
         true},
        {"two readings with the same values that add up do not",
         kFails,
         false,
         {{kTrue, false}, {kFailsToo, true}, {kTrue, false}, {kFails, false}},
         4,
         false,
         "",
         false,
         true},
        {"misreadings that cancel out, read once, give no text a repair could stand on",
         kFails,
         true,
         {{kCancelsOut, true}, {kFailsToo, true}, {kFails, true}},
         3,
         false,
         "",
         false,
         true},
    };
    for (const DoubtedCase& c : cases) {
        SCOPED_TRACE(c.what);
        LineSettlement settlement(c.first, c.inDoubt, Confidence::Doubted);
        ASSERT_TRUE(settlement.wanted());
        EXPECT_EQ(weigh(settlement, c.again), c.taken);
        EXPECT_EQ(settlement.settled(), c.settled);
        ASSERT_TRUE(settlement.kept().has_value());
        EXPECT_EQ(settlement.kept()->text, c.keptText);
        EXPECT_EQ(settlement.kept()->sure, c.keptSure);
        EXPECT_EQ(settlement.doubtful(), c.doubtful);
    }
    // A line of prose is still not read again.
    EXPECT_FALSE(LineSettlement(kProse, false, Confidence::Doubted).wanted());
}

TEST(ReadingPolicy, EachLineHasOneReadingAgainBeyondThePagesBudget)
{
    std::size_t budget = 2;
    LineSettlement first(kFails, false), second(kFailsToo, false);
    // The first reading again is free; the next two take the budget from 2 to 1 and then to 0.
    // Only mayReadAgain is given the budget, so it is the call that spends it.
    EXPECT_TRUE(first.mayReadAgain(budget));
    first.consider({kFailsToo, false});
    EXPECT_TRUE(first.mayReadAgain(budget));
    first.consider({kFails, false});
    EXPECT_TRUE(first.mayReadAgain(budget));
    first.consider({kFailsToo, false});
    EXPECT_EQ(budget, 0u);
    EXPECT_FALSE(first.mayReadAgain(budget));
    // The next line still has its first reading again, and no more.
    EXPECT_TRUE(second.mayReadAgain(budget));
    second.consider({kFails, false});
    EXPECT_FALSE(second.mayReadAgain(budget));
    EXPECT_EQ(budget, 0u);
}

// A hex-only way reads nothing but hex digits in the listing's case and
// spaces; the ways for worn zeros add only the O of that case, read as 0.
TEST(ReadingPolicy, HexOnlyWaysReadHexDigitsAndOnlyTheirOwnLookAlikes)
{
    const std::string upper = "0123456789ABCDEF ", lower = "0123456789abcdef ";
    bool roundZeroBefore = false;
    for (const ReadingAgain& way : kWaysAgain) {
        // Those that may read a worn 9 as O come after all the others.
        EXPECT_TRUE(way.roundZero || !roundZeroBefore);
        roundZeroBefore = roundZeroBefore || way.roundZero;
        if (!way.hexOnly)
            continue;
        for (const bool lowerCase : {false, true}) {
            SCOPED_TRACE(std::string(lowerCase ? "lower case" : "upper case") + (way.roundZero ? ", round zero" : ""));
            const std::string read = charactersRead(way, lowerCase);
            std::string expected = lowerCase ? lower : upper;
            if (way.roundZero)
                expected += lowerCase ? "o" : "O";
            EXPECT_EQ(read.size(), expected.size());
            for (const char c : expected)
                EXPECT_NE(read.find(c), std::string::npos) << c;
            // The round zero is read as the 0 it stands for.
            if (way.roundZero) {
                EXPECT_EQ(lookAlikeValue(lowerCase ? 'o' : 'O'), 0);
            }
        }
    }
    EXPECT_TRUE(roundZeroBefore);
}

// A way of reading at a line height makes tall lines that height, with paper
// kept around them in proportion, and refuses lines no taller than that.
TEST(ReadingPolicy, AWayAtALineHeightShrinksOnlyLinesTallerThanIt)
{
    const ReadingAgain enlarged{2.0f, Smoothing::Smoothed, true};
    const ReadingAgain atHeight{1.0f, Smoothing::Smoothed, true, true, 16};
    struct {
        const char* what;
        const ReadingAgain& way;
        int boxHeight;
        float scale;
        int margin;
    } const cases[] = {
        {"an enlarging way keeps its scale on a tall line", enlarged, 32, 2.0f, 6},
        {"and on a short one", enlarged, 10, 2.0f, 6},
        {"a tall line is brought to the height", atHeight, 32, 0.5f, 16},
        {"a line a little taller too", atHeight, 20, 0.8f, 10},
        {"a line of the height itself is refused", atHeight, 16, 0.0f, 8},
        {"so is a shorter one", atHeight, 10, 0.0f, 6},
        {"and a line of no height", atHeight, 0, 0.0f, 6},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_FLOAT_EQ(lineScale(c.way, c.boxHeight), c.scale);
        EXPECT_EQ(lineMargin(c.way, c.boxHeight), c.margin);
    }
    // The ways at a height only ever make lines smaller.
    for (const ReadingAgain& way : kWaysAgain) {
        if (way.lineHeight != 0) {
            EXPECT_LT(lineScale(way, way.lineHeight + 1), 1.0f);
        }
    }
}

TEST(ReadingPolicy, APageHasThreeReadingsAgainALineBeyondTheFirst)
{
    EXPECT_EQ(readingsAgainBeyondFirst(0), 0u);
    EXPECT_EQ(readingsAgainBeyondFirst(17), 51u);
}

} // namespace
