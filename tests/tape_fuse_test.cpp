#include "build_image.h"
#include "tape_bytes.h"
#include "tape_tools.h"

#include <gtest/gtest.h>

#include <sstream>

namespace {

// One key for the ROM's editor at the given frame: the key code in LAST_K and bit 5 of FLAGS
// ("a new key was pressed"), then the emulation goes on.
std::string keyAt(int id, int frame, int code)
{
    std::ostringstream s;
    s << "break time 0 if spectrum:frames == " << frame << "\ncommands " << id << "\nset 23560 " << code
      << "\nset 23611 [23611]|32\ncontinue\nend\n";
    return s.str();
}

std::string exitAt(int id, const std::string& where, int status)
{
    std::ostringstream s;
    s << "break " << where << "\ncommands " << id << "\nexit " << status << "\nend\n";
    return s.str();
}

// Fuse with the free OpenSE BASIC ROM, tape traps on and no window or sound, types
// LOAD "" and ENTER; the debugger exits with 42 when the code's run address is reached,
// 3 when the start address is (the loader must call the run address), 1 when time is up.
int runInFuse(const ScratchFolder& folder, const std::string& tape, std::string& output)
{
    const int kLoad = 0xEF, kQuote = '"', kEnter = 13;
    const std::string commands = keyAt(1, 150, kLoad) + keyAt(2, 160, kQuote) + keyAt(3, 170, kQuote)
        + keyAt(4, 180, kEnter) + exitAt(5, "32770", 42) + exitAt(6, "32768", 3)
        + exitAt(7, "time 0 if spectrum:frames == 1500", 1);
    folder.write("commands.txt", commands);
    const ToolRun run = runTool(folder,
                                std::string("SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy timeout -s KILL 300 ")
                                    + FUSE_SDL + " --machine 48 --rom-48 " + OPENSE_ROM
                                    + " --traps --no-auto-load --no-sound --speed 1000 --no-confirm-actions --tape "
                                    + tape + " --debugger-command \"$(cat commands.txt)\"");
    output = run.output;
    return run.status;
}

class FuseRun : public ::testing::Test {
protected:
    void SetUp() override
    {
        for (int p = 0; p < 10; ++p)
            codeBuffer[static_cast<std::size_t>(p)] = 0; // NOPs: the breakpoints decide
        settings.startAddress = 32768;
        settings.runAddress = 32770;
        settings.tapeName = "Fuse";
    }
    ImageSettings settings;
    ScratchFolder folder;
};

TEST_F(FuseRun, TheLoaderLoadsTheCodeAndCallsTheRunAddress)
{
    settings.basicLoader = true;
    folder.write("game.tap", buildImage(ImageKind::Tap, settings, codeSpan(10)));
    std::string output;
    EXPECT_EQ(runInFuse(folder, "game.tap", output), 42) << output;
}

// The same keys without a loader load nothing that runs: the exit above is the loader's doing.
TEST_F(FuseRun, WithoutTheLoaderNothingRuns)
{
    folder.write("game.tap", buildImage(ImageKind::Tap, settings, codeSpan(10)));
    std::string output;
    EXPECT_EQ(runInFuse(folder, "game.tap", output), 1) << output;
}

} // namespace
