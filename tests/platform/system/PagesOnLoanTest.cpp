// A vector lent to a job that gives its pages back: its owner holds none of it meanwhile, and
// gets the same memory back however the job ends, with what was put back in it.
#include "system/PagesOnLoan.h"
#include "system/ReleasePages.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <numeric>
#include <stdexcept>
#include <vector>

namespace {

// Four pages a slice, whatever the page size.
const std::size_t Slice = PageSize();

TEST(PagesOnLoan, ReadOnceGivesBackWhatItReadAndTheOwnerGetsBackWhatWasPut)
{
    std::vector<std::uint32_t> owner(8 * Slice);
    std::iota(owner.begin(), owner.end(), 1u);
    const std::uint32_t* const memory = owner.data();
    std::vector<std::uint32_t> read;
    {
        PagesOnLoan<std::uint32_t> loan(owner);
        EXPECT_TRUE(owner.empty()) << "the owner holds none of it while it is lent";
        EXPECT_EQ(loan.Size(), 8 * Slice);
        loan.Consume(0, 4 * Slice, Slice, [&](std::size_t, std::uint32_t item) {
            read.push_back(item);
            return true;
        });
        // Whole pages inside the slices read are given back: somewhere in the middle reads 0.
        EXPECT_EQ(memory[2 * Slice], 0u);
        EXPECT_EQ(memory[5 * Slice], 5 * Slice + 1) << "past what was read, kept";
        for (std::size_t k = 0; k < 4 * Slice; ++k)
            loan.Put(k, static_cast<std::uint32_t>(k + 1));
    }
    ASSERT_EQ(owner.data(), memory) << "the same memory back";
    std::vector<std::uint32_t> expected(8 * Slice);
    std::iota(expected.begin(), expected.end(), 1u);
    EXPECT_TRUE(owner == expected);
    EXPECT_TRUE(std::vector<std::uint32_t>(expected.begin(), expected.begin() + 4 * Slice) == read);
}

TEST(PagesOnLoan, AStepThatStopsKeepsItsSliceAndAFailureStillHandsTheVectorBack)
{
    std::vector<std::uint32_t> owner(4 * Slice, 7u);
    try {
        PagesOnLoan<std::uint32_t> loan(owner);
        std::size_t steps = 0;
        loan.Consume(0, 4 * Slice, Slice, [&](std::size_t k, std::uint32_t) { return ++steps, k < Slice + 10; });
        EXPECT_EQ(steps, Slice + 11);
        throw std::runtime_error("the job fails");
    } catch (const std::runtime_error&) {
    }
    ASSERT_EQ(owner.size(), 4 * Slice) << "handed back on the failure";
    EXPECT_EQ(owner[Slice + 10], 7u) << "the slice it stopped in is kept";
    EXPECT_EQ(owner[3 * Slice], 7u) << "what it never reached is kept";
}

} // namespace
