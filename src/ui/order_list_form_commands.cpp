// TOrderListForm: the registry operations and the enabling of the commands.
#include <QApplication>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QStatusBar>
#include <QTabWidget>
#include <QTableView>
#include <filesystem>

#include "app/main_form.h"
#include "app/work_progress.h"
#include "common/batch_prompt.h"
#include "common/error.h"
#include "documents/registry.h"
#include "ui/order_list_form.h"
#include "ui/registry_model.h"

namespace dvk {

// Every operation keeps the grid on the row the registry names afterwards; a failure of the
// store that the operation has no message for is shown and leaves the grid reloaded as the
// store now is (the operation's transaction left it whole).
template <typename Op>
void TOrderListForm::RunOperation(Op op) {
    if (!registry_) return;
    PostDetails();
    const std::string current = CurrentNumber();
    const int row = grid_->currentIndex().row();
    const std::string after =
        current.empty() || row + 1 >= model_->rowCount() ? std::string() : model_->Row(row + 1).No;
    // The grid shows the row the registry names afterwards, else its first visible row; a
    // failed operation left the rows as they were.
    std::string next = current;
    busy_ = true;
    try {
        QApplication::setOverrideCursor(Qt::WaitCursor);
        registry_->KeepView(current, after);
        op(*registry_);
        QApplication::restoreOverrideCursor();
        next = registry_->ViewNumber();
    } catch (const std::exception& e) {
        QApplication::restoreOverrideCursor();
        ctx_.prompt.ShowError(e.what());
    }
    busy_ = false;
    Reload(next);
}

std::vector<std::string> TOrderListForm::TargetNumbers() const {
    if (model_->HasMarks()) return model_->MarkedNumbers();
    const std::string current = CurrentNumber();
    return current.empty() ? std::vector<std::string>{} : std::vector<std::string>{current};
}

void TOrderListForm::RegisterOrders() {
    pages_->setCurrentIndex(0);
    OpenRequest request;
    request.title = "Открыть заказ...";
    // Order files end in .dfo370; a bare *.dfo would show none of them here.
    request.filters = SplitFilter("Заказ (*.dfo*)|*.dfo*|Все файлы (*)|*");
    request.filterIndex = 1;
    request.folder = QString::fromStdString(ctx_.paths.OrdersDir);
    request.defaultSuffix = "dfo";
    const OpenChoice choice = dialogs_->Open(this, request);
    if (choice.files.isEmpty()) return;
    std::vector<std::string> files;
    for (const QString& f : choice.files) files.push_back(f.toStdString());
    if (files.size() == 1) {
        RunOperation([&](OrderRegistry& r) { r.RegisterOrderFiles(files); });
        return;
    }
    // Of many files, those that fail are listed once the run is over, not one box per file;
    // the list comes after the grid shows what was entered.
    BatchPrompt batch(ctx_.prompt);
    RunOperation([&](OrderRegistry& r) {
        DialogProgress progress(this, "Регистрация заказов...");
        try {
            r.RegisterOrderFiles(files, progress, &batch);
        } catch (const Error&) {
            // "Отмена" keeps the files entered so far; the user knows why the run stopped.
            if (!progress.IsCanceled()) throw;
        }
    });
    batch.ShowFailures("Не зарегистрированы заказы из файлов:");
}

void TOrderListForm::OpenRegisteredOrder() {
    const QModelIndex current = grid_->currentIndex();
    if (!current.isValid()) return;
    const RegistryRow& row = model_->Row(current.row());
    const std::string file = FullPath(row.OrderFile);
    if (row.OrderFile.empty() || !std::filesystem::is_regular_file(file)) {
        ctx_.prompt.ShowError("Невозможно найти файл заказа № " + row.No + "!\r\nФайл: " + file +
                              ".");
        return;
    }
    if (!openOrder_) return;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    ChildWindow* window = openOrder_(QString::fromStdString(file));
    QApplication::restoreOverrideCursor();
    if (!window) return;
    if (TMainForm* main = MainWindow())
        main->AddChild(window);
    else
        window->Widget()->show();
}

void TOrderListForm::RemoveOrders(bool ask) {
    const std::vector<std::string> numbers = TargetNumbers();
    if (numbers.empty()) return;
    const bool recycle = ctx_.setup && ctx_.setup->MoveToRecycled;
    RunOperation([&](OrderRegistry& r) { (void)r.RemoveRegisteredOrders(numbers, ask, recycle); });
}

void TOrderListForm::ArchiveOrders() {
    const std::vector<std::string> numbers = TargetNumbers();
    if (numbers.empty()) return;
    RunOperation([&](OrderRegistry& r) { (void)r.ArchiveRegisteredOrders(numbers, true); });
}

void TOrderListForm::RefreshOrder() {
    const std::string number = CurrentNumber();
    if (number.empty()) return;
    RunOperation([&](OrderRegistry& r) { (void)r.UpdateRegisteredOrder(number); });
}

void TOrderListForm::ClearOrders() {
    RunOperation([](OrderRegistry& r) { (void)r.ClearRegistry(); });
}

// The first row (in grid order) whose number, customer or object begins with the text, letter
// case ignored; nothing found leaves the current row.
void TOrderListForm::Find(const QString& text) {
    const QString folded = text.toLower();
    for (int row = 0; row < model_->rowCount(); ++row) {
        const RegistryRow& r = model_->Row(row);
        if (r.customerKey.startsWith(folded) || r.objectKey.startsWith(folded) ||
            r.noKey.startsWith(folded)) {
            SetCurrentNumber(r.No);
            return;
        }
    }
}

void TOrderListForm::RunCommand(Cmd command) {
    switch (command) {
        case Cmd::RegRegister:
            RegisterOrders();
            break;
        case Cmd::RegOpen:
            OpenRegisteredOrder();
            break;
        case Cmd::RegDelete:
            RemoveOrders(true);
            break;
        case Cmd::RegArchive:
            ArchiveOrders();
            break;
        case Cmd::NavFirst:
            SetCurrentNumber(model_->rowCount() ? model_->Row(0).No : "");
            break;
        case Cmd::NavLast:
            SetCurrentNumber(model_->rowCount() ? model_->Row(model_->rowCount() - 1).No : "");
            break;
        case Cmd::NavPrior:
        case Cmd::NavNext: {
            const int row = grid_->currentIndex().row() + (command == Cmd::NavNext ? 1 : -1);
            if (row >= 0 && row < model_->rowCount()) SetCurrentNumber(model_->Row(row).No);
            break;
        }
        case Cmd::NavPost:
            PostDetails();
            break;
        case Cmd::NavCancel:
            ShowDetails();
            break;
        case Cmd::NavRefresh:
            Reload(CurrentNumber());
            break;
        default:
            break;
    }
}

void TOrderListForm::UpdateCommands() {
    const bool rows = model_->TotalCount() > 0;
    for (RegistryCmd c :
         {RegistryCmd::Open, RegistryCmd::Remove, RegistryCmd::Archive, RegistryCmd::Refresh})
        Action(c)->setEnabled(rows && registry_);
    Action(RegistryCmd::Register)->setEnabled(bool(registry_));
    Action(RegistryCmd::Clear)->setEnabled(bool(registry_));
    file_->setReadOnly(!rows || !grid_->currentIndex().isValid());
    note_->setReadOnly(!rows || !grid_->currentIndex().isValid());
    TMainForm* main = MainWindow();
    if (main && main->ActiveChild() == this) main->UpdateMenuItems();
}

void TOrderListForm::UpdateMenuItems(TMainForm& main) {
    const bool rows = model_->TotalCount() > 0;
    main.statusBar()->showMessage(QString("Заказов: %1").arg(model_->TotalCount()));
    for (Cmd c : {Cmd::Save, Cmd::SaveAs, Cmd::SaveAll}) main.Action(c)->setEnabled(false);
    main.Action(Cmd::RegRegister)->setEnabled(bool(registry_));
    for (Cmd c :
         {Cmd::RegOpen, Cmd::RegDelete, Cmd::RegArchive, Cmd::NavFirst, Cmd::NavPrior, Cmd::NavNext,
          Cmd::NavLast, Cmd::NavEdit, Cmd::NavPost, Cmd::NavCancel, Cmd::NavRefresh})
        main.Action(c)->setEnabled(rows && registry_);
    if (pages_->currentIndex() == 0) grid_->setFocus();
}

}  // namespace dvk
