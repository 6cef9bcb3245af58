#pragma once
// PositionModel: the rows of an order window's position list, one per position of the order in
// list order, read straight from the order (nothing is copied, so a large order opens as fast
// as its visible rows draw). Column 0 is the position's check box (its Active flag); the
// others are read-only texts. A row dragged within the same list is moved in the order; drops
// from anywhere else are refused. The window tells the model what it changed in the order.
#include <QAbstractTableModel>
#include <functional>

namespace dvk {

class TdvkOrder;
struct DisplayFormats;

class PositionModel final : public QAbstractTableModel {
    Q_OBJECT
public:
    enum Column { Check, PosNo, Width, Height, Number, Name, Price, Cost, ColumnCount_ };

    PositionModel(TdvkOrder& order, const DisplayFormats& formats, QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role) override;

    QStringList mimeTypes() const override;
    QMimeData* mimeData(const QModelIndexList& indexes) const override;
    bool canDropMimeData(const QMimeData* data, Qt::DropAction action, int row, int column,
                         const QModelIndex& parent) const override;
    bool dropMimeData(const QMimeData* data, Qt::DropAction action, int row, int column,
                      const QModelIndex& parent) override;
    Qt::DropActions supportedDropActions() const override { return Qt::MoveAction; }
    Qt::DropActions supportedDragActions() const override { return Qt::MoveAction; }

    // The window changes the order through these, so that the views hear of the change
    // around it: change runs between the announcement and its end.
    void Reset(const std::function<void()>& change = {});
    void AppendRows(int count, const std::function<void()>& change);
    void RemoveRow(int row, const std::function<void()>& change);
    void RowChanged(int row);

signals:
    // A check box changed its position's flag; a dragged row was moved (to its new index).
    void CheckChanged(int row);
    void RowMoved(int to);

private:
    TdvkOrder& order_;
    const DisplayFormats& formats_;
};

}  // namespace dvk
