/*
 * Runs a modal chooser for articles: a tree of fixed article groups beside a grid loaded from the
 * catalog's Articles table, with a search bar below it. Choosing a tree node stores its filter in
 * filter_ and calls Reload, which loads the shown columns into the dialog's own model and keeps
 * the cursor on the same key when it is still there. Clicking a column title looks up an index
 * ordering by its field, stores it in index_, makes that column the search field and reloads.
 * Search only moves the cursor within the rows already loaded and never reloads.
 */
#include "ui/select_article_dlg.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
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

const std::vector<GroupNode>& ArticleGroups() {
    // Function-local static, built on the first call and returned by reference, so every dialog
    // fills its tree from the same vector; only Фурнитура has child nodes.
    static const std::vector<GroupNode> groups = {
        {"Фурнитура",
         200,
         {{"Замок со средним ПР", 201, {}},
          {"Замок с фиксированным ПР", 202, {}},
          {"Пов. замок со средним ПР", 203, {}},
          {"Пов. замок с фиксированным ПР", 204, {}},
          {"Механизм штульповый", 205, {}},
          {"Концевой запор", 206, {}},
          {"Удлинитель / Промежуточная передача", 207, {}},
          {"Шпингалет", 208, {}},
          {"Угловой переключатель", 209, {}},
          {"Ножницы", 210, {}},
          {"Средний запор", 211, {}},
          {"Средний прижим", 212, {}},
          {"Петля оконная", 213, {}},
          {"Декоративная накладка", 214, {}},
          {"Ответная планка", 215, {}},
          {"Подкладка", 216, {}},
          {"Защелка балконная", 217, {}},
          {"Блокиратор", 218, {}},
          {"Подъемник створки", 219, {}},
          {"Прочий аксессуар", 220, {}},
          {"Ручки оконная", 221, {}},
          {"Замок дверной", 222, {}},
          {"Петля дверная", 223, {}},
          {"Ручка дверная", 224, {}},
          {"Доводчик дверной", 225, {}},
          {"Аксессуар дверной", 226, {}}}},
        {"Прочие материалы", 1000, {}},
    };
    return groups;
}

// Used for both the model's headers and the search-field list, so item i of the combo box and
// column i of the grid name the same field; Search relies on this when it passes the combo index
// as the column.
QStringList Titles(const std::vector<ArticleColumn>& columns) {
    QStringList out;
    for (const auto& c : columns) out << c.Title;
    return out;
}

}  // namespace

std::vector<ArticleColumn> TSelectArticleDlg::DefaultColumns() {
    // The model is keyed by ID (Reload passes "ID" as the key field); the order here also sets
    // column 0, which the constructor sizes to 160 pixels and marks as sorted at start.
    return {{"ID", "Артикул"}, {"Name", "Наименование"}};
}

TSelectArticleDlg::TSelectArticleDlg(Catalog& catalog, Prompt& prompt, const std::string& current,
                                     std::vector<ArticleColumn> columns, QWidget* parent)
    : QDialog(parent),
      catalog_(catalog),
      prompt_(prompt),
      columns_(std::move(columns)),
      model_(new TextGridModel(Titles(columns_), this)),
      tree_(new QTreeWidget),
      filterLabel_(new QLabel),
      search_(new QLineEdit),
      searchField_(new QComboBox) {
    setObjectName("SelectArticleDlg");
    setWindowTitle("Список");
    tree_->setObjectName("GroupTree");
    tree_->setAccessibleName("Группы артикулов");
    filterLabel_->setObjectName("FilterLabel");
    grid_ = MakeChooserGrid(*this, model_);
    grid_->setAccessibleName("Артикулы");
    // Clicks are wired by hand to SortByColumn, which may refuse a column, so the indicator is
    // only moved there once an index has been found.
    grid_->horizontalHeader()->setSectionsClickable(true);
    grid_->horizontalHeader()->setSortIndicatorShown(true);
    grid_->setColumnWidth(0, 160);
    connect(grid_->horizontalHeader(), &QHeaderView::sectionClicked, this,
            [this](int column) { SortByColumn(column); });

    auto* right = new QWidget;
    auto* rightLayout = new QVBoxLayout(right);
    rightLayout->setContentsMargins(0, 0, 0, 0);
    rightLayout->addWidget(filterLabel_);
    rightLayout->addWidget(grid_, 1);
    rightLayout->addWidget(BuildSearchBar());
    auto* splitter = new QSplitter;
    splitter->addWidget(tree_);
    splitter->addWidget(right);
    splitter->setStretchFactor(1, 1);
    splitter->setSizes({260, 540});

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    buttons->button(QDialogButtonBox::Cancel)->setText("Отмена");
    buttons->button(QDialogButtonBox::Ok)->setDefault(true);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(splitter, 1);
    layout->addWidget(buttons);
    setTabOrder(tree_, grid_);
    setTabOrder(grid_, search_);
    setTabOrder(search_, searchField_);
    resize(860, 520);

    // Matches the search field, whose first item, column 0, is current after addItems.
    grid_->horizontalHeader()->setSortIndicator(0, Qt::AscendingOrder);
    QTreeWidgetItem* top = FillGroupTree(*tree_, "Все артикулы", ArticleGroups());
    // Connected before setCurrentItem so that making the top node current can run ShowGroup, which
    // performs the first load.
    connect(tree_, &QTreeWidget::currentItemChanged, this,
            [this](QTreeWidgetItem* node) { ShowGroup(node); });
    tree_->setCurrentItem(top);
    // Runs after the first load; an ID not among the rows gives -1 and the cursor falls back to
    // row 0.
    const int row = model_->RowOfKey(QString::fromStdString(current));
    SetGridRow(*grid_, row >= 0 ? row : 0);
    // Typing searches at once; Up and Down in this field hand the focus to the grid through
    // eventFilter.
    search_->setFocus();
}

QWidget* TSelectArticleDlg::BuildSearchBar() {
    search_->setObjectName("SearchEdit");
    search_->installEventFilter(this);
    // textEdited fires on the user's edits only, so setting the text from code starts no search.
    connect(search_, &QLineEdit::textEdited, this, &TSelectArticleDlg::Search);
    searchField_->setObjectName("SearchField");
    searchField_->addItems(Titles(columns_));
    // Changing the field repeats the search with the text already typed.
    connect(searchField_, &QComboBox::currentIndexChanged, this,
            [this] { Search(search_->text()); });
    auto* bar = new QWidget;
    auto* row = new QHBoxLayout(bar);
    row->setContentsMargins(0, 0, 0, 0);
    auto* findLabel = new QLabel("&Найти");
    findLabel->setBuddy(search_);
    auto* byLabel = new QLabel("Искать &по");
    byLabel->setBuddy(searchField_);
    row->addWidget(findLabel);
    row->addWidget(search_, 1);
    row->addWidget(byLabel);
    row->addWidget(searchField_);
    return bar;
}

void TSelectArticleDlg::ShowGroup(QTreeWidgetItem* node) {
    const QString filter = GroupFilter(node);
    filter_ = filter.toStdString();
    // The top node gives an empty filter and reads Отключен; any other node is named by its title.
    filterLabel_->setText("Текущий фильтр: " + (filter.isEmpty() ? "Отключен" : node->text(0)));
    Reload();
}

void TSelectArticleDlg::Reload() {
    // The key under the cursor before the reload, so a change of filter or index keeps the same
    // article current; when it is no longer loaded the cursor goes to row 0.
    const QString keep = model_->Key(GridRow(*grid_));
    std::vector<std::string> fields;
    for (const auto& c : columns_) fields.push_back(c.Field);
    try {
        // The field list is built from columns_ in column order, with ID as the key field; on an
        // Error the message is shown and the cursor is still placed below.
        LoadRows(catalog_.Db(), catalog_.Articles, {filter_, index_, fields, "ID"}, *model_);
    } catch (const Error& e) {
        prompt_.ShowError(e.what());
    }
    const int row = model_->RowOfKey(keep);
    SetGridRow(*grid_, row >= 0 ? row : 0);
}

bool TSelectArticleDlg::SortByColumn(int column) {
    QHeaderView* header = grid_->horizontalHeader();
    // Read before any change: when the column is refused, the indicator goes back to the column
    // chosen as search field. Example: with Наименование (1) as search field, clicking a column
    // without an index puts the indicator back on 1, leaves index_ unchanged and returns false.
    const int sorted = searchField_->currentIndex();
    // An out-of-range column is refused without a message.
    if (column < 0 || column >= static_cast<int>(columns_.size())) return false;
    const auto index = IndexSortingBy(catalog_.Articles.Def(), columns_[column].Field);
    if (!index) {
        header->setSortIndicator(sorted, Qt::AscendingOrder);
        prompt_.ShowError("Не могу установить индекс по данному полю");
        return false;
    }
    index_ = *index;
    header->setSortIndicator(column, Qt::AscendingOrder);
    // Setting the search field emits currentIndexChanged, which runs Search on the rows still in
    // the old order; Reload then keeps that row by its key after reordering them.
    searchField_->setCurrentIndex(column);
    Reload();
    return true;
}

void TSelectArticleDlg::Search(const QString& prefix) {
    // No match leaves the cursor where it was.
    const int row = model_->FindPrefix(searchField_->currentIndex(), prefix);
    if (row >= 0) SetGridRow(*grid_, row);
}

std::optional<std::string> TSelectArticleDlg::CurrentId() const {
    const int row = GridRow(*grid_);
    // An empty grid gives -1 and so no ID.
    if (row < 0) return std::nullopt;
    return model_->Key(row).toStdString();
}

bool TSelectArticleDlg::eventFilter(QObject* watched, QEvent* event) {
    // Up and Down in the search field move the focus to the grid; the press is consumed, so
    // neither the line edit nor the grid acts on it.
    if (watched == search_ && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Up || key == Qt::Key_Down) {
            grid_->setFocus();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

std::optional<std::string> RunSelectArticleDlg(QWidget* parent, Catalog& catalog,
                                               const std::string& current) {
    // Prompt and dialog live on the stack for the modal run; the ID is read after exec while the
    // dialog still exists.
    QtPrompt prompt(parent);
    TSelectArticleDlg dialog(catalog, prompt, current, TSelectArticleDlg::DefaultColumns(), parent);
    if (dialog.exec() != QDialog::Accepted) return std::nullopt;
    return dialog.CurrentId();
}

}  // namespace dvk
