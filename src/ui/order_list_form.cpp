/*
 * Builds the order registry window: a bottom-tabbed widget whose first page holds the search
 * field, the two registration date bounds and the grid over RegistryModel, and whose second page
 * shows the current row's fields. The constructor creates the model, then the actions and menus,
 * then the widgets, reads the rows and only then starts watching the store. Reload copies the
 * registry's rows into the model and puts the grid back on a given order number. A change of
 * current row first posts any edit of the file or remark on the details page, then shows the new
 * row. The event filter turns clicks on the check box column and Return, Ctrl+Delete and Space
 * into marking, opening and removing.
 */
#include "ui/order_list_form.h"

#include <QAction>
#include <QActionGroup>
#include <QCheckBox>
#include <QDateEdit>
#include <QFormLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QInputDialog>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QSocketNotifier>
#include <QTabWidget>
#include <QTableView>
#include <QVBoxLayout>

#include "app/main_form.h"
#include "catalog/paths.h"
#include "documents/registry.h"
#include "ui/registry_model.h"

namespace dvk {

namespace {

// QString::fromStdString reads the bytes as UTF-8.
QString Text(const std::string& s) { return QString::fromStdString(s); }

// The label is the edit's buddy, so its & mnemonic moves focus to the field. Every field starts
// read-only; only the file field is unlocked later, by ShowDetails and UpdateCommands.
QLineEdit* Field(QFormLayout* form, const QString& label, const QString& name) {
    auto* edit = new QLineEdit;
    edit->setObjectName(name);
    edit->setReadOnly(true);
    auto* caption = new QLabel(label);
    caption->setBuddy(edit);
    form->addRow(caption, edit);
    return edit;
}

// Days since the system's epoch of a calendar date (the store's date numbering).
int DayOf(const QDate& date) { return DatePart(MakeDate(date.year(), date.month(), date.day())); }

}  // namespace

// The order of the steps below matters: the grid needs the model, and Reload needs both the detail
// fields and the actions, because it calls ShowDetails and UpdateCommands.
TOrderListForm::TOrderListForm(AppContext& ctx, OpenOrder openOrder, FileDialogs* dialogs,
                               std::unique_ptr<OrderRegistry> registry, bool local)
    : ctx_(ctx),
      openOrder_(std::move(openOrder)),
      dialogs_(dialogs),
      registry_(std::move(registry)) {
    setObjectName("OrderListForm");
    setWindowTitle(local ? "Реестр заказов (локальный)" : "Реестр заказов");
    // With no dialogs passed in, the window owns a QtFileDialogs, and dialogs_ points at that copy
    // for the window's whole life.
    if (!dialogs_) ownDialogs_ = std::make_unique<QtFileDialogs>(), dialogs_ = ownDialogs_.get();
    AskFindText = [](QWidget* parent, const QString& label) {
        return QInputDialog::getText(parent, "Поиск", label);
    };
    // The model is parented to the window, so Qt deletes it along with the window.
    model_ = new RegistryModel(ctx_.formats, this);
    CreateActions();
    CreateLayout();
    // An empty number makes SetCurrentNumber pick the first row, when there is one.
    Reload("");
    WatchStore();
}

// The menus are created with no parent, so only this qDeleteAll frees them; the sort menu's action
// group is its child and goes with it.
TOrderListForm::~TOrderListForm() {
    delete changes_;  // before the store closes the descriptor it watches
    qDeleteAll(menus_);
}

void TOrderListForm::CreateLayout() {
    pages_ = new QTabWidget;
    pages_->setObjectName("Pages");
    pages_->setTabPosition(QTabWidget::South);
    pages_->addTab(CreateGridPage(), "Реестр заказов");
    pages_->addTab(CreateDetailsPage(), "Реквизиты");
    // Switching tabs in either direction posts edits left on the details page.
    connect(pages_, &QTabWidget::currentChanged, this, [this] { PostDetails(); });
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(pages_);
}

QWidget* TOrderListForm::CreateGridPage() {
    auto* page = new QWidget;
    search_ = new QLineEdit;
    search_->setObjectName("Search");
    search_->setClearButtonEnabled(true);
    search_->setPlaceholderText("номер заказа, заказчик или объект");
    auto* searchLabel = new QLabel("&Найти:");
    searchLabel->setBuddy(search_);
    // The current number is taken before the filter changes and restored afterwards. When the
    // filter hides that row, SetCurrentNumber falls back to the first visible row.
    connect(search_, &QLineEdit::textChanged, this, [this](const QString& text) {
        const std::string current = CurrentNumber();
        model_->SetSearch(text);
        SetCurrentNumber(current);
        UpdateCommands();
    });
    // Creates one bound as a check box plus a date edit and stores both through the reference
    // parameters. The edit stays disabled until its box is checked.
    auto dateBound = [this](const QString& caption, const QString& name, QCheckBox*& on,
                            QDateEdit*& edit) {
        on = new QCheckBox(caption);
        on->setObjectName(name + "On");
        edit = new QDateEdit(QDate::currentDate());
        edit->setObjectName(name);
        edit->setCalendarPopup(true);
        edit->setDisplayFormat("dd.MM.yyyy");
        edit->setEnabled(false);
        on->setAccessibleName(caption + " дата регистрации");
        connect(on, &QCheckBox::toggled, edit, &QWidget::setEnabled);
        // Both checking the box and changing the date reapply the range; an unchecked bound
        // imposes no limit.
        connect(on, &QCheckBox::toggled, this, [this] { ApplyDateRange(); });
        connect(edit, &QDateEdit::dateChanged, this, [this] { ApplyDateRange(); });
    };
    dateBound("&с", "DateFrom", fromOn_, from_);
    dateBound("&по", "DateTo", toOn_, to_);
    auto* filters = new QHBoxLayout;
    filters->addWidget(searchLabel);
    filters->addWidget(search_, 1);
    filters->addSpacing(12);
    filters->addWidget(new QLabel("Зарегистрирован:"));
    for (QWidget* w : std::initializer_list<QWidget*>{fromOn_, from_, toOn_, to_})
        filters->addWidget(w);

    grid_ = new QTableView;
    grid_->setObjectName("OrderGrid");
    grid_->setAccessibleName("Реестр заказов");
    grid_->setModel(model_);
    grid_->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid_->setSelectionMode(QAbstractItemView::SingleSelection);
    grid_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid_->setAlternatingRowColors(true);
    grid_->verticalHeader()->hide();
    // Rows are six pixels taller than one line of the grid's font.
    grid_->verticalHeader()->setDefaultSectionSize(grid_->fontMetrics().height() + 6);
    grid_->horizontalHeader()->setSectionsClickable(true);
    grid_->horizontalHeader()->setSortIndicatorShown(true);
    // This starts in step with the sort menu, where the number item starts checked.
    grid_->horizontalHeader()->setSortIndicator(RegistryModel::No, Qt::AscendingOrder);
    grid_->horizontalHeader()->setStretchLastSection(false);
    grid_->setColumnWidth(RegistryModel::Selected, 40);
    grid_->setColumnWidth(RegistryModel::No, 130);
    grid_->setColumnWidth(RegistryModel::RegDate, 90);
    grid_->setColumnWidth(RegistryModel::Customer, 200);
    grid_->setColumnWidth(RegistryModel::Object, 200);
    grid_->setColumnWidth(RegistryModel::Cost, 120);
    // Mouse presses reach the viewport, not the view, so the filter sits on both: the viewport for
    // clicks, the grid for keys.
    grid_->viewport()->installEventFilter(this);
    grid_->installEventFilter(this);
    connect(grid_->horizontalHeader(), &QHeaderView::sectionClicked, this,
            &TOrderListForm::HeaderClicked);
    // A double click in the check box column only marks the row, because the press was already
    // handled in eventFilter.
    connect(grid_, &QTableView::doubleClicked, this, [this](const QModelIndex& index) {
        if (index.column() != RegistryModel::Selected) OpenRegisteredOrder();
    });
    // The edits of the row being left are posted before the new row is shown. holdDetails_ lets a
    // reload move the current row without either step.
    connect(grid_->selectionModel(), &QItemSelectionModel::currentRowChanged, this, [this] {
        if (holdDetails_) return;
        PostDetails();
        ShowDetails();
    });

    auto* layout = new QVBoxLayout(page);
    layout->addLayout(filters);
    layout->addWidget(grid_, 1);
    return page;
}

QWidget* TOrderListForm::CreateDetailsPage() {
    auto* page = new QWidget;
    auto* form = new QFormLayout(page);
    number_ = Field(form, "&Заказ", "DetailNo");
    customer_ = Field(form, "За&казчик", "DetailCustomer");
    object_ = Field(form, "&Объект", "DetailObject");
    address_ = Field(form, "&Адрес объекта", "DetailAddress");
    phone_ = Field(form, "&Телефон/Факс", "DetailPhone");
    file_ = Field(form, "&Файл заказа", "DetailFile");
    note_ = new QPlainTextEdit;
    note_->setObjectName("DetailNote");
    auto* noteLabel = new QLabel("&Примечания");
    noteLabel->setBuddy(note_);
    form->addRow(noteLabel, note_);
    return page;
}

// A row with no handler is connected separately below: Remove must ask first, and Find opens an
// input box before searching.
void TOrderListForm::CreateActions() {
    struct Row {
        RegistryCmd id;
        const char* text;
        const char* shortcut;
        void (TOrderListForm::*run)();
    };
    const Row rows[] = {
        {RegistryCmd::Register, "Зарегистрировать заказ", nullptr, &TOrderListForm::RegisterOrders},
        {RegistryCmd::Open, "Открыть заказ", nullptr, &TOrderListForm::OpenRegisteredOrder},
        {RegistryCmd::Remove, "&Удалить заказ", nullptr, nullptr},
        {RegistryCmd::Archive, "Перенести в архив", nullptr, &TOrderListForm::ArchiveOrders},
        {RegistryCmd::Refresh, "Обновить данные", nullptr, &TOrderListForm::RefreshOrder},
        {RegistryCmd::Clear, "Очистить реестр", nullptr, &TOrderListForm::ClearOrders},
        {RegistryCmd::Find, "Найти...", "Ctrl+F", nullptr},
    };
    for (const Row& r : rows) {
        auto* action = new QAction(r.text, this);
        if (r.shortcut) {
            action->setShortcut(QKeySequence(r.shortcut));
            // Only Find has a shortcut. Because it is added to the window with
            // WidgetWithChildrenShortcut, Ctrl+F works only while focus is inside this window.
            action->setShortcutContext(Qt::WidgetWithChildrenShortcut);
            addAction(action);
        }
        if (r.run) connect(action, &QAction::triggered, this, r.run);
        // actions_ is indexed by the RegistryCmd value, and Count_ gives the array its size.
        actions_[static_cast<int>(r.id)] = action;
    }
    connect(Action(RegistryCmd::Remove), &QAction::triggered, this, [this] { RemoveOrders(true); });
    connect(Action(RegistryCmd::Find), &QAction::triggered, this, [this] {
        const int column = grid_->currentIndex().column();
        // The label only names the current column. Find always matches number, customer and object
        // alike.
        const QString label = column == RegistryModel::Customer ? "Заказчик"
                              : column == RegistryModel::Object ? "Объект"
                                                                : "Номер заказа";
        const QString text = AskFindText(this, label);
        if (!text.isEmpty()) Find(text);
    });
    auto* menu = new QMenu("&Реестр заказов");
    for (RegistryCmd c : {RegistryCmd::Register, RegistryCmd::Open, RegistryCmd::Remove,
                          RegistryCmd::Archive, RegistryCmd::Refresh, RegistryCmd::Clear}) {
        menu->addAction(Action(c));
    }
    menu->addSeparator();
    menu->addAction(Action(RegistryCmd::Find));
    // Registry menu first, then the sort menu.
    menus_ = {menu, CreateSortMenu()};
}

// Radio items for the orders the grid can show; a title click checks the matching one.
QMenu* TOrderListForm::CreateSortMenu() {
    auto* sort = new QMenu("&Сортировать");
    auto* group = new QActionGroup(sort);
    const std::pair<const char*, int> items[] = {
        {"По номеру заказа", RegistryModel::No},
        {"По дате", RegistryModel::RegDate},
        {"По Ф.И.О. заказчика", RegistryModel::Customer},
        {"По наименованию объекта", RegistryModel::Object}};
    for (const auto& [text, column] : items) {
        QAction* action = sort->addAction(text);
        action->setCheckable(true);
        action->setData(column);
        action->setChecked(column == RegistryModel::No);
        group->addAction(action);
        // Choosing an item forces ascending order and then sorts through the same path as a title
        // click, which also checks the item.
        connect(action, &QAction::triggered, this, [this, column = column] {
            grid_->horizontalHeader()->setSortIndicator(column, Qt::AscendingOrder);
            HeaderClicked(column);
        });
    }
    sortItems_ = group;
    return sort;
}

QList<QMenu*> TOrderListForm::Menus() { return menus_; }

bool TOrderListForm::HasMarkedOrders() const { return model_->HasMarks(); }

std::string TOrderListForm::FullPath(const std::string& stored) const {
    return FromStoredPath(ctx_.paths.OrdersDir, stored);
}

// Numbers whose row the model can no longer find are skipped.
std::vector<std::string> TOrderListForm::MarkedOrderFiles() const {
    std::vector<std::string> files;
    for (const std::string& number : model_->MarkedNumbers())
        if (const RegistryRow* row = model_->FindRow(number))
            files.push_back(FullPath(row->OrderFile));
    return files;
}

std::string TOrderListForm::CurrentNumber() const {
    const QModelIndex current = grid_->currentIndex();
    return current.isValid() ? model_->Row(current.row()).No : std::string();
}

// An empty or unknown number falls back to row 0 when the grid has rows; an empty grid leaves the
// current index alone.
void TOrderListForm::SetCurrentNumber(const std::string& number) {
    int row = number.empty() ? -1 : model_->RowOfNumber(number);
    if (row < 0 && model_->rowCount() > 0) row = 0;
    if (row >= 0) {
        // A column left of No, or none at all (-1), becomes No, so keyboard focus never lands on
        // the check box column.
        const int column = std::max(grid_->currentIndex().column(), int(RegistryModel::No));
        grid_->setCurrentIndex(model_->index(row, column));
        grid_->scrollTo(grid_->currentIndex());
    }
    if (!holdDetails_) ShowDetails();
}

// If reading the rows fails, the error is shown and the model keeps its previous rows. With no
// registry, rows are never loaded.
void TOrderListForm::Reload(const std::string& current) {
    changedMeanwhile_ = false;  // the rows read now hold those changes
    if (registry_) {
        try {
            model_->SetRows(registry_->Rows());
        } catch (const std::exception& e) {
            ctx_.prompt.ShowError(e.what());
        }
    }
    SetCurrentNumber(current);
    UpdateCommands();
}

// details_ holds the row as it was read, and PostDetails uses it as the version to post against.
// The modified flags are cleared so that DetailsEdited stays false until the user types.
void TOrderListForm::ShowDetails() {
    const QModelIndex current = grid_->currentIndex();
    const bool has = current.isValid();
    const RegistryRow* r = has ? &model_->Row(current.row()) : nullptr;
    details_.reset();
    if (r) details_ = static_cast<const RegistryRecord&>(*r);
    number_->setText(r ? Text(r->No).toUpper() : QString());
    customer_->setText(r ? Text(r->Customer) : QString());
    object_->setText(r ? Text(r->Object) : QString());
    address_->setText(r ? Text(r->Address) : QString());
    phone_->setText(r ? Text(r->Phone) : QString());
    file_->setText(r ? Text(r->OrderFile) : QString());
    note_->setPlainText(r ? Text(r->Note) : QString());
    file_->setReadOnly(!has), note_->setReadOnly(!has);
    file_->setModified(false);
    note_->document()->setModified(false);
}

// Both a shown row and a modified file or remark field are needed.
bool TOrderListForm::DetailsEdited() const {
    return details_ && (file_->isModified() || note_->document()->isModified());
}

// Leaving the row or the page posts what was edited of the file and the remark, against the
// row as it was read when the editing began.
void TOrderListForm::PostDetails() {
    if (!registry_ || !DetailsEdited()) return;
    // The copy is needed because the Reload below replaces details_.
    const RegistryRecord shown = *details_;
    // The flags are cleared before posting. The Reload below moves the current row, which calls
    // PostDetails again, and that call must find nothing left to post.
    file_->setModified(false);
    note_->document()->setModified(false);
    // A store change reported during the post is only noted, per changedMeanwhile_, since the
    // Reload below reads the rows anyway.
    busy_ = true;
    try {
        (void)registry_->UpdateRowDetails(shown, file_->text().toStdString(),
                                          note_->toPlainText().toStdString());
    } catch (const std::exception& e) {
        ctx_.prompt.ShowError(e.what());
    }
    busy_ = false;
    const std::string current = CurrentNumber();
    // If no row is current after the post, the grid goes back to the row that was edited.
    Reload(current.empty() ? shown.No : current);
}

void TOrderListForm::ApplyDateRange() {
    const std::string current = CurrentNumber();
    std::optional<int> from, to;
    // Each checked bound is turned into the store's day number; an unchecked one stays empty and
    // means no limit.
    if (fromOn_->isChecked()) from = DayOf(from_->date());
    if (toOn_->isChecked()) to = DayOf(to_->date());
    model_->SetDateRange(from, to);
    SetCurrentNumber(current);
    UpdateCommands();
}

void TOrderListForm::HeaderClicked(int section) {
    if (section == RegistryModel::Selected) {
        // If any row is marked, every row is unmarked; if none is, every row is marked.
        model_->MarkAll(!model_->HasMarks());
        // The check box title does not sort: keep the indicator on the order in force.
        UpdateCommands();
        return;
    }
    const std::string current = CurrentNumber();
    // Rows are sorted by the clicked column in the order the header's indicator shows, and the
    // current order number is kept.
    model_->sort(section, grid_->horizontalHeader()->sortIndicatorOrder());
    SetCurrentNumber(current);
    // Number and cost both stand for the number order in the menu.
    const int item = section == RegistryModel::Cost ? int(RegistryModel::No) : section;
    for (QAction* action : sortItems_->actions())
        if (action->data().toInt() == item) action->setChecked(true);
}

// The clicked row's own state decides: an unmarked row gets marked. With Shift held and an earlier
// anchor, the rows from the anchor to the clicked one all take that same state, for example anchor
// 2 and a Shift+click on unmarked row 5 marks 2 through 5.
void TOrderListForm::GridClicked(const QModelIndex& index) {
    if (!index.isValid() || index.column() != RegistryModel::Selected) return;
    const bool mark = !model_->IsMarked(index.row());
    if ((QGuiApplication::keyboardModifiers() & Qt::ShiftModifier) && anchorRow_ >= 0)
        model_->MarkRange(anchorRow_, index.row(), mark);
    else
        model_->SetMarked(index.row(), mark);
    anchorRow_ = index.row();
    UpdateCommands();
}

// Only left presses in the check box column are taken over here; presses in other columns go on to
// the view.
bool TOrderListForm::eventFilter(QObject* watched, QEvent* event) {
    if (watched == grid_->viewport() && event->type() == QEvent::MouseButtonPress) {
        auto* mouse = static_cast<QMouseEvent*>(event);
        const QModelIndex index = grid_->indexAt(mouse->position().toPoint());
        if (index.isValid() && index.column() == RegistryModel::Selected &&
            mouse->button() == Qt::LeftButton) {
            grid_->setCurrentIndex(index);
            GridClicked(index);
            return true;  // the click marks; the view's own toggle would undo it
        }
    }
    if (watched == grid_ && event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
            OpenRegisteredOrder();
            return true;
        }
        // Ctrl+Delete removes without the question that the menu's Remove asks.
        if (key->key() == Qt::Key_Delete && key->modifiers() == Qt::ControlModifier) {
            RemoveOrders(false);
            return true;
        }
        // Space goes through the same path as a click, so Shift+Space also extends a range from
        // the anchor.
        if (key->key() == Qt::Key_Space && grid_->currentIndex().isValid()) {
            const QModelIndex index = grid_->currentIndex();
            GridClicked(model_->index(index.row(), RegistryModel::Selected));
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

// Returns the nearest TMainForm among the parent widgets, or nullptr when the window has no such
// parent.
TMainForm* TOrderListForm::MainWindow() const {
    for (QWidget* w = parentWidget(); w; w = w->parentWidget())
        if (auto* main = qobject_cast<TMainForm*>(w)) return main;
    return nullptr;
}

}  // namespace dvk
