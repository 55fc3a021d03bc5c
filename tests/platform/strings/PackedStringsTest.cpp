// The packed store of the list boxes' items: what is added reads back the same, whichever
// block it landed in.
#include "strings/PackedStrings.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

constexpr std::size_t Block = PackedStrings::BlockBytes;
constexpr std::size_t EndBytes = 2; // what an item costs a block besides its bytes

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

TEST(PackedStrings, ItemsReadBackAcrossBlockBoundaries)
{
    std::vector<std::string> items;
    // Items that fill the first block to its last byte: 14 + 5460 × 10 bytes with their ends.
    items.push_back(Item(14, 0));
    while ((items.size() - 1) * (10 + EndBytes) + 14 + EndBytes < Block)
        items.push_back(Item(10, items.size()));
    items.push_back("");                            // begins the next block
    items.push_back(Item(Block - EndBytes, 1));     // the longest that a block of its own holds with its end
    items.push_back(Item(Block - EndBytes + 1, 2)); // too long for that: a block of only this item
    items.push_back("");
    items.push_back(Item(3 * Block, 3));     // three blocks' worth, in one piece
    for (std::size_t i = 0; i < 20'000; ++i) // short ones again, over a few more blocks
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
    const std::vector<std::string> items{Item(5, 1), "", Item(Block, 2), Item(1, 3)};
    for (const auto& item : items)
        ASSERT_TRUE(store.TryAdd(item));
    ExpectReadsBack(store, items);
}

} // namespace
