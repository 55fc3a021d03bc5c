// The type-ahead prefix of a list: letters, pauses, Backspace, and the rows already found.
#include "controls/TypeAhead.h"

#include <chrono>

namespace {

unsigned long long SteadyMilliseconds()
{
    return static_cast<unsigned long long>(
        std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now().time_since_epoch())
            .count());
}

bool PauseBetween(unsigned long long earlier, unsigned long long later)
{
    return later < earlier || later - earlier >= TypeAhead::Pause;
}

} // namespace

void TypeAhead::StartAgainAfterPause(unsigned long long time)
{
    const Key key{time, SteadyMilliseconds()};
    const bool paused = !last_
        || (key.EventTime != 0 && last_->EventTime != 0 ? PauseBetween(last_->EventTime, key.EventTime)
                                                        : PauseBetween(last_->SeenAt, key.SeenAt));
    if (paused) {
        prefix_.clear();
        found_.clear();
    }
    last_ = key;
}

void TypeAhead::Type(const QString& letters, unsigned long long time)
{
    StartAgainAfterPause(time);
    prefix_ += letters;
    found_.resize(static_cast<std::size_t>(prefix_.size()), Unknown);
}

void TypeAhead::Backspace(unsigned long long time)
{
    StartAgainAfterPause(time);
    if (prefix_.isEmpty())
        return;
    prefix_.chop(1);
    found_.resize(static_cast<std::size_t>(prefix_.size()));
}

int TypeAhead::Find(const Finder& find)
{
    if (prefix_.isEmpty())
        return -1;
    int& row = found_.back();
    if (row != Unknown)
        return row;
    int from = 0;
    for (auto shorter = found_.rbegin() + 1; shorter != found_.rend(); ++shorter) {
        if (*shorter == Unknown)
            continue;
        if (*shorter < 0)
            return row = -1;
        from = *shorter;
        break;
    }
    return row = find(prefix_, from);
}
