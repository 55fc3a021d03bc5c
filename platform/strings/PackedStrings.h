// Many short byte strings kept in blocks of 64 KB: two bytes of bookkeeping an item instead
// of a heap block an item, and growing never moves or copies what is already stored.
#pragma once

#include <cstdint>
#include <cstring>
#include <limits>
#include <memory>
#include <string_view>
#include <vector>

class PackedStrings {
public:
    // A count that fits an int.
    static constexpr std::size_t MaxCount = std::numeric_limits<int>::max() - 1;
    // A block holds the items' bytes from its front and each item's end, two bytes, from its
    // back. An item too long for an empty block gets a block of its own, of its length.
    static constexpr std::size_t BlockBytes = 64 * 1024;

    PackedStrings() = default;
    PackedStrings(PackedStrings&&) noexcept = default;
    PackedStrings& operator=(PackedStrings&&) noexcept = default;

    std::size_t Count() const { return count_; }
    std::string_view At(std::size_t index) const;

    // False, and nothing added, when the store is full. Throws std::bad_alloc when memory is.
    bool TryAdd(std::string_view item)
    {
        if (!blocks_.empty() && blocks_.back().Fits(item.size()) && count_ < MaxCount) {
            blocks_.back().Append(item);
            ++count_;
            return true;
        }
        return TryAddInNewBlock(item);
    }
    void Clear();

private:
    using End = std::uint16_t;
    static_assert(BlockBytes - sizeof(End) <= std::numeric_limits<End>::max());

    struct Block {
        std::unique_ptr<char[]> bytes;
        std::size_t firstItem = 0; // the store's index of the block's first item
        std::size_t used = 0;      // item bytes at the front
        std::size_t count = 0;     // items in the block
        bool whole = false;        // one long item, all of the block, with no end stored

        bool Fits(std::size_t length) const
        {
            return !whole && length + sizeof(End) <= BlockBytes - used - count * sizeof(End);
        }
        void Append(std::string_view item)
        {
            std::memcpy(bytes.get() + used, item.data(), item.size());
            used += item.size();
            const auto end = static_cast<End>(used);
            std::memcpy(bytes.get() + BlockBytes - (++count) * sizeof(End), &end, sizeof end);
        }
        std::size_t EndOf(std::size_t slot) const // of the block's item number `slot`
        {
            End end;
            std::memcpy(&end, bytes.get() + BlockBytes - (slot + 1) * sizeof(End), sizeof end);
            return end;
        }
    };

    bool TryAddInNewBlock(std::string_view item);

    std::vector<Block> blocks_;
    std::size_t count_ = 0;
};
