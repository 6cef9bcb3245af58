/*
 * Shows a copy of the order's currency entries as a two-column table of names and rates. The rate
 * column's delegate edits through NumberEdit and writes back only through KeepRate, which updates
 * both entries_ and the cell. Enter and a double click on a name open that editor. The dialog
 * reads Entries() on OK, after KeepOpenEdit has committed any open edit.
 */
#include "ui/order_prop_rates.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QStyledItemDelegate>

#include "catalog/lookup/currency.h"
#include "common/values.h"
#include "ui/prop_number_edit.h"

namespace dvk {

enum RateColumn { kNameColumn = 0, kRateColumn = 1 };

// The rate column's editor: a number of up to eight digits, four of them decimals. The view
// commits on Enter and on leaving, and reverts on Escape, which is the behaviour wanted.
class RateDelegate : public QStyledItemDelegate {
public:
    // The list is the delegate's parent and owns it.
    explicit RateDelegate(RatesList& list) : QStyledItemDelegate(&list), list_(list) {}

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem&,
                          const QModelIndex&) const override {
        auto* editor = new NumberEdit(8, 4, parent);
        editor->setObjectName("rateEditor");
        editor->setAccessibleName("Курс");
        return editor;
    }
    void setEditorData(QWidget* editor, const QModelIndex& index) const override {
        auto* edit = static_cast<NumberEdit*>(editor);
        // The editor starts from the stored rate, not from the cell's formatted text.
        edit->SetValue(list_.Entries().at(index.row()).Rate);
        edit->selectAll();
    }
    void setModelData(QWidget* editor, QAbstractItemModel*,
                      const QModelIndex& index) const override {
        // The model is not written directly; KeepRate rounds the value and rewrites the cell from
        // entries_.
        list_.KeepRate(index.row(), static_cast<NumberEdit*>(editor)->Value());
    }

private:
    RatesList& list_;
};

RatesList::RatesList(Catalog& catalog, QWidget* parent)
    : QTableWidget(0, 2, parent), catalog_(catalog) {
    setHorizontalHeaderLabels({"Валюта", "Курс"});
    verticalHeader()->hide();
    horizontalHeader()->setStretchLastSection(true);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    // Tab leaves the table instead of moving between its cells.
    setTabKeyNavigation(false);
    setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed);
    setItemDelegateForColumn(kRateColumn, new RateDelegate(*this));
    // The name column is not editable itself; a double click on it edits the row's rate.
    connect(this, &QTableWidget::cellDoubleClicked, this, [this](int row, int column) {
        if (column == kNameColumn) EditRate(row);
    });
}

QString RatesList::RateText(double rate) { return NumberEdit::Format(rate, 4); }

void RatesList::SetEntries(const TdvkCurrencyList& entries) {
    entries_ = entries;
    // The old rows are dropped before the new entries are added, one row per entry in list order.
    setRowCount(0);
    for (const auto& entry : entries_) {
        const int row = rowCount();
        insertRow(row);
        auto* name =
            new QTableWidgetItem(QString::fromStdString(GetCurrencyName(catalog_, entry.ID)));
        name->setFlags(name->flags() & ~Qt::ItemIsEditable);
        auto* rate = new QTableWidgetItem(RateText(entry.Rate));
        rate->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        setItem(row, kNameColumn, name);
        setItem(row, kRateColumn, rate);
    }
    // The rate cell is made current, so the edit key and Enter edit a rate at once.
    if (rowCount() > 0) setCurrentCell(0, kRateColumn);
}

void RatesList::EditRate(int row) {
    // A row outside the table is ignored.
    if (row < 0 || row >= rowCount()) return;
    setCurrentCell(row, kRateColumn);
    editItem(item(row, kRateColumn));
}

void RatesList::KeepOpenEdit() {
    // Only an open editor is committed; otherwise entries_ is already current.
    if (state() != QAbstractItemView::EditingState) return;
    if (QWidget* editor = indexWidget(currentIndex())) {
        commitData(editor);
        closeEditor(editor, QAbstractItemDelegate::NoHint);
    }
}

void RatesList::KeepRate(int row, double rate) {
    auto& entry = entries_.at(row);
    // Rounded to four decimals before it is stored as float, so for example 1.23456 is kept and
    // shown as 1.2346.
    entry.Rate = static_cast<float>(RoundDecimals(rate, 4));
    item(row, kRateColumn)->setText(RateText(entry.Rate));
}

void RatesList::keyPressEvent(QKeyEvent* event) {
    // Enter edits the rate here instead of confirming the dialog.
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) &&
        state() != QAbstractItemView::EditingState && currentRow() >= 0) {
        EditRate(currentRow());
        event->accept();
        return;
    }
    QTableWidget::keyPressEvent(event);
}

}  // namespace dvk
