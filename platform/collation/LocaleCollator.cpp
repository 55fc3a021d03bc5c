// Sort keys of the terms: the code page to UTF-16, the word marks taken out, lower case, ICU's
// key, the marks' places appended to break ties.
#include "collation/LocaleCollator.h"

#include "codepage/CodePage.h"
#include "collation/CollationLocale.h"
#include "collation/OpenCollator.h"

#include <unicode/ucol.h>
#include <unicode/uloc.h>
#include <unicode/ustring.h>

#include <algorithm>
#include <climits>
#include <cstring>
#include <new>
#include <utility>

namespace {

constexpr char16_t Hyphen = u'-';
constexpr char16_t Apostrophe = u'\'';
bool IsWordMark(char16_t c) { return c == Hyphen || c == Apostrophe; }

// Between an ICU key and the list of word marks that breaks its ties. ICU's own keys use
// 0 to end and 1 between levels, weights above; 1 here sorts a marked item after the
// same item without marks and before any item that differs in a weight.
constexpr unsigned char MarksSeparator = 1;
// A mark's position is written in base 254 with digits 2…255 (no 0 or 1 in a key).
constexpr unsigned DigitBase = 254;
constexpr unsigned char FirstDigit = 2;
constexpr int PositionDigits = 5; // 254^5 > 2^32

void AppendMark(std::vector<unsigned char>& keys, std::size_t position, char16_t mark)
{
    unsigned char digits[PositionDigits];
    for (int i = PositionDigits - 1; i >= 0; --i) {
        digits[i] = static_cast<unsigned char>(FirstDigit + position % DigitBase);
        position /= DigitBase;
    }
    keys.insert(keys.end(), digits, digits + PositionDigits);
    keys.push_back(mark == Hyphen ? FirstDigit : FirstDigit + 1);
}

// Turkish and Azeri lower-case I to dotless ı and İ to i; every other language as ICU's root
// does (not Lithuanian's added dots, which would weigh as accents).
const char* CaseLocaleOf(const std::string& collationLocale)
{
    char language[ULOC_LANG_CAPACITY];
    UErrorCode status = U_ZERO_ERROR;
    uloc_getLanguage(collationLocale.c_str(), language, sizeof language, &status);
    if (U_FAILURE(status) || status == U_STRING_NOT_TERMINATED_WARNING)
        return "";
    const std::string_view name(language);
    return name == "tr" || name == "az" ? "tr" : "";
}

// `text` in lower case into `out`, by the rules of `caseLocale`.
void ToLower(const std::u16string& text, const char* caseLocale, std::u16string& out)
{
    out.resize(text.size());
    for (;;) {
        UErrorCode status = U_ZERO_ERROR;
        const int32_t length = u_strToLower(reinterpret_cast<UChar*>(out.data()), static_cast<int32_t>(out.size()),
            reinterpret_cast<const UChar*>(text.data()), static_cast<int32_t>(text.size()), caseLocale, &status);
        if (status == U_BUFFER_OVERFLOW_ERROR) {
            out.resize(static_cast<std::size_t>(length));
            continue;
        }
        if (U_FAILURE(status))
            throw std::bad_alloc(); // lower-casing fails only for want of memory
        out.resize(static_cast<std::size_t>(length));
        return;
    }
}

} // namespace

LocaleCollator LocaleCollator::UserDefault() { return LocaleCollator(UserCollationLocale(), CodePage::Program()); }

LocaleCollator::LocaleCollator(const std::string& collationLocale, const CodePage& codePage)
    : collator_(OpenCollator(collationLocale)), codePage_(&codePage), caseLocale_(CaseLocaleOf(collationLocale))
{
    MakeLowerTable();
}

LocaleCollator::LocaleCollator(CollatorHandle collator, const CodePage& codePage, const char* caseLocale)
    : collator_(std::move(collator)), codePage_(&codePage), caseLocale_(caseLocale)
{
    MakeLowerTable();
}

void LocaleCollator::MakeLowerTable()
{
    singleByte_ = codePage_->IsSingleByte();
    if (!singleByte_)
        return;
    for (int byte = 0; byte < 256; ++byte) {
        const std::u16string character = codePage_->ToUnicode(std::string(1, static_cast<char>(byte)));
        std::u16string lowered;
        ToLower(character, caseLocale_, lowered);
        const auto index = static_cast<std::size_t>(byte);
        lowerTable_[index] = lowered.size() == 1 ? lowered[0] : character[0];
        lowersInContext_[index] = lowered.size() != 1 || character[0] == u'\u03A3'; // final ς
    }
}

void LocaleCollator::LowerText(std::string_view item)
{
    if (singleByte_) {
        text_.resize(item.size());
        char16_t* unit = text_.data();
        bool inContext = false;
        for (const char byte : item) {
            const auto index = static_cast<unsigned char>(byte);
            *unit++ = lowerTable_[index];
            inContext |= lowersInContext_[index];
        }
        if (!inContext)
            return;
    }
    codePage_->ToUnicode(item, words_);
    ToLower(words_, caseLocale_, text_);
}

LocaleCollator LocaleCollator::Clone() const
{
    UErrorCode status = U_ZERO_ERROR;
    CollatorHandle copy(ucol_clone(collator_.get(), &status));
    if (U_FAILURE(status) || copy == nullptr)
        throw std::bad_alloc(); // a clone fails only for want of memory
    return LocaleCollator(std::move(copy), *codePage_, caseLocale_);
}

LocaleCollator::~LocaleCollator() = default;
LocaleCollator::LocaleCollator(LocaleCollator&&) noexcept = default;
LocaleCollator& LocaleCollator::operator=(LocaleCollator&&) noexcept = default;

void LocaleCollator::AppendSortKey(std::string_view item, std::vector<unsigned char>& keys)
{
    if (item.size() > static_cast<std::size_t>(INT32_MAX / 4))
        throw std::bad_alloc(); // more than ICU can key in one piece
    LowerText(item);
    const bool marked = std::any_of(text_.begin(), text_.end(), IsWordMark);
    const std::u16string* words = &text_;
    if (marked) {
        words_.clear();
        for (const char16_t c : text_)
            if (!IsWordMark(c))
                words_ += c;
        words = &words_;
    }
    if (words->size() > static_cast<std::size_t>(INT32_MAX / 4))
        throw std::bad_alloc(); // lower case can be longer

    const std::size_t start = keys.size();
    std::size_t room = std::min<std::size_t>(4 * words->size() + 16, INT32_MAX);
    for (;;) {
        keys.resize(start + room);
        const int32_t length = ucol_getSortKey(collator_.get(), reinterpret_cast<const UChar*>(words->data()),
            static_cast<int32_t>(words->size()), keys.data() + start, static_cast<int32_t>(room));
        if (length <= 0)
            throw std::bad_alloc(); // ICU makes a key of every text unless memory fails it
        if (static_cast<std::size_t>(length) <= room) {
            keys.resize(start + static_cast<std::size_t>(length));
            break;
        }
        room = static_cast<std::size_t>(length);
    }
    if (!marked)
        return;

    keys.back() = MarksSeparator;
    std::size_t position = 0;
    for (const char16_t c : text_) {
        if (IsWordMark(c))
            AppendMark(keys, position, c);
        else
            ++position;
    }
    keys.push_back(0);
}
