// Looks through a list's items for a prefix, decoding only as much of each as it needs.
#include "controls/PrefixSearch.h"

#include "codepage/CodePage.h"

#include <QStringView>

#include <algorithm>
#include <array>
#include <string>

int FindPrefix(const TListBoxStrings& items, int rows, const QString& prefix, int from)
{
    const CodePage& page = CodePage::Program();
    // The item's first bytes are enough to compare with the prefix.
    const std::size_t bytesNeeded = page.MostBytesFor(static_cast<std::size_t>(prefix.size()));
    std::u16string start;
    // Sorted items lie all over the text they were loaded from: each row's item is asked of the
    // memory some rows ahead of its turn, so that the search does not wait on every row.
    constexpr int Ahead = 16;
    std::array<ItemText, Ahead> ahead;
    const auto fetch = [&](int row) {
        ItemText& item = ahead[static_cast<std::size_t>(row % Ahead)];
        item = items.Strings(row);
        __builtin_prefetch(item.data());
    };
    const int first = std::max(from, 0);
    for (int row = first; row < std::min(first + Ahead, rows); ++row)
        fetch(row);
    for (int i = first; i < rows; ++i) {
        const ItemText item = ahead[static_cast<std::size_t>(i % Ahead)];
        if (i + Ahead < rows)
            fetch(i + Ahead);
        page.ToUnicode(item.Head(bytesNeeded), start);
        const QStringView shown(start.data(), static_cast<qsizetype>(start.size()));
        if (shown.startsWith(prefix, Qt::CaseInsensitive))
            return i;
    }
    return -1;
}
