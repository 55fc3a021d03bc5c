/*
 * Builds benchmark text in Windows-1251 in memory, and moves byte strings to and from files
 * unchanged. Letter draws one letter, Word joins several, and the two makers set the results on
 * lines ended by CR LF. Each maker seeds its own generator and passes it down by reference, so a
 * draw added, removed or moved changes the text after it.
 */
#include "InputFiles.h"

#include <fstream>
#include <random>
#include <sstream>
#include <stdexcept>

namespace {

constexpr unsigned char CyrillicSmallA = 0xE0, CyrillicCapitalA = 0xC0;
constexpr unsigned char CyrillicSmallYo = 0xB8, CyrillicCapitalYo = 0xA8;

char Letter(std::mt19937& random, bool cyrillic, bool capital)
{
    if (cyrillic) {
        // 0 to 31 step through an unbroken run of 32 letters, 0xE0 to 0xFF for the small ones; 32
        // is left for yo, whose codes lie outside that run.
        const unsigned pick = random() % 33;
        if (pick == 32)
            return static_cast<char>(capital ? CyrillicCapitalYo : CyrillicSmallYo);
        return static_cast<char>((capital ? CyrillicCapitalA : CyrillicSmallA) + pick);
    }
    return static_cast<char>((capital ? 'A' : 'a') + random() % 26);
}

std::string Word(std::mt19937& random, bool cyrillic)
{
    const unsigned length = 3 + random() % 9;
    const unsigned style = random() % 10; // mostly small, some capitalised, a few all capitals
    std::string word;
    // Style 0 makes the whole word capitals, 1 to 3 only its first letter, 4 to 9 none.
    for (unsigned i = 0; i < length; ++i)
        word += Letter(random, cyrillic, style == 0 || (style < 4 && i == 0));
    return word;
}

} // namespace

std::string MakeTerms(std::size_t lines)
{
    std::mt19937 random(1251);
    std::string text;
    text.reserve(lines * 12);
    for (std::size_t i = 0; i < lines; ++i) {
        const bool cyrillic = random() % 5 < 3;
        std::string term = Word(random, cyrillic);
        if (random() % 8 == 0)
            term += '-' + Word(random, cyrillic);
        text += term;
        text += "\r\n";
    }
    return text;
}

std::string MakeAlphabet(std::size_t bytes, std::size_t lineLength)
{
    std::mt19937 random(33);
    std::string text;
    text.reserve(bytes + 2 * (bytes / lineLength + 1));
    for (std::size_t written = 0; written < bytes;) {
        for (std::size_t i = 0; i < lineLength && written < bytes; ++i, ++written)
            text += Letter(random, random() % 4 != 0, random() % 2 == 0);
        text += "\r\n";
    }
    return text;
}

void WriteFile(const std::string& path, const std::string& bytes)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (!out)
        throw std::runtime_error("cannot write " + path);
}

std::string ReadFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
        throw std::runtime_error("cannot read " + path);
    std::ostringstream bytes;
    // An empty file inserts nothing and so sets the fail state of `bytes`, which is not checked:
    // the result is an empty string.
    bytes << in.rdbuf();
    return bytes.str();
}
