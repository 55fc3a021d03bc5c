// The list view of uniform rows: each row found from its number, painted, scrolled and told
// to screen readers without any record kept for it.
#include "controls/UniformRowsView.h"

#include <QAccessible>
#include <QPaintEvent>
#include <QPainter>
#include <QScrollBar>

#include <algorithm>

// Works out all geometry from two numbers: the vertical scroll bar's value, which is the row at
// the top, and rowHeight_. Painting, hit testing and selection turn a y into a row with RowAtY,
// and visualRect turns a row back into a rectangle. RowAtY can give rows before the first or past
// the last, so its callers clamp the result or go through IndexOfRow. updateGeometries must follow
// a change of row count, row height or viewport size, since it sets the bar's range.
UniformRowsView::UniformRowsView(QWidget* parent) : QListView(parent)
{
    setVerticalScrollMode(QAbstractItemView::ScrollPerItem);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
}

void UniformRowsView::SetRowHeight(int height)
{
    // Rows are found by dividing by this height, so it must not be zero.
    rowHeight_ = std::max(height, 1);
    // The number of rows that fit changes with the height, so the scroll bar's range has to be set
    // again.
    scheduleDelayedItemsLayout();
}

int UniformRowsView::Rows() const { return model() ? model()->rowCount(rootIndex()) : 0; }

int UniformRowsView::FirstRow() const { return verticalScrollBar()->value(); }

int UniformRowsView::verticalOffset() const
{
    // Multiplied in 64 bits and capped at 2^30, so the result fits an int; with rows 13 high the
    // cap is reached past row 82 million.
    return static_cast<int>(std::min<long long>(static_cast<long long>(FirstRow()) * rowHeight_, 1 << 30));
}

// A viewport 100 high with rows of 13 shows 7 whole rows. The minimum of one keeps paging moving
// when not even one row fits.
int UniformRowsView::RowsShown() const { return std::max(viewport()->height() / rowHeight_, 1); }

QModelIndex UniformRowsView::IndexOfRow(int row) const
{
    // An invalid index stands for no row, which is what indexAt gives for a point below the last
    // one.
    if (!model() || row < 0 || row >= Rows())
        return {};
    return model()->index(row, modelColumn(), rootIndex());
}

QRect UniformRowsView::visualRect(const QModelIndex& index) const
{
    if (!index.isValid() || index.model() != model() || index.parent() != rootIndex()
        || index.column() != modelColumn())
        return {};
    // In 64 bits: a row far from the top is far outside the viewport, not wrapped round.
    const long long top = static_cast<long long>(index.row() - FirstRow()) * rowHeight_;
    return QRect(0, static_cast<int>(std::clamp<long long>(top, -(1 << 30), 1 << 30)), viewport()->width(), rowHeight_);
}

QModelIndex UniformRowsView::indexAt(const QPoint& point) const
{
    if (point.x() < 0 || point.x() >= viewport()->width())
        return {};
    // With row 10 at the top and rows 13 high, y = 30 falls in row 10 + 30 / 13 = 12.
    return IndexOfRow(RowAtY(point.y()));
}

void UniformRowsView::scrollTo(const QModelIndex& index, ScrollHint hint)
{
    if (!index.isValid() || index.model() != model())
        return;
    const int row = index.row();
    const int shown = RowsShown();
    int first = FirstRow();
    switch (hint) {
    case EnsureVisible:
        if (row < first)
            first = row;
        else if (row >= first + shown)
            first = row - shown + 1;
        break;
    case PositionAtTop:
        first = row;
        break;
    case PositionAtBottom:
        first = row - shown + 1;
        break;
    case PositionAtCenter:
        first = row - shown / 2;
        break;
    }
    verticalScrollBar()->setValue(first); // the bar keeps it within its range
}

void UniformRowsView::doItemsLayout()
{
    // Nothing to lay out: only the scroll bar's range and a repaint (QListView's own layout
    // is left out on purpose).
    QAbstractItemView::doItemsLayout();
}

void UniformRowsView::updateGeometries()
{
    const int shown = RowsShown();
    QScrollBar* bar = verticalScrollBar();
    bar->setSingleStep(1);
    bar->setPageStep(shown);
    // For 100 rows with 7 shown the range is 0 to 93, and at 93 the last row is just in full view.
    // When all rows fit, the range is empty.
    bar->setRange(0, std::max(Rows() - shown, 0));
    horizontalScrollBar()->setRange(0, 0);
    // The call goes past QListView, whose version would set the bars from its own layout, which is
    // not kept here.
    QAbstractItemView::updateGeometries();
}

void UniformRowsView::scrollContentsBy(int, int dy)
{
    // dy is in rows; a move of more than the viewport is a repaint anyway.
    const long long pixels = static_cast<long long>(dy) * rowHeight_;
    if (pixels == 0)
        return;
    // A shorter move shifts the pixels already drawn, so only the uncovered strip is painted: 2
    // rows of 13 shift by 26.
    if (pixels > -viewport()->height() && pixels < viewport()->height())
        viewport()->scroll(0, static_cast<int>(pixels));
    else
        viewport()->update();
}

QModelIndex UniformRowsView::moveCursor(CursorAction action, Qt::KeyboardModifiers)
{
    const int rows = Rows();
    if (rows == 0)
        return {};
    const QModelIndex current = currentIndex();
    // With no current row, whichever key is pressed goes to the first row.
    if (!current.isValid())
        return IndexOfRow(0);
    int row = current.row();
    switch (action) {
    case MoveUp:
    case MovePrevious:
        --row;
        break;
    case MoveDown:
    case MoveNext:
        ++row;
        break;
    case MovePageUp:
        row -= RowsShown();
        break;
    case MovePageDown:
        row += RowsShown();
        break;
    case MoveHome:
        row = 0;
        break;
    case MoveEnd:
        row = rows - 1;
        break;
    case MoveLeft:
    case MoveRight:
        break; // one column: nothing beside
    }
    // Moves past either end stop at the first or last row, so Page Down near the end still lands
    // on a row.
    return IndexOfRow(std::clamp(row, 0, rows - 1));
}

void UniformRowsView::setSelection(const QRect& rect, QItemSelectionModel::SelectionFlags flags)
{
    if (!selectionModel())
        return;
    // A rectangle dragged upwards or leftwards has its corners swapped.
    const QRect normal = rect.normalized();
    const int rows = Rows();
    const int top = std::max(RowAtY(normal.top()), 0);
    const int bottom = std::min(RowAtY(normal.bottom()), rows - 1);
    if (rows == 0 || top > bottom || normal.right() < 0 || normal.left() >= viewport()->width()) {
        // The flags still apply to an empty selection: with Clear among them, a rectangle over no
        // row clears what was selected.
        selectionModel()->select(QItemSelection(), flags);
        return;
    }
    selectionModel()->select(QItemSelection(IndexOfRow(top), IndexOfRow(bottom)), flags);
}

QRegion UniformRowsView::visualRegionForSelection(const QItemSelection& selection) const
{
    const int first = FirstRow();
    const int last = first + RowsShown(); // a part-shown row below counts too
    QRegion region;
    for (const QItemSelectionRange& range : selection) {
        // Only ranges that cover the one column shown have anything on the screen.
        if (range.parent() != rootIndex() || range.left() > modelColumn() || range.right() < modelColumn())
            continue;
        // Clipped to the rows in view: for rows 5 to 2000 selected, 10 at the top and 7 shown, the
        // region covers rows 10 to 17, 104 pixels at height 13.
        const int top = std::max(range.top(), first);
        const int bottom = std::min(range.bottom(), last);
        if (top <= bottom)
            region += QRect(0, (top - first) * rowHeight_, viewport()->width(), (bottom - top + 1) * rowHeight_);
    }
    return region;
}

void UniformRowsView::paintEvent(QPaintEvent* event)
{
    QPainter painter(viewport());
    QStyleOptionViewItem option;
    initViewItemOption(&option);
    // The one option serves all rows, so each starts again from this state; otherwise a selected
    // row would pass its mark on to the next.
    const QStyle::State state = option.state;
    const bool enabled = (state & QStyle::State_Enabled) != 0;
    const QModelIndex current = currentIndex();
    const bool focus = (hasFocus() || viewport()->hasFocus()) && current.isValid();
    const QItemSelectionModel* selections = selectionModel();

    const QRect area = event->rect();
    // Only rows that touch the area to repaint are drawn, so the cost does not grow with the
    // length of the list.
    const int first = std::max(RowAtY(area.top()), 0);
    const int last = std::min(RowAtY(area.bottom()), Rows() - 1);
    for (int row = first; row <= last; ++row) {
        const QModelIndex index = IndexOfRow(row);
        option.rect = visualRect(index);
        option.state = state;
        if (selections && selections->isSelected(index))
            option.state |= QStyle::State_Selected;
        if (enabled) {
            const bool itemEnabled = (model()->flags(index) & Qt::ItemIsEnabled) != 0;
            if (!itemEnabled)
                option.state &= ~QStyle::State_Enabled;
            // Set for both cases, as the palette too is carried over from the row before.
            option.palette.setCurrentColorGroup(itemEnabled ? QPalette::Normal : QPalette::Disabled);
        }
        if (focus && index == current)
            option.state |= QStyle::State_HasFocus;
        itemDelegateForIndex(index)->paint(&painter, option, index);
    }
}

namespace {
void TellScreenReaders(QWidget* view, QAccessible::Event type, const QModelIndex& row)
{
    QAccessibleEvent event(view, type);
    event.setChild(row.row()); // the list's children are its rows, in order
    QAccessible::updateAccessibility(&event);
}
} // namespace

// QListView names the row in these events by its place in its own layout, which this view
// leaves out: it would name none, and a screen reader would hear only "list".
void UniformRowsView::currentChanged(const QModelIndex& current, const QModelIndex& previous)
{
    if (QAccessible::isActive() && current.isValid() && hasFocus())
        TellScreenReaders(this, QAccessible::Focus, current);
    QAbstractItemView::currentChanged(current, previous);
}

void UniformRowsView::selectionChanged(const QItemSelection& selected, const QItemSelection& deselected)
{
    // The first row each way, as QListView tells.
    if (QAccessible::isActive()) {
        if (!selected.isEmpty())
            TellScreenReaders(this, QAccessible::SelectionAdd, selected.front().topLeft());
        if (!deselected.isEmpty())
            TellScreenReaders(this, QAccessible::SelectionRemove, deselected.front().topLeft());
    }
    // QListView's version would send its own screen reader events as well, so it is passed over.
    QAbstractItemView::selectionChanged(selected, deselected);
}
