// The benchmark's inputs, made from a fixed seed so that every run measures the same bytes.
#pragma once

#include <cstddef>
#include <string>

// Terms in Windows-1251, one a line with CR LF, as people keep them: Cyrillic and Latin words
// from a vocabulary used unevenly, alone and in pairs, a tenth repeated exactly and a
// twentieth repeated in another case.
std::string MakeTerms(std::size_t lines);
// Letters of the Russian and Latin alphabets in Windows-1251, `bytes` of them (line ends
// not counted) in lines of about `lineLength`.
std::string MakeAlphabet(std::size_t bytes, std::size_t lineLength);
// Addresses of one site, each with 12 letters and digits of its own, one a line with CR LF: the
// site first (every line starts the same), or the letters first (every line ends the same).
std::string MakeAddresses(std::size_t lines, bool sharedStart);
// `bytes` bytes of every value from 1 to 255, in no order.
std::string MakeAllByteValues(std::size_t bytes);

void WriteFile(const std::string& path, const std::string& bytes);
std::string ReadFile(const std::string& path);
