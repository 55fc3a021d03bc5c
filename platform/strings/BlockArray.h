// A growing array of plain values kept in fixed blocks of 64 KB: growing never moves or copies
// what it holds, so it never needs room for two copies of itself.
#pragma once

#include <algorithm>
#include <cstddef>
#include <memory>
#include <type_traits>
#include <vector>

template <class T>
class BlockArray {
    static_assert(std::is_trivially_copyable_v<T>);

public:
    static constexpr std::size_t BlockItems = 64 * 1024 / sizeof(T);

    std::size_t Size() const { return size_; }
    const T& operator[](std::size_t index) const { return blocks_[index / BlockItems][index % BlockItems]; }

    // Throws std::bad_alloc, with nothing added, when memory is full.
    void Push(const T& value)
    {
        if (size_ == blocks_.size() * BlockItems)
            AddBlock();
        blocks_.back()[size_ % BlockItems] = value;
        ++size_;
    }
    // Appends values[0, n) all at once, or, when memory is full, throws std::bad_alloc with
    // nothing added (the blocks had so far kept for later).
    void Append(const T* values, std::size_t n)
    {
        while (blocks_.size() * BlockItems < size_ + n)
            AddBlock();
        for (std::size_t done = 0; done < n;) {
            const std::size_t at = (size_ + done) % BlockItems;
            const std::size_t part = std::min(n - done, BlockItems - at);
            std::copy(values + done, values + done + part, blocks_[(size_ + done) / BlockItems].get() + at);
            done += part;
        }
        size_ += n;
    }
    void Clear()
    {
        blocks_.clear();
        size_ = 0;
    }

private:
    void AddBlock()
    {
        // Not zeroed: a block's pages count only once they are written.
        auto block = std::make_unique_for_overwrite<T[]>(BlockItems);
        blocks_.push_back(std::move(block)); // if this throws, the array is as it was
    }

    std::vector<std::unique_ptr<T[]>> blocks_;
    std::size_t size_ = 0;
};
