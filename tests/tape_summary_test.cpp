/*
 * Checks the one-line summary of a tape holding code alone, a loader with code, and nothing.
 */
#include "build_image.h"
#include "image_settings.h"
#include "tape_summary.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

TEST(TapeSummary, ListsEachFileAsATapeBrowserDoes)
{
    ImageSettings settings;
    settings.tapeName = "GAME";
    settings.startAddress = 32768;
    const std::vector<uint8_t> code(400, 0xC9);
    EXPECT_EQ(tapeSummary(codeTape(settings, code)), "Bytes GAME, 400 bytes at 32768");
    settings.basicLoader = true;
    // Only ten characters of the name survive, spaces counted: "A LONG NAME CUT" gives "A LONG
    // NAM".
    settings.tapeName = "A LONG NAME CUT";
    EXPECT_EQ(tapeSummary(codeTape(settings, code)),
              "Program A LONG NAM (loader), Bytes A LONG NAM, 400 bytes at 32768");
    EXPECT_EQ(tapeSummary(Tape{}), "");
}

} // namespace
