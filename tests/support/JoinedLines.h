// Lines joined as a file holds them, each ended by LF: the bytes a test writes or expects back.
#pragma once

#include <string>
#include <vector>

inline std::string JoinedLines(const std::vector<std::string>& lines)
{
    std::string text;
    for (const auto& line : lines)
        text.append(line).append(1, '\n');
    return text;
}
