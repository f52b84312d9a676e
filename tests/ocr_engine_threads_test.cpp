#include "page_recognition.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

// Tesseract's OpenMP threads stay out of the way: an engine runs on its
// worker's thread alone, even in a process that loaded OpenMP before it
// could set an environment variable (the window, through Qt).

namespace {

std::size_t threadsOfThisProcess()
{
    std::size_t n = 0;
    for ([[maybe_unused]] const auto& task : std::filesystem::directory_iterator("/proc/self/task"))
        ++n;
    return n;
}

TEST(EngineThreads, ARecognitionOnTheCallingThreadLeavesNoOtherThreadsBehind)
{
    if (std::getenv("OMP_THREAD_LIMIT") || std::getenv("OMP_NUM_THREADS"))
        GTEST_SKIP() << "the user's own OpenMP settings are kept";
    const std::size_t before = threadsOfThisProcess();
    RecognitionControl control;
    control.workers = 1;
    const Recognition r = recognisePages({MOLTARA_OCR_FIXTURES "/page.png"}, control);
    ASSERT_EQ(r.pages.size(), 1u);
    ASSERT_TRUE(r.pages[0].read) << r.pages[0].reason;
    // OpenMP keeps the threads of a parallel region waiting for the next one.
    EXPECT_EQ(threadsOfThisProcess(), before);
}

} // namespace
