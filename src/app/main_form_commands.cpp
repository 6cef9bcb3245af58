// TMainForm: child windows, enabling rules, the deferred actions and shut-down.
#include <QAction>
#include <QCloseEvent>
#include <QDockWidget>
#include <QFrame>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QTimer>
#include <QToolBar>

#include "app/currency_date.h"
#include "app/main_form.h"
#include "app/news_service.h"
#include "common/prompt.h"

namespace dvk {

// The dynamic_cast gives nullptr for a sub-window whose widget is not a ChildWindow, and a null
// window gives nullptr too, so ActiveChild returns nullptr when nothing is active.
ChildWindow* TMainForm::ChildOf(QMdiSubWindow* window) {
    return window ? dynamic_cast<ChildWindow*>(window->widget()) : nullptr;
}

ChildWindow* TMainForm::ActiveChild() const { return ChildOf(mdi_->activeSubWindow()); }

// Sub-windows that do not hold a ChildWindow are skipped, so this list can be shorter than the
// area's own window list.
QList<ChildWindow*> TMainForm::Children() const {
    QList<ChildWindow*> children;
    for (QMdiSubWindow* window : mdi_->subWindowList(QMdiArea::CreationOrder))
        if (ChildWindow* child = ChildOf(window)) children << child;
    return children;
}

// The stored state codes are 1 for minimised, 2 for maximised and anything else, 0 included, for
// normal; closeEvent writes the main window's state in the same coding.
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
    // With WA_DeleteOnClose a closed sub-window is destroyed along with the child widget, so the
    // window counts drop right after a close.
    window->setAttribute(Qt::WA_DeleteOnClose);
    // Only the first sub-window takes the stored TechnologOrderWinState. With one window already
    // open, the count here is 2 and the new window is simply shown.
    if (mdi_->subWindowList().size() == 1) {
        ApplyWindowState(window, setup_.TechnologOrderWinState);
    } else {
        window->show();
    }
    // The new window is activated before UpdateMenuItems, so the enabling rules and bands follow
    // the new child.
    mdi_->setActiveSubWindow(window);
    UpdateMenuItems();
}

void TMainForm::Execute(Cmd command) {
    QAction* action = Action(command);
    // A disabled or hidden action does nothing, so a test meets the same refusal a user would.
    if (action->isEnabled() && action->isVisible()) action->trigger();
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
    // The date is written only when the dialog reports success and automatic loading is on; it
    // records today for the once-a-day offer.
    if (services_.currencyDialog(this, Action(Cmd::Currency)->text()) && setup_.AutoLoadCurrency)
        WriteCurrencyDate(CurrencyDateFilePath(), ctx_.clock.Now());
}

bool TMainForm::Available(Cmd c) const {
    // Every child kind is tried, so a command counts as available when any kind routes it to an
    // available handler. Nothing is never available, so a command routed only to Nothing stays
    // disabled.
    for (ChildKind kind :
         {ChildKind::None, ChildKind::Order, ChildKind::Selection, ChildKind::Registry})
        if (HandlerAvailable(Route(c, kind))) return true;
    return false;
}

void TMainForm::SetAvailable(Cmd c, bool available) {
    QAction* action = Action(c);
    // The tip is the action text without '&' and "...", so "&Open..." becomes "Open"; an
    // unavailable action shows the not-available message instead.
    const QString tip =
        available ? action->text().remove('&').remove("...") : QString(kNotAvailableYet);
    action->setStatusTip(tip);
    action->setProperty("notAvailableYet", !available);
    action->setEnabled(available);
}

void TMainForm::UpdateMenuItems() {
    // closing_ is set in closeEvent before the menus and data are torn down, so updates that
    // arrive late do nothing.
    if (closing_) return;
    for (const CommandRow& row : AllCommands()) SetAvailable(row.id, Available(row.id));
    newMenu_->setEnabled(Available(Cmd::NewOrder) || Available(Cmd::NewSelection));
    ChildWindow* active = ActiveChild();
    const ChildKind kind = active ? active->Kind() : ChildKind::None;
    // The commands of a child start from the routing table; the child's own update narrows them.
    for (const CommandRow& row : AllCommands())
        if (row.scope != Scope::Main)
            Action(row.id)->setEnabled(Route(row.id, kind) != Handler::Nothing);
    // Closing and saving look at the windows rather than at the active one.
    const bool anyChild = !mdi_->subWindowList().isEmpty();
    Action(Cmd::Close)->setEnabled(anyChild);
    Action(Cmd::CloseAll)->setEnabled(anyChild);
    // SaveAll is enabled for any active child, a registry window included.
    Action(Cmd::SaveAll)->setEnabled(active != nullptr);
    if (!active) {
        HideChildBands();
    } else {
        if (kind == ChildKind::Registry) {
            ShowRegistryBand();
        } else {
            ShowOrderBand();
        }
        // The child's own update runs after the table-based enabling, so it can only narrow what
        // was enabled above.
        active->UpdateMenuItems(*this);
    }
    for (const CommandRow& row : AllCommands())
        if (row.flags & kDeveloper) Action(row.id)->setVisible(ctx_.options.DeveloperMode);
}

// The bars' right-click menu offers only the band of the active child: a band shown by hand
// without its window would have nothing to act on.
void TMainForm::ShowBands(bool order, bool registry) {
    orderBand_->setVisible(order);
    orderBand_->toggleViewAction()->setVisible(order);
    registryBand_->setVisible(registry);
    registryBand_->toggleViewAction()->setVisible(registry);
}

void TMainForm::ShowOrderBand() { ShowBands(true, false); }
void TMainForm::ShowRegistryBand() { ShowBands(false, true); }
void TMainForm::HideChildBands() { ShowBands(false, false); }

void TMainForm::MergeChildMenus(ChildWindow* child) {
    // The previous child's menus are removed first; a null child leaves no merged menus. The new
    // menus are inserted before the settings menu.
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
    // Disconnecting the area's signals keeps the windows' removal during teardown from reaching
    // this form's slots.
    disconnect(mdi_, nullptr, this, nullptr);
    newsTimer_->stop();
    if (services_.news) services_.news->SetLastSeen({LastCommonNewsId, LastPersonalNewsId});
    MergeChildMenus(nullptr);
    // The workspace and data modules are released only after every child has agreed to close.
    ctx_.workspace.reset();
    ctx_.data = DataModules{};
    event->accept();
}

}  // namespace dvk
