#include "strings/PackedStrings.h"

#include <cstring>

bool PackedStrings::TryAdd(std::string_view item)
{
    if (ends_.size() >= MaxCount || item.size() > MaxBytes - bytes_.size())
        return false;
    if (ends_.size() == ends_.capacity()) // grow first, so a failure leaves both unchanged
        ends_.reserve(ends_.empty() ? 64 : 2 * ends_.size());
    bytes_.insert(bytes_.end(), item.begin(), item.end());
    ends_.push_back(static_cast<std::uint32_t>(bytes_.size()));
    return true;
}

void PackedStrings::Reserve(std::size_t count, std::size_t bytes)
{
    ends_.reserve(count);
    bytes_.reserve(bytes);
}

void PackedStrings::Clear()
{
    bytes_.clear();
    ends_.clear();
}
