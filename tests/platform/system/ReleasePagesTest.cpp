// Only the whole pages inside a range are given back: they read as 0 again, and every byte
// around them, in the range or outside it, keeps what it held.
#include "system/ReleasePages.h"

#include <unistd.h>

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

namespace {

struct ReleaseCase {
    const char* Name;
    // The range, in pages from the buffer's first whole page.
    double From;
    double To;
    // The whole pages inside it.
    std::size_t FirstReleased;
    std::size_t EndReleased;
    // Where a range that goes on from it begins.
    double Resume;
};

const ReleaseCase ReleaseCases[] = {
    {"StartsAndEndsMidPage", 0.5, 4.25, 1, 4, 4},
    {"OnPageBounds", 1, 3, 1, 3, 3},
    {"WithinOnePage", 2.1, 2.9, 2, 2, 2.1},
    {"EndsOneByteShortOfAPage", 1, 3 - 1.0 / 4096, 1, 2, 2},
};

void PrintTo(const ReleaseCase& c, std::ostream* out) { *out << c.Name; }

class ReleasePagesRange : public testing::TestWithParam<ReleaseCase> {};

TEST_P(ReleasePagesRange, ZeroesOnlyTheWholePagesInside)
{
    const ReleaseCase& c = GetParam();
    const auto page = static_cast<std::size_t>(sysconf(_SC_PAGESIZE));
    constexpr std::size_t Pages = 6;
    // A page more than needed, so that the pages can be counted from a page's start.
    const auto buffer = std::make_unique<unsigned char[]>((Pages + 1) * page);
    const auto address = reinterpret_cast<std::uintptr_t>(buffer.get());
    unsigned char* const base = buffer.get() + ((page - address % page) % page);
    const auto pattern = [](std::size_t i) { return static_cast<unsigned char>(i % 251 + 1); };
    for (std::size_t i = 0; i < Pages * page; ++i)
        base[i] = pattern(i);

    const auto at = [page](double pages) { return static_cast<std::size_t>(pages * static_cast<double>(page)); };
    const void* const resume = ReleasePages(base + at(c.From), at(c.To) - at(c.From));
    EXPECT_EQ(resume, static_cast<const void*>(base + at(c.Resume)));

    std::size_t wrong = 0;
    for (std::size_t i = 0; i < Pages * page; ++i) {
        const bool released = i >= c.FirstReleased * page && i < c.EndReleased * page;
        wrong += base[i] != (released ? 0 : pattern(i));
    }
    EXPECT_EQ(wrong, 0u);
}

INSTANTIATE_TEST_SUITE_P(Ranges, ReleasePagesRange, testing::ValuesIn(ReleaseCases),
    [](const testing::TestParamInfo<ReleaseCase>& info) { return std::string(info.param.Name); });

} // namespace
