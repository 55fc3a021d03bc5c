// Fuzzes the display conversion and the comparison on every code page the program can
// choose: no crash, and the comparison a strict weak order that its sort keys agree with.
#include "codepage/CodePage.h"
#include "collation/LocaleCollator.h"
#include "tests/testing/CompareByKeys.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string_view>
#include <vector>

namespace {

struct Setting {
    const char* page;
    const char* locale;
};
constexpr Setting Settings[] = {
    {"windows-1251", "ru_RU"},
    {"windows-1252", "sv_SE"},
    {"windows-1252", "de_DE"},
    {"windows-1250", "cs_CZ"},
    {"windows-1253", "el_GR"},
    {"windows-1254", "tr_TR"},
    {"windows-1255", "he_IL"},
    {"windows-1256", "ar_SA"},
    {"windows-1257", "lt_LT"},
    {"windows-1258", "vi_VN"},
    {"windows-874", "th_TH"},
    {"windows-932", "ja_JP"},
    {"windows-936", "zh_CN"},
    {"windows-949", "ko_KR"},
    {"windows-950", "zh_TW"},
    {"KOI8-R", "root"},
};
constexpr std::size_t SettingCount = sizeof Settings / sizeof Settings[0];

int Sign(int value) { return (value > 0) - (value < 0); }

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size == 0)
        return 0;
    static std::unique_ptr<CodePage> pages[SettingCount];
    static std::unique_ptr<LocaleCollator> collators[SettingCount];
    const std::size_t which = data[0] % SettingCount;
    if (!pages[which]) {
        pages[which] = std::make_unique<CodePage>(Settings[which].page);
        collators[which] = std::make_unique<LocaleCollator>(Settings[which].locale, *pages[which]);
    }
    const CodePage& page = *pages[which];
    LocaleCollator& collator = *collators[which];

    // Items are the rest of the input split at byte 0x0A.
    std::vector<std::string_view> items;
    std::string_view rest(reinterpret_cast<const char*>(data + 1), size - 1);
    while (!rest.empty() && items.size() < 8) {
        const auto end = rest.find('\n');
        items.push_back(rest.substr(0, end));
        rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);
    }

    std::vector<std::vector<unsigned char>> keys;
    for (auto item : items) {
        const std::u16string shown = page.ToUnicode(item);
        if (page.IsSingleByte() && shown.size() != item.size())
            std::abort();
        std::vector<unsigned char> key;
        collator.AppendSortKey(item, key);
        if (key.empty() || key.back() != 0 || std::memchr(key.data(), 0, key.size()) != key.data() + key.size() - 1)
            std::abort();
        keys.push_back(key);
    }
    for (std::size_t a = 0; a < items.size(); ++a) {
        if (CompareByKeys(collator, items[a], items[a]) != 0)
            std::abort();
        for (std::size_t b = 0; b < items.size(); ++b) {
            const int ab = Sign(CompareByKeys(collator, items[a], items[b]));
            if (ab != -Sign(CompareByKeys(collator, items[b], items[a])))
                std::abort();
            const int byKey = Sign(std::strcmp(reinterpret_cast<const char*>(keys[a].data()),
                reinterpret_cast<const char*>(keys[b].data())));
            if (ab != byKey)
                std::abort();
            for (std::size_t c = 0; c < items.size(); ++c) {
                const int bc = Sign(CompareByKeys(collator, items[b], items[c]));
                const int ac = Sign(CompareByKeys(collator, items[a], items[c]));
                if (ab <= 0 && bc <= 0 && ac > 0)
                    std::abort();
            }
        }
    }
    return 0;
}
