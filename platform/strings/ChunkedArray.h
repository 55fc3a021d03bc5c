// A growing array of plain values kept in fixed chunks of ChunkBytes: growing never moves or
// copies what it holds, so it never needs room for two copies of itself.
#pragma once

#include "strings/Chunk.h"

#include <algorithm>
#include <cstddef>
#include <memory>
#include <type_traits>
#include <vector>

template <class T>
class ChunkedArray {
    static_assert(std::is_trivially_copyable_v<T>);

public:
    static constexpr std::size_t ChunkItems = ChunkBytes / sizeof(T);

    std::size_t Size() const { return size_; }
    const T& operator[](std::size_t index) const { return chunks_[index / ChunkItems][index % ChunkItems]; }

    // Throws std::bad_alloc, with nothing added, when memory is full.
    void Push(const T& value)
    {
        if (size_ == chunks_.size() * ChunkItems)
            AddChunk();
        chunks_.back()[size_ % ChunkItems] = value;
        ++size_;
    }
    // Appends values[0, n) all at once, or, when memory is full, throws std::bad_alloc with
    // nothing added (the chunks had so far kept for later).
    void Append(const T* values, std::size_t n)
    {
        while (chunks_.size() * ChunkItems < size_ + n)
            AddChunk();
        for (std::size_t done = 0; done < n;) {
            const std::size_t at = (size_ + done) % ChunkItems;
            const std::size_t part = std::min(n - done, ChunkItems - at);
            std::copy(values + done, values + done + part, chunks_[(size_ + done) / ChunkItems].get() + at);
            done += part;
        }
        size_ += n;
    }
    void Clear()
    {
        chunks_.clear();
        size_ = 0;
    }

private:
    void AddChunk()
    {
        // Not zeroed: a chunk's pages count only once they are written.
        auto chunk = std::make_unique_for_overwrite<T[]>(ChunkItems);
        chunks_.push_back(std::move(chunk)); // if this throws, the array is as it was
    }

    std::vector<std::unique_ptr<T[]>> chunks_;
    std::size_t size_ = 0;
};
