// The list box control on a view of uniform rows, with its own type-ahead.
#include "controls/TListBox.h"

#include "controls/PrefixSearch.h"

#include <QKeyEvent>

TListBox::TListBox(QWidget* parent) : UniformRowsView(parent), model_(new ListBoxItems(this)), Items(&model_->Items())
{
    setModel(model_);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setTextElideMode(Qt::ElideNone);
    setWordWrap(false);
    setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);
    SetRowHeight(model_->ItemHeight());
}

int TListBox::ItemHeight() const { return model_->ItemHeight(); }

void TListBox::setItemHeight(int height)
{
    model_->SetItemHeight(height);
    SetRowHeight(model_->ItemHeight());
}

void TListBox::keyPressEvent(QKeyEvent* event)
{
    const Qt::KeyboardModifiers modifiers = event->modifiers() & ~(Qt::ShiftModifier | Qt::KeypadModifier);
    if (modifiers == Qt::NoModifier) {
        if (event->key() == Qt::Key_Backspace) {
            typeAhead_.Backspace(event->timestamp());
            SelectTypedItem();
            event->accept();
            return;
        }
        const QString text = event->text();
        if (!text.isEmpty() && text.front().isPrint()) {
            typeAhead_.Type(text, event->timestamp());
            SelectTypedItem();
            event->accept();
            return;
        }
    }
    UniformRowsView::keyPressEvent(event);
}

QItemSelectionModel::SelectionFlags TListBox::selectionCommand(const QModelIndex& index, const QEvent* event) const
{
    const QItemSelectionModel::SelectionFlags flags = UniformRowsView::selectionCommand(index, event);
    if (flags.testFlag(QItemSelectionModel::Deselect))
        return QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows;
    return flags;
}

void TListBox::SelectTypedItem()
{
    model_->Publish();
    const int rows = model_->rowCount();
    if (rows != typeAheadRows_) {
        typeAhead_.ForgetFound();
        typeAheadRows_ = rows;
    }
    const int row = typeAhead_.Find(
        [this, rows](const QString& prefix, int from) { return FindPrefix(model_->Items(), rows, prefix, from); });
    if (row < 0)
        return;
    const QModelIndex found = model_->index(row);
    setCurrentIndex(found);
    scrollTo(found);
}
