#include "ui/registry_model.h"

#include <algorithm>

#include "catalog/store/table.h"

namespace dvk {

namespace {

QString Text(const std::string& s) { return QString::fromStdString(s); }

const char* const kCaptions[] = {"[...]",    "Номер заказа", "Дата",
                                 "Заказчик", "Объект",       "Стоимость"};

// Ties keep the number order, so that equal customers or dates show in a stable order.
bool Less(const RegistryRow& a, const RegistryRow& b, int column) {
    switch (column) {
        case RegistryModel::RegDate:
            if (a.RegDate != b.RegDate) return a.RegDate < b.RegDate;
            break;
        case RegistryModel::Customer:
            if (a.customerKey != b.customerKey) return a.customerKey < b.customerKey;
            break;
        case RegistryModel::Object:
            if (a.objectKey != b.objectKey) return a.objectKey < b.objectKey;
            break;
        case RegistryModel::Cost:
            if (a.Cost.Units() != b.Cost.Units()) return a.Cost.Units() < b.Cost.Units();
            break;
        default:
            break;
    }
    return a.noKey < b.noKey;
}

}  // namespace

RegistryModel::RegistryModel(const DisplayFormats& formats, QObject* parent)
    : QAbstractTableModel(parent), formats_(formats) {}

void RegistryModel::Load(Table& table) {
    std::vector<RegistryRow> rows;
    for (bool ok = table.First(); ok && !table.Eof(); ok = table.Next()) {
        RegistryRow r;
        r.No = table.FieldAsString("No");
        r.RegDate = table.FieldAsDate("RegDate");
        r.Customer = table.FieldAsString("Customer");
        r.Object = table.FieldAsString("Object");
        r.Address = table.FieldAsString("Address");
        r.Phone = table.FieldAsString("Phone");
        r.Cost = table.FieldAsMoney("Cost");
        r.OrderFile = table.FieldAsString("OrderFile");
        r.Note = table.FieldAsString("Note");
        rows.push_back(std::move(r));
    }
    SetRows(std::move(rows));
}

void RegistryModel::SetRows(std::vector<RegistryRow> rows) {
    beginResetModel();
    rows_ = std::move(rows);
    std::set<std::string> kept;
    for (RegistryRow& r : rows_) {
        r.noKey = Text(r.No).toLower();
        r.customerKey = Text(r.Customer).toLower();
        r.objectKey = Text(r.Object).toLower();
        if (marked_.count(r.No)) kept.insert(r.No);
    }
    marked_ = std::move(kept);  // marks of rows that are gone go with them
    std::stable_sort(rows_.begin(), rows_.end(), [this](const auto& a, const auto& b) {
        return sortOrder_ == Qt::AscendingOrder ? Less(a, b, sortColumn_) : Less(b, a, sortColumn_);
    });
    Refilter();
    endResetModel();
}

int RegistryModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(visible_.size());
}

int RegistryModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : ColumnCount;
}

QVariant RegistryModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= rowCount()) return {};
    const RegistryRow& r = Row(index.row());
    if (index.column() == Selected) {
        if (role == Qt::CheckStateRole) return marked_.count(r.No) ? Qt::Checked : Qt::Unchecked;
        if (role == Qt::AccessibleTextRole)
            return marked_.count(r.No) ? QString("отмечен") : QString("не отмечен");
        return {};
    }
    if (role == Qt::TextAlignmentRole && index.column() == Cost)
        return QVariant::fromValue(Qt::AlignRight | Qt::AlignVCenter);
    if (role != Qt::DisplayRole && role != Qt::AccessibleTextRole) return {};
    switch (index.column()) {
        case No:
            return Text(r.No);
        case RegDate:
            return Text(FormatDate(r.RegDate));
        case Customer:
            return Text(r.Customer);
        case Object:
            return Text(r.Object);
        case Cost:
            return Text(FormatMoneyText(r.Cost, 2, formats_));
        default:
            return {};
    }
}

QVariant RegistryModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || section < 0 || section >= ColumnCount) return {};
    if (role == Qt::DisplayRole || role == Qt::AccessibleTextRole) return kCaptions[section];
    return {};
}

Qt::ItemFlags RegistryModel::flags(const QModelIndex& index) const {
    if (!index.isValid()) return Qt::NoItemFlags;
    Qt::ItemFlags f = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    if (index.column() == Selected) f |= Qt::ItemIsUserCheckable;
    return f;
}

bool RegistryModel::setData(const QModelIndex& index, const QVariant& value, int role) {
    if (!index.isValid() || index.column() != Selected || role != Qt::CheckStateRole) return false;
    SetMarked(index.row(), value.toInt() == Qt::Checked);
    return true;
}

void RegistryModel::sort(int column, Qt::SortOrder order) {
    if (column == Selected) return;  // that title marks rows instead
    sortColumn_ = column, sortOrder_ = order;
    emit layoutAboutToBeChanged({}, QAbstractItemModel::VerticalSortHint);
    // The view's current row and selection follow their orders, by number.
    const QModelIndexList before = persistentIndexList();
    std::vector<std::string> numbers;
    for (const QModelIndex& i : before) numbers.push_back(Row(i.row()).No);
    std::stable_sort(rows_.begin(), rows_.end(), [column, order](const auto& a, const auto& b) {
        return order == Qt::AscendingOrder ? Less(a, b, column) : Less(b, a, column);
    });
    Refilter();
    QModelIndexList after;
    for (qsizetype i = 0; i < before.size(); ++i) {
        const int row = RowOfNumber(numbers[static_cast<size_t>(i)]);
        after << (row < 0 ? QModelIndex() : index(row, before[i].column()));
    }
    changePersistentIndexList(before, after);
    emit layoutChanged({}, QAbstractItemModel::VerticalSortHint);
}

void RegistryModel::SetSearch(const QString& text) {
    const QString folded = text.trimmed().toLower();
    if (folded == search_) return;
    beginResetModel();
    search_ = folded;
    Refilter();
    endResetModel();
}

void RegistryModel::SetDateRange(std::optional<int> fromDay, std::optional<int> toDay) {
    beginResetModel();
    fromDay_ = fromDay, toDay_ = toDay;
    Refilter();
    endResetModel();
}

bool RegistryModel::Passes(const RegistryRow& r) const {
    const int day = DatePart(r.RegDate);
    if (fromDay_ && day < *fromDay_) return false;
    if (toDay_ && day > *toDay_) return false;
    return search_.isEmpty() || r.noKey.contains(search_) || r.customerKey.contains(search_) ||
           r.objectKey.contains(search_);
}

void RegistryModel::Refilter() {
    visible_.clear();
    visible_.reserve(rows_.size());
    for (size_t i = 0; i < rows_.size(); ++i)
        if (Passes(rows_[i])) visible_.push_back(static_cast<int>(i));
}

const RegistryRow& RegistryModel::Row(int visibleRow) const { return rows_[visible_[visibleRow]]; }

int RegistryModel::RowOfNumber(const std::string& number) const {
    for (size_t i = 0; i < visible_.size(); ++i)
        if (rows_[visible_[i]].No == number) return static_cast<int>(i);
    return -1;
}

const RegistryRow* RegistryModel::FindRow(const std::string& number) const {
    for (const RegistryRow& r : rows_)
        if (r.No == number) return &r;
    return nullptr;
}

bool RegistryModel::IsMarked(int visibleRow) const { return marked_.count(Row(visibleRow).No) > 0; }

void RegistryModel::SetMarked(int visibleRow, bool marked) {
    MarkRange(visibleRow, visibleRow, marked);
}

void RegistryModel::MarkRange(int from, int to, bool marked) {
    if (from > to) std::swap(from, to);
    from = std::max(from, 0), to = std::min(to, rowCount() - 1);
    if (from > to) return;
    for (int row = from; row <= to; ++row) {
        if (marked)
            marked_.insert(Row(row).No);
        else
            marked_.erase(Row(row).No);
    }
    emit dataChanged(index(from, Selected), index(to, Selected), {Qt::CheckStateRole});
}

void RegistryModel::MarkAll(bool marked) {
    if (!marked) {
        marked_.clear();
        if (rowCount() > 0) emit dataChanged(index(0, Selected), index(rowCount() - 1, Selected));
        return;
    }
    MarkRange(0, rowCount() - 1, true);
}

std::vector<std::string> RegistryModel::MarkedNumbers() const {
    std::vector<std::string> out;
    std::set<std::string> seen;
    for (int i : visible_)
        if (marked_.count(rows_[i].No)) out.push_back(rows_[i].No), seen.insert(rows_[i].No);
    for (const std::string& no : marked_)
        if (!seen.count(no)) out.push_back(no);
    return out;
}

}  // namespace dvk
