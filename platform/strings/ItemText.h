// An item as a list hands it out: its bytes, and the shared text they lie in when there is
// one, so that another list can keep the item without a copy, the way the platform's counted
// strings share their bytes.
#pragma once

#include "files/ReadBuffer.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <ostream>
#include <string>
#include <string_view>

// Text that lists share and nobody changes; it holds a 0 after every item that lies in it.
using SharedText = std::shared_ptr<const ReadBuffer>;

class ItemText {
public:
    ItemText() : ItemText(std::string_view()) {}
    ItemText(std::string_view text) : data_(text.data()), size_(text.size()) {}
    ItemText(const char* text) : ItemText(std::string_view(text)) {}
    ItemText(const std::string& text) : data_(text.data()), size_(text.size()) {}
    // The item at `item` in `text`, ending at the next 0, which must outlive this view. Its
    // length is found only when asked for: a list that keeps the item never reads its bytes.
    ItemText(const char* item, const SharedText& text) : data_(item), shared_(&text) {}

    const char* data() const { return data_; }
    std::size_t size() const { return size_ != Unknown ? size_ : std::strlen(data_); }
    std::string_view View() const { return {data_, size()}; }
    operator std::string_view() const { return View(); }
    // Up to `most` bytes from the front, found without reading further.
    std::string_view Head(std::size_t most) const
    {
        return {data_, size_ != Unknown ? std::min(size_, most) : strnlen(data_, most)};
    }
    // The shared text the bytes lie in, or null when they lie in none.
    const SharedText* Shared() const { return shared_; }

    friend bool operator==(const ItemText& a, std::string_view b) { return a.View() == b; }
    friend std::ostream& operator<<(std::ostream& out, const ItemText& item) { return out << item.View(); }

private:
    static constexpr std::size_t Unknown = static_cast<std::size_t>(-1);

    const char* data_;
    std::size_t size_ = Unknown;
    const SharedText* shared_ = nullptr;
};
