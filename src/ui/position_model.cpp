/*
 * Presents each position of a TdvkOrder as a table row, reading its fields straight from the order
 * on every data() call. Through setData only the check column writes back: it flips Active and
 * emits CheckChanged. A drag carries the source model's address and the dragged row under
 * kRowMime. A drop is accepted only when that address is this model's, and the move is made on the
 * order inside a model reset. Structural changes made by the window go through Reset, AppendRows
 * and RemoveRow, which wrap the caller's change in the matching begin and end notifications.
 */
#include "ui/position_model.h"

#include <QDataStream>
#include <QIODevice>
#include <QMimeData>

#include "app/display_formats.h"
#include "documents/order.h"

namespace dvk {
namespace {

// The list's own drag: the dragged row and the model it comes from, so that a drag from
// another order window (or another program) is not taken for a move.
constexpr const char* kRowMime = "application/x-dorvani-position-row";

QString Text(const std::string& s) { return QString::fromStdString(s); }

}  // namespace

PositionModel::PositionModel(TdvkOrder& order, const DisplayFormats& formats, QObject* parent)
    : QAbstractTableModel(parent), order_(order), formats_(formats) {}

int PositionModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : order_.Count();
}

int PositionModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : ColumnCount_;
}

QVariant PositionModel::data(const QModelIndex& index, int role) const {
    // The row is checked against the order itself, not a cached count, so an index left from
    // before a change reads as empty instead of out of range.
    if (!index.isValid() || index.row() >= order_.Count()) return {};
    const TdvkConstruction& c = order_.Items(index.row());
    // The check column carries only the check state and a spoken state text; it has no display
    // text.
    if (index.column() == Check) {
        if (role == Qt::CheckStateRole) return c.Active ? Qt::Checked : Qt::Unchecked;
        if (role == Qt::AccessibleTextRole)
            return c.Active ? QStringLiteral("включена в расчет") : QStringLiteral("не включена");
        return {};
    }
    // Numbers and money align right; Name and PosNo keep the default alignment, and the check
    // column was handled above.
    if (role == Qt::TextAlignmentRole && index.column() != Name && index.column() != PosNo)
        return QVariant(Qt::AlignRight | Qt::AlignVCenter);
    // Display and accessible text share the same values, so a screen reader reads what is shown.
    if (role != Qt::DisplayRole && role != Qt::AccessibleTextRole) return {};
    switch (index.column()) {
        case PosNo:
            return Text(c.PosNo);
        case Width:
            // Width and Height come back as numbers from GetSize(), left to the view to format.
            return c.GetSize().Width;
        case Height:
            return c.GetSize().Height;
        case Number:
            return c.Number;
        case Name:
            return Text(c.Name);
        case Price:
            // Price and Cost are texts with four decimals under the window's display formats.
            return Text(FormatMoneyText(c.Price, 4, formats_));
        case Cost:
            return Text(FormatMoneyText(c.Cost(), 4, formats_));
        default:
            return {};
    }
}

QVariant PositionModel::headerData(int section, Qt::Orientation orientation, int role) const {
    static const char* const captions[] = {"[..]",   "Позиция",      "Ширина", "Высота",
                                           "Кол-во", "Наименование", "Цена",   "Стоимость"};
    // section indexes captions, which has one entry per Column; the bounds check keeps vertical or
    // out-of-range requests away from the array.
    if (orientation != Qt::Horizontal || section < 0 || section >= ColumnCount_) return {};
    if (role == Qt::DisplayRole) return QString::fromUtf8(captions[section]);
    if (role == Qt::ToolTipRole && section == Check)
        return QStringLiteral("Включить в расчет все позиции или ни одной");
    return {};
}

Qt::ItemFlags PositionModel::flags(const QModelIndex& index) const {
    // The invalid index stands for the space below the rows, which must accept drops so a row can
    // be dragged to the end.
    if (!index.isValid()) return Qt::ItemIsDropEnabled;
    Qt::ItemFlags f =
        Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsDragEnabled | Qt::ItemIsDropEnabled;
    if (index.column() == Check) f |= Qt::ItemIsUserCheckable;
    return f;
}

bool PositionModel::setData(const QModelIndex& index, const QVariant& value, int role) {
    if (!index.isValid() || index.column() != Check || role != Qt::CheckStateRole) return false;
    TdvkConstruction& c = order_.Items(index.row());
    // Only Qt::Checked counts as active; a partially checked value clears the flag.
    const bool active = value.toInt() == Qt::Checked;
    // An unchanged flag reports success without emitting anything.
    if (c.Active == active) return true;
    c.Active = active;
    // The whole row, from column 0 to the last, is announced changed.
    emit dataChanged(this->index(index.row(), 0), this->index(index.row(), ColumnCount_ - 1));
    emit CheckChanged(index.row());
    return true;
}

QStringList PositionModel::mimeTypes() const { return {kRowMime}; }

QMimeData* PositionModel::mimeData(const QModelIndexList& indexes) const {
    if (indexes.isEmpty()) return nullptr;
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    // Only the first index's row travels, so a selection of several rows still moves one.
    out << quintptr(this) << indexes.front().row();
    auto* data = new QMimeData;
    data->setData(kRowMime, bytes);
    return data;
}

bool PositionModel::canDropMimeData(const QMimeData* data, Qt::DropAction, int, int,
                                    const QModelIndex&) const {
    // Data without the row format, such as a drag from another program, is refused.
    if (!data || !data->hasFormat(kRowMime)) return false;
    QDataStream in(data->data(kRowMime));
    quintptr source = 0;
    in >> source;
    // The address written by mimeData must be this model's; another order window's model carries a
    // different one.
    return source == quintptr(this);
}

bool PositionModel::dropMimeData(const QMimeData* data, Qt::DropAction action, int row, int column,
                                 const QModelIndex& parent) {
    if (!canDropMimeData(data, action, row, column, parent)) return false;
    QDataStream in(data->data(kRowMime));
    quintptr source = 0;
    int from = -1;
    in >> source >> from;
    // Dropped on a row: that row's index; between rows: the row below; below the last row:
    // the end of the list.
    int to = parent.isValid() ? parent.row() : row;
    // A target out of range becomes the last index: with 5 positions, row -1 or 5 gives 4.
    if (to < 0 || to >= order_.Count()) to = order_.Count() - 1;
    // An empty order leaves to at -1, and a source row outside the order fails the bounds check;
    // both refuse the drop.
    if (from < 0 || from >= order_.Count() || to < 0) return false;
    // Dropping a row on itself moves nothing, yet RowMoved is still emitted below.
    if (from != to) Reset([&] { order_.Move(from, to); });
    emit RowMoved(to);
    // The move is done here; the view must not remove the dragged row afterwards.
    return false;
}

void PositionModel::Reset(const std::function<void()>& change) {
    beginResetModel();
    // change may be empty, the default, which gives a plain refresh of all rows.
    if (change) change();
    endResetModel();
}

void PositionModel::AppendRows(int count, const std::function<void()>& change) {
    // With nothing to insert, change still runs but no insertion is announced, since begin and end
    // with zero rows would give an inverted range.
    if (count <= 0) return change();
    // Rows are announced at the order's current end, so change must append exactly count positions
    // there.
    const int first = order_.Count();
    beginInsertRows({}, first, first + count - 1);
    change();
    endInsertRows();
}

void PositionModel::RemoveRow(int row, const std::function<void()>& change) {
    // change must remove exactly this one position from the order.
    beginRemoveRows({}, row, row);
    change();
    endRemoveRows();
}

// Refreshes every column of one row after the window changed that position in place.
void PositionModel::RowChanged(int row) {
    emit dataChanged(index(row, 0), index(row, ColumnCount_ - 1));
}

}  // namespace dvk
