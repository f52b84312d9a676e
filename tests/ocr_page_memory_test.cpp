/*
 * Checks how pages being read share a fixed amount of memory. A page calls take with the bytes it
 * wants, waits while they do not fit, and later passes giveBack the amount take returned. That
 * amount can be smaller than the request, so a caller hands back what it got, not what it asked
 * for.
 */
#include "image_size.h"
#include "page_memory.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

namespace {

TEST(PageBudget, APageWaitsUntilThePagesBeingReadLeaveItRoom)
{
    PageBudget budget(100);
    const uint64_t first = budget.take(60);
    EXPECT_EQ(first, 60u);
    std::atomic<bool> secondTaken{false};
    std::thread second([&] {
        const uint64_t taken = budget.take(60);
        secondTaken = true;
        budget.giveBack(taken);
    });
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    EXPECT_FALSE(secondTaken) << "60 and 60 do not fit into 100";
    budget.giveBack(first);
    // Joining first makes sure the store to secondTaken has happened before it is checked.
    second.join();
    EXPECT_TRUE(secondTaken);
}

TEST(PageBudget, APageLargerThanTheWholeRunsAloneAndSmallOnesTogether)
{
    PageBudget budget(100);
    EXPECT_EQ(budget.take(500), 100u) << "it takes the whole budget, no more";
    budget.giveBack(100);
    // 30 + 30 + 40 is exactly 100: a request that just fills the budget does not wait.
    const uint64_t a = budget.take(30), b = budget.take(30), c = budget.take(40);
    EXPECT_EQ(a + b + c, 100u);
    budget.giveBack(a);
    budget.giveBack(b);
    budget.giveBack(c);
}

// The largest page accepted is read alone; an A4 page at 300 dpi beside others.
TEST(PageBudget, TheLargestPageFitsAloneAndOrdinaryPagesTogether)
{
    EXPECT_LE(pageReadingBytes(kMaxPagePixels), kPageMemoryBudget);
    // Two pages of the largest size exceed the budget, so the second has to wait.
    EXPECT_GT(2 * pageReadingBytes(kMaxPagePixels), kPageMemoryBudget);
    EXPECT_GT(2 * pageReadingBytes(kColourPagePixels), kPageMemoryBudget);
    EXPECT_LE(4 * pageReadingBytes(2480 * 3508), kPageMemoryBudget);
    EXPECT_EQ(pageReadingBytes(0), pageReadingBytes(2480 * 3508)) << "a page not yet measured counts as A4";
}

} // namespace
