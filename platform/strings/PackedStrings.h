// Many short byte strings kept in packs of ChunkBytes: two bytes of bookkeeping an item
// instead of an allocation an item, and growing never moves or copies what is already stored.
#pragma once

#include "strings/Chunk.h"
#include "system/Limits.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <limits>
#include <memory>
#include <string_view>
#include <vector>

class PackedStrings {
public:
    // A count that fits an int.
    static constexpr std::size_t MaxCount = Limits::ItemCount;
    // A pack holds the items' bytes from its front and each item's end, two bytes, from its
    // back. An item too long for an empty pack gets a pack of its own, of its length.
    static constexpr std::size_t PackBytes = ChunkBytes;

    PackedStrings() = default;
    PackedStrings(PackedStrings&&) noexcept = default;
    PackedStrings& operator=(PackedStrings&&) noexcept = default;

    std::size_t Count() const { return count_; }
    std::string_view At(std::size_t index) const;

    // False, and nothing added, when the store is full. Throws std::bad_alloc when memory is.
    bool TryAdd(std::string_view item) { return TryAddToLastPack(item) || TryAddInNewPack(item); }
    // The same where `item` fits the last pack; false, and nothing added, elsewhere. It never
    // allocates, so that a caller's common case needs nothing to save or undo.
    bool TryAddToLastPack(std::string_view item)
    {
        if (packs_.empty() || !packs_.back().Fits(item.size()) || count_ >= MaxCount)
            return false;
        packs_.back().Append(item);
        ++count_;
        return true;
    }
    void Clear();

private:
    using End = std::uint16_t;
    static_assert(PackBytes - sizeof(End) <= std::numeric_limits<End>::max());

    struct Pack {
        std::unique_ptr<char[]> bytes;
        std::size_t firstItem = 0; // the store's index of the pack's first item
        std::size_t used = 0;      // item bytes at the front
        std::size_t count = 0;     // items in the pack
        bool whole = false;        // one long item, all of the pack, with no end stored

        bool Fits(std::size_t length) const
        {
            return !whole && length + sizeof(End) <= PackBytes - used - count * sizeof(End);
        }
        void Append(std::string_view item)
        {
            // Read once and written once: the copy's byte stores could alias the members.
            char* const at = bytes.get();
            const std::size_t nowUsed = used + item.size();
            const std::size_t nowCount = count + 1;
            CopyBytes(at + used, item.data(), item.size());
            const auto end = static_cast<End>(nowUsed);
            std::memcpy(at + PackBytes - nowCount * sizeof(End), &end, sizeof end);
            used = nowUsed;
            count = nowCount;
        }
        std::size_t EndOf(std::size_t slot) const // of the pack's item number `slot`
        {
            End end;
            std::memcpy(&end, bytes.get() + PackBytes - (slot + 1) * sizeof(End), sizeof end);
            return end;
        }
    };

    bool TryAddInNewPack(std::string_view item);

    // memcpy, with the short copies that most items need done inline and without a branch on
    // their length from 8 to 32 bytes, since terms fall on both sides of 16: four words that
    // may overlap. A million terms read into a list take a tenth less time than with a call
    // to memcpy for each.
    static void CopyBytes(char* to, const char* from, std::size_t size)
    {
        if (size > 32) {
            std::memcpy(to, from, size);
        } else if (size >= 8) {
            const std::size_t second = std::min<std::size_t>(8, size - 8);
            const std::size_t third = size >= 16 ? size - 16 : 0;
            // Four words, not an array of them: an array on the stack brings the stack
            // protector's check into every caller.
            std::uint64_t first, middle, late, last;
            std::memcpy(&first, from, 8);
            std::memcpy(&middle, from + second, 8);
            std::memcpy(&late, from + third, 8);
            std::memcpy(&last, from + size - 8, 8);
            std::memcpy(to, &first, 8);
            std::memcpy(to + second, &middle, 8);
            std::memcpy(to + third, &late, 8);
            std::memcpy(to + size - 8, &last, 8);
        } else if (size >= 4) {
            std::uint32_t head, tail;
            std::memcpy(&head, from, 4);
            std::memcpy(&tail, from + size - 4, 4);
            std::memcpy(to, &head, 4);
            std::memcpy(to + size - 4, &tail, 4);
        } else if (size > 0) {
            to[0] = from[0];
            to[size / 2] = from[size / 2];
            to[size - 1] = from[size - 1];
        }
    }

    std::vector<Pack> packs_;
    std::size_t count_ = 0;
};
