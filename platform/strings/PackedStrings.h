// Many short byte strings kept in one buffer: one allocation for all the bytes, four bytes
// of bookkeeping an item, instead of one heap block an item.
#pragma once

#include <cstdint>
#include <limits>
#include <string_view>
#include <vector>

class PackedStrings {
public:
    // What one store can hold: 32-bit offsets, and a count that fits an int.
    static constexpr std::size_t MaxBytes = std::numeric_limits<std::uint32_t>::max();
    static constexpr std::size_t MaxCount = std::numeric_limits<int>::max() - 1;

    std::size_t Count() const { return ends_.size(); }
    std::size_t ByteCount() const { return bytes_.size(); }
    std::string_view At(std::size_t index) const
    {
        const std::uint32_t begin = index == 0 ? 0 : ends_[index - 1];
        return {bytes_.data() + begin, ends_[index] - begin};
    }

    // False, and nothing added, when the store is full. Throws std::bad_alloc when memory is.
    bool TryAdd(std::string_view item);
    void Reserve(std::size_t count, std::size_t bytes);
    void Clear();

private:
    std::vector<char> bytes_;
    std::vector<std::uint32_t> ends_;
};
