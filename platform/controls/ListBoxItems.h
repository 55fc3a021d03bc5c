// A list box's items as both sides see them: the program adds 8-bit texts through TStrings,
// the view reads them as rows decoded through the program's code page. Rows added one by one
// reach the view in one batch, once control is back in the event loop.
#pragma once

#include "controls/DeferredCall.h"
#include "strings/TListBoxStrings.h"

#include <QAbstractListModel>
#include <QString>

class ListBoxItems : public QAbstractListModel, public TListBoxStrings {
    Q_OBJECT
public:
    explicit ListBoxItems(QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;

    // The height of every row.
    int ItemHeight() const { return itemHeight_; }
    void SetItemHeight(int height);

    // Item `index` as its row shows it: through the code page, up to the most characters a
    // row can show.
    QString RowText(int index) const;
    // The first item from `from` on whose shown text begins with `prefix`, ignoring case;
    // -1 when there is none.
    int FindPrefix(const QString& prefix, int from) const;

    // Tells the view about the items added since the last time, in one batch.
    void Publish();

protected:
    void ItemsAdded() override;

private:
    int published_ = 0; // rows the view knows of
    DeferredCall publishLater_;
    int itemHeight_ = 13;
};
