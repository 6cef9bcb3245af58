#pragma once
// TableGrid: an editable grid over one catalog table for the maintenance dialogs (price
// groups, parts catalog). Every row of the table is a row of the grid; an edited cell is
// written to the table, and through it to the table's file (write_back.h), when it is left.
// A new row (InsertRow) is collected in the grid and written as a whole when the row is left,
// posted from the navigator or the dialog closes. Typed text that is not a number for a
// numeric field is refused with an error and the cell shows the stored value again.
//
// A column shown by name (a currency, a price group) holds a code; it edits with a drop-down
// of the names. Rows are found again by the table's key, or by their position in a table
// without one.
#include <QTableWidget>
#include <string>
#include <utility>
#include <vector>

#include "catalog/store/field_value.h"
#include "catalog/store/schema.h"

namespace dvk {

class Database;
class Prompt;
class Table;

struct GridColumn {
    QString title;
    std::string field;
    // (code, name) pairs: the column shows the name of the code it holds.
    std::vector<std::pair<int64_t, QString>> choices = {};
};

class TableGrid : public QTableWidget {
    Q_OBJECT
public:
    // The prompt shows why an edit was refused; a table that cannot be written is shown
    // read-only, and said so (Writable, WhyReadOnly).
    TableGrid(Database& db, Table& table, std::vector<GridColumn> columns, Prompt& prompt,
              QWidget* parent = nullptr);

    void Fill();  // reads every row again; a new row not yet written is dropped
    bool Writable() const { return writable_; }
    const std::string& WhyReadOnly() const { return whyReadOnly_; }

    // The navigator's steps.
    void MoveTo(int row);  // clamped to the rows there are
    void MoveBy(int rows);
    void InsertRow();
    void EditCurrent();
    bool PostRow();    // the open editor, then a new row; false when the table refused it
    void CancelRow();  // drops the open editor's text and a new row
    int PageRows() const;

protected:
    void currentChanged(const QModelIndex& current, const QModelIndex& previous) override;

private:
    void ShowRow(int row);  // the table's current row into grid row `row`
    void Store(QTableWidgetItem* item);
    bool PostNewRow();
    bool Locate(int row);
    void ShowStored(int row);
    const FieldDef& Def(int column) const;

    Database& db_;
    Table& table_;
    std::vector<GridColumn> columns_;
    Prompt& prompt_;
    bool writable_ = true;
    std::string whyReadOnly_;
    std::vector<std::vector<FieldValue>> keys_;  // per grid row; empty for a table without key
    int newRow_ = -1;                            // the grid row not yet written, or -1
    bool filling_ = false;
};

// The text of a cell for a stored value: numbers with the decimal comma, decimals with the
// field's fractional digits.
QString CellText(const FieldDef& def, const FieldValue& value);
// The value a typed text stands for; raises dvk::Error for a number field given no number.
FieldValue TypedValue(const FieldDef& def, const QString& text);

}  // namespace dvk
