// Sort keys of the terms: the code page to UTF-16, the word marks taken out, ICU's key, the
// marks' places appended to break ties.
#include "collation/LocaleCollator.h"

#include "codepage/CodePage.h"
#include "collation/CollationLocale.h"
#include "collation/OpenCollator.h"

#include <unicode/ucol.h>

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

} // namespace

LocaleCollator LocaleCollator::UserDefault() { return LocaleCollator(UserCollationLocale(), CodePage::Program()); }

LocaleCollator::LocaleCollator(const std::string& collationLocale, const CodePage& codePage)
    : collator_(OpenCollator(collationLocale)), codePage_(&codePage)
{
}

LocaleCollator::LocaleCollator(CollatorHandle collator, const CodePage& codePage)
    : collator_(std::move(collator)), codePage_(&codePage)
{
}

LocaleCollator LocaleCollator::Clone() const
{
    UErrorCode status = U_ZERO_ERROR;
    CollatorHandle copy(ucol_clone(collator_.get(), &status));
    if (U_FAILURE(status) || copy == nullptr)
        throw std::bad_alloc(); // a clone fails only for want of memory
    return LocaleCollator(std::move(copy), *codePage_);
}

LocaleCollator::~LocaleCollator() = default;
LocaleCollator::LocaleCollator(LocaleCollator&&) noexcept = default;
LocaleCollator& LocaleCollator::operator=(LocaleCollator&&) noexcept = default;

void LocaleCollator::AppendSortKey(std::string_view item, std::vector<unsigned char>& keys)
{
    codePage_->ToUnicode(item, text_);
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
        throw std::bad_alloc(); // more than ICU can key in one piece

    const std::size_t start = keys.size();
    std::size_t room = 3 * words->size() + 16;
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

int LocaleCollator::Compare(std::string_view a, std::string_view b)
{
    auto& [keyA, keyB] = compared_;
    keyA.clear();
    keyB.clear();
    AppendSortKey(a, keyA);
    AppendSortKey(b, keyB);
    return std::strcmp(reinterpret_cast<const char*>(keyA.data()), reinterpret_cast<const char*>(keyB.data()));
}
