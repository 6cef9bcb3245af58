/*
 * Runs a modal chooser for complects: a flat tree of fixed complect kinds beside a one-column grid
 * of names loaded from the catalog's FrnComp table. Each change of tree node reloads the grid
 * under that node's filter and keeps the cursor on the same ID when it is still present. CurrentId
 * reads the key of the cursor row, and RunSelectComplectDlg returns it only when the dialog was
 * accepted.
 */
#include "ui/select_complect_dlg.h"

#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSplitter>
#include <QTableView>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "app/chooser_grid.h"
#include "app/qt_prompt.h"
#include "app/text_grid_model.h"
#include "catalog/catalog.h"
#include "common/error.h"
#include "ui/chooser_table.h"
#include "ui/group_tree.h"

namespace dvk {
namespace {

const std::vector<GroupNode>& ComplectKinds() {
    // Built on the first call and shared by reference; every kind is a top-level node without
    // children.
    static const std::vector<GroupNode> kinds = {
        {"Комплект оконный", 10, {}},
        {"Комплект дверной", 11, {}},
        {"Комплект универсальный", 12, {}},
        {"Петля оконная", 20, {}},
        {"Петля дверная", 21, {}},
        {"Петля универсальная", 22, {}},
        {"Ручка оконная", 30, {}},
        {"Ручка дверная", 31, {}},
        {"Ручка универсальная", 32, {}},
        {"Замок оконный", 40, {}},
        {"Замок дверной", 41, {}},
        {"Замок универсальный", 42, {}},
        {"Цилиндр", 43, {}},
        {"Доводчик", 50, {}},
        {"Фрамужный механизм", 60, {}},
        {"Прочее", 70, {}},
    };
    return kinds;
}

}  // namespace

TSelectComplectDlg::TSelectComplectDlg(Catalog& catalog, Prompt& prompt, QWidget* parent)
    : QDialog(parent),
      catalog_(catalog),
      prompt_(prompt),
      model_(new TextGridModel({"Наименование"}, this)),
      tree_(new QTreeWidget) {
    setObjectName("SelectComplectDlg");
    setWindowTitle("Список комплектов");
    tree_->setObjectName("KindTree");
    tree_->setAccessibleName("Виды комплектов");
    grid_ = MakeChooserGrid(*this, model_);
    grid_->setAccessibleName("Комплекты");

    auto* splitter = new QSplitter;
    splitter->addWidget(tree_);
    splitter->addWidget(grid_);
    splitter->setStretchFactor(1, 1);
    splitter->setSizes({220, 420});
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    buttons->button(QDialogButtonBox::Cancel)->setText("Отмена");
    buttons->button(QDialogButtonBox::Ok)->setDefault(true);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(splitter, 1);
    layout->addWidget(buttons);
    setTabOrder(tree_, grid_);
    resize(680, 460);

    QTreeWidgetItem* top = FillGroupTree(*tree_, "Все комплекты", ComplectKinds());
    // Connected before setCurrentItem so that making the top node current can run ShowGroup, which
    // does the first load.
    connect(tree_, &QTreeWidget::currentItemChanged, this,
            [this](QTreeWidgetItem* node) { ShowGroup(node); });
    tree_->setCurrentItem(top);
    grid_->setFocus();
}

void TSelectComplectDlg::ShowGroup(QTreeWidgetItem* node) {
    // Read before loading so the same complect stays current when the kind changes; if it is not
    // among the new rows the cursor goes to row 0.
    const QString keep = model_->Key(GridRow(*grid_));
    try {
        // Loads only Name, keyed by ID, with no index name; on an Error the message is shown and
        // the cursor is still placed below.
        LoadRows(catalog_.Db(), catalog_.FrnComp,
                 {GroupFilter(node).toStdString(), "", {"Name"}, "ID"}, *model_);
    } catch (const Error& e) {
        prompt_.ShowError(e.what());
    }
    const int row = model_->RowOfKey(keep);
    SetGridRow(*grid_, row >= 0 ? row : 0);
}

std::optional<std::string> TSelectComplectDlg::CurrentId() const {
    const int row = GridRow(*grid_);
    if (row < 0) return std::nullopt;
    return model_->Key(row).toStdString();
}

// Prompt and dialog are stack objects; CurrentId is read after exec, before they are destroyed.
std::optional<std::string> RunSelectComplectDlg(QWidget* parent, Catalog& catalog) {
    QtPrompt prompt(parent);
    TSelectComplectDlg dialog(catalog, prompt, parent);
    if (dialog.exec() != QDialog::Accepted) return std::nullopt;
    return dialog.CurrentId();
}

}  // namespace dvk
