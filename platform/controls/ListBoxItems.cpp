// A list box's items as a Qt model, published to the view in batches.
#include "controls/ListBoxItems.h"

#include "codepage/CodePage.h"

#include <QSize>

#include <algorithm>
#include <array>
#include <string>

namespace {
// A row is cut at the list's right edge, so no more than this many characters of an item are
// ever seen, on the widest screen; laying out the rest of a line of many megabytes on every
// paint would take seconds each time.
constexpr qsizetype MostRowCharacters = 16384;
} // namespace

ListBoxItems::ListBoxItems(QObject* parent) : QAbstractListModel(parent), publishLater_(this, [this] { Publish(); }) {}

int ListBoxItems::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : published_; }

QVariant ListBoxItems::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= published_)
        return {};
    switch (role) {
    case Qt::DisplayRole:
    case Qt::AccessibleTextRole:
        return RowText(index.row());
    case Qt::SizeHintRole:
        // No width of its own: a row is as wide as the list, and a long item is cut there.
        return QSize(0, itemHeight_);
    default:
        return {};
    }
}

void ListBoxItems::SetItemHeight(int height)
{
    if (height == itemHeight_)
        return;
    itemHeight_ = height;
    if (published_ > 0)
        emit dataChanged(index(0), index(published_ - 1), {Qt::SizeHintRole});
}

QString ListBoxItems::RowText(int index) const
{
    const CodePage& page = CodePage::Program();
    const std::size_t bytes = page.MostBytesFor(static_cast<std::size_t>(MostRowCharacters));
    QString text = QString::fromStdU16String(page.ToUnicode(Strings(index).Head(bytes)));
    if (text.size() > MostRowCharacters) {
        text.truncate(MostRowCharacters);
        if (text.back().isHighSurrogate())
            text.chop(1);
    }
    return text;
}

int ListBoxItems::FindPrefix(const QString& prefix, int from) const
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
        item = Strings(row);
        __builtin_prefetch(item.data());
    };
    const int first = std::max(from, 0);
    for (int row = first; row < std::min(first + Ahead, published_); ++row)
        fetch(row);
    for (int i = first; i < published_; ++i) {
        const ItemText item = ahead[static_cast<std::size_t>(i % Ahead)];
        if (i + Ahead < published_)
            fetch(i + Ahead);
        page.ToUnicode(item.Head(bytesNeeded), start);
        const QStringView shown(start.data(), static_cast<qsizetype>(start.size()));
        if (shown.startsWith(prefix, Qt::CaseInsensitive))
            return i;
    }
    return -1;
}

void ListBoxItems::ItemsAdded() { publishLater_.Schedule(); }

void ListBoxItems::Publish()
{
    publishLater_.Drop();
    const int count = Count();
    if (count <= published_)
        return;
    beginInsertRows(QModelIndex(), published_, count - 1);
    published_ = count;
    endInsertRows();
}
