/*
 * Holds the registry rows with lower-cased keys and presents a sorted and filtered subset of them.
 * Three index vectors work together: order_ lists all rows in the current sort, visible_ lists
 * those passing the date range and search in that order, and shownAt_ maps each row back to its
 * visible position or -1. Marks live per underlying row in marked_, so sorting and filtering keep
 * them, and SetRows carries them over by order number. Sorted permutations are cached per column
 * in ascending_ and reversed for descending order.
 */
#include "ui/registry_model.h"

#include <algorithm>
#include <numeric>

namespace dvk {

namespace {

QString Text(const std::string& s) { return QString::fromStdString(s); }

// One caption per column, indexed by the Column enum in headerData.
const char* const kCaptions[] = {"[...]",    "Номер заказа", "Дата",
                                 "Заказчик", "Объект",       "Стоимость"};

// Ties keep the number order, so that equal customers or dates show in a stable order;
// numbers are unique, so the descending order is the ascending one turned round.
int Compare(const RegistryRow& a, const RegistryRow& b, int column) {
    // sign gives -1, 0 or 1 using only less-than, for dates and money units alike.
    const auto sign = [](auto x, auto y) { return x < y ? -1 : y < x ? 1 : 0; };
    int c = 0;
    switch (column) {
        case RegistryModel::RegDate:
            c = sign(a.RegDate, b.RegDate);
            break;
        case RegistryModel::Customer:
            c = a.customerKey.compare(b.customerKey);
            break;
        case RegistryModel::Object:
            c = a.objectKey.compare(b.objectKey);
            break;
        case RegistryModel::Cost:
            c = sign(a.Cost.Units(), b.Cost.Units());
            break;
        default:
            break;
    }
    // noKey compares as text, so number "10" sorts before "9".
    return c ? c : a.noKey.compare(b.noKey);
}

// No character typed into the search field: the three searched texts stay apart.
constexpr QChar kKeySeparator = QChar(0x1F);

}  // namespace

RegistryModel::RegistryModel(const DisplayFormats& formats, QObject* parent)
    : QAbstractTableModel(parent), formats_(formats) {}

void RegistryModel::SetRows(std::vector<RegistryRecord> records) {
    beginResetModel();
    std::unordered_map<std::string, int> wasMarked;  // marks of rows that are gone go with them
    // A row whose number is marked now is marked again after the reload.
    for (const auto& [number, row] : byNumber_)
        if (marked_[static_cast<size_t>(row)]) wasMarked.emplace(number, row);
    rows_.clear();
    rows_.reserve(records.size());
    // The keys are left empty here and filled in the loop below.
    for (RegistryRecord& r : records) rows_.push_back(RegistryRow{std::move(r), {}, {}, {}, {}});
    byNumber_.clear();
    byNumber_.reserve(rows_.size());
    marked_.assign(rows_.size(), 0);
    markCount_ = 0;
    for (size_t i = 0; i < rows_.size(); ++i) {
        RegistryRow& r = rows_[i];
        // Keys are lower-cased once here, so sorting and searching compare without folding case
        // each time.
        r.noKey = Text(r.No).toLower();
        r.customerKey = Text(r.Customer).toLower();
        r.objectKey = Text(r.Object).toLower();
        // Joining the three keys lets one contains() test cover number, customer and object.
        r.searchKey = r.noKey + kKeySeparator + r.customerKey + kKeySeparator + r.objectKey;
        // emplace keeps the first row for a repeated number.
        byNumber_.emplace(r.No, static_cast<int>(i));
        if (wasMarked.count(r.No)) marked_[i] = 1, ++markCount_;
    }
    // Ascending checks only the size, so a reload with the same row count would otherwise reuse a
    // permutation of the old rows.
    for (auto& perm : ascending_) perm.clear();
    Order();
    Refilter();
    endResetModel();
}

const std::vector<int>& RegistryModel::Ascending(int column) {
    std::vector<int>& perm = ascending_[static_cast<size_t>(column)];
    if (perm.size() == rows_.size()) return perm;
    perm.resize(rows_.size());
    std::iota(perm.begin(), perm.end(), 0);
    std::sort(perm.begin(), perm.end(), [this, column](int a, int b) {
        const int c = Compare(rows_[static_cast<size_t>(a)], rows_[static_cast<size_t>(b)], column);
        // Ties fall back to the row index, keeping the comparison a strict order for std::sort.
        return c ? c < 0 : a < b;
    });
    return perm;
}

void RegistryModel::Order() {
    order_ = Ascending(sortColumn_);
    // order_ is a copy, so reversing it leaves the cached ascending permutation intact.
    if (sortOrder_ == Qt::DescendingOrder) std::reverse(order_.begin(), order_.end());
}

int RegistryModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(visible_.size());
}

int RegistryModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : ColumnCount;
}

QVariant RegistryModel::data(const QModelIndex& index, int role) const {
    // The row is a visible row; everything below reaches the underlying row through visible_.
    if (!index.isValid() || index.row() >= rowCount()) return {};
    const RegistryRow& r = Row(index.row());
    if (index.column() == Selected) {
        const bool marked = IsMarked(index.row());
        if (role == Qt::CheckStateRole) return marked ? Qt::Checked : Qt::Unchecked;
        if (role == Qt::AccessibleTextRole)
            return marked ? QString("отмечен") : QString("не отмечен");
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
    // Marking goes through MarkRange, so markCount_ and the change signal stay in step.
    SetMarked(index.row(), value.toInt() == Qt::Checked);
    return true;
}

void RegistryModel::sort(int column, Qt::SortOrder order) {
    if (column <= Selected || column >= ColumnCount) return;  // that title marks rows instead
    emit layoutAboutToBeChanged({}, QAbstractItemModel::VerticalSortHint);
    // The view's current row and selection follow their rows.
    const QModelIndexList before = persistentIndexList();
    std::vector<int> rows;
    rows.reserve(static_cast<size_t>(before.size()));
    // Persistent indexes are turned into underlying rows before the order changes, since visible
    // positions shift.
    for (const QModelIndex& i : before) rows.push_back(visible_[static_cast<size_t>(i.row())]);
    sortColumn_ = column, sortOrder_ = order;
    Order();
    Refilter();
    QModelIndexList after;
    after.reserve(before.size());
    for (qsizetype i = 0; i < before.size(); ++i) {
        // shownAt_ gives each remembered row its new visible position; -1 yields an invalid index.
        const int row = shownAt_[static_cast<size_t>(rows[static_cast<size_t>(i)])];
        after << (row < 0 ? QModelIndex() : index(row, before[i].column()));
    }
    changePersistentIndexList(before, after);
    emit layoutChanged({}, QAbstractItemModel::VerticalSortHint);
}

void RegistryModel::SetSearch(const QString& text) {
    const QString folded = text.trimmed().toLower();
    // Case and surrounding spaces are folded first, so " ABC " after "abc" is the same search and
    // causes no reset.
    if (folded == search_) return;
    // A text containing the old one can only match a subset, so refiltering starts from visible_:
    // typing "iv" after "i" scans only the rows "i" matched. An empty old search is contained in
    // any text, and with the dates unchanged visible_ is still a correct start.
    const bool narrowing = folded.contains(search_);
    beginResetModel();
    search_ = folded;
    Refilter(narrowing);
    endResetModel();
}

void RegistryModel::SetDateRange(std::optional<int> fromDay, std::optional<int> toDay) {
    beginResetModel();
    fromDay_ = fromDay, toDay_ = toDay;
    Refilter();
    endResetModel();
}

bool RegistryModel::Passes(const RegistryRow& r) const {
    // Rows compare by day number, so both bounds are inclusive whole days; either bound may be
    // absent.
    const int day = DatePart(r.RegDate);
    if (fromDay_ && day < *fromDay_) return false;
    if (toDay_ && day > *toDay_) return false;
    // An empty search passes every row within the date range.
    return search_.isEmpty() || r.searchKey.contains(search_);
}

void RegistryModel::Refilter(bool narrowing) {
    std::vector<int> shown;
    shown.reserve(narrowing ? visible_.size() : order_.size());
    // Both sources are in sort order, so visible_ stays sorted.
    for (int row : narrowing ? visible_ : order_)
        if (Passes(rows_[static_cast<size_t>(row)])) shown.push_back(row);
    visible_ = std::move(shown);
    // shownAt_ is rebuilt in full: -1 for hidden rows, the visible position otherwise.
    shownAt_.assign(rows_.size(), -1);
    for (size_t i = 0; i < visible_.size(); ++i)
        shownAt_[static_cast<size_t>(visible_[i])] = static_cast<int>(i);
}

const RegistryRow& RegistryModel::Row(int visibleRow) const {
    return rows_[static_cast<size_t>(visible_[static_cast<size_t>(visibleRow)])];
}

int RegistryModel::RowOfNumber(const std::string& number) const {
    const auto it = byNumber_.find(number);
    // Gives -1 both for an unknown number and for a row the filter hides.
    return it == byNumber_.end() ? -1 : shownAt_[static_cast<size_t>(it->second)];
}

const RegistryRow* RegistryModel::FindRow(const std::string& number) const {
    const auto it = byNumber_.find(number);
    // Finds rows hidden by the filter too; the pointer is only good until the next SetRows
    // replaces rows_.
    return it == byNumber_.end() ? nullptr : &rows_[static_cast<size_t>(it->second)];
}

bool RegistryModel::IsMarked(int visibleRow) const {
    return marked_[static_cast<size_t>(visible_[static_cast<size_t>(visibleRow)])] != 0;
}

void RegistryModel::SetMarked(int visibleRow, bool marked) {
    MarkRange(visibleRow, visibleRow, marked);
}

void RegistryModel::MarkRange(int from, int to, bool marked) {
    // The bounds may come in either order and are clipped to the visible rows: MarkRange(5, -2) on
    // 3 rows marks rows 0 to 2.
    if (from > to) std::swap(from, to);
    from = std::max(from, 0), to = std::min(to, rowCount() - 1);
    if (from > to) return;
    for (int row = from; row <= to; ++row) {
        char& mark = marked_[static_cast<size_t>(visible_[static_cast<size_t>(row)])];
        // The count moves by the difference: re-marking a marked row adds 1 - 1 = 0, marking an
        // unmarked one adds 1.
        markCount_ += int(marked) - int(mark != 0);
        mark = marked ? 1 : 0;
    }
    // One signal covers the whole range, for the check column's state only.
    emit dataChanged(index(from, Selected), index(to, Selected), {Qt::CheckStateRole});
}

void RegistryModel::MarkAll(bool marked) {
    if (!marked) {
        // Clearing drops the marks of hidden rows too, while marking all touches only the visible
        // rows.
        marked_.assign(rows_.size(), 0);
        markCount_ = 0;
        if (rowCount() > 0)
            emit dataChanged(index(0, Selected), index(rowCount() - 1, Selected),
                             {Qt::CheckStateRole});
        return;
    }
    MarkRange(0, rowCount() - 1, true);
}

std::vector<std::string> RegistryModel::MarkedNumbers() const {
    std::vector<std::string> out;
    // Visible marked rows come first in display order, then marked rows hidden by the filter in
    // sort order.
    for (int row : visible_)
        if (marked_[static_cast<size_t>(row)]) out.push_back(rows_[static_cast<size_t>(row)].No);
    for (int row : order_)
        if (marked_[static_cast<size_t>(row)] && shownAt_[static_cast<size_t>(row)] < 0)
            out.push_back(rows_[static_cast<size_t>(row)].No);
    return out;
}

}  // namespace dvk
