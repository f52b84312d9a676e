/*
 * Tests the form of checkListing that pulls its lines in chunks from a ListingLines source and
 * pushes what it finds into a ListingSink. One source counts the chunks it has handed out, and a
 * sink that refers to it notes that count at each fault, which shows how far the check had read by
 * then. The other tests run the same listing through chunks of several sizes and compare the
 * outcome with the call that takes the whole vector. A source is used up by one check, so each
 * check gets a new one.
 */
#include "listing_check.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// The lines a few at a time, counting the chunks taken.
class FewAtATime : public ListingLines {
public:
    // Keeps views, not copies: the strings passed in must outlive this object.
    FewAtATime(const std::vector<std::string>& lines, std::size_t most)
        : views_(lines.begin(), lines.end())
        , most_(most)
    {
    }
    // Returns the next most_ lines, or the fewer that are left, and an empty span once all are
    // taken. The empty span is not counted: 9 lines at 3 a chunk leave taken at 3 however often
    // next() is called afterwards.
    std::span<const std::string_view> next() override
    {
        const std::size_t from = std::min(at_, views_.size());
        at_ = std::min(from + most_, views_.size());
        if (at_ > from)
            ++taken;
        return std::span<const std::string_view>(views_).subspan(from, at_ - from);
    }
    std::size_t count() override { return views_.size(); }
    int taken = 0;

private:
    std::vector<std::string_view> views_;
    std::size_t most_;
    std::size_t at_ = 0;
};

// Notes the chunks taken when each fault comes.
class ChunksAtEachFault : public ResultCollector {
public:
    ChunksAtEachFault(ListingResult& result, const FewAtATime& lines)
        : ResultCollector(result)
        , lines_(lines)
    {
    }
    // The count is noted before the fault is passed on to the collector, so taken gets one entry
    // for each fault, in the order the faults come.
    void fault(LineFault fault) override
    {
        taken.push_back(lines_.taken);
        ResultCollector::fault(std::move(fault));
    }
    std::vector<int> taken;

private:
    const FewAtATime& lines_;
};

TEST(CheckListingSink, EachFaultIsHandedOverBeforeTheCheckTakesTheLinesAfterIt)
{
    std::vector<std::string> lines;
    for (int n = 1; n <= 9; ++n)
        lines.push_back(std::to_string(n) + " bad");
    FewAtATime source(lines, 3);
    ListingResult result;
    ChunksAtEachFault sink(result, source);
    checkListing(source, {{true, false}, true, FixMode::None, {}, {}, {}}, result, sink);
    EXPECT_EQ(sink.taken, (std::vector<int>{1, 1, 1, 2, 2, 2, 3, 3, 3}));
    EXPECT_EQ(result.faultCount, 9);
    EXPECT_EQ(result.lineCount, 9);
}

// A sink that keeps nothing leaves the figures as they are.
class Discard : public ListingSink {
public:
    void fault(LineFault) override { ++faults; }
    void repair(LineRepair) override {}
    void hint(LineRepair) override {}
    void rewrite(RewrittenLine) override {}
    int faults = 0;
};

// Chunks of any size give what one span gives: the same lists through the
// collector, the same figures and bytes through any sink, and the lines past
// the end of the check are counted.
TEST(CheckListingSink, ChunksGiveWhatTheWholeListingGives)
{
    const std::vector<std::string> lines = {"1 3E0232FE5C21005C36O0 639", "2 3E0232FE5C21@05C3600 639",
                                            "3 3B3B0000000000000000 121", "4 bad",
                                            "5 3E0232FE5C21005C3600 639", "",
                                            "7 3E0232FE5C21005C3600 639"};
    for (const FixMode fix : {FixMode::None, FixMode::Suggest, FixMode::Apply}) {
        for (const bool all : {false, true}) {
            const ListingOptions o{{true, true}, all, fix, {}, {}, {}};
            const ListingResult whole = checkListing(lines, o);
            // The seven lines come as seven chunks, as four, or as two (5 and 2), so the chunk
            // borders fall at different lines.
            for (std::size_t most : {1u, 2u, 5u}) {
                const std::string what = "fix " + std::to_string(static_cast<int>(fix)) + (all ? ", all, " : ", ")
                    + std::to_string(most) + " a chunk";
                FewAtATime source(lines, most);
                ListingResult r;
                ResultCollector collector(r);
                checkListing(source, o, r, collector);
                // Holds also when all is false and the check ends at an early fault; the empty
                // sixth line counts too.
                EXPECT_EQ(r.lineCount, 7) << what;
                EXPECT_EQ(r.codeLength, whole.codeLength) << what;
                EXPECT_EQ(r.autocorrected, whole.autocorrected) << what;
                EXPECT_EQ(r.faultCount, static_cast<int>(whole.faults.size())) << what;
                EXPECT_EQ(r.bytes, whole.bytes) << what;
                // The sizes are asserted first because the loop indexes both lists.
                ASSERT_EQ(r.faults.size(), whole.faults.size()) << what;
                for (std::size_t k = 0; k < r.faults.size(); ++k)
                    EXPECT_EQ(r.faults[k].message, whole.faults[k].message) << what;
                ASSERT_EQ(r.hints.size(), whole.hints.size()) << what;
                ASSERT_EQ(r.repairs.size(), whole.repairs.size()) << what;
                ASSERT_EQ(r.rewritten.size(), whole.rewritten.size()) << what;
                for (std::size_t k = 0; k < r.rewritten.size(); ++k)
                    EXPECT_EQ(r.rewritten[k].text, whole.rewritten[k].text) << what;

                FewAtATime again(lines, most);
                Discard discard;
                ListingResult figures;
                checkListing(again, o, figures, discard);
                // The lists in the result are filled by the collector, so with this sink they stay
                // empty while the figures must still agree.
                EXPECT_TRUE(figures.faults.empty() && figures.hints.empty() && figures.rewritten.empty()) << what;
                EXPECT_EQ(discard.faults, r.faultCount) << what;
                EXPECT_EQ(figures.passed(), whole.passed()) << what;
                EXPECT_EQ(figures.codeLength, whole.codeLength) << what;
            }
        }
    }
}

TEST(CheckListingSink, AnEmptyListingFailsOnItsFirstLine)
{
    FewAtATime source({}, 4);
    ListingResult result;
    ResultCollector collector(result);
    checkListing(source, {{true, false}, true, FixMode::None, {}, {}, {}}, result, collector);
    ASSERT_EQ(result.faults.size(), 1u);
    EXPECT_EQ(result.faults[0].line, 1);
    EXPECT_EQ(result.lineCount, 0);
    EXPECT_FALSE(result.passed());
}

} // namespace
