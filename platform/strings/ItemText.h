// An item as a list hands it out: a view of its bytes that may also name the shared block of
// text they lie in, so that another list can keep the item without a copy, the way the
// platform's counted strings share their bytes.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

// Text that lists share and nobody changes; it holds a 0 after every item that lies in it.
using SharedText = std::shared_ptr<const std::vector<char>>;

class ItemText : public std::string_view {
public:
    using std::string_view::basic_string_view;
    ItemText(std::string_view text) : std::string_view(text) {}
    ItemText(const std::string& text) : std::string_view(text) {}
    // `text` lies in `*block`, with a 0 right after it; `*block` must outlive this view.
    ItemText(std::string_view text, const SharedText& block) : std::string_view(text), block_(&block) {}

    // The block the bytes lie in, or null when they are not in one that can be shared.
    const SharedText* Block() const { return block_; }

private:
    const SharedText* block_ = nullptr;
};
