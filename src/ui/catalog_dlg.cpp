/*
 * Dialog for editing catalog articles in a TableGrid with a navigator panel, a print button and a
 * close button. The currency and price-group columns offer choice lists read once from their
 * tables when the dialog is built. Before printing and before closing, the current row's edits are
 * posted through PostRow; a failed post cancels the print and keeps a visible dialog open. Each
 * time it is shown, the dialog blanks the shared currency string and covers the main window's
 * central area less a margin.
 */
#include "ui/catalog_dlg.h"

#include <QDialogButtonBox>
#include <QHeaderView>
#include <QMainWindow>
#include <QPushButton>
#include <QToolBar>
#include <QVBoxLayout>

#include "app/display_formats.h"
#include "catalog/catalog.h"
#include "catalog/store/table.h"
#include "common/prompt.h"
#include "ui/catalog_print.h"
#include "ui/report_preview.h"
#include "ui/table_grid.h"
#include "ui/table_navigator.h"

namespace dvk {
namespace {

// (code, name) of every row of a table, in table order.
std::vector<std::pair<int64_t, QString>> Choices(Table& table, const char* code) {
    // Moves the table's cursor through every row; the position it had before is not restored.
    std::vector<std::pair<int64_t, QString>> choices;
    for (bool ok = table.First(); ok; ok = table.Next())
        choices.emplace_back(table.FieldAsInteger(code),
                             QString::fromStdString(table.FieldAsString("Name")));
    return choices;
}

// Each column pairs a caption with a field name; the choice lists map the stored codes (ID,
// GroupID) to names.
std::vector<GridColumn> Columns(Table& currencies, Table& priceGroups) {
    return {{"Артикул", "Article"},
            {"Артикул производителя #1", "ProdArticle"},
            {"Артикул производителя #2", "ProdArticle2"},
            {"Артикул производителя #3", "ProdArticle3"},
            {"Цена", "Price"},
            {"Валюта", "Currency", Choices(currencies, "ID")},
            {"Ценовая группа", "PriceGrp", Choices(priceGroups, "GroupID")},
            {"Наименование", "Name"},
            {"Ед.изм.", "Unit"},
            {"Фиктивный", "Virtual"}};
}

}  // namespace

TCatalogDlg::TCatalogDlg(Database& db, Table& articles, Table& currencies, Table& priceGroups,
                         Prompt& prompt, DisplayFormats& formats, QWidget* parent)
    : QDialog(parent),
      formats_(formats),
      grid_(new TableGrid(db, articles, Columns(currencies, priceGroups), prompt)) {
    setWindowTitle("Справочник комплектующих");
    grid_->setObjectName("CatalogGrid");
    grid_->setAccessibleName("Справочник комплектующих");
    // Interactive lets the user resize columns after they are first fitted to their contents.
    grid_->horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    grid_->resizeColumnsToContents();
    auto* layout = new QVBoxLayout(this);
    using enum NavStep;
    layout->addWidget(GridPanel(
        *grid_, {First, PriorPage, Prior, Next, NextPage, Last, Edit, Post, Cancel, Refresh}));
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close);
    buttons->button(QDialogButtonBox::Close)->setText("Закрыть");
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    QPushButton* print = buttons->addButton("&Печать", QDialogButtonBox::ActionRole);
    print->setObjectName("Print");
    // The lambda holds references to the tables and prompt, so they must outlive the dialog;
    // RunCatalogDlg takes them from a catalog that does.
    connect(print, &QPushButton::clicked, this, [this, &articles, &currencies, &prompt] {
        try {
            // Prints only after the current row is posted, so the list shows the edit just made;
            // exceptions are shown through prompt and do not leave the Qt slot.
            if (!grid_->PostRow()) return;
            const ReportDocument doc = CatalogListReport(articles, currencies);
            ShowReportPreview(this, doc, QString(), prompt);
        } catch (const std::exception& e) {
            prompt.ShowError(e.what());
        }
    });
    layout->addWidget(buttons);
    // Starts on the first row.
    grid_->MoveTo(0);
}

void TCatalogDlg::showEvent(QShowEvent* event) {
    // Prices show as bare numbers, whatever document was active.
    formats_.CurrencyString = " ";
    QWidget* area = parentWidget();
    // The area is the main window's central widget when the parent has one, otherwise the parent
    // itself.
    if (auto* main = qobject_cast<QMainWindow*>(area); main && main->centralWidget())
        area = main->centralWidget();
    if (area) {
        const QPoint origin = area->mapToGlobal(QPoint(50, 50));
        // Origin 50,50 and size less 100: an area of 1000 by 700 gives a dialog of 900 by 600 with
        // a margin of 50 on each side.
        setGeometry(QRect(origin, area->size() - QSize(100, 100)));
    }
    QDialog::showEvent(event);
}

void TCatalogDlg::done(int result) {
    // A visible dialog whose row fails to post stays open for correction; a hidden one closes
    // anyway.
    if (!grid_->PostRow() && isVisible()) return;
    QDialog::done(result);
}

void RunCatalogDlg(QWidget* parent, Catalog& catalog, Prompt& prompt, DisplayFormats& formats) {
    TCatalogDlg dialog(catalog.Db(), catalog.Articles, catalog.Currency, catalog.PriceGrp, prompt,
                       formats, parent);
    dialog.exec();
}

}  // namespace dvk
