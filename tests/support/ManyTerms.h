// A terms file that takes a while to sort: `count` words of 4 to 12 random lower-case
// letters, one a line.
#pragma once

#include <random>
#include <string>

inline std::string ManyTerms(int count)
{
    std::mt19937 random(11);
    std::string file;
    for (int line = 0; line < count; ++line) {
        const int length = 4 + static_cast<int>(random() % 9);
        for (int i = 0; i < length; ++i)
            file += static_cast<char>('a' + random() % 26);
        file += '\n';
    }
    return file;
}
