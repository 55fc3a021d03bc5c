// Plain, byte-at-a-time statements of the two sets of line rules, to check the readers against.
#pragma once

#include <string>
#include <string_view>
#include <vector>

// Line by line: LF or CR LF ends a line, a lone CR is dropped, Ctrl-Z where a line begins
// ends the input, inside a line it ends the line and the rest of that line is skipped, where
// a further Ctrl-Z ends the input.
inline std::vector<std::string> ReferenceTextFileLines(std::string_view bytes)
{
    std::vector<std::string> lines;
    std::size_t i = 0;
    const std::size_t n = bytes.size();
    while (i < n && bytes[i] != 26) {
        std::string line;
        bool skipping = false;
        bool ended = false;
        while (i < n) {
            const char c = bytes[i++];
            if (c == 10)
                break;
            if (skipping) {
                if (c == 26) {
                    ended = true;
                    break;
                }
                continue;
            }
            if (c == 13)
                continue;
            if (c == 26) {
                skipping = true;
                continue;
            }
            line += c;
        }
        lines.push_back(line);
        if (ended)
            break;
    }
    return lines;
}

// Whole file at once: CR, LF or CR LF ends an item, byte 0 ends the text, nothing else is special.
inline std::vector<std::string> ReferenceWholeFileItems(std::string_view bytes)
{
    std::vector<std::string> items;
    const auto nul = bytes.find('\0');
    if (nul != std::string_view::npos)
        bytes = bytes.substr(0, nul);
    std::string item;
    bool open = false;
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        const char c = bytes[i];
        if (c == 13 || c == 10) {
            items.push_back(item);
            item.clear();
            open = false;
            if (c == 13 && i + 1 < bytes.size() && bytes[i + 1] == 10)
                ++i;
        } else {
            item += c;
            open = true;
        }
    }
    if (open)
        items.push_back(item);
    return items;
}
