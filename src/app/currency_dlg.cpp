/*
 * Shows the currency table in a two-column grid and writes each edited cell back to it. The
 * constructor checks write access, builds the grid and fills it. Store finds the table row by the
 * ID kept in the edited cell, posts the change and rewrites the cell from what the table then
 * holds. filling_ keeps itemChanged from calling Store while the dialog itself sets cells, and
 * done commits a pending edit before closing.
 */
#include "app/currency_dlg.h"

#include <QDialogButtonBox>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include "catalog/import/write_back.h"
#include "catalog/store/table.h"
#include "common/error.h"
#include "common/ini_file.h"
#include "common/prompt.h"

namespace dvk {
namespace {

enum Column { kName = 0, kValue = 1 };

// Four decimals with a comma separator: 1.5 becomes "1,5000".
QString RateText(double value) { return QString::number(value, 'f', 4).replace('.', ','); }

}  // namespace

TCurrencyDlg::TCurrencyDlg(Database& catalog, Table& currency, Prompt& prompt, const QString& title,
                           QWidget* parent)
    : QDialog(parent),
      catalog_(catalog),
      currency_(currency),
      prompt_(prompt),
      grid_(new QTableWidget(0, 2)) {
    setWindowTitle(title);
    auto* layout = new QVBoxLayout(this);
    // When the table cannot be written back, the message stays as a note above the grid for as
    // long as the dialog is open.
    const WriteBackAccess access = CheckWriteBack(catalog_, currency_.Name());
    if (!access.Writable) {
        auto* note = new QLabel(QString::fromStdString(access.Message));
        note->setWordWrap(true);
        layout->addWidget(note);
    }
    grid_->setHorizontalHeaderLabels({"Валюта", "Курс"});
    grid_->verticalHeader()->hide();
    grid_->horizontalHeader()->setStretchLastSection(true);
    grid_->setSelectionMode(QAbstractItemView::SingleSelection);
    grid_->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                           QAbstractItemView::AnyKeyPressed | QAbstractItemView::SelectedClicked);
    layout->addWidget(grid_);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    buttons->button(QDialogButtonBox::Cancel)->setText("Отмена");
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);
    Fill();
    // Connected only after Fill, so filling the grid never reaches Store.
    connect(grid_, &QTableWidget::itemChanged, this, &TCurrencyDlg::Store);
    resize(340, 260);
    // Said before anything is typed: an edit that cannot be saved would be lost.
    if (!access.Writable) {
        // Editing is switched off, so the grid can only be read.
        grid_->setEditTriggers(QAbstractItemView::NoEditTriggers);
        prompt_.ShowWarning(access.Message);
    }
}

void TCurrencyDlg::Fill() {
    filling_ = true;
    grid_->setRowCount(0);
    // Walks the table from First to Next; an empty table leaves the grid with no rows.
    for (bool ok = currency_.First(); ok; ok = currency_.Next()) {
        const int row = grid_->rowCount();
        grid_->insertRow(row);
        const auto id = static_cast<qlonglong>(currency_.FieldAsInteger("ID"));
        auto* name = new QTableWidgetItem(QString::fromStdString(currency_.FieldAsString("Name")));
        // The ID is stored in both cells, so Store can locate the row from an edit in either
        // column.
        name->setData(Qt::UserRole, id);
        auto* value = new QTableWidgetItem(RateText(currency_.FieldAsFloat("Value")));
        value->setData(Qt::UserRole, id);
        value->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        grid_->setItem(row, kName, name);
        grid_->setItem(row, kValue, value);
    }
    filling_ = false;
}

void TCurrencyDlg::Store(QTableWidgetItem* item) {
    if (filling_) return;
    const qlonglong id = item->data(Qt::UserRole).toLongLong();
    filling_ = true;  // the cell is rewritten below with what the table holds
    try {
        if (!currency_.Locate("ID", FieldValue(static_cast<int64_t>(id))))
            throw Error("Валюта " + std::to_string(id) + " не найдена в таблице [Currency.DB]");
        currency_.Edit();
        if (item->column() == kName) {
            currency_.SetField("Name", FieldValue(item->text().toStdString()));
        } else {
            // Text that does not parse as a number cancels the open edit before the error is
            // raised, so nothing is posted.
            const auto rate = ParseIniFloat(item->text().toStdString());
            if (!rate) {
                currency_.Cancel();
                throw Error("\"" + item->text().toStdString() + "\" не является числом");
            }
            currency_.SetField("Value", FieldValue(static_cast<double>(*rate)));
        }
        // Posts the row; if this throws, the handler below cancels the edit when the table is
        // still in edit mode and shows the error.
        PostWithWriteBack(catalog_, currency_);
    } catch (const std::exception& e) {
        if (currency_.Editing()) currency_.Cancel();
        prompt_.ShowError(e.what());
    }
    // The cell shows the stored value afterwards: typing "2.5" displays "2,5000", and a rejected
    // entry restores the previous rate.
    if (currency_.Locate("ID", FieldValue(static_cast<int64_t>(id))))
        item->setText(item->column() == kName
                          ? QString::fromStdString(currency_.FieldAsString("Name"))
                          : RateText(currency_.FieldAsFloat("Value")));
    filling_ = false;
}

void TCurrencyDlg::done(int result) {
    grid_->setCurrentItem(nullptr);  // posts a cell still being edited, also on Cancel
    QDialog::done(result);
}

}  // namespace dvk
