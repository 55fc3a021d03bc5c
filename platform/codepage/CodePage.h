// The code page that says which character each byte of the program's text shows: the
// stand-in for the system's ANSI code page, for display and for the comparison of terms.
#pragma once

#include "codepage/IcuConverter.h"

#include <array>
#include <cstddef>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

class CodePage {
public:
    // The program's code page, chosen once from LC_ALL, LC_CTYPE and LANG
    // (see CodePageNameForLocale).
    static const CodePage& Program();

    // Any ICU converter name. Throws std::invalid_argument when ICU has no such converter.
    explicit CodePage(std::string name);
    ~CodePage();
    CodePage(const CodePage&) = delete;
    CodePage& operator=(const CodePage&) = delete;

    // The ICU converter name the page was made from.
    const std::string& Name() const { return name_; }
    bool IsSingleByte() const { return singleByte_; }
    // The most bytes that `characters` characters take on this page: one each on a single-byte
    // page, and no page takes more than four. A text's first so many bytes are all that showing
    // or comparing its first `characters` characters needs.
    std::size_t MostBytesFor(std::size_t characters) const { return characters * (singleByte_ ? 1 : 4); }

    // Bytes are decoded one by one through a table on single-byte pages, as ICU's page maps
    // them. Where Windows' own page maps a byte without a letter to the C1 control of the same
    // number, ICU's does too (windows-1251's 98; windows-1252's 81, 8D, 8F, 90 and 9D), and the
    // terms' comparison passes over it as over every control. A byte or sequence the page leaves
    // undefined (windows-1253's D2) gives U+FFFD. Safe to call from many threads at once: on
    // multi-byte pages each call converts with a converter of its own.
    std::u16string ToUnicode(std::string_view bytes) const;
    // The same into `out`, replacing its contents and reusing its storage.
    void ToUnicode(std::string_view bytes, std::u16string& out) const;

private:
    std::string name_;
    bool singleByte_ = false;
    std::array<char16_t, 256> table_{};
    class Borrowed;

    // Multi-byte pages only. A converter keeps state while it works, so no two calls share
    // one: `template_` is set up once and never converts, only cloned; `idle_` holds the
    // converters no call is using. `idleLock_` guards `idle_` alone and is held only to take
    // or give back one converter, never during a conversion. The pool grows to the most
    // calls that were ever at work together.
    OwnedConverter template_;
    mutable std::mutex idleLock_;
    mutable std::vector<OwnedConverter> idle_;
};
