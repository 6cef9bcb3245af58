#pragma once
// SelectionItemModel: the rows of a selection window's item list, one per item of the selection
// in list order, read straight from the selection. Column 0 is the item's check box (its
// Selected flag); the others are read-only texts, sizes as whole millimetres. The window tells
// the model when it changed the items behind its back.
#include <QAbstractTableModel>
#include <functional>

namespace dvk {

class TdvkOrderSelection;

class SelectionItemModel final : public QAbstractTableModel {
    Q_OBJECT
public:
    enum Column { Check, OrderNo, PosNo, Width, Height, Number, Name, File, ColumnCount_ };

    explicit SelectionItemModel(TdvkOrderSelection& selection, QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role) override;

    // change runs between the reset's announcement and its end.
    void Reset(const std::function<void()>& change = {});
    // Every item's Selected flag set to on.
    void SetAllChecked(bool on);

signals:
    // The user changed an item's inclusion.
    void CheckChanged();

private:
    TdvkOrderSelection& selection_;
};

}  // namespace dvk
