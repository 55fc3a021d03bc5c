// Builds a code page from ICU's converter: a table of the 256 bytes, or, for multi-byte pages,
// the converter as a template for the converters the conversions use.
#include "codepage/CodePage.h"

#include "codepage/CodePageRule.h"
#include "codepage/LocaleEnvironment.h"

#include <unicode/ucnv.h>
#include <unicode/ucnv_cb.h>

#include <new>
#include <stdexcept>
#include <utility>

namespace {

constexpr char16_t Replacement = u'\uFFFD';

// Every byte or sequence the page does not define becomes one U+FFFD (ICU's own default
// would give U+001A on some single-byte pages).
void WriteReplacement(const void*, UConverterToUnicodeArgs* args, const char*, int32_t, UConverterCallbackReason reason,
    UErrorCode* error)
{
    if (reason > UCNV_IRREGULAR)
        return;
    *error = U_ZERO_ERROR;
    const UChar replacement = Replacement;
    ucnv_cbToUWriteUChars(args, &replacement, 1, 0, error);
}

} // namespace

// One converter of the page's own for as long as a conversion needs it: an idle one, or a
// clone of the template when none is idle. It goes back to the idle ones however the
// conversion ends.
class CodePage::Borrowed {
public:
    explicit Borrowed(const CodePage& page) : page_(page)
    {
        {
            const std::lock_guard<std::mutex> hold(page_.idleLock_);
            if (!page_.idle_.empty()) {
                converter_ = std::move(page_.idle_.back());
                page_.idle_.pop_back();
                return;
            }
        }
        UErrorCode status = U_ZERO_ERROR;
        converter_.reset(ucnv_clone(page_.template_.get(), &status));
        if (!converter_ || U_FAILURE(status))
            throw std::bad_alloc();
        // A clone keeps the template's callback, WriteReplacement.
    }
    ~Borrowed()
    {
        const std::lock_guard<std::mutex> hold(page_.idleLock_);
        try {
            page_.idle_.push_back(std::move(converter_));
        } catch (const std::bad_alloc&) {
            // The converter is not moved when the vector cannot grow; it is closed instead.
        }
    }
    Borrowed(const Borrowed&) = delete;
    Borrowed& operator=(const Borrowed&) = delete;

    UConverter* get() const { return converter_.get(); }

private:
    const CodePage& page_;
    OwnedConverter converter_;
};

const CodePage& CodePage::Program()
{
    static const CodePage page(CodePageNameForLocale(LocaleStringFor("LC_CTYPE")));
    return page;
}

CodePage::CodePage(std::string name) : name_(std::move(name))
{
    OwnedConverter converter = OpenConverter(name_);
    if (!converter)
        throw std::invalid_argument("ICU has no converter \"" + name_ + "\"");
    UErrorCode status = U_ZERO_ERROR;

    singleByte_ = ucnv_getMaxCharSize(converter.get()) == 1;
    if (!singleByte_) {
        ucnv_setToUCallBack(converter.get(), WriteReplacement, nullptr, nullptr, nullptr, &status);
        template_ = std::move(converter);
        return;
    }

    // Each byte alone: a byte that does not decode to exactly one unit is undefined.
    ucnv_setToUCallBack(converter.get(), UCNV_TO_U_CALLBACK_STOP, nullptr, nullptr, nullptr, &status);
    for (int byte = 0; byte < 256; ++byte) {
        const char source = static_cast<char>(byte);
        UChar unit[2]{};
        UErrorCode byteStatus = U_ZERO_ERROR;
        const int32_t length = ucnv_toUChars(converter.get(), unit, 2, &source, 1, &byteStatus);
        table_[static_cast<std::size_t>(byte)] = U_SUCCESS(byteStatus) && length == 1 ? unit[0] : Replacement;
    }
}

CodePage::~CodePage() = default;

std::u16string CodePage::ToUnicode(std::string_view bytes) const
{
    std::u16string text;
    ToUnicode(bytes, text);
    return text;
}

void CodePage::ToUnicode(std::string_view bytes, std::u16string& out) const
{
    if (singleByte_) {
        out.resize(bytes.size());
        char16_t* unit = out.data();
        for (const char byte : bytes)
            *unit++ = table_[static_cast<unsigned char>(byte)];
        return;
    }

    // ucnv_toUChars resets the converter before it starts, so one that was used before
    // converts as a fresh one would.
    const Borrowed converter(*this);
    // No page in use gives more units than bytes, but the length is checked all the same.
    out.resize(bytes.size() + 1);
    for (;;) {
        UErrorCode status = U_ZERO_ERROR;
        const int32_t length = ucnv_toUChars(converter.get(), reinterpret_cast<UChar*>(out.data()),
            static_cast<int32_t>(out.size()), bytes.data(), static_cast<int32_t>(bytes.size()), &status);
        if (status == U_BUFFER_OVERFLOW_ERROR) {
            out.resize(static_cast<std::size_t>(length) + 1);
            continue;
        }
        out.resize(U_SUCCESS(status) ? static_cast<std::size_t>(length) : 0);
        return;
    }
}
