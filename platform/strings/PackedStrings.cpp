// Short byte strings stored in packs of ChunkBytes.
#include "strings/PackedStrings.h"

#include <algorithm>

std::string_view PackedStrings::At(std::size_t index) const
{
    const auto after = std::upper_bound(packs_.begin(), packs_.end(), index,
        [](std::size_t wanted, const Pack& pack) { return wanted < pack.firstItem; });
    const Pack& pack = *(after - 1);
    if (pack.whole)
        return {pack.bytes.get(), pack.used};
    const std::size_t slot = index - pack.firstItem;
    const std::size_t begin = slot == 0 ? 0 : pack.EndOf(slot - 1);
    return {pack.bytes.get() + begin, pack.EndOf(slot) - begin};
}

bool PackedStrings::TryAddInNewPack(std::string_view item)
{
    if (count_ >= MaxCount)
        return false;
    Pack pack;
    pack.whole = item.size() + sizeof(End) > PackBytes;
    // Not zeroed: the pages of a pack count only once they are written.
    pack.bytes.reset(new char[pack.whole ? item.size() : PackBytes]);
    pack.firstItem = count_;
    if (pack.whole) {
        std::memcpy(pack.bytes.get(), item.data(), item.size());
        pack.used = item.size();
        pack.count = 1;
    } else {
        pack.Append(item);
    }
    packs_.push_back(std::move(pack)); // if this throws, the store is as it was
    ++count_;
    return true;
}

void PackedStrings::Clear()
{
    packs_.clear();
    count_ = 0;
}
