// The packed store of the list boxes' items: what is added reads back the same, whichever
// pack it landed in.
#include "strings/PackedStrings.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

constexpr std::size_t Pack = PackedStrings::PackBytes;
constexpr std::size_t EndBytes = 2; // what an item costs a pack besides its bytes

// An item of `length` bytes that differs from its neighbours and holds every byte value.
std::string Item(std::size_t length, std::size_t seed)
{
    std::string item(length, '\0');
    for (std::size_t i = 0; i < length; ++i)
        item[i] = static_cast<char>((seed * 131 + i * 7) & 0xFF);
    return item;
}

void ExpectReadsBack(const PackedStrings& store, const std::vector<std::string>& items)
{
    ASSERT_EQ(store.Count(), items.size());
    for (std::size_t i = 0; i < items.size(); ++i)
        ASSERT_EQ(store.At(i), items[i]) << "item " << i << " of length " << items[i].size();
}

TEST(PackedStrings, ItemsReadBackAcrossPackBoundaries)
{
    std::vector<std::string> items;
    // Items that fill the first pack to its last byte: 14 + 5460 × 10 bytes with their ends.
    items.push_back(Item(14, 0));
    while ((items.size() - 1) * (10 + EndBytes) + 14 + EndBytes < Pack)
        items.push_back(Item(10, items.size()));
    items.push_back("");                           // begins the next pack
    items.push_back(Item(Pack - EndBytes, 1));     // the longest that a pack of its own holds with its end
    items.push_back(Item(Pack - EndBytes + 1, 2)); // too long for that: a pack of only this item
    items.push_back("");
    items.push_back(Item(3 * Pack, 3));      // three packs' worth, in one piece
    for (std::size_t i = 0; i < 20'000; ++i) // short ones again, over a few more packs
        items.push_back(Item(i % 9, i));
    for (std::size_t i = 0; i < 2'000; ++i) // every length that the inline copy takes a way of its own
        items.push_back(Item(i % 41, i));

    PackedStrings store;
    for (const auto& item : items)
        ASSERT_TRUE(store.TryAdd(item));
    ExpectReadsBack(store, items);
}

TEST(PackedStrings, ClearedStoreStartsAgain)
{
    PackedStrings store;
    for (std::size_t i = 0; i < 10'000; ++i)
        ASSERT_TRUE(store.TryAdd(Item(12, i)));
    store.Clear();
    EXPECT_EQ(store.Count(), 0u);
    const std::vector<std::string> items{Item(5, 1), "", Item(Pack, 2), Item(1, 3)};
    for (const auto& item : items)
        ASSERT_TRUE(store.TryAdd(item));
    ExpectReadsBack(store, items);
}

} // namespace
