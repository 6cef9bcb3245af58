// TSelectionForm: layout, commands and their enabling, activation, closing and window state.
#include "ui/selection_form.h"

#include <QAction>
#include <QCloseEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QMenu>
#include <QTableView>
#include <QVBoxLayout>
#include <utility>

#include "app/main_form.h"
#include "app/setup.h"
#include "catalog/lookup/currency.h"
#include "documents/pricing.h"
#include "documents/selection.h"
#include "ui/child_form_parts.h"
#include "ui/selection_model.h"
#include "ui/selection_prop_dlg.h"

namespace dvk {
namespace {

// One row per command: its id, menu text and optional shortcut.
struct SelectionCommandRow {
    SelectionCmd id;
    const char* text;
    const char* shortcut;
};
constexpr SelectionCommandRow kSelectionCommands[] = {
    {SelectionCmd::Properties, "&Реквизиты...", nullptr},
    {SelectionCmd::AddOrders, "Добавить заказ...", "Insert"},
    {SelectionCmd::DeletePosition, "&Удалить позицию", "Ctrl+Delete"},
    {SelectionCmd::Refresh, "Обновить данные", nullptr},
    {SelectionCmd::SortByOrder, "По заказам", nullptr},
    {SelectionCmd::SortByPos, "По позициям", nullptr},
    {SelectionCmd::SortByName, "По изделиям", nullptr},
    {SelectionCmd::SortByFile, "По файлам", nullptr},
    {SelectionCmd::Materials, "Список материалов...", "Ctrl+M"},
    {SelectionCmd::ExportXml, "Формат XML", nullptr},
};
// The build fails unless the rows follow SelectionCmd's order; CreateActions stores each action at
// the index of row.id and Action reads it back the same way.
static_assert(RowsAtTheirIds(kSelectionCommands), "the rows must follow the order of SelectionCmd");

}  // namespace

// dialogs_ binds to the caller's dialogs when given, otherwise to ownDialogs_, which the form
// owns.
TSelectionForm::TSelectionForm(AppContext& ctx, FileDialogs* dialogs, QWidget* parent)
    : QWidget(parent),
      ctx_(ctx),
      ownDialogs_(dialogs ? nullptr : std::make_unique<QtFileDialogs>()),
      dialogs_(dialogs ? *dialogs : *ownDialogs_),
      selection_(std::make_unique<TdvkOrderSelection>(ctx.prompt, ctx.clock, ctx.paths.OrdersDir)) {
    setObjectName("SelectionForm");
    // AskSave and PropertiesDialog are assigned members, so a caller can replace them; the
    // defaults ask with a message box and run the properties dialog with ctx.
    AskSave = AskSaveBox;
    PropertiesDialog = [&ctx](QWidget* owner, TdvkOrderSelection& selection) {
        return RunSelectionPropDlg(owner, ctx, selection);
    };
    // Without setup the selection keeps the currency and tax it was created with.
    if (ctx_.setup) {
        selection_->CurCurrency = ctx_.setup->CurCurrency;
        selection_->NDSTax = ctx_.setup->NDSTax;
    }
    // Rates are loaded only when a workspace is open; Properties and Materials also stay disabled
    // without one.
    if (ctx_.workspace) LoadRates(ctx_.workspace->catalog, selection_->Currencies);
    CreateLayout();
    CreateActions();
    CreateMenus();
    setWindowTitle(SelectionFileName);
    // Both run after the layout and actions exist, since they read the status fields, list_ and
    // actions_.
    RefreshStatus();
    UpdateCommands();
}

TSelectionForm::~TSelectionForm() {
    // Nothing may price with the rates of a selection that is gone.
    if (ctx_.workspace && ctx_.workspace->pricing.CurOrderCurrencies == &selection_->Currencies) {
        ClearPricingContext(*ctx_.workspace);
        ctx_.workspace->CurOrderNDSTax = 0;
        ctx_.formats.CurrencyString.clear();
    }
    // The menus are created without a parent widget, so the form deletes them itself.
    qDeleteAll(menus_);
}

void TSelectionForm::CreateLayout() {
    auto* strip = new QHBoxLayout;
    numberText_ = StatusField(strip, "&Выборка №:", "SelectionNumber");
    nameText_ = StatusField(strip, "&Наименование:", "SelectionName");

    model_ = new SelectionItemModel(*selection_, this);
    list_ = new QTableView;
    list_->setObjectName("Items");
    list_->setAccessibleName("Позиции выборки");
    list_->setModel(model_);
    list_->setSelectionBehavior(QAbstractItemView::SelectRows);
    list_->setSelectionMode(QAbstractItemView::SingleSelection);
    list_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    list_->verticalHeader()->hide();
    // Rows are the font height plus 6 pixels, e.g. 16 + 6 = 22.
    list_->verticalHeader()->setDefaultSectionSize(list_->fontMetrics().height() + 6);
    list_->horizontalHeader()->setSectionsClickable(true);
    list_->horizontalHeader()->setHighlightSections(false);
    list_->horizontalHeader()->setStretchLastSection(true);
    list_->setWordWrap(false);
    // Lets eventFilter turn Space into a tick or untick of the current item.
    list_->installEventFilter(this);
    connect(list_->horizontalHeader(), &QHeaderView::sectionClicked, this,
            [this](int column) { Guarded([this, column] { HeaderClicked(column); }); });
    connect(list_->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            &TSelectionForm::UpdateCommands);
    // Ticking changes the selection's content, so the form becomes modified, and Materials and
    // Export depend on HasSelected.
    connect(model_, &SelectionItemModel::CheckChanged, this, [this] {
        MarkModified();
        UpdateCommands();
    });

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(2, 2, 2, 2);
    layout->addLayout(strip);
    layout->addWidget(list_, 1);
    resize(760, 420);
}

void TSelectionForm::HeaderClicked(int column) {
    // The title of the check column toggles all items instead of sorting.
    if (column == SelectionItemModel::Check) return ToggleAll();
    // The size and piece columns sort nothing.
    static constexpr std::pair<int, SelectionCmd> kSortColumns[] = {
        {SelectionItemModel::OrderNo, SelectionCmd::SortByOrder},
        {SelectionItemModel::PosNo, SelectionCmd::SortByPos},
        {SelectionItemModel::Name, SelectionCmd::SortByName},
        {SelectionItemModel::File, SelectionCmd::SortByFile}};
    // Any other column matches no entry and does nothing.
    for (const auto& [sortColumn, by] : kSortColumns)
        if (sortColumn == column) Sort(by);
}

void TSelectionForm::CreateActions() {
    for (const SelectionCommandRow& row : kSelectionCommands) {
        auto* action = new QAction(QString::fromUtf8(row.text), this);
        if (row.shortcut) {
            action->setShortcut(QKeySequence(QString::fromUtf8(row.shortcut)));
            // WidgetWithChildrenShortcut keeps Insert, Ctrl+Delete and Ctrl+M to this form and its
            // children; only these actions are added to the widget, the rest are reached through
            // the menus.
            action->setShortcutContext(Qt::WidgetWithChildrenShortcut);
            addAction(action);
        }
        actions_[static_cast<int>(row.id)] = action;
    }
    // Every command runs through Guarded: dropped while busy, exceptions shown, enabling
    // refreshed.
    auto on = [this](SelectionCmd c, const std::function<void()>& slot) {
        connect(Action(c), &QAction::triggered, this, [this, slot] { Guarded(slot); });
    };
    on(SelectionCmd::Properties, [this] { EditProperties(); });
    on(SelectionCmd::AddOrders, [this] { AddOrders(); });
    on(SelectionCmd::DeletePosition, [this] { DeletePosition(); });
    on(SelectionCmd::Refresh, [this] { RefreshItems(); });
    for (SelectionCmd by : {SelectionCmd::SortByOrder, SelectionCmd::SortByPos,
                            SelectionCmd::SortByName, SelectionCmd::SortByFile})
        on(by, [this, by] { Sort(by); });
    on(SelectionCmd::Materials, [this] { ShowMaterials(); });
    on(SelectionCmd::ExportXml, [this] { ExportXml(); });
}

void TSelectionForm::CreateMenus() {
    auto* menu = new QMenu("&Выборка");
    menu->addAction(Action(SelectionCmd::Properties));
    menu->addSeparator();
    menu->addAction(Action(SelectionCmd::AddOrders));
    menu->addAction(Action(SelectionCmd::DeletePosition));
    menu->addSeparator();
    menu->addAction(Action(SelectionCmd::Refresh));
    QMenu* sort = menu->addMenu("Сортировать позиции");
    for (SelectionCmd by : {SelectionCmd::SortByOrder, SelectionCmd::SortByPos,
                            SelectionCmd::SortByName, SelectionCmd::SortByFile})
        sort->addAction(Action(by));
    menu->addSeparator();
    menu->addAction(Action(SelectionCmd::Materials));
    auto* service = new QMenu("&Сервис");
    QMenu* exports = service->addMenu("Экспорт в специальном формате");
    exports->addAction(Action(SelectionCmd::ExportXml));
    // Menus hands these two out; the destructor deletes them.
    menus_ = {menu, service};
}

QList<QMenu*> TSelectionForm::Menus() { return menus_; }

// Commands from the main window mapped onto the form's own; any other, such as EditItem, does
// nothing.
void TSelectionForm::RunCommand(Cmd command) {
    Guarded([this, command] {
        switch (command) {
            case Cmd::Properties:
                EditProperties();
                break;
            case Cmd::AddItem:
                AddOrders();
                break;
            case Cmd::DeleteItem:
                DeletePosition();
                break;
            case Cmd::Print:
                Print();
                break;
            default:
                break;
        }
    });
}

TMainForm* TSelectionForm::MainWindow() const { return MainFormOf(this); }

void TSelectionForm::UpdateMenuItems(TMainForm& main) {
    // When pricing does not point at this selection's currencies, ApplySelectionContext takes it
    // over, so this form prices with its own rates and currency.
    if (!ctx_.workspace || ctx_.workspace->pricing.CurOrderCurrencies != &selection_->Currencies)
        ApplySelectionContext();
    setWindowTitle(SelectionFileName);
    // Save and SaveAll only when there are unsaved changes; SaveAs always.
    main.Action(Cmd::Save)->setEnabled(!IsUnmodified);
    main.Action(Cmd::SaveAll)->setEnabled(!IsUnmodified);
    main.Action(Cmd::SaveAs)->setEnabled(true);
    main.Action(Cmd::Print)->setEnabled(CanPrint());
    // Properties and DeleteItem mirror the form's own actions as UpdateCommands last set them.
    main.Action(Cmd::Properties)->setEnabled(Action(SelectionCmd::Properties)->isEnabled());
    main.Action(Cmd::AddItem)->setEnabled(true);
    main.Action(Cmd::EditItem)->setEnabled(false);
    main.Action(Cmd::DeleteItem)->setEnabled(Action(SelectionCmd::DeletePosition)->isEnabled());
}

void TSelectionForm::UpdateCommands() {
    // Any selected row enables deletion; Refresh needs items, Export a ticked item, and Materials
    // a ticked item and a workspace.
    const bool selected = list_->selectionModel()->hasSelection();
    Action(SelectionCmd::Properties)->setEnabled(ctx_.workspace != nullptr);
    Action(SelectionCmd::AddOrders)->setEnabled(true);
    Action(SelectionCmd::DeletePosition)->setEnabled(selected);
    Action(SelectionCmd::Refresh)->setEnabled(selection_->Count() > 0);
    Action(SelectionCmd::Materials)->setEnabled(ctx_.workspace && selection_->HasSelected());
    Action(SelectionCmd::ExportXml)->setEnabled(selection_->HasSelected());
    TMainForm* main = MainWindow();
    // Only the active child pushes its state to the main window's commands; an inactive form
    // leaves them alone.
    if (main && main->ActiveChild() == this) main->UpdateMenuItems();
}

void TSelectionForm::ApplySelectionContext() {
    if (!ctx_.workspace) return;
    SetPricingContext(*ctx_.workspace, *selection_);
    // The currency name follows this selection's currency; the repaint makes the cells draw with
    // the new context.
    ctx_.formats.CurrencyString = GetCurrencyName(ctx_.workspace->catalog, selection_->CurCurrency);
    list_->viewport()->update();
}

void TSelectionForm::RefreshStatus() {
    // Cursor at 0 shows the start of a long text; the tooltip holds the whole of it.
    const std::pair<QLineEdit*, const std::string*> fields[] = {{numberText_, &selection_->SelNo},
                                                                {nameText_, &selection_->Name}};
    for (const auto& [field, text] : fields) {
        field->setText(QString::fromStdString(*text));
        field->setCursorPosition(0);
        field->setToolTip(field->text());
    }
}

void TSelectionForm::MarkModified() { IsUnmodified = false; }

void TSelectionForm::Rebuild(int currentRow) {
    model_->Reset();
    list_->resizeColumnsToContents();
    // After fitting to contents, Name is at least 200 pixels wide: contents of 140 give 200,
    // contents of 260 stay 260.
    list_->setColumnWidth(SelectionItemModel::Name,
                          std::max(list_->columnWidth(SelectionItemModel::Name), 200));
    SelectRow(currentRow);
}

void TSelectionForm::SelectRow(int row) {
    // Out of range, including -1 for no row, clears the selection, which disables Delete.
    if (row < 0 || row >= selection_->Count()) {
        list_->clearSelection();
    } else {
        // ClearAndSelect with Rows makes the row current and its only selection in one step.
        list_->selectionModel()->setCurrentIndex(
            model_->index(row, SelectionItemModel::OrderNo),
            QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    }
    UpdateCommands();
}

void TSelectionForm::Guarded(const std::function<void()>& action) {
    // While busy_ is set the action is dropped and the commands are not refreshed, so no command
    // runs inside another's work.
    if (busy_) return;
    try {
        action();
    } catch (const std::exception& e) {
        ctx_.prompt.ShowError(e.what());
    }
    UpdateCommands();
}

void TSelectionForm::closeEvent(QCloseEvent* event) {
    // A busy form cannot be closed.
    if (busy_) {
        event->ignore();
        return;
    }
    // Cancel keeps the form open, No closes without saving, Yes saves first.
    if (!IsUnmodified) {
        switch (AskSave(this, "Сохранить выборку?")) {
            case SaveAnswer::Cancel:
                event->ignore();
                return;
            case SaveAnswer::No:
                break;
            case SaveAnswer::Yes: {
                // A new selection first asks for a file; an existing one saves to its own file,
                // passed as an empty target. A cancelled file choice or a failed save keeps the
                // form open.
                const QString target =
                    IsNewSelection ? dialogs_.Save(this, SelectionSaveRequest()) : QString();
                if ((IsNewSelection && target.isEmpty()) || !SaveSelection(target)) {
                    event->ignore();
                    return;
                }
                break;
            }
        }
    }
    event->accept();
}

void TSelectionForm::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // The window opens at the top left corner of the main window's client area.
    if (!placed_) {
        placed_ = true;
        PlaceInClientArea(this);
        list_->setFocus();
    }
}

bool TSelectionForm::eventFilter(QObject* watched, QEvent* event) {
    // Space includes or excludes the current item whichever of its cells has the focus.
    if (watched == list_ && event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        // Only a bare Space; with modifiers the key reaches the view as usual. The event is
        // consumed so the view does not act on it as well.
        if (key->key() == Qt::Key_Space && key->modifiers() == Qt::NoModifier) {
            ToggleCurrentCheck(list_, model_, SelectionItemModel::Check);
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

}  // namespace dvk
