// The list box control: single selection, rows of one height, not sorted, a vertical scroll
// bar when the rows overflow and no horizontal scrolling; typing selects the first item that
// begins with the letters typed.
#pragma once

#include "controls/ListBoxItems.h"
#include "controls/TypeAhead.h"
#include "controls/UniformRowsView.h"
#include "system/TObject.h"

class TListBox : public UniformRowsView, public TObject {
    Q_OBJECT
    Q_PROPERTY(int ItemHeight READ ItemHeight WRITE setItemHeight)

    ListBoxItems* const model_; // before Items, which points into it

public:
    explicit TListBox(QWidget* parent = nullptr);

    // What the program's code reads and adds to. Added items are shown once control is
    // back in the event loop.
    TStrings* const Items;

    int ItemHeight() const;
    void setItemHeight(int height);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    // Once a row is selected, one row always is: Ctrl+click and Ctrl+Space select the row as a
    // plain click or Space does, where Qt's single selection would clear it.
    QItemSelectionModel::SelectionFlags selectionCommand(const QModelIndex& index,
        const QEvent* event = nullptr) const override;

private:
    void SelectTypedItem();

    TypeAhead typeAhead_;
    int typeAheadRows_ = 0; // the rows the type-ahead last looked through
};
