/*
 * The grid's texts are held in memory and answer Qt's table model queries. SetRows swaps all rows
 * and keys inside a model reset, so attached views reload at once.
 */
#include "app/text_grid_model.h"

#include <utility>

namespace dvk {

TextGridModel::TextGridModel(QStringList titles, QObject* parent)
    : QAbstractTableModel(parent), titles_(std::move(titles)) {}

void TextGridModel::SetRows(std::vector<QStringList> rows, QStringList keys) {
    beginResetModel();
    rows_ = std::move(rows);
    keys_ = std::move(keys);
    endResetModel();
}

QString TextGridModel::Key(int row) const {
    return row >= 0 && row < keys_.size() ? keys_[row] : QString();
}

int TextGridModel::RowOfKey(const QString& key) const {
    // indexOf gives -1 when no row carries the key, and the first match when keys repeat.
    return static_cast<int>(keys_.indexOf(key));
}

int TextGridModel::FindPrefix(int column, const QString& prefix) const {
    for (size_t row = 0; row < rows_.size(); ++row) {
        const QStringList& cells = rows_[row];
        const QString cell = column >= 0 && column < cells.size() ? cells[column] : QString();
        // Rows are scanned in order, so the first match wins; a row shorter than column is tested
        // as an empty cell.
        if (cell.startsWith(prefix, Qt::CaseInsensitive)) return static_cast<int>(row);
    }
    return -1;
}

int TextGridModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(rows_.size());
}

int TextGridModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(titles_.size());
}

QVariant TextGridModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid()) return {};
    // Alignment is answered for every row of a listed column. All other roles except display, tool
    // tip and accessible text give no value, so the cell text also serves as its tool tip and for
    // screen readers.
    if (role == Qt::TextAlignmentRole && rightAligned_.contains(index.column()))
        return int(Qt::AlignRight | Qt::AlignVCenter);
    if (role != Qt::DisplayRole && role != Qt::ToolTipRole && role != Qt::AccessibleTextRole)
        return {};
    const QStringList& cells = rows_[static_cast<size_t>(index.row())];
    return index.column() < cells.size() ? cells[index.column()] : QString();
}

QVariant TextGridModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (role != Qt::DisplayRole) return {};
    // The vertical header shows row numbers counted from 1.
    if (orientation == Qt::Vertical) return section + 1;
    return section >= 0 && section < titles_.size() ? titles_[section] : QVariant();
}

}  // namespace dvk
