// TOrderForm: layout, commands and their enabling, activation, closing and window state.
#include "ui/order_form.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QCloseEvent>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMessageBox>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSplitter>
#include <QTableView>
#include <QVBoxLayout>

#include "app/main_form.h"
#include "catalog/lookup/currency.h"
#include "documents/order.h"
#include "documents/pricing.h"
#include "ui/child_form_parts.h"
#include "ui/order_defaults.h"
#include "ui/position_model.h"
#include "ui/position_transfer.h"
#include "ui/sketch_view.h"

namespace dvk {
namespace {

// One menu command: its text and an optional shortcut.
struct OrderCommandRow {
    OrderCmd id;
    const char* text;
    const char* shortcut;
};
constexpr OrderCommandRow kOrderCommands[] = {
    {OrderCmd::Copy, "&Копировать", "Ctrl+C"},
    {OrderCmd::Paste, "&Вставить", "Ctrl+V"},
    {OrderCmd::SelectAll, "&Выделить все", "Ctrl+A"},
    {OrderCmd::Clear, "Очистить ", nullptr},
    {OrderCmd::AddFromFile, "&Добавить из файла...", nullptr},
    {OrderCmd::Properties, "&Реквизиты...", nullptr},
    {OrderCmd::NewPosition, "Новая позиция...", "Insert"},
    {OrderCmd::EditPosition, "Изменить позицию ...", nullptr},
    {OrderCmd::DeletePosition, "&Удалить позицию", "Ctrl+Delete"},
    {OrderCmd::Recalculate, "Пересчитать", "Ctrl+R"},
    {OrderCmd::Register, "Зарегистрировать", nullptr},
    {OrderCmd::SortByPosNo, "По позициям", nullptr},
    {OrderCmd::SortByName, "По изделиям", nullptr},
    {OrderCmd::ExportXml, "Формат XML", nullptr},
};
// The build fails unless each row stands at its id's index, which CreateActions relies on when it
// files each action by id.
static_assert(RowsAtTheirIds(kOrderCommands), "the rows must follow the order of OrderCmd");

}  // namespace

// dialogs_ refers either to the caller's object, which must outlive the form, or to the
// QtFileDialogs the form owns when none is passed.
TOrderForm::TOrderForm(AppContext& ctx, OrderEditors editors, FileDialogs* dialogs, QWidget* parent)
    : QWidget(parent),
      ctx_(ctx),
      editors_(std::move(editors)),
      ownDialogs_(dialogs ? nullptr : std::make_unique<QtFileDialogs>()),
      dialogs_(dialogs ? *dialogs : *ownDialogs_),
      order_(std::make_unique<TdvkOrder>(ctx.prompt, ctx.clock)) {
    setObjectName("OrderForm");
    AskSave = AskSaveBox;
    // Defaults are applied before the layout so the model and status fields show them.
    // CreateActions must run before CreateMenus and UpdateCommands, which look actions up by id.
    ApplyNewOrderDefaults(*order_, *ctx_.setup, CurrentCatalog());
    CreateLayout();
    CreateActions();
    CreateMenus();
    ResizeColumns();
    RefreshCaption();
    RefreshStatus();
    // Paste depends on the clipboard's contents, so any clipboard change re-evaluates the
    // commands.
    connect(QApplication::clipboard(), &QClipboard::dataChanged, this, &TOrderForm::UpdateCommands);
    UpdateCommands();
}

TOrderForm::~TOrderForm() {
    // Nothing may price with the rates of an order that is gone.
    if (ctx_.workspace && ctx_.workspace->pricing.CurOrderCurrencies == &order_->Currencies) {
        ClearPricingContext(*ctx_.workspace);
        ctx_.workspace->CurOrderNDSTax = 0;
        ctx_.formats.CurrencyString.clear();
    }
    // The menus are created without a parent, so the form deletes them itself.
    qDeleteAll(menus_);
}

void TOrderForm::CreateLayout() {
    auto* strip = new QHBoxLayout;
    numberText_ = StatusField(strip, "&Заказ №:", "OrderNumber");
    customerText_ = StatusField(strip, "З&аказчик:", "Customer");
    objectText_ = StatusField(strip, "&Объект:", "ObjectName");

    model_ = new PositionModel(*order_, ctx_.formats, this);
    list_ = new QTableView;
    list_->setObjectName("Positions");
    list_->setAccessibleName("Позиции заказа");
    list_->setModel(model_);
    list_->setSelectionBehavior(QAbstractItemView::SelectRows);
    list_->setSelectionMode(QAbstractItemView::ExtendedSelection);
    list_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Drag and drop inside the list moves rows by default; the model reports a finished move
    // through RowMoved, handled below.
    list_->setDragEnabled(true);
    list_->setAcceptDrops(true);
    list_->setDropIndicatorShown(true);
    list_->setDragDropMode(QAbstractItemView::DragDrop);
    list_->setDefaultDropAction(Qt::MoveAction);
    list_->setDragDropOverwriteMode(true);
    list_->verticalHeader()->hide();
    // Row height is the font height plus six pixels.
    list_->verticalHeader()->setDefaultSectionSize(list_->fontMetrics().height() + 6);
    list_->horizontalHeader()->setSectionsClickable(true);
    list_->horizontalHeader()->setHighlightSections(false);
    list_->horizontalHeader()->setStretchLastSection(true);
    list_->setWordWrap(false);
    // The filter lets Enter edit a position and Space toggle its check box; see eventFilter.
    list_->installEventFilter(this);
    connect(list_->horizontalHeader(), &QHeaderView::sectionClicked, this,
            &TOrderForm::HeaderClicked);
    connect(list_, &QTableView::doubleClicked, this, [this] { EditPosition(); });
    // Both selection changes and current-row changes refresh, so the sketch and info follow
    // whichever one moves.
    connect(list_->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            &TOrderForm::RefreshSelection);
    connect(list_->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            &TOrderForm::RefreshSelection);
    connect(model_, &PositionModel::CheckChanged, this, [this] {
        MarkModified();
        UpdateCommands();
    });
    // The moved row is selected again at its new index, which also refreshes the sketch and info.
    connect(model_, &PositionModel::RowMoved, this, [this](int to) {
        MarkModified();
        SelectRow(to);
    });

    sketch_ = new SketchView;
    info_ = new QPlainTextEdit;
    info_->setObjectName("Info");
    info_->setAccessibleName("Описание позиции");
    info_->setReadOnly(true);
    info_->setLineWrapMode(QPlainTextEdit::NoWrap);
    // Mouse events arrive at the viewport, not at the text edit, so the filter is installed there.
    info_->viewport()->installEventFilter(this);
    connect(sketch_, &SketchView::Clicked, this, [this] { EditOrderProperties(); });
    auto* panelSplit = new QSplitter(Qt::Vertical);
    panelSplit->addWidget(sketch_);
    panelSplit->addWidget(info_);
    panelSplit->setStretchFactor(0, 3);
    panelSplit->setStretchFactor(1, 1);

    splitter_ = new QSplitter(Qt::Horizontal);
    splitter_->setObjectName("Splitter");
    splitter_->addWidget(list_);
    splitter_->addWidget(panelSplit);
    splitter_->setStretchFactor(0, 3);
    splitter_->setStretchFactor(1, 2);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(2, 2, 2, 2);
    layout->addLayout(strip);
    layout->addWidget(splitter_, 1);
    setTabOrder(list_, sketch_);
    resize(760, 420);
}

void TOrderForm::CreateActions() {
    for (const OrderCommandRow& row : kOrderCommands) {
        auto* action = new QAction(QString::fromUtf8(row.text), this);
        if (row.shortcut) {
            action->setShortcut(QKeySequence(QString::fromUtf8(row.shortcut)));
            // While the list has the focus its own keys (Ctrl+A, Insert) must not win.
            action->setShortcutContext(Qt::WidgetWithChildrenShortcut);
            // Only actions with a shortcut are added to the form itself; the others are reached
            // through the menus.
            addAction(action);
        }
        // Filed by the id's numeric value, which is how Action(c) finds it.
        actions_[static_cast<int>(row.id)] = action;
    }
    // Each handler runs through Guarded, so an exception becomes an error message and the commands
    // are re-evaluated afterwards.
    auto on = [this](OrderCmd c, void (TOrderForm::*slot)()) {
        connect(Action(c), &QAction::triggered, this,
                [this, slot] { Guarded([this, slot] { (this->*slot)(); }); });
    };
    on(OrderCmd::Copy, &TOrderForm::CopyPositions);
    on(OrderCmd::Paste, &TOrderForm::PastePositions);
    on(OrderCmd::SelectAll, &TOrderForm::SelectAllPositions);
    on(OrderCmd::Clear, &TOrderForm::ClearPositions);
    on(OrderCmd::AddFromFile, &TOrderForm::AddFromFile);
    on(OrderCmd::Properties, &TOrderForm::EditOrderProperties);
    on(OrderCmd::NewPosition, &TOrderForm::NewPosition);
    on(OrderCmd::EditPosition, &TOrderForm::EditPosition);
    on(OrderCmd::DeletePosition, &TOrderForm::DeletePosition);
    on(OrderCmd::Recalculate, &TOrderForm::RecalculateOrder);
    connect(Action(OrderCmd::Register), &QAction::triggered, this,
            [this] { Guarded([this] { RegisterOrder(false); }); });
    // The sort commands pass a flag, false for position number and true for name.
    connect(Action(OrderCmd::SortByPosNo), &QAction::triggered, this,
            [this] { SortPositions(false); });
    connect(Action(OrderCmd::SortByName), &QAction::triggered, this,
            [this] { SortPositions(true); });
    on(OrderCmd::ExportXml, &TOrderForm::ExportXml);
}

void TOrderForm::CreateMenus() {
    auto* edit = new QMenu("&Редактировать");
    for (OrderCmd c : {OrderCmd::Copy, OrderCmd::Paste, OrderCmd::SelectAll})
        edit->addAction(Action(c));
    edit->addSeparator();
    edit->addAction(Action(OrderCmd::Clear));
    edit->addSeparator();
    edit->addAction(Action(OrderCmd::AddFromFile));
    auto* order = new QMenu("&Заказ");
    order->addAction(Action(OrderCmd::Properties));
    order->addSeparator();
    for (OrderCmd c : {OrderCmd::NewPosition, OrderCmd::EditPosition, OrderCmd::DeletePosition})
        order->addAction(Action(c));
    order->addSeparator();
    order->addAction(Action(OrderCmd::Recalculate));
    order->addAction(Action(OrderCmd::Register));
    QMenu* sort = order->addMenu("Сортировать");
    sort->addAction(Action(OrderCmd::SortByPosNo));
    sort->addAction(Action(OrderCmd::SortByName));
    auto* service = new QMenu("&Сервис");
    QMenu* exports = service->addMenu("Экспорт в специальном формате");
    exports->addAction(Action(OrderCmd::ExportXml));
    // Menus hands this list to the main window; the destructor deletes these menus.
    menus_ = {edit, order, service};
}

QList<QMenu*> TOrderForm::Menus() { return menus_; }

QString TOrderForm::SuggestedFileName() const { return QString::fromStdString(order_->OrderNo); }

bool TOrderForm::SaveToFile(const QString& file) {
    // The main window's plain save names the order's own file.
    return SaveOrder(!IsNewOrder && file == OrderFileName ? QString() : file);
}

// Main-window commands are mapped onto the form's handlers; any other command is ignored.
void TOrderForm::RunCommand(Cmd command) {
    switch (command) {
        case Cmd::Properties:
            EditOrderProperties();
            break;
        case Cmd::AddItem:
            NewPosition();
            break;
        case Cmd::EditItem:
            EditPosition();
            break;
        case Cmd::DeleteItem:
            DeletePosition();
            break;
        case Cmd::Print:
            PrintOrder();
            break;
        default:
            break;
    }
}

TMainForm* TOrderForm::MainWindow() const { return MainFormOf(this); }

void TOrderForm::UpdateMenuItems(TMainForm& main) {
    // The active window's order prices and names the money.
    if (!ctx_.workspace || ctx_.workspace->pricing.CurOrderCurrencies != &order_->Currencies)
        ApplyOrderContext();
    RefreshCaption();
    // DeleteItem follows the selection directly, while Properties, AddItem and EditItem copy the
    // enabled state that UpdateCommands gave the form's own actions.
    const bool selected = list_->selectionModel()->hasSelection();
    main.Action(Cmd::Save)->setEnabled(!IsUnmodified);
    main.Action(Cmd::SaveAll)->setEnabled(!IsUnmodified);
    main.Action(Cmd::SaveAs)->setEnabled(true);
    main.Action(Cmd::Print)->setEnabled(CanPrint());
    main.Action(Cmd::Print)->setStatusTip(QString());
    main.Action(Cmd::Properties)->setEnabled(Action(OrderCmd::Properties)->isEnabled());
    main.Action(Cmd::AddItem)->setEnabled(Action(OrderCmd::NewPosition)->isEnabled());
    main.Action(Cmd::EditItem)->setEnabled(Action(OrderCmd::EditPosition)->isEnabled());
    main.Action(Cmd::DeleteItem)->setEnabled(selected);
}

void TOrderForm::UpdateCommands() {
    const bool selected = list_->selectionModel()->hasSelection();
    const bool positions = order_->Count() > 0;
    const QMimeData* clip = QApplication::clipboard()->mimeData();
    auto enable = [this](OrderCmd c, bool on) { Action(c)->setEnabled(on); };
    enable(OrderCmd::Copy, selected);
    enable(OrderCmd::Paste, clip && clip->hasFormat(kPositionsMimeType));
    enable(OrderCmd::SelectAll, positions);
    enable(OrderCmd::Clear, positions);
    enable(OrderCmd::AddFromFile, true);
    enable(OrderCmd::Properties, bool(editors_.orderProperties));
    // A new position is offered only when both the new-position and the fittings editors are set.
    enable(OrderCmd::NewPosition, editors_.newPosition && editors_.fittings);
    enable(OrderCmd::EditPosition, selected && editors_.fittings);
    enable(OrderCmd::DeletePosition, selected);
    // Recalculating needs an active position and a workspace to price in.
    enable(OrderCmd::Recalculate, order_->HasActive() && ctx_.workspace);
    enable(OrderCmd::Register, true);
    enable(OrderCmd::SortByPosNo, true);
    enable(OrderCmd::SortByName, true);
    enable(OrderCmd::ExportXml, order_->HasActive());
    TMainForm* main = MainWindow();
    // Only the active child pushes its state to the main window's shared actions.
    if (main && main->ActiveChild() == this) main->UpdateMenuItems();
}

void TOrderForm::ApplyOrderContext() {
    // Points workspace pricing at this order, then sets the currency name the model formats prices
    // with, and repaints the list so the prices shown pick up the change.
    if (ctx_.workspace) SetPricingContext(*ctx_.workspace, *order_);
    Catalog* catalog = CurrentCatalog();
    ctx_.formats.CurrencyString = catalog ? GetCurrencyName(*catalog, order_->CurCurrency) : "";
    list_->viewport()->update();
}

void TOrderForm::RefreshStatus() {
    // Each status field is paired with the order text it shows.
    const std::pair<QLineEdit*, const std::string*> fields[] = {{numberText_, &order_->OrderNo},
                                                                {customerText_, &order_->Customer},
                                                                {objectText_, &order_->ObjectName}};
    for (const auto& [field, text] : fields) {
        field->setText(QString::fromStdString(*text));
        field->setCursorPosition(0);  // a long text shows its beginning
        // The tooltip holds the full text when a narrow field cuts it off.
        field->setToolTip(field->text());
    }
}

void TOrderForm::RefreshCaption() { setWindowTitle(OrderFileName); }

void TOrderForm::MarkModified() { IsUnmodified = false; }

QList<int> TOrderForm::SelectedRows() const {
    QList<int> rows;
    for (const QModelIndex& index : list_->selectionModel()->selectedRows()) rows << index.row();
    // Rows come back in ascending order, whatever order they were selected in.
    std::sort(rows.begin(), rows.end());
    return rows;
}

void TOrderForm::SelectRow(int row) {
    // An out-of-range row, including -1, clears the selection.
    if (row < 0 || row >= order_->Count()) {
        list_->clearSelection();
    } else {
        list_->selectionModel()->setCurrentIndex(
            model_->index(row, PositionModel::PosNo),
            QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    }
    // Refreshing here keeps the sketch and info in step even when the selection model emits no
    // signal for the change.
    RefreshSelection();
}

void TOrderForm::SelectAllPositions() { list_->selectAll(); }

void TOrderForm::ResizeColumns() {
    // Columns from Check to Number are fitted to their contents, and Name gets at least 200
    // pixels.
    for (int column = PositionModel::Check; column <= PositionModel::Number; ++column)
        list_->resizeColumnToContents(column);
    list_->setColumnWidth(PositionModel::Name,
                          std::max(list_->columnWidth(PositionModel::Name), 200));
}

void TOrderForm::RefreshSelection() {
    const QModelIndex current = list_->selectionModel()->currentIndex();
    // A current row that is not selected counts as no selection, so SelectedIndex becomes -1 and
    // the sketch is cleared.
    const bool selected =
        current.isValid() && list_->selectionModel()->isRowSelected(current.row());
    SelectedIndex = selected ? current.row() : -1;
    info_->clear();
    if (SelectedIndex < 0) {
        sketch_->SetConstruction(nullptr);
    } else {
        const TdvkConstruction& c = order_->Items(SelectedIndex);
        FillInfo(c);
        sketch_->SetConstruction(&c);
    }
    UpdateCommands();
}

// Any std::exception from the action is shown through the prompt instead of escaping the slot; the
// commands are re-evaluated whether or not it threw.
void TOrderForm::Guarded(const std::function<void()>& action) {
    try {
        action();
    } catch (const std::exception& e) {
        ctx_.prompt.ShowError(e.what());
    }
    UpdateCommands();
}

// Runs the action later from the event loop, after the current event has been handled, still
// through Guarded.
void TOrderForm::Queue(void (TOrderForm::*action)()) {
    QMetaObject::invokeMethod(
        this, [this, action] { Guarded([this, action] { (this->*action)(); }); },
        Qt::QueuedConnection);
}

void TOrderForm::QueueEditOrderProperties() { Queue(&TOrderForm::EditOrderProperties); }

void TOrderForm::QueueRecalculateOrder() { Queue(&TOrderForm::RecalculateOrder); }

// Closing an unchanged order asks nothing. Cancel, or Yes followed by a failed save, ignores the
// event so the window stays open.
void TOrderForm::closeEvent(QCloseEvent* event) {
    if (!IsUnmodified) {
        switch (AskSave(this, "Сохранить заказ?")) {
            case SaveAnswer::Cancel:
                event->ignore();
                return;
            case SaveAnswer::No:
                break;
            case SaveAnswer::Yes:
                if (!SaveOrder({})) {
                    event->ignore();
                    return;
                }
                break;
        }
    }
    event->accept();
}

void TOrderForm::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // The window opens at the top left corner of the main window's client area.
    if (!placed_) {
        // placed_ limits placement, splitter sizes and focus to the first show.
        placed_ = true;
        // Outside an MDI area frame is null, and no state tracking is connected.
        auto* frame = qobject_cast<QMdiSubWindow*>(parentWidget());
        // Minimising or maximising the frame need not resize this widget.
        if (frame)
            connect(frame, &QMdiSubWindow::windowStateChanged, this,
                    [this] { StoreWindowState(); });
        PlaceInClientArea(this);
        // Splits the current width 3:2: 800 pixels give 480 and 320.
        splitter_->setSizes({splitter_->width() * 3 / 5, splitter_->width() * 2 / 5});
        list_->setFocus();
    }
}

void TOrderForm::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // Resizes while the form is hidden, such as during construction, are not stored.
    if (isVisible()) StoreWindowState();
}

void TOrderForm::StoreWindowState() {
    const QWidget* frame = parentWidget() ? parentWidget() : this;
    // Stores 1 for minimised, 2 for maximised and 0 otherwise, read from the parent frame when
    // there is one.
    ctx_.setup->TechnologOrderWinState = frame->isMinimized() ? 1 : frame->isMaximized() ? 2 : 0;
}

bool TOrderForm::eventFilter(QObject* watched, QEvent* event) {
    if (watched == list_ && event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        // Only Return or Enter without modifiers is taken; with any modifier the key goes on to
        // the list.
        if ((key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) &&
            key->modifiers() == Qt::NoModifier) {
            EditPosition();
            return true;
        }
        if (key->key() == Qt::Key_Space && key->modifiers() == Qt::NoModifier) {
            // Space toggles the check column of the current row, and returning true keeps the view
            // from handling the key itself.
            ToggleCurrentCheck(list_, model_, PositionModel::Check);
            return true;
        }
    }
    // A mouse release in the read-only info text opens the order properties, as a click on the
    // sketch does.
    if (watched == info_->viewport() && event->type() == QEvent::MouseButtonRelease) {
        EditOrderProperties();
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

}  // namespace dvk
