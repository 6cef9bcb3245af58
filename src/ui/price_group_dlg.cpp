#include "ui/price_group_dlg.h"

#include <QDialogButtonBox>
#include <QHeaderView>
#include <QPushButton>
#include <QTabWidget>
#include <QToolBar>
#include <QVBoxLayout>

#include "common/prompt.h"
#include "ui/table_grid.h"
#include "ui/table_navigator.h"

namespace dvk {
namespace {

// The names page of the form the groups came with: eleven rows of two columns, never shown.
QWidget* NamesPage() {
    auto* names = new QTableWidget(11, 2);
    names->setObjectName("NamesGrid");
    return names;
}

}  // namespace

TPriceGroupDlg::TPriceGroupDlg(Database& catalog, Table& priceGroups, Prompt& prompt,
                               QWidget* parent)
    : QDialog(parent),
      grid_(new TableGrid(
          catalog, priceGroups,
          {{"Код группы", "GroupID"}, {"Наименование", "Name"}, {"Скидка, %", "Reduce_1"}},
          prompt)),
      pages_(new QTabWidget) {
    setWindowTitle("Справочник ценновых групп (скидки)");
    grid_->setObjectName("PriceGroupGrid");
    grid_->setAccessibleName("Группы скидок");
    grid_->horizontalHeader()->setSectionResizeMode(1, QHeaderView::Stretch);
    using enum NavStep;
    QWidget* groups =
        GridPanel(*grid_, {First, Prior, Next, Last, Insert, Edit, Post, Cancel, Refresh});
    pages_->addTab(groups, "Группы скидок");
    pages_->addTab(NamesPage(), "Наименования");
    pages_->setTabVisible(1, false);
    pages_->setCurrentIndex(0);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(pages_);
    layout->addWidget(buttons);
    resize(460, 340);
    grid_->MoveTo(0);
    if (!grid_->Writable()) prompt.ShowWarning(grid_->WhyReadOnly());
}

void TPriceGroupDlg::done(int result) {
    // A row still being edited is kept however the dialog closes; a row the table refuses
    // stays on screen.
    if (!grid_->PostRow() && isVisible()) return;
    QDialog::done(result);
}

void RunPriceGroupDlg(QWidget* parent, Database& catalog, Table& priceGroups, Prompt& prompt) {
    TPriceGroupDlg dialog(catalog, priceGroups, prompt, parent);
    dialog.exec();
}

}  // namespace dvk
