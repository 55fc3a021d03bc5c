// Memory that a job reads once and gives back to the system page by page as it goes, and the
// owner of a vector lent to such a job: read once, written again, never read in between.
#pragma once

#include "system/ReleasePages.h"

#include <algorithm>
#include <cstddef>
#include <utility>
#include <vector>

// Gives back the pages of `data` slice by slice of `slice` items while `step(k)` is done for
// each k in [begin, end), after which data[k] is not read again. A step that returns false
// stops it, with the pages of its slice kept.
template <class T, class Step>
void ConsumeInSlices(T* data, std::size_t begin, std::size_t end, std::size_t slice, Step step)
{
    void* kept = data + begin;
    for (std::size_t from = begin; from < end; from += slice) {
        const std::size_t to = std::min(end, from + slice);
        for (std::size_t k = from; k < to; ++k)
            if (!step(k))
                return;
        kept = ReleasePages(kept,
            static_cast<std::size_t>(reinterpret_cast<char*>(data + to) - static_cast<char*>(kept)));
    }
}

// A vector lent to a job that gives its pages back as it reads them: taken from its owner when
// the loan begins and handed back when it ends, however it ends, so that the owner holds an
// empty vector meanwhile and never one half given back. Each item is read once, by Consume,
// and may then only be written (Put): what was given back reads as zeros, and nothing here
// reads it.
template <class T>
class PagesOnLoan {
public:
    explicit PagesOnLoan(std::vector<T>& owner) : owner_(owner), items_(std::move(owner)) {}
    ~PagesOnLoan() { owner_ = std::move(items_); }
    PagesOnLoan(const PagesOnLoan&) = delete;
    PagesOnLoan& operator=(const PagesOnLoan&) = delete;

    std::size_t Size() const { return items_.size(); }

    // Hands each of items [begin, end) in turn to step(k, item), giving back their pages slice
    // by slice of `slice` items behind it; a step that returns false stops it, with the pages
    // of its slice kept.
    template <class Step>
    void Consume(std::size_t begin, std::size_t end, std::size_t slice, Step step)
    {
        T* const items = items_.data();
        ConsumeInSlices(items, begin, end, slice, [&](std::size_t k) { return step(k, items[k]); });
    }

    void Put(std::size_t k, const T& item) { items_[k] = item; }

private:
    std::vector<T>& owner_;
    std::vector<T> items_;
};
