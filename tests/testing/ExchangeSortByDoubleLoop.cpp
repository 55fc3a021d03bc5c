// The double loop, its counters held in the state as it runs.
#include "tests/testing/ExchangeSortByDoubleLoop.h"

#include <cstdint>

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
