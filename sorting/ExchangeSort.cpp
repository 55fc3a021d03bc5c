#include "ExchangeSort.h"

#include <algorithm>
#include <vector>

void ExchangeSortByDoubleLoop(ExchangeSortState& state)
{
    auto& text = state.Text;
    const auto length = static_cast<std::int32_t>(text.size());
    if (length < 2)
        return;
    auto byteAt = [&](std::int32_t position) -> unsigned char& {
        return reinterpret_cast<unsigned char&>(text[static_cast<std::size_t>(position - 1)]);
    };
    for (state.Position = 1; state.Position <= length - 1; ++state.Position)
        for (state.InnerPosition = state.Position + 1; state.InnerPosition <= length; ++state.InnerPosition)
            if (byteAt(state.InnerPosition) < byteAt(state.Position)) {
                state.SwapChar = byteAt(state.Position);
                byteAt(state.Position) = byteAt(state.InnerPosition);
                byteAt(state.InnerPosition) = state.SwapChar;
            }
}

namespace {

// Minimum of the bytes over ranges of positions, to find the next smaller byte to the right.
class MinimumTree {
public:
    explicit MinimumTree(const std::string& bytes)
    {
        while (leaves_ < bytes.size())
            leaves_ *= 2;
        node_.assign(2 * leaves_, 0xFF); // leaves past the end never count as smaller
        for (std::size_t i = 0; i < bytes.size(); ++i)
            node_[leaves_ + i] = static_cast<unsigned char>(bytes[i]);
        for (std::size_t k = leaves_ - 1; k >= 1; --k)
            node_[k] = std::min(node_[2 * k], node_[2 * k + 1]);
    }

    void Set(std::size_t index, unsigned char value)
    {
        std::size_t k = leaves_ + index;
        node_[k] = value;
        for (k /= 2; k >= 1; k /= 2) {
            const unsigned char lower = std::min(node_[2 * k], node_[2 * k + 1]);
            if (node_[k] == lower)
                break;
            node_[k] = lower;
        }
    }

    // The first index at or after `from` whose byte is less than `bound`, or npos.
    std::size_t FirstBelow(std::size_t from, unsigned char bound) const
    {
        if (from >= leaves_)
            return npos;
        std::size_t k = leaves_ + from;
        while (node_[k] >= bound) {
            while (k & 1) // a right child: its parent's range is done
                k /= 2;
            if (k == 0)
                return npos;
            ++k; // the range just to the right
        }
        while (k < leaves_) {
            k *= 2;
            if (node_[k] >= bound)
                ++k;
        }
        return k - leaves_;
    }

    static constexpr std::size_t npos = static_cast<std::size_t>(-1);

private:
    std::size_t leaves_ = 1;
    std::vector<unsigned char> node_;
};

} // namespace

// One pass of the double loop carries the smallest byte seen so far at `Position` and
// exchanges only where a byte is smaller still: at each new running minimum, which takes
// the previous one's place. The tree finds those places directly, so a pass costs the
// logarithm of the length for each exchange instead of a look at every later byte.
void ExchangeSort(ExchangeSortState& state)
{
    auto& text = state.Text;
    const auto length = static_cast<std::int32_t>(text.size());
    if (length < 2)
        return;
    MinimumTree tree(text);
    auto byteAt = [&](std::size_t index) -> unsigned char& { return reinterpret_cast<unsigned char&>(text[index]); };
    for (std::size_t outer = 0; outer + 1 < text.size(); ++outer) {
        unsigned char smallest = byteAt(outer);
        for (std::size_t at = tree.FirstBelow(outer + 1, smallest); at != MinimumTree::npos;
             at = tree.FirstBelow(at + 1, smallest)) {
            state.SwapChar = smallest;
            const unsigned char smaller = byteAt(at);
            byteAt(at) = smallest;
            tree.Set(at, smallest);
            smallest = smaller;
        }
        byteAt(outer) = smallest;
    }
    // Where the double loop leaves its counters.
    state.Position = length;
    state.InnerPosition = length + 1;
}
