// TOrderListForm: the window's registry. Opening it (the local registry offered when the
// server cannot be reached), and noticing rows changed by other workstations.
#include <QEvent>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <QScopedValueRollback>
#include <QSocketNotifier>
#include <QTableView>
#include <QTimer>

#include "catalog/workspace.h"
#include "common/error.h"
#include "common/prompt.h"
#include "documents/registry.h"
#include "documents/registry_local.h"
#include "ui/order_list_form.h"
#include "ui/registry_model.h"

namespace dvk {

namespace {

// The configured server failed: the local registry of the registry folder, when the user
// takes it; nullptr otherwise.
std::unique_ptr<OrderRegistry> OfferLocalRegistry(Workspace& ws, const std::string& reason) {
    const std::string problem = "Сервер реестра недоступен:\r\n" + reason;
    if (ws.paths.RegistryDir.empty()) {
        ws.prompt.ShowError(problem);
        return nullptr;
    }
    if (!ws.prompt.AskConfirm(problem + "\r\nОткрыть локальный реестр этой рабочей станции?"))
        return nullptr;
    return std::make_unique<OrderRegistry>(
        ws, std::make_unique<LocalRegistryStore>(ws.paths.RegistryDir, ws.prompt));
}

}  // namespace

std::unique_ptr<TOrderListForm> TOrderListForm::Open(AppContext& ctx, OpenOrder openOrder,
                                                     FileDialogs* dialogs) {
    std::unique_ptr<OrderRegistry> registry;
    bool local = false;
    try {
        if (!ctx.workspace) throw Error("Каталог не открыт");
        try {
            registry = std::make_unique<OrderRegistry>(*ctx.workspace);
        } catch (const Error& e) {
            if (ctx.workspace->paths.RegistryServer.empty()) throw;
            registry = OfferLocalRegistry(*ctx.workspace, e.what());
            if (!registry) return nullptr;
            local = true;
        }
    } catch (const std::exception& e) {
        // The window stays, with an empty grid, as a table that cannot be opened leaves it.
        ctx.prompt.ShowError(e.what());
    }
    return std::make_unique<TOrderListForm>(ctx, std::move(openOrder), dialogs, std::move(registry),
                                            local);
}

bool TOrderListForm::event(QEvent* event) {
    switch (event->type()) {
        case QEvent::WindowActivate:  // the main window came to the front
            RefreshFromElsewhere();
            break;
        case QEvent::ParentChange:  // hosted by the main window: its child window's activation
            if (auto* sub = qobject_cast<QMdiSubWindow*>(parentWidget()))
                connect(sub, &QMdiSubWindow::aboutToActivate, this,
                        &TOrderListForm::RefreshFromElsewhere, Qt::UniqueConnection);
            break;
        default:
            break;
    }
    return QWidget::event(event);
}

void TOrderListForm::RefreshFromElsewhere() {
    if (!registry_) return;
    // Asked even while busy: it takes the store's pending signal, which would fire again.
    const bool changed = registry_->Store().ChangedElsewhere();
    if (changed && busy_) {
        changedMeanwhile_ = true;  // the running operation or reload reads the rows at its end
    } else if (changed) {
        ReloadFromElsewhere();
    }
    WatchStore();
}

// Unlike Reload after an operation, a row that is gone leaves the grid on the row after it,
// and a file or remark being edited stays in its field for its own post.
void TOrderListForm::ReloadFromElsewhere() {
    std::vector<RegistryRecord> rows;
    {
        const QScopedValueRollback busy(busy_, true);
        try {
            rows = registry_->Rows();
            reloadFailed_ = false;
        } catch (const std::exception& e) {
            // Shown once: each activation would ask the unreachable store again.
            if (!std::exchange(reloadFailed_, true)) ctx_.prompt.ShowError(e.what());
            return;
        }
    }
    const std::string current = CurrentNumber();
    const int row = grid_->currentIndex().row();
    const std::string after =
        current.empty() || row + 1 >= model_->rowCount() ? std::string() : model_->Row(row + 1).No;
    const bool edited = DetailsEdited();
    {
        const QScopedValueRollback hold(holdDetails_, true);
        model_->SetRows(std::move(rows));
        SetCurrentNumber(model_->RowOfNumber(current) >= 0 ? current : after);
    }
    if (!edited || CurrentNumber() != details_->No) ShowDetails();
    UpdateCommands();
    if (std::exchange(changedMeanwhile_, false))
        QTimer::singleShot(0, this, &TOrderListForm::ReloadFromElsewhere);
}

// The store's descriptor changes when it connects again after a loss.
void TOrderListForm::WatchStore() {
    const int signal = registry_ ? registry_->Store().ChangeSignal() : -1;
    if (changes_ && changes_->socket() == signal) return;
    delete changes_;
    changes_ = nullptr;
    if (signal < 0) return;
    changes_ = new QSocketNotifier(signal, QSocketNotifier::Read, this);
    connect(changes_, &QSocketNotifier::activated, this, &TOrderListForm::RefreshFromElsewhere);
}

}  // namespace dvk
