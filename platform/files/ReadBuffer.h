// The buffer a whole file is read into: a vector of bytes that growing leaves unwritten, since
// the read fills them at once; zeroing a file's worth of memory first would cost as much again.
#pragma once

#include <memory>
#include <utility>
#include <vector>

// Makes values without initialising them when no value is given.
template <class T>
struct UninitializedAllocator : std::allocator<T> {
    template <class U>
    struct rebind {
        using other = UninitializedAllocator<U>;
    };
    UninitializedAllocator() = default;
    template <class U>
    UninitializedAllocator(const UninitializedAllocator<U>&) noexcept
    {
    }

    template <class U>
    void construct(U* at) noexcept
    {
        ::new (static_cast<void*>(at)) U;
    }
    template <class U, class... Args>
    void construct(U* at, Args&&... args)
    {
        ::new (static_cast<void*>(at)) U(std::forward<Args>(args)...);
    }
};

using ReadBuffer = std::vector<char, UninitializedAllocator<char>>;
