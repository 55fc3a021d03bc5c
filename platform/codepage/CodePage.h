// The code page that says which character each byte of the program's text shows: the
// stand-in for the system's ANSI code page, for display and for the comparison of terms.
#pragma once

#include "codepage/IcuConverter.h"

#include <array>
#include <mutex>
#include <string>
#include <string_view>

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

    // Bytes are decoded one by one through a table on single-byte pages; a byte or
    // sequence the page does not define gives U+FFFD.
    std::u16string ToUnicode(std::string_view bytes) const;
    // The same into `out`, replacing its contents and reusing its storage.
    void ToUnicode(std::string_view bytes, std::u16string& out) const;

private:
    std::string name_;
    bool singleByte_ = false;
    std::array<char16_t, 256> table_{};
    // Multi-byte pages only; a converter keeps state while it works, hence the lock.
    OwnedConverter converter_;
    mutable std::mutex converterLock_;
};
