// ICU's converters as the program owns them, and what it asks of a charset name.
#pragma once

#include <memory>
#include <optional>
#include <string>

struct UConverter;

struct CloseConverter {
    void operator()(UConverter* converter) const;
};
using OwnedConverter = std::unique_ptr<UConverter, CloseConverter>;

// ICU's converter for `charset`, or null when ICU has none by that name.
OwnedConverter OpenConverter(const std::string& charset);

// What a charset ICU knows is like; nothing when ICU does not know it.
struct CharsetKind {
    bool SingleByte; // every character is one byte
    bool PlainAscii; // US-ASCII, which leaves the upper half of the bytes undefined
};
std::optional<CharsetKind> KindOfCharset(const std::string& charset);
