// A list box's items without the window: appending, reading, and refusing when full.
#include "strings/TListBoxStrings.h"

#include "errors/Exceptions.h"
#include "system/AnsiString.h"

#include <algorithm>
#include <cstring>
#include <limits>
#include <new>

namespace {
constexpr const char* InsertLineError = "Unable to insert a line";

// Out of line, so that Add, run once a line, carries no frame for the exception it rarely throws.
[[noreturn, gnu::noinline, gnu::cold]] void RefuseLine() { throw EOutOfResources(InsertLineError); }
} // namespace

const TListBoxStrings::Run& TListBoxStrings::RunOf(std::size_t index) const
{
    // Most lists have a run or two a press, and most reads are of the last one.
    if (index >= runs_.back().firstItem)
        return runs_.back();
    const auto after = std::upper_bound(runs_.begin(), runs_.end(), index,
        [](std::size_t wanted, const Run& run) { return wanted < run.firstItem; });
    return *(after - 1);
}

ItemText TListBoxStrings::Strings(int index) const
{
    const auto at = static_cast<std::size_t>(index);
    const Run& run = RunOf(at);
    const std::size_t place = run.first + (at - run.firstItem);
    if (!run.text)
        return UpToFirstNul(copies_.At(place));
    return ItemText(run.text->data() + offsets_[place], run.text);
}

void TListBoxStrings::Keep(const SharedText& text, std::uint32_t offset)
{
    const bool newRun = runs_.empty() || runs_.back().text != text;
    if (newRun)
        runs_.push_back({Size(), offsets_.Size(), text});
    try {
        offsets_.Push(offset);
    } catch (const std::bad_alloc&) {
        if (newRun)
            runs_.pop_back();
        throw;
    }
}

bool TListBoxStrings::TryAdd(const ItemText& item)
{
    if (Size() >= most_)
        return false;
    if (const SharedText* text = item.Shared(); text != nullptr && *text) {
        const char* const begin = (*text)->data();
        const std::size_t size = std::min<std::size_t>((*text)->size(), std::numeric_limits<std::uint32_t>::max());
        if (item.data() >= begin && item.data() < begin + size) {
            Keep(*text, static_cast<std::uint32_t>(item.data() - begin));
            return true;
        }
    }
    const bool newRun = runs_.empty() || runs_.back().text;
    if (newRun)
        runs_.push_back({Size(), copies_.Count(), nullptr});
    bool added = false;
    try {
        added = copies_.TryAdd(item);
    } catch (const std::bad_alloc&) {
    }
    if (!added && newRun)
        runs_.pop_back();
    return added;
}

bool TListBoxStrings::TryKeep(const SharedText& text, const std::uint32_t* offsets, std::size_t count)
{
    if (count > most_ - std::min(most_, Size()) || text->size() > std::numeric_limits<std::uint32_t>::max())
        return false;
    const bool newRun = runs_.empty() || runs_.back().text != text;
    if (newRun)
        runs_.push_back({Size(), offsets_.Size(), text});
    try {
        offsets_.Append(offsets, count);
    } catch (const std::bad_alloc&) {
        if (newRun)
            runs_.pop_back();
        return false;
    }
    return true;
}

int TListBoxStrings::Add(const ItemText& item)
{
    // A copy after copies that fits the last pack, as nearly every line of a read is: inline,
    // with no allocation, so that the call saves little and has nothing to undo.
    if (item.Shared() == nullptr && !runs_.empty() && !runs_.back().text && Size() < most_
        && copies_.TryAddToLastPack(item)) {
        ItemsAdded();
        return static_cast<int>(Size()) - 1; // not through the virtual Count(): once a line
    }
    return AddOther(item);
}

int TListBoxStrings::AddOther(const ItemText& item)
{
    bool added = false;
    try {
        added = TryAdd(item);
    } catch (const std::bad_alloc&) {
    }
    if (!added)
        RefuseLine();
    ItemsAdded();
    return static_cast<int>(Size()) - 1;
}

void TListBoxStrings::AddStrings(const TStrings& source, int first, int count, int& added)
{
    // Taken a slice at a time, so that a run the memory cannot hold at once is tried item by item.
    constexpr int Slice = 64 * 1024;
    for (added = 0; added < count;) {
        const SharedText* text = nullptr;
        const std::uint32_t* offsets = nullptr;
        const int run = source.SharedRun(first + added, std::min(Slice, count - added), text, offsets);
        if (run > 0 && text != nullptr && *text && TryKeep(*text, offsets, static_cast<std::size_t>(run))) {
            added += run;
            continue;
        }
        bool kept = false;
        try {
            kept = TryAdd(source.Strings(first + added));
        } catch (const std::bad_alloc&) {
        }
        if (!kept) {
            // What was added is shown, whether all was or an item was refused.
            if (added > 0)
                ItemsAdded();
            RefuseLine();
        }
        ++added;
    }
    if (added > 0)
        ItemsAdded();
}
