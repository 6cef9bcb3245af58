// TMainForm: command handlers, enabling rules, child windows and shut-down.
#include <QAction>
#include <QCloseEvent>
#include <QDockWidget>
#include <QFrame>
#include <QTimer>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QPrintDialog>
#include <QToolBar>

#include "app/currency_date.h"
#include "app/main_form.h"
#include "app/news_service.h"
#include "common/file_names.h"
#include "common/prompt.h"

namespace dvk {
namespace {

ChildWindow* ChildOf(QMdiSubWindow* window) {
    return window ? dynamic_cast<ChildWindow*>(window->widget()) : nullptr;
}

bool IsDocument(const ChildWindow* child) {
    return child && (child->Kind() == ChildKind::Order || child->Kind() == ChildKind::Selection);
}

}  // namespace

ChildWindow* TMainForm::ActiveChild() const { return ChildOf(mdi_->activeSubWindow()); }

QList<ChildWindow*> TMainForm::Children() const {
    QList<ChildWindow*> children;
    for (QMdiSubWindow* window : mdi_->subWindowList(QMdiArea::CreationOrder))
        if (ChildWindow* child = ChildOf(window)) children << child;
    return children;
}

void TMainForm::ApplyWindowState(QWidget* window, int state) {
    if (state == 1) {
        window->showMinimized();
    } else if (state == 2) {
        window->showMaximized();
    } else {
        window->showNormal();
    }
}

void TMainForm::AddChild(ChildWindow* child) {
    if (!child) return;
    WaitCursor wait(ctx_.prompt);
    QMdiSubWindow* window = mdi_->addSubWindow(child->Widget());
    window->setAttribute(Qt::WA_DeleteOnClose);
    if (mdi_->subWindowList().size() == 1) {
        ApplyWindowState(window, setup_.TechnologOrderWinState);
    } else {
        window->show();
    }
    mdi_->setActiveSubWindow(window);
    UpdateMenuItems();
}

void TMainForm::Execute(Cmd command) {
    QAction* action = Action(command);
    if (action->isEnabled() && action->isVisible()) action->trigger();
}

void TMainForm::Run(Handler handler, Cmd command) {
    ChildWindow* active = ActiveChild();
    try {
        switch (handler) {
            case Handler::Nothing: break;
            case Handler::RegistryWindow: {
                for (QMdiSubWindow* window : mdi_->subWindowList())
                    if (ChildOf(window)->Kind() == ChildKind::Registry) {
                        if (window->isMinimized()) window->showNormal();
                        mdi_->setActiveSubWindow(window);
                        return;
                    }
                Queue([this] { OpenRegistryWindow(); });
                break;
            }
            case Handler::NewOrder:
                if (services_.newOrder) AddChild(services_.newOrder());
                break;
            case Handler::NewSelection: NewSelection(nullptr); break;
            case Handler::NewSelectionFromRegistry:
                if (active->HasMarkedOrders() &&
                    ctx_.prompt.AskConfirm("Создать выборку на основании выделенных заказов?")) {
                    NewSelection(active);
                } else {
                    NewSelection(nullptr);
                }
                break;
            case Handler::OpenOrders: OpenDocuments(1); break;
            case Handler::OpenSelections: OpenDocuments(3); break;
            case Handler::Save: SaveChild(active, false); break;
            case Handler::SaveAs: SaveChild(active, true); break;
            case Handler::SaveAll: {
                const auto children = Children();
                for (auto it = children.rbegin(); it != children.rend(); ++it)
                    if (IsDocument(*it)) SaveChild(*it, false);
                break;
            }
            case Handler::CloseActive: mdi_->activeSubWindow()->close(); break;
            case Handler::CloseAll: CloseAllChildren(); break;
            case Handler::PrinterSetup: PrinterSetup(); break;
            case Handler::ReportDesigner:
                if (services_.reportDesigner) services_.reportDesigner(this);
                break;
            case Handler::Exit: close(); break;
            case Handler::Child: active->RunCommand(command); break;
            case Handler::QueueCurrencyDialog: Queue([this] { ShowCurrencyDialog(); }); break;
            case Handler::FirmInfo:
                if (services_.firmInfoDialog) services_.firmInfoDialog(this);
                break;
            case Handler::Options:
                if (services_.optionsDialog) services_.optionsDialog(this);
                break;
            case Handler::FtpSetup:
                if (services_.ftpDialog) services_.ftpDialog(this);
                break;
            case Handler::PartsCatalog:
                if (services_.partsCatalogDialog) services_.partsCatalogDialog(this);
                break;
            case Handler::PriceGroups:
                if (services_.priceGroupDialog) services_.priceGroupDialog(this);
                break;
            case Handler::Cascade: mdi_->cascadeSubWindows(); break;
            case Handler::Tile: mdi_->tileSubWindows(); break;
            case Handler::ArrangeIcons: ArrangeIcons(); break;
            case Handler::MinimizeAll: {
                const auto windows = mdi_->subWindowList(QMdiArea::CreationOrder);
                for (auto it = windows.rbegin(); it != windows.rend(); ++it) (*it)->showMinimized();
                break;
            }
            case Handler::QueuePresentation: Queue([this] { ShowPresentation(); }); break;
            case Handler::DebugMode:
                if (ctx_.workspace) ctx_.workspace->DebugMode = Action(Cmd::DebugMode)->isChecked();
                break;
            case Handler::About:
                if (services_.aboutDialog) services_.aboutDialog(this);
                break;
            case Handler::ShowNewsPanel:
                newsPanel_->setVisible(Action(Cmd::ShowNewsPanel)->isChecked());
                break;
            case Handler::ShowPersonalBand:
                personalBand_->setVisible(Action(Cmd::ShowPersonalBand)->isChecked());
                break;
            case Handler::RequestNews:
                NewsToggle = true;
                if (services_.news) services_.news->RequestNews(LastCommonNewsId, LastPersonalNewsId);
                break;
        }
    } catch (const std::exception& e) {
        ctx_.prompt.ShowError(e.what());
    }
    UpdateMenuItems();
}

void TMainForm::NewSelection(ChildWindow* registrySource) {
    if (services_.newSelection) AddChild(services_.newSelection(registrySource));
}

void TMainForm::OpenDocuments(int filterIndex) {
    OpenRequest request;
    request.title = "Открыть...";
    request.filters = SplitFilter(kOpenFilter);
    request.filterIndex = filterIndex;
    request.defaultSuffix = "dfo370";
    request.folder = QString::fromStdString(filterIndex == 3 ? ctx_.paths.SelectionDir
                                                             : ctx_.paths.OrdersDir);
    const OpenChoice choice = dialogs_.Open(this, request);
    if (choice.files.isEmpty()) return;
    WaitCursor wait(ctx_.prompt);
    // Files chosen under the older order filter are orders too: the order file reads them.
    auto& open = choice.filterIndex == 3 ? services_.openSelection : services_.openOrder;
    if (!open) return;
    for (const QString& file : choice.files) AddChild(open(file));
}

bool TMainForm::SaveChild(ChildWindow* child, bool askName) {
    if (!IsDocument(child)) return false;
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
        std::string number = child->SuggestedFileName().toStdString();
        request.fileName = QString::fromStdString(SanitizeFileName(number, '_'));
    } else {
        request.fileName = child->SuggestedFileName();
    }
    const QString file = dialogs_.Save(this, request);
    if (file.isEmpty()) return false;
    WaitCursor wait(ctx_.prompt);
    return child->SaveToFile(file);
}

void TMainForm::ArrangeIcons() {
    // Minimised windows in a row along the bottom of the client area, in creation order.
    int x = 0;
    for (QMdiSubWindow* window : mdi_->subWindowList(QMdiArea::CreationOrder)) {
        if (!window->isMinimized()) continue;
        const QSize size = window->size();
        if (x > 0 && x + size.width() > mdi_->viewport()->width()) x = 0;
        window->move(x, mdi_->viewport()->height() - size.height());
        x += size.width();
    }
}

void TMainForm::PrinterSetup() {
    if (!printer_) printer_ = std::make_unique<QPrinter>();
    QPrintDialog dialog(printer_.get(), this);
    dialog.setWindowTitle("Настройка принтера");
    dialog.exec();
}

void TMainForm::OpenRegistryWindow() {
    if (!services_.newRegistry) return;
    WaitCursor wait(ctx_.prompt);
    AddChild(services_.newRegistry());
}

void TMainForm::ShowPresentation() {
    if (services_.presentation) services_.presentation(this);
}

void TMainForm::ShowCurrencyDialog() {
    if (!services_.currencyDialog) return;
    if (services_.currencyDialog(this, Action(Cmd::Currency)->text()) && setup_.AutoLoadCurrency)
        WriteCurrencyDate(CurrencyDateFilePath(), ctx_.clock.Now());
}

bool TMainForm::Available(Cmd c) const {
    switch (c) {
        case Cmd::NewOrder: return bool(services_.newOrder);
        case Cmd::NewSelection: return bool(services_.newSelection);
        case Cmd::NewButton: return Available(Cmd::NewOrder) || Available(Cmd::NewSelection);
        case Cmd::Open: return services_.openOrder || services_.openSelection;
        case Cmd::OpenOrders: return bool(services_.openOrder);
        case Cmd::OpenSelections: return bool(services_.openSelection);
        case Cmd::Registry: return bool(services_.newRegistry);
        case Cmd::ReportDesigner: return bool(services_.reportDesigner);
        case Cmd::Currency: return bool(services_.currencyDialog);
        case Cmd::FirmInfo: return bool(services_.firmInfoDialog);
        case Cmd::Options: return bool(services_.optionsDialog);
        case Cmd::FtpSetup: return bool(services_.ftpDialog);
        case Cmd::PartsCatalog: return bool(services_.partsCatalogDialog);
        case Cmd::PriceGroups: return bool(services_.priceGroupDialog);
        case Cmd::Presentation: return bool(services_.presentation);
        case Cmd::About: return bool(services_.aboutDialog);
        case Cmd::ShowNewsPanel:
        case Cmd::ShowPersonalBand:
        case Cmd::RequestNews: return services_.news != nullptr;
        default: return true;
    }
}

void TMainForm::SetAvailable(Cmd c, bool available) {
    QAction* action = Action(c);
    const QString tip = available ? action->text().remove('&').remove("...") : QString(kNotAvailableYet);
    action->setStatusTip(tip);
    action->setProperty("notAvailableYet", !available);
    action->setEnabled(available);
}

void TMainForm::UpdateMenuItems() {
    if (closing_) return;
    for (int i = 0; i < static_cast<int>(Cmd::Count_); ++i) {
        const Cmd c = static_cast<Cmd>(i);
        SetAvailable(c, Available(c));
    }
    const bool anyChild = !mdi_->subWindowList().isEmpty();
    Action(Cmd::Close)->setEnabled(anyChild);
    Action(Cmd::CloseAll)->setEnabled(anyChild);
    newMenu_->setEnabled(Available(Cmd::NewOrder) || Available(Cmd::NewSelection));
    ChildWindow* active = ActiveChild();
    const ChildKind kind = active ? active->Kind() : ChildKind::None;
    // The child bands' commands start from the routing table; the child's own update narrows them.
    for (Cmd c : {Cmd::Save, Cmd::SaveAs, Cmd::Print, Cmd::Properties, Cmd::AddItem, Cmd::EditItem,
                  Cmd::DeleteItem, Cmd::RegRegister, Cmd::RegOpen, Cmd::RegDelete, Cmd::RegArchive,
                  Cmd::NavFirst, Cmd::NavPrior, Cmd::NavNext, Cmd::NavLast, Cmd::NavEdit,
                  Cmd::NavPost, Cmd::NavCancel, Cmd::NavRefresh})
        Action(c)->setEnabled(Route(c, kind) != Handler::Nothing);
    Action(Cmd::SaveAll)->setEnabled(active != nullptr);
    if (!active) {
        HideChildBands();
    } else {
        if (kind == ChildKind::Registry) {
            ShowRegistryBand();
        } else {
            ShowOrderBand();
        }
        active->UpdateMenuItems(*this);
    }
    for (Cmd c : {Cmd::ReportDesigner, Cmd::PartsCatalog, Cmd::FtpSetup})
        Action(c)->setVisible(ctx_.options.DeveloperMode);
}

void TMainForm::ShowOrderBand() {
    orderBand_->show();
    registryBand_->hide();
}

void TMainForm::ShowRegistryBand() {
    orderBand_->hide();
    registryBand_->show();
}

void TMainForm::HideChildBands() {
    orderBand_->hide();
    registryBand_->hide();
}

void TMainForm::MergeChildMenus(ChildWindow* child) {
    for (QMenu* menu : mergedMenus_) menuBar()->removeAction(menu->menuAction());
    mergedMenus_.clear();
    if (!child) return;
    mergedMenus_ = child->Menus();
    for (QMenu* menu : mergedMenus_) menuBar()->insertMenu(settingsMenuAction_, menu);
}

bool TMainForm::CloseAllChildren() {
    bool all = true;
    const auto windows = mdi_->subWindowList(QMdiArea::CreationOrder);
    for (auto it = windows.rbegin(); it != windows.rend(); ++it)
        all = (*it)->close() && all;  // a refusal does not spare the others the question
    UpdateMenuItems();
    return all;
}

void TMainForm::closeEvent(QCloseEvent* event) {
    closeRefused_ = !CloseAllChildren();
    if (closeRefused_) {
        event->ignore();
        return;
    }
    setup_.TechnologMainWinState = isMinimized() ? 1 : isMaximized() ? 2 : 0;
    closing_ = true;
    disconnect(mdi_, nullptr, this, nullptr);
    newsTimer_->stop();
    MergeChildMenus(nullptr);
    ctx_.workspace.reset();
    ctx_.data = DataModules{};
    event->accept();
}

}  // namespace dvk
