// The type-ahead prefix of a list: letters, pauses, Backspace, and the rows already found.
#include "controls/TypeAhead.h"

void TypeAhead::StartAgainAfterPause(unsigned long long time)
{
    if (!lastTime_ || time < *lastTime_ || time - *lastTime_ >= Pause) {
        prefix_.clear();
        found_.clear();
    }
    lastTime_ = time;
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
