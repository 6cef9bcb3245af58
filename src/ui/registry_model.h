#pragma once
// RegistryModel: the rows of the order registry as the registry window shows them: a check
// box column marking rows, then number, date, customer, object and cost. It reads the whole
// table once (Load) and after each operation, keeps the marks by order number across
// reloads, sorts by any column and narrows the visible rows by a search text (number,
// customer or object containing it, letter case ignored, Cyrillic too) and a registration
// date range.
#include <QAbstractTableModel>
#include <QString>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "app/display_formats.h"
#include "common/datetime.h"
#include "common/money.h"

namespace dvk {

class Table;

struct RegistryRow {
    std::string No, Customer, Object, Address, Phone, OrderFile, Note;
    DateTime RegDate;
    Money Cost;
    // Number, customer and object in lower case, for sorting and the search.
    QString noKey, customerKey, objectKey;
};

class RegistryModel : public QAbstractTableModel {
public:
    enum Column { Selected, No, RegDate, Customer, Object, Cost, ColumnCount };

    explicit RegistryModel(const DisplayFormats& formats, QObject* parent = nullptr);

    // Reads every row of the table (its filter and current row are left as they were read).
    void Load(Table& table);
    void SetRows(std::vector<RegistryRow> rows);  // for a table read elsewhere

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
    bool HasMarks() const { return !marked_.empty(); }
    // The marked rows' numbers, in the order the grid shows them (hidden marked rows last).
    std::vector<std::string> MarkedNumbers() const;

private:
    void Refilter();
    bool Passes(const RegistryRow& row) const;

    const DisplayFormats& formats_;
    std::vector<RegistryRow> rows_;  // in the current sort order
    std::vector<int> visible_;       // indexes into rows_
    std::set<std::string> marked_;
    QString search_;
    std::optional<int> fromDay_, toDay_;
    int sortColumn_ = No;
    Qt::SortOrder sortOrder_ = Qt::AscendingOrder;
};

}  // namespace dvk
