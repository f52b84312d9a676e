/*
 * Checks that two character tables hold no duplicates, and that no meant or dropped character
 * falls outside the sixteen upper-case hex digits. Each test walks its table once and lets a set
 * catch repeats.
 */
#include "confusion_table.h"
#include "look_alike.h"

#include <gtest/gtest.h>

#include <set>
#include <utility>

namespace {

TEST(ConfusionTable, EachPairOnceAndEveryMeantCharacterAHexDigit)
{
    std::set<std::pair<char, char>> seen;
    for (const Confusion& c : confusionTable()) {
        // The key is the whole pair, so one read character may appear with several meant ones.
        EXPECT_TRUE(seen.insert({c.read, c.meant}).second) << c.read << " for " << c.meant;
        EXPECT_NE(c.read, c.meant);
        EXPECT_NE(std::string_view("0123456789ABCDEF").find(c.meant), std::string_view::npos) << c.meant;
        // A substitution that reads as the same digit would change nothing.
        EXPECT_NE(lookAlikeValue(static_cast<unsigned char>(c.read)),
                  lookAlikeValue(static_cast<unsigned char>(c.meant)))
            << c.read << " for " << c.meant;
    }
}

TEST(ConfusionTable, DroppedCharactersAreHexDigitsOnce)
{
    std::set<char> seen;
    for (char c : droppedCharacters()) {
        EXPECT_TRUE(seen.insert(c).second) << c;
        EXPECT_NE(std::string_view("0123456789ABCDEF").find(c), std::string_view::npos) << c;
    }
}

} // namespace
