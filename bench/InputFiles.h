// The benchmark's inputs, made from a fixed seed so that every run measures the same bytes.
#pragma once

#include <cstddef>
#include <string>

// Terms in Windows-1251, one a line with CR LF: mixed Cyrillic and Latin words, mixed case,
// some hyphenated, some repeated in another case.
std::string MakeTerms(std::size_t lines);
// Letters of the Russian and Latin alphabets in Windows-1251, `bytes` of them (line ends
// not counted) in lines of about `lineLength`.
std::string MakeAlphabet(std::size_t bytes, std::size_t lineLength);

void WriteFile(const std::string& path, const std::string& bytes);
std::string ReadFile(const std::string& path);
