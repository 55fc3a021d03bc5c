// A list box's items as the view sees them: a Qt model whose rows are the items decoded
// through the program's code page. Rows added one by one reach the view in one batch, once
// control is back in the event loop.
#pragma once

#include "controls/DeferredCall.h"
#include "controls/ListBoxStore.h"

#include <QAbstractListModel>
#include <QString>

class ListBoxItems : public QAbstractListModel {
    Q_OBJECT
public:
    explicit ListBoxItems(QObject* parent = nullptr);

    // The items, which the program adds 8-bit texts to.
    TListBoxStrings& Items() { return items_; }

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;

    // The height of every row.
    int ItemHeight() const { return itemHeight_; }
    void SetItemHeight(int height);

    // Item `index` as its row shows it: through the code page, up to the most characters a
    // row can show.
    QString RowText(int index) const;

    // Tells the view about the items added since the last time, in one batch.
    void Publish();

private:
    int published_ = 0; // rows the view knows of
    DeferredCall publishLater_;
    ListBoxStore items_; // after publishLater_, which it asks for
    int itemHeight_ = 13;
};
