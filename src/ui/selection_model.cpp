/*
 * Presents a selection's items as a flat table model that reads straight from the selection.
 * Column 0 holds the inclusion check box; the others show order, position, size, pieces, name and
 * order file as text. Only the check column can be edited, and a change to one item or to all of
 * them emits dataChanged and CheckChanged. Changes to the rows themselves go through Reset, so
 * views rebuild around them.
 */
#include "ui/selection_model.h"

#include "common/text.h"
#include "documents/selection.h"

namespace dvk {
namespace {

const char* const kCaptions[] = {"[..]",   "Заказ",  "Позиция",      "Ширина",
                                 "Высота", "Кол-во", "Наименование", "Файл"};
// Keeps the captions in step with the column enumeration.
static_assert(std::size(kCaptions) == SelectionItemModel::ColumnCount_);

QString Text(const std::string& s) { return QString::fromStdString(s); }

// Order files are shown in upper case whatever case they were stored in.
QString StoredFileText(const std::string& stored) { return Text(stored).toUpper(); }

}  // namespace

SelectionItemModel::SelectionItemModel(TdvkOrderSelection& selection, QObject* parent)
    : QAbstractTableModel(parent), selection_(selection) {}

int SelectionItemModel::rowCount(const QModelIndex& parent) const {
    // A flat table: only the invisible root has rows, and those rows are the selection's items.
    return parent.isValid() ? 0 : selection_.Count();
}

int SelectionItemModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : ColumnCount_;
}

QVariant SelectionItemModel::data(const QModelIndex& index, int role) const {
    // Rows past the selection's end return nothing, in case a view asks before a reset has reached
    // it.
    if (!index.isValid() || index.row() >= selection_.Count()) return {};
    const TdvkOrderSelectionItem& item = selection_.Items(index.row());
    if (index.column() == Check) {
        if (role == Qt::CheckStateRole) return item.Selected ? Qt::Checked : Qt::Unchecked;
        // A screen reader has nothing else to read in this cell.
        if (role == Qt::AccessibleTextRole)
            return item.Selected ? QStringLiteral("включена") : QStringLiteral("исключена");
        return {};
    }
    if (role != Qt::DisplayRole && role != Qt::AccessibleTextRole) return {};
    switch (index.column()) {
        case OrderNo:
            return Text(item.OrderNo);
        case PosNo:
            return Text(item.PosNo);
        case Width:
            // "%1.f" means no decimals, so the size is rounded to a whole number; for example,
            // 1250.6 shows as "1251".
            return QString::asprintf("%1.f", item.Width);
        case Height:
            return QString::asprintf("%1.f", item.Height);
        case Number:
            return QString::number(item.Number);
        case Name:
            return Text(item.Name);
        case File:
            return StoredFileText(item.OrderFile);
        default:
            return {};
    }
}

QVariant SelectionItemModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || section < 0 || section >= ColumnCount_) return {};
    if (role == Qt::DisplayRole) return QString::fromUtf8(kCaptions[section]);
    if (role == Qt::AccessibleTextRole && section == Check) return QStringLiteral("Включена");
    return {};
}

Qt::ItemFlags SelectionItemModel::flags(const QModelIndex& index) const {
    if (!index.isValid()) return Qt::NoItemFlags;
    Qt::ItemFlags f = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    if (index.column() == Check) f |= Qt::ItemIsUserCheckable;
    return f;
}

bool SelectionItemModel::setData(const QModelIndex& index, const QVariant& value, int role) {
    if (!index.isValid() || index.column() != Check || role != Qt::CheckStateRole ||
        index.row() >= selection_.Count())
        return false;
    // Only Qt::Checked counts as included; a partial state excludes the item.
    const bool on = value.toInt() == Qt::Checked;
    TdvkOrderSelectionItem& item = selection_.Items(index.row());
    // Setting the state an item already has changes nothing and emits no signals.
    if (item.Selected == on) return false;
    item.Selected = on;
    emit dataChanged(index, index, {Qt::CheckStateRole});
    emit CheckChanged();
    return true;
}

void SelectionItemModel::Reset(const std::function<void()>& change) {
    beginResetModel();
    // A change is optional; without one this is a plain reset.
    if (change) change();
    endResetModel();
}

void SelectionItemModel::SetAllChecked(bool on) {
    for (int i = 0; i < selection_.Count(); ++i) selection_.Items(i).Selected = on;
    // An empty selection has no range to report, yet CheckChanged is still emitted.
    if (selection_.Count() > 0)
        emit dataChanged(index(0, Check), index(selection_.Count() - 1, Check),
                         {Qt::CheckStateRole});
    emit CheckChanged();
}

}  // namespace dvk
