// The benchmark's input files: term lists as people keep them and alphabets, from a fixed seed.
#include "InputFiles.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <random>
#include <sstream>
#include <stdexcept>
#include <unordered_set>
#include <vector>

namespace {

constexpr unsigned char CyrillicSmallA = 0xE0, CyrillicCapitalA = 0xC0;
constexpr unsigned char CyrillicSmallYo = 0xB8, CyrillicCapitalYo = 0xA8;

char Letter(std::mt19937& random, bool cyrillic, bool capital)
{
    if (cyrillic) {
        const unsigned pick = random() % 33;
        if (pick == 32)
            return static_cast<char>(capital ? CyrillicCapitalYo : CyrillicSmallYo);
        return static_cast<char>((capital ? CyrillicCapitalA : CyrillicSmallA) + pick);
    }
    return static_cast<char>((capital ? 'A' : 'a') + random() % 26);
}

bool IsSmall(unsigned char c) { return (c >= 'a' && c <= 'z') || c >= CyrillicSmallA || c == CyrillicSmallYo; }
bool IsCapital(unsigned char c)
{
    return (c >= 'A' && c <= 'Z') || (c >= CyrillicCapitalA && c < CyrillicSmallA) || c == CyrillicCapitalYo;
}
char ToCapital(unsigned char c)
{
    if (!IsSmall(c))
        return static_cast<char>(c);
    if (c == CyrillicSmallYo)
        return static_cast<char>(CyrillicCapitalYo);
    return static_cast<char>(c >= CyrillicSmallA ? c - 0x20 : c - 'a' + 'A');
}
char ToSmall(unsigned char c)
{
    if (!IsCapital(c))
        return static_cast<char>(c);
    if (c == CyrillicCapitalYo)
        return static_cast<char>(CyrillicSmallYo);
    return static_cast<char>(c >= CyrillicCapitalA ? c + 0x20 : c - 'A' + 'a');
}

// Words that read like words: consonants and vowels taking turns, two to five syllables.
std::string MadeUpWord(std::mt19937& random, bool cyrillic)
{
    static const std::string latinConsonants = "bcdfghklmnprstvz";
    static const std::string latinVowels = "aeiouy";
    static const std::string cyrillicConsonants
        = "\xE1\xE2\xE3\xE4\xE6\xE7\xEA\xEB\xEC\xED\xEF\xF0\xF1\xF2\xF4\xF5\xF6\xF7\xF8";
    static const std::string cyrillicVowels = "\xE0\xE5\xE8\xEE\xF3\xFB\xFD\xFE\xFF\xB8";
    const std::string& consonants = cyrillic ? cyrillicConsonants : latinConsonants;
    const std::string& vowels = cyrillic ? cyrillicVowels : latinVowels;
    const unsigned syllables = 2 + random() % 4;
    std::string word;
    for (unsigned i = 0; i < syllables; ++i) {
        word += consonants[random() % consonants.size()];
        word += vowels[random() % vowels.size()];
        if (random() % 4 == 0)
            word += consonants[random() % consonants.size()];
    }
    return word;
}

// A term list as people keep one: a vocabulary used unevenly, words alone and in pairs,
// capitalised now and then, some terms written again as they were or in another case.
class TermMaker {
public:
    TermMaker() : random_(1251)
    {
        AddWords(cyrillicWords_, 800'000, true);
        AddWords(latinWords_, 500'000, false);
    }

    std::string Make(std::size_t lines)
    {
        std::string text;
        text.reserve(lines * 17);
        std::vector<std::uint64_t> starts;
        starts.reserve(lines);
        for (std::size_t i = 0; i < lines; ++i) {
            starts.push_back(text.size());
            const unsigned pick = random_() % 100;
            if (i > 0 && pick < 15) {
                const std::string earlier = TermAt(text, starts[random_() % i]);
                text += pick < 10 ? earlier : InAnotherCase(earlier);
            } else {
                text += NewTerm();
            }
            text += "\r\n";
        }
        return text;
    }

private:
    // `count` different words.
    void AddWords(std::vector<std::string>& words, std::size_t count, bool cyrillic)
    {
        std::unordered_set<std::string> seen;
        while (words.size() < count) {
            std::string word = MadeUpWord(random_, cyrillic);
            if (seen.insert(word).second)
                words.push_back(std::move(word));
        }
    }

    static std::string TermAt(const std::string& text, std::uint64_t start)
    {
        return text.substr(start, text.find('\r', start) - start);
    }

    std::string InAnotherCase(std::string term)
    {
        const bool capitalFirst = !term.empty() && IsSmall(static_cast<unsigned char>(term[0]));
        if (random_() % 3 == 0) { // all capitals, or all small if it was
            const bool capitals = !std::all_of(term.begin(), term.end(),
                [](char c) { return !IsSmall(static_cast<unsigned char>(c)); });
            for (char& c : term)
                c = capitals ? ToCapital(static_cast<unsigned char>(c)) : ToSmall(static_cast<unsigned char>(c));
        } else if (!term.empty()) {
            term[0] = capitalFirst ? ToCapital(static_cast<unsigned char>(term[0]))
                                   : ToSmall(static_cast<unsigned char>(term[0]));
        }
        return term;
    }

    // Word number k of the vocabulary, the first ones far more often than the last.
    const std::string& UsedWord(bool cyrillic)
    {
        const auto& words = cyrillic ? cyrillicWords_ : latinWords_;
        const double u = std::uniform_real_distribution<double>(0, 1)(random_);
        return words[static_cast<std::size_t>(u * std::sqrt(u) * static_cast<double>(words.size()))];
    }

    std::string Styled(std::string word)
    {
        const unsigned style = random_() % 20;
        if (style < 5)
            word[0] = ToCapital(static_cast<unsigned char>(word[0]));
        else if (style == 5 && word.size() <= 6)
            for (char& c : word)
                c = ToCapital(static_cast<unsigned char>(c));
        return word;
    }

    std::string NewTerm()
    {
        const bool cyrillic = random_() % 5 < 3;
        std::string term = Styled(UsedWord(cyrillic));
        const unsigned shape = random_() % 100;
        if (shape < 40) {
            term += ' ';
            term += Styled(UsedWord(random_() % 10 == 0 ? !cyrillic : cyrillic));
        } else if (shape < 44) {
            term += '-';
            term += UsedWord(cyrillic);
        } else if (shape < 46) {
            term += ' ';
            term += std::to_string(random_() % 100);
        }
        return term;
    }

    std::mt19937 random_;
    std::vector<std::string> cyrillicWords_;
    std::vector<std::string> latinWords_;
};

} // namespace

std::string MakeTerms(std::size_t lines) { return TermMaker().Make(lines); }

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

std::string MakeAllByteValues(std::size_t bytes)
{
    std::mt19937 random(255);
    std::string text(bytes, '\0');
    for (char& c : text)
        c = static_cast<char>(1 + random() % 255);
    return text;
}

std::string MakeAddresses(std::size_t lines, bool sharedStart)
{
    static const std::string site = "https://www.example.com/";
    static const std::string tailLetters = "abcdefghijklmnopqrstuvwxyz0123456789";
    std::mt19937 random(80);
    std::string text;
    text.reserve(lines * (site.size() + 14));
    std::string tail(12, ' ');
    for (std::size_t i = 0; i < lines; ++i) {
        for (char& c : tail)
            c = tailLetters[random() % tailLetters.size()];
        text += sharedStart ? site + tail : tail + site;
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
    bytes << in.rdbuf();
    return bytes.str();
}
