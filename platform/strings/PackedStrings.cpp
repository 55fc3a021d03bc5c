// Short byte strings packed in 64 KB blocks.
#include "strings/PackedStrings.h"

#include <algorithm>

std::string_view PackedStrings::At(std::size_t index) const
{
    const auto after = std::upper_bound(blocks_.begin(), blocks_.end(), index,
        [](std::size_t wanted, const Block& block) { return wanted < block.firstItem; });
    const Block& block = *(after - 1);
    if (block.whole)
        return {block.bytes.get(), block.used};
    const std::size_t slot = index - block.firstItem;
    const std::size_t begin = slot == 0 ? 0 : block.EndOf(slot - 1);
    return {block.bytes.get() + begin, block.EndOf(slot) - begin};
}

bool PackedStrings::TryAddInNewBlock(std::string_view item)
{
    if (count_ >= MaxCount)
        return false;
    Block block;
    block.whole = item.size() + sizeof(End) > BlockBytes;
    // Not zeroed: the pages of a block count only once they are written.
    block.bytes.reset(new char[block.whole ? item.size() : BlockBytes]);
    block.firstItem = count_;
    if (block.whole) {
        std::memcpy(block.bytes.get(), item.data(), item.size());
        block.used = item.size();
        block.count = 1;
    } else {
        block.Append(item);
    }
    blocks_.push_back(std::move(block)); // if this throws, the store is as it was
    ++count_;
    return true;
}

void PackedStrings::Clear()
{
    blocks_.clear();
    count_ = 0;
}
