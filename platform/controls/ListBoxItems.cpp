// A list box's items as a Qt model, published to the view in batches.
#include "controls/ListBoxItems.h"

#include "codepage/CodePage.h"

#include <QSize>

namespace {
// A row is cut at the list's right edge, so no more than this many characters of an item are
// ever seen, on the widest screen; laying out the rest of a line of many megabytes on every
// paint would take seconds each time.
constexpr qsizetype MostRowCharacters = 16384;
} // namespace

ListBoxItems::ListBoxItems(QObject* parent)
    : QAbstractListModel(parent), publishLater_(this, [this] { Publish(); }), items_(publishLater_)
{
}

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
    QString text = QString::fromStdU16String(page.ToUnicode(items_.Strings(index).Head(bytes)));
    if (text.size() > MostRowCharacters) {
        text.truncate(MostRowCharacters);
        if (text.back().isHighSurrogate())
            text.chop(1);
    }
    return text;
}

void ListBoxItems::Publish()
{
    publishLater_.Drop();
    const int count = items_.Count();
    if (count <= published_)
        return;
    beginInsertRows(QModelIndex(), published_, count - 1);
    published_ = count;
    endInsertRows();
}
