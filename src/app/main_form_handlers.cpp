// TMainForm: what each handler of the routing table runs, and whether it is available.
#include <QAction>
#include <QDockWidget>
#include <QFrame>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPrintDialog>
#include <iterator>

#include "app/main_form.h"
#include "app/news_service.h"
#include "common/file_names.h"
#include "common/prompt.h"

namespace dvk {
namespace {

// The filters of kOpenFilter the open dialog is preset to (1-based).
constexpr int kOrderFilter = 1;
// Filter indexes count the label/pattern pairs of kOpenFilter from 1: 1 is the current order
// format, 2 the older order format and 3 selections.
constexpr int kSelectionFilter = 3;

// Whether the service of AppServices is registered.
template <auto service>
bool Has(const AppServices& services) {
    // services.*service reads the member that the pointer names; it converts to true when that
    // service is registered.
    return bool(services.*service);
}

// Opens a dialog service, when registered, over the main window.
template <typename Dialog>
void Open(const Dialog& dialog, QWidget* parent) {
    if (dialog) dialog(parent);
}

// Only order and selection windows are documents, so registry windows and null children are never
// saved.
bool IsDocument(const ChildWindow* child) {
    return child && (child->Kind() == ChildKind::Order || child->Kind() == ChildKind::Selection);
}

}  // namespace

// One row of the handler table. run receives the command so that the Child handler can pass it on
// to the active child.
struct TMainForm::HandlerRow {
    Handler id;
    void (*run)(TMainForm& form, Cmd command);
    // Whether the service the handler opens is registered; nullptr when it needs none.
    bool (*available)(const AppServices& services) = nullptr;
};

// Rows are indexed directly by the handler's value. The two static_asserts keep the table the same
// length as Handler and in the same order, so a new enumerator without a matching row fails to
// compile.
const TMainForm::HandlerRow& TMainForm::HandlerOf(Handler handler) {
    using Services = AppServices;
    using Form = TMainForm&;
    // One row per handler, in the order of Handler.
    static constexpr HandlerRow rows[] = {
        {Handler::Nothing, [](Form, Cmd) {}},
        {Handler::RegistryWindow, [](Form f, Cmd) { f.RaiseRegistryWindow(); },
         Has<&Services::newRegistry>},
        {Handler::NewOrder, [](Form f, Cmd) { f.NewOrder(); }, Has<&Services::newOrder>},
        {Handler::NewSelection, [](Form f, Cmd) { f.NewSelection(nullptr); },
         Has<&Services::newSelection>},
        {Handler::NewSelectionFromRegistry, [](Form f, Cmd) { f.NewSelectionFromRegistry(); },
         Has<&Services::newSelection>},
        {Handler::OpenOrders, [](Form f, Cmd) { f.OpenDocuments(kOrderFilter); },
         Has<&Services::openOrder>},
        {Handler::OpenSelections, [](Form f, Cmd) { f.OpenDocuments(kSelectionFilter); },
         Has<&Services::openSelection>},
        {Handler::Save, [](Form f, Cmd) { f.SaveChild(f.ActiveChild(), false); }},
        {Handler::SaveAs, [](Form f, Cmd) { f.SaveChild(f.ActiveChild(), true); }},
        {Handler::SaveAll, [](Form f, Cmd) { f.SaveAll(); }},
        {Handler::CloseActive, [](Form f, Cmd) { f.mdi_->activeSubWindow()->close(); }},
        {Handler::CloseAll, [](Form f, Cmd) { f.CloseAllChildren(); }},
        {Handler::PrinterSetup, [](Form f, Cmd) { f.PrinterSetup(); }},
        {Handler::ReportDesigner, [](Form f, Cmd) { Open(f.services_.reportDesigner, &f); },
         Has<&Services::reportDesigner>},
        {Handler::Exit, [](Form f, Cmd) { f.close(); }},
        {Handler::Child, [](Form f, Cmd c) { f.ActiveChild()->RunCommand(c); }},
        {Handler::QueueCurrencyDialog,
         [](Form f, Cmd) { f.Queue([p = &f] { p->ShowCurrencyDialog(); }); },
         Has<&Services::currencyDialog>},
        {Handler::FirmInfo, [](Form f, Cmd) { Open(f.services_.firmInfoDialog, &f); },
         Has<&Services::firmInfoDialog>},
        {Handler::Options, [](Form f, Cmd) { Open(f.services_.optionsDialog, &f); },
         Has<&Services::optionsDialog>},
        {Handler::FtpSetup, [](Form f, Cmd) { Open(f.services_.ftpDialog, &f); },
         Has<&Services::ftpDialog>},
        {Handler::PartsCatalog, [](Form f, Cmd) { Open(f.services_.partsCatalogDialog, &f); },
         Has<&Services::partsCatalogDialog>},
        {Handler::PriceGroups, [](Form f, Cmd) { Open(f.services_.priceGroupDialog, &f); },
         Has<&Services::priceGroupDialog>},
        {Handler::Cascade, [](Form f, Cmd) { f.mdi_->cascadeSubWindows(); }},
        {Handler::Tile, [](Form f, Cmd) { f.mdi_->tileSubWindows(); }},
        {Handler::ArrangeIcons, [](Form f, Cmd) { f.ArrangeIcons(); }},
        {Handler::MinimizeAll, [](Form f, Cmd) { f.MinimizeAll(); }},
        {Handler::QueuePresentation,
         [](Form f, Cmd) { f.Queue([p = &f] { p->ShowPresentation(); }); },
         Has<&Services::presentation>},
        {Handler::DebugMode, [](Form f, Cmd) { f.SetDebugMode(); }},
        {Handler::About, [](Form f, Cmd) { Open(f.services_.aboutDialog, &f); },
         Has<&Services::aboutDialog>},
        {Handler::ShowNewsPanel,
         [](Form f, Cmd) { f.newsPanel_->setVisible(f.Action(Cmd::ShowNewsPanel)->isChecked()); },
         Has<&Services::news>},
        {Handler::ShowPersonalBand,
         [](Form f, Cmd) {
             // Qt toggles a checkable action before it emits triggered, so isChecked already holds
             // the new state when this runs.
             f.personalBand_->setVisible(f.Action(Cmd::ShowPersonalBand)->isChecked());
         },
         Has<&Services::news>},
        {Handler::RequestNews, [](Form f, Cmd) { f.RequestNews(); }, Has<&Services::news>},
    };
    // Count_ is the number of handlers, so a missing row stops the build.
    static_assert(std::size(rows) == static_cast<size_t>(Handler::Count_),
                  "a handler without a row");
    static_assert(RowsAtTheirIds(rows), "the rows must follow the order of Handler");
    return rows[static_cast<size_t>(handler)];
}

bool TMainForm::HandlerAvailable(Handler handler) const {
    const HandlerRow& row = HandlerOf(handler);
    // A row without an available function counts as always available, except Nothing, which is
    // never available.
    return handler != Handler::Nothing && (!row.available || row.available(services_));
}

void TMainForm::Run(Handler handler, Cmd command) {
    // An exception from any handler is shown as an error message rather than leaving the event
    // loop.
    try {
        HandlerOf(handler).run(*this, command);
    } catch (const std::exception& e) {
        ctx_.prompt.ShowError(e.what());
    }
    // The menus are refreshed after every handler, whether it succeeded or threw, because handlers
    // open and close windows.
    UpdateMenuItems();
}

void TMainForm::RaiseRegistryWindow() {
    for (QMdiSubWindow* window : mdi_->subWindowList())
        if (ChildOf(window)->Kind() == ChildKind::Registry) {
            // The first registry window found is restored if minimised and made active; another is
            // opened only when none exists.
            if (window->isMinimized()) window->showNormal();
            mdi_->setActiveSubWindow(window);
            return;
        }
    // The opening is queued, so it runs from the main loop after the current command has returned.
    Queue([this] { OpenRegistryWindow(); });
}

void TMainForm::NewOrder() {
    if (services_.newOrder) AddChild(services_.newOrder());
}

void TMainForm::NewSelection(ChildWindow* registrySource) {
    if (services_.newSelection) AddChild(services_.newSelection(registrySource));
}

void TMainForm::NewSelectionFromRegistry() {
    ChildWindow* registry = ActiveChild();
    // The user is asked only when the registry has marked orders. With no marks, or a "no", the
    // selection starts empty.
    const bool fromMarked =
        registry->HasMarkedOrders() &&
        ctx_.prompt.AskConfirm("Создать выборку на основании выделенных заказов?");
    NewSelection(fromMarked ? registry : nullptr);
}

void TMainForm::OpenDocuments(int filterIndex) {
    OpenRequest request;
    request.title = "Открыть...";
    // The choice of filter and folder follows filterIndex: a selection (3) opens in SelectionDir
    // and anything else in OrdersDir.
    request.filters = SplitFilter(kOpenFilter);
    request.filterIndex = filterIndex;
    request.defaultSuffix = "dfo370";
    request.folder = QString::fromStdString(
        filterIndex == kSelectionFilter ? ctx_.paths.SelectionDir : ctx_.paths.OrdersDir);
    const OpenChoice choice = dialogs_.Open(this, request);
    // An empty list means the dialog was cancelled.
    if (choice.files.isEmpty()) return;
    WaitCursor wait(ctx_.prompt);
    // Files chosen under the older order filter are orders too: the order file reads them.
    auto& open =
        choice.filterIndex == kSelectionFilter ? services_.openSelection : services_.openOrder;
    if (!open) return;
    // Each chosen file becomes its own child window; AddChild ignores a null result.
    for (const QString& file : choice.files) AddChild(open(file));
}

bool TMainForm::SaveChild(ChildWindow* child, bool askName) {
    if (!IsDocument(child)) return false;
    // A plain save of a file already saved writes straight to its name without a dialog; Save As,
    // or a first save, asks for the name.
    if (!askName && child->WasSaved()) {
        WaitCursor wait(ctx_.prompt);
        return child->SaveToFile(child->FileName());
    }
    const bool order = child->Kind() == ChildKind::Order;
    SaveRequest request;
    request.title = order ? "Сохранить заказ..." : "Сохранить выборку...";
    request.filters = SplitFilter(order ? kSaveOrderFilter : kSaveSelectionFilter);
    request.defaultSuffix = order ? "dfo370" : "dfs370";
    request.folder = QString::fromStdString(order ? ctx_.paths.OrdersDir : ctx_.paths.SelectionDir);
    if (child->WasSaved()) {
        request.fileName = child->FileName();
    } else if (order) {
        // An order's suggested name is passed through SanitizeFileName with '_', while a
        // selection's suggestion is used unchanged.
        std::string number = child->SuggestedFileName().toStdString();
        request.fileName = QString::fromStdString(SanitizeFileName(number, '_'));
    } else {
        request.fileName = child->SuggestedFileName();
    }
    const QString file = dialogs_.Save(this, request);
    // Cancelling the dialog returns false and writes nothing.
    if (file.isEmpty()) return false;
    WaitCursor wait(ctx_.prompt);
    return child->SaveToFile(file);
}

void TMainForm::SaveAll() {
    const auto children = Children();
    // Documents are saved from the newest to the oldest, and failed saves do not stop the loop.
    for (auto it = children.rbegin(); it != children.rend(); ++it)
        if (IsDocument(*it)) SaveChild(*it, false);
}

void TMainForm::MinimizeAll() {
    const auto windows = mdi_->subWindowList(QMdiArea::CreationOrder);
    // Windows are minimised from the newest to the oldest.
    for (auto it = windows.rbegin(); it != windows.rend(); ++it) (*it)->showMinimized();
}

void TMainForm::ArrangeIcons() {
    // Minimised windows in a row along the bottom of the client area, in creation order.
    int x = 0;
    for (QMdiSubWindow* window : mdi_->subWindowList(QMdiArea::CreationOrder)) {
        if (!window->isMinimized()) continue;
        const QSize size = window->size();
        // Icons are laid left to right, and x returns to 0 when the next one would pass the
        // viewport's right edge. With a viewport 300 wide and icons 160 wide, the first goes at
        // x=0 and the second would end at 320, so it goes at x=0. The x > 0 test places an icon
        // wider than the viewport at 0.
        if (x > 0 && x + size.width() > mdi_->viewport()->width()) x = 0;
        window->move(x, mdi_->viewport()->height() - size.height());
        x += size.width();
    }
}

void TMainForm::PrinterSetup() {
    // The printer is created on first use and kept, so settings chosen in the dialog carry over to
    // later calls.
    if (!printer_) printer_ = std::make_unique<QPrinter>();
    QPrintDialog dialog(printer_.get(), this);
    dialog.setWindowTitle("Настройка принтера");
    dialog.exec();
}

void TMainForm::SetDebugMode() {
    // Without a workspace the checked state has nowhere to go and is not applied.
    if (ctx_.workspace) ctx_.workspace->DebugMode = Action(Cmd::DebugMode)->isChecked();
}

void TMainForm::RequestNews() {
    // NewsToggle is set before the request, which passes the last news ids seen so that only newer
    // items are asked for.
    NewsToggle = true;
    if (services_.news) services_.news->RequestNews(LastCommonNewsId, LastPersonalNewsId);
}

}  // namespace dvk
