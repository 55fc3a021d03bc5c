// A list view whose rows all have one height and the width of the view, one column, scrolled
// a row at a time. Where a row is follows from its number, so the view keeps nothing a row:
// QListView's own layout keeps two numbers for every row, 16 MB for two lists of a million.
// QListView's uniformItemSizes is not enough: it spares asking each row for its size, but its
// layout still walks every row and keeps a position for each, at every batch of rows added.
// It stays a QListView for everything else: selection, keys, and what screen readers see.
#pragma once

#include <QListView>

class UniformRowsView : public QListView {
    Q_OBJECT
public:
    explicit UniformRowsView(QWidget* parent = nullptr);

    void SetRowHeight(int height);

    QRect visualRect(const QModelIndex& index) const override;
    QModelIndex indexAt(const QPoint& point) const override;
    void scrollTo(const QModelIndex& index, ScrollHint hint = EnsureVisible) override;
    void doItemsLayout() override;

protected:
    QModelIndex moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers) override;
    int horizontalOffset() const override { return 0; }
    int verticalOffset() const override;
    bool isIndexHidden(const QModelIndex&) const override { return false; }
    void setSelection(const QRect& rect, QItemSelectionModel::SelectionFlags flags) override;
    QRegion visualRegionForSelection(const QItemSelection& selection) const override;
    void updateGeometries() override;
    void scrollContentsBy(int dx, int dy) override;
    void paintEvent(QPaintEvent* event) override;
    // Screen readers hear of the row that became current or selected, named by its number.
    void currentChanged(const QModelIndex& current, const QModelIndex& previous) override;
    void selectionChanged(const QItemSelection& selected, const QItemSelection& deselected) override;

private:
    int Rows() const;
    int FirstRow() const;  // the row at the top of the viewport
    int RowsShown() const; // the rows that fit whole in the viewport, at least one
    int RowAtY(int y) const { return FirstRow() + (y >= 0 ? y / rowHeight_ : -1 - (-1 - y) / rowHeight_); }
    QModelIndex IndexOfRow(int row) const;

    int rowHeight_ = 13;
};
