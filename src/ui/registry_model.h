#pragma once
// RegistryModel: the rows of the order registry as the registry window shows them: a check
// box column marking rows, then number, date, customer, object and cost. It holds the whole
// registry in memory (SetRows, after each operation) and keeps the marks by order number across
// reloads. Sorting by a column and narrowing by a search text (number, customer or object
// containing it, letter case ignored, Cyrillic too) and a registration date range work on
// the rows it holds: the rows themselves never move, only lists of their indexes, and the
// order of each column is worked out once per load.
#include <QAbstractTableModel>
#include <QString>
#include <array>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "app/display_formats.h"
#include "common/datetime.h"
#include "common/money.h"
#include "documents/registry_store.h"

namespace dvk {

struct RegistryRow : RegistryRecord {
    // Number, customer and object in lower case, for sorting; all three in one text for the
    // search.
    QString noKey, customerKey, objectKey, searchKey;
};

class RegistryModel : public QAbstractTableModel {
public:
    enum Column { Selected, No, RegDate, Customer, Object, Cost, ColumnCount };

    explicit RegistryModel(const DisplayFormats& formats, QObject* parent = nullptr);

    // Takes every row of the registry as read (OrderRegistry::Rows).
    void SetRows(std::vector<RegistryRecord> rows);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role) override;
    void sort(int column, Qt::SortOrder order = Qt::AscendingOrder) override;

    // Search text and date range (a missing bound does not restrict).
    void SetSearch(const QString& text);
    void SetDateRange(std::optional<int> fromDay, std::optional<int> toDay);

    const RegistryRow& Row(int visibleRow) const;
    int RowOfNumber(const std::string& number) const;             // visible row, -1 when not shown
    const RegistryRow* FindRow(const std::string& number) const;  // shown or not
    int TotalCount() const { return static_cast<int>(rows_.size()); }

    bool IsMarked(int visibleRow) const;
    void SetMarked(int visibleRow, bool marked);
    // Marks (or unmarks) the visible rows from..to, either order.
    void MarkRange(int from, int to, bool marked);
    void MarkAll(bool marked);
    bool HasMarks() const { return markCount_ > 0; }
    // The marked rows' numbers, in the order the grid shows them (hidden marked rows last).
    std::vector<std::string> MarkedNumbers() const;

private:
    const std::vector<int>& Ascending(int column);
    void Order();
    // narrowing: the new filter shows no row the old one hid, so only shown rows are tested.
    void Refilter(bool narrowing = false);
    bool Passes(const RegistryRow& row) const;

    const DisplayFormats& formats_;
    std::vector<RegistryRow> rows_;  // as read; indexes into it stay valid until the next load
    std::unordered_map<std::string, int> byNumber_;
    std::vector<char> marked_;  // per row
    int markCount_ = 0;
    std::array<std::vector<int>, ColumnCount> ascending_;  // per column, once asked for
    std::vector<int> order_;                               // rows in the current sort order
    std::vector<int> visible_;                             // the rows shown, in that order
    std::vector<int> shownAt_;                             // per row: its visible row or -1
    QString search_;
    std::optional<int> fromDay_, toDay_;
    int sortColumn_ = No;
    Qt::SortOrder sortOrder_ = Qt::AscendingOrder;
};

}  // namespace dvk
