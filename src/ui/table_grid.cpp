/*
 * Shows chosen columns of a Table in a QTableWidget and writes cell edits back through
 * PostWithWriteBack. Fill reads every row and keeps each row's key, so Locate can move the table
 * back to a grid row by key, or by position without one. A typed cell goes to Store, which writes
 * one field and redisplays the row as stored. An inserted row lives only in the grid until leaving
 * it, PostRow or another insert posts it whole. filling_ mutes Store whenever the grid writes
 * cells itself.
 */
#include "ui/table_grid.h"

#include <QComboBox>
#include <QHeaderView>
#include <QSignalBlocker>
#include <QStyledItemDelegate>
#include <algorithm>
#include <utility>

#include "catalog/import/write_back.h"
#include "catalog/store/table.h"
#include "common/error.h"
#include "common/prompt.h"

namespace dvk {
namespace {

// Name columns keep their numeric code in this role and show the matching name as text.
constexpr int kCodeRole = Qt::UserRole + 1;  // the code a name column holds

// Every type except Text and Date counts as a number, Logical and AutoInc included.
bool IsNumber(FieldType type) { return type != FieldType::Text && type != FieldType::Date; }

// A code without a choice shows as an empty name.
QString NameOf(const GridColumn& column, int64_t code) {
    for (const auto& [value, name] : column.choices)
        if (value == code) return name;
    return {};
}

// The drop-down of a name column: the names, the code kept beside each.
class ChoiceDelegate : public QStyledItemDelegate {
public:
    ChoiceDelegate(const GridColumn& column, QObject* parent)
        : QStyledItemDelegate(parent), column_(column) {}

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem&,
                          const QModelIndex&) const override {
        auto* box = new QComboBox(parent);
        // The leading blank entry carries code 0, so a choice can be cleared.
        box->addItem(QString(), QVariant::fromValue<qlonglong>(0));
        for (const auto& [code, name] : column_.choices)
            box->addItem(name, QVariant::fromValue<qlonglong>(code));
        return box;
    }
    void setEditorData(QWidget* editor, const QModelIndex& index) const override {
        auto* box = static_cast<QComboBox*>(editor);
        const int at = box->findData(index.data(kCodeRole));
        // A code not in the list selects the blank entry.
        box->setCurrentIndex(std::max(at, 0));
    }
    void setModelData(QWidget* editor, QAbstractItemModel* model,
                      const QModelIndex& index) const override {
        auto* box = static_cast<QComboBox*>(editor);
        {
            // The code goes in quietly; the name's change that follows stores both.
            const QSignalBlocker quiet(model);
            model->setData(index, box->currentData(), kCodeRole);
        }
        // Store reads the code from kCodeRole, so the shown name only has to trigger it.
        model->setData(index, box->currentText(), Qt::EditRole);
    }

private:
    // Refers into columns_, which is filled before any delegate exists and is not resized later,
    // so the reference stays valid.
    const GridColumn& column_;
};

}  // namespace

QString CellText(const FieldDef& def, const FieldValue& value) {
    if (value.IsNull()) return {};
    QString text;
    switch (def.Type) {
        case FieldType::Decimal:
            // Decimals show def.Size digits after the point: 2.5 with Size 2 becomes "2,50".
            text = QString::number(value.AsFloat(), 'f', def.Size);
            break;
        case FieldType::Money:
        case FieldType::Int16:
        case FieldType::Int32:
        case FieldType::AutoInc:
            text = QString::fromStdString(value.AsString());
            break;
        case FieldType::Logical:
            text = value.AsBool() ? "1" : "0";
            break;
        default:
            return QString::fromStdString(value.AsString());
    }
    // The number cases show a comma as decimal separator. Text, Date and other types return
    // unchanged from the default branch.
    return text.replace('.', ',');
}

FieldValue TypedValue(const FieldDef& def, const QString& text) {
    // Text and Date take the text as typed, untrimmed.
    if (!IsNumber(def.Type)) return FieldValue(text.toStdString());
    QString number = text.trimmed();
    // A blank number becomes a null value rather than 0.
    if (number.isEmpty()) return FieldValue();
    // Both "1,5" and "1.5" read as 1.5.
    number.replace(',', '.');
    bool ok = false;
    if (def.Type == FieldType::Decimal || def.Type == FieldType::Money) {
        const double value = number.toDouble(&ok);
        if (ok) return FieldValue(value);
    } else {
        const qlonglong value = number.toLongLong(&ok);
        if (ok) return FieldValue(static_cast<int64_t>(value));
    }
    // Anything unparsable, such as "12a", throws, and the caller shows the message.
    throw Error("\"" + text.toStdString() + "\" не является числом");
}

TableGrid::TableGrid(Database& db, Table& table, std::vector<GridColumn> columns, Prompt& prompt,
                     QWidget* parent)
    : QTableWidget(0, static_cast<int>(columns.size()), parent),
      db_(db),
      table_(table),
      columns_(std::move(columns)),
      prompt_(prompt) {
    QStringList titles;
    for (const GridColumn& column : columns_) {
        titles << column.title;
        // Every column's field is checked here. Def() later dereferences FindField without a check
        // and relies on this.
        if (!table_.Def().FindField(column.field))
            throw Error("Поле [" + column.field + "] не найдено в таблице [" + table_.Name() + "]");
    }
    setHorizontalHeaderLabels(titles);
    for (size_t c = 0; c < columns_.size(); ++c)
        if (!columns_[c].choices.empty())
            setItemDelegateForColumn(static_cast<int>(c), new ChoiceDelegate(columns_[c], this));
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 6);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                    QAbstractItemView::AnyKeyPressed | QAbstractItemView::SelectedClicked);
    // A table that may not be written back gets no edit triggers. The reason is kept in
    // whyReadOnly_.
    const WriteBackAccess access = CheckWriteBack(db_, table_.Name());
    writable_ = access.Writable;
    whyReadOnly_ = access.Message;
    if (!writable_) setEditTriggers(QAbstractItemView::NoEditTriggers);
    Fill();
    // Connected only after the first Fill, though filling_ would also mute it.
    connect(this, &QTableWidget::itemChanged, this, &TableGrid::Store);
}

const FieldDef& TableGrid::Def(int column) const {
    return *table_.Def().FindField(columns_[static_cast<size_t>(column)].field);
}

void TableGrid::Fill() {
    filling_ = true;
    // Reading again discards an inserted row that was never posted.
    newRow_ = -1;
    setRowCount(0);
    keys_.clear();
    const bool keyed = !table_.Def().Key.empty();
    for (bool ok = table_.First(); ok; ok = table_.Next()) {
        const int row = rowCount();
        insertRow(row);
        ShowRow(row);
        std::vector<FieldValue> key;
        // Unkeyed tables get an empty key, which makes Locate step through rows by position.
        if (keyed)
            for (const std::string& field : table_.Def().Key) key.push_back(table_.Field(field));
        keys_.push_back(std::move(key));
    }
    filling_ = false;
}

void TableGrid::ShowRow(int row) {
    for (int c = 0; c < columnCount(); ++c) {
        const GridColumn& column = columns_[static_cast<size_t>(c)];
        const FieldValue value = table_.Field(column.field);
        // The cell is updated, not replaced: it may be the one whose change is being stored.
        QTableWidgetItem* cell = item(row, c);
        if (!cell) {
            cell = new QTableWidgetItem;
            // Only plain number cells are right-aligned. Name columns stay left even though they
            // hold codes.
            if (column.choices.empty() && IsNumber(Def(c).Type))
                cell->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            setItem(row, c, cell);
        }
        if (column.choices.empty()) {
            cell->setText(CellText(Def(c), value));
        } else {
            // A name column keeps the code for Store and the delegate, and shows the name.
            cell->setData(kCodeRole, QVariant::fromValue<qlonglong>(value.AsInteger()));
            cell->setText(NameOf(column, value.AsInteger()));
        }
    }
}

bool TableGrid::Locate(int row) {
    const auto& key = keys_[static_cast<size_t>(row)];
    // With a key, FindKey decides. Without one, row 3 means First then three Next calls, failing
    // if the table ran out first.
    if (!key.empty()) return table_.FindKey(key);
    bool ok = table_.First();
    for (int i = 0; ok && i < row; ++i) ok = table_.Next();
    return ok;
}

void TableGrid::ShowStored(int row) {
    if (!Locate(row)) return;
    filling_ = true;
    ShowRow(row);
    filling_ = false;
}

void TableGrid::Store(QTableWidgetItem* item) {
    // Cells of the unposted new row are only collected. PostNewRow writes them together.
    if (filling_ || item->row() == newRow_) return;
    const int row = item->row();
    const GridColumn& column = columns_[static_cast<size_t>(item->column())];
    try {
        // Name columns store the code from kCodeRole, not their text.
        const FieldValue value = column.choices.empty()
                                     ? TypedValue(Def(item->column()), item->text())
                                     : FieldValue(item->data(kCodeRole).toLongLong());
        if (!Locate(row)) throw Error("Строка не найдена в таблице [" + table_.Name() + "]");
        table_.Edit();
        table_.SetField(column.field, value);
        PostWithWriteBack(db_, table_);
    } catch (const std::exception& e) {
        // A half-made edit is cancelled so the table is not left in edit state after a refusal.
        if (table_.Editing()) table_.Cancel();
        prompt_.ShowError(e.what());
    }
    ShowStored(row);  // the cell as stored: cut, rounded, or as before a refusal
}

void TableGrid::currentChanged(const QModelIndex& current, const QModelIndex& previous) {
    QTableWidget::currentChanged(current, previous);
    // Leaving the new row for another row posts it. Moving within the row does not.
    if (newRow_ >= 0 && previous.isValid() && previous.row() == newRow_ && current.row() != newRow_)
        PostNewRow();
}

bool TableGrid::PostNewRow() {
    // With no pending row there is nothing to post, which counts as success.
    if (newRow_ < 0) return true;
    try {
        table_.Insert();
        for (int c = 0; c < columnCount(); ++c) {
            const QTableWidgetItem* cell = item(newRow_, c);
            const GridColumn& column = columns_[static_cast<size_t>(c)];
            // Cells without an item leave their field as Insert set it.
            if (!cell) continue;
            table_.SetField(column.field, column.choices.empty()
                                              ? TypedValue(Def(c), cell->text())
                                              : FieldValue(cell->data(kCodeRole).toLongLong()));
        }
        PostWithWriteBack(db_, table_);
    } catch (const std::exception& e) {
        if (table_.Editing()) table_.Cancel();
        prompt_.ShowError(e.what());
        return false;
    }
    // The written row is the table's current one. It stays where it was typed (a keyed table
    // shows it in key order after the next reading) and is found again by its key, or, without
    // a key, last as the table appends it.
    std::vector<FieldValue> key;
    // The key is read after posting, so the row's own key values are kept.
    for (const std::string& field : table_.Def().Key) key.push_back(table_.Field(field));
    filling_ = true;
    ShowRow(newRow_);
    // Fills the empty key slot InsertRow reserved for this row.
    keys_[static_cast<size_t>(newRow_)] = std::move(key);
    newRow_ = -1;
    filling_ = false;
    return true;
}

void TableGrid::MoveTo(int row) {
    if (rowCount() == 0) return;
    // Rows out of range clamp: -1 goes to 0 and past the end to the last row. The column is kept,
    // or 0 if none is current.
    setCurrentCell(std::clamp(row, 0, rowCount() - 1), std::max(currentColumn(), 0));
}

void TableGrid::MoveBy(int rows) { MoveTo(currentRow() + rows); }

int TableGrid::PageRows() const {
    // For example, a 300-pixel viewport with 24-pixel rows gives 12. Both divisor and result are
    // at least 1.
    return std::max(1, viewport()->height() / std::max(1, verticalHeader()->defaultSectionSize()));
}

void TableGrid::InsertRow() {
    // A pending edit and any unposted row are posted first. If that fails, no new row is added.
    if (!writable_ || !PostRow()) return;
    if (newRow_ >= 0) return;
    filling_ = true;
    newRow_ = rowCount();
    insertRow(newRow_);
    for (int c = 0; c < columnCount(); ++c) {
        auto* cell = new QTableWidgetItem;
        if (!columns_[static_cast<size_t>(c)].choices.empty())
            cell->setData(kCodeRole, QVariant::fromValue<qlonglong>(0));
        setItem(newRow_, c, cell);
    }
    // Placeholder key, so keys_ stays one entry per grid row.
    keys_.emplace_back();
    filling_ = false;
    setCurrentCell(newRow_, 0);
}

void TableGrid::EditCurrent() {
    if (writable_ && currentItem()) editItem(currentItem());
}

bool TableGrid::PostRow() {
    // An open editor is committed first, so its text reaches the cell before the row is posted.
    if (QWidget* editor = indexWidget(currentIndex())) {
        commitData(editor);
        closeEditor(editor, QAbstractItemDelegate::NoHint);
    }
    return PostNewRow();
}

void TableGrid::CancelRow() {
    if (QWidget* editor = indexWidget(currentIndex()))
        closeEditor(editor, QAbstractItemDelegate::RevertModelCache);
    if (newRow_ < 0) return;
    const int dropped = std::exchange(newRow_, -1);  // leaving it must not write it
    filling_ = true;
    removeRow(dropped);
    // The new row is always the last one, so its key slot is the last entry.
    keys_.pop_back();
    filling_ = false;
}

}  // namespace dvk
