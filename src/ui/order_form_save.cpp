// TOrderForm: loading, saving (number checks, the rename after a number change, the move into
// the orders folder, the last number) and registering the order.
#include <QFileInfo>
#include <filesystem>
#include <system_error>

#include "app/main_form.h"
#include "common/file_names.h"
#include "common/text.h"
#include "documents/last_number.h"
#include "documents/order.h"
#include "documents/registry.h"
#include "ui/order_form.h"
#include "ui/position_model.h"

namespace dvk {
namespace fs = std::filesystem;
namespace {

fs::path PathOf(const QString& file) { return fs::path(file.toStdString()); }
QString FileOf(const fs::path& path) { return QString::fromStdString(path.string()); }

// Missing folders are created. Errors are ignored through the error code, so a folder that cannot
// be made shows up only when the file is written.
void CreateFolderOf(const QString& file) {
    const fs::path folder = PathOf(file).parent_path();
    std::error_code ec;
    // A bare file name has an empty parent path, and then nothing is created.
    if (!folder.empty()) fs::create_directories(folder, ec);
}

}  // namespace

bool TOrderForm::LoadOrder(const QString& file) {
    bool needConvert = false;
    // On a failed load the window's file, number and flags are left unchanged.
    if (!order_->LoadFromFile(PathOf(file), needConvert)) return false;
    // The stored name is made absolute, so later comparisons and renames do not depend on the
    // working directory.
    OrderFileName = FileOf(fs::absolute(PathOf(file)));
    IsNewOrder = false;
    // The loaded number is the base that SaveInPlace compares against to detect a renumbering.
    LastSavedNumber = order_->OrderNo;
    PendingRegistrationFrom.reset();
    // A file that needed conversion counts as modified, so closing the window asks to save the
    // converted form.
    IsUnmodified = !needConvert;
    ApplyOrderContext();
    model_->Reset();
    ResizeColumns();
    SelectRow(order_->Count() > 0 ? 0 : -1);
    RefreshStatus();
    RefreshCaption();
    UpdateCommands();
    return true;
}

SaveRequest TOrderForm::OrderSaveRequest() const {
    SaveRequest request;
    request.title = "Сохранить заказ...";
    request.filters = SplitFilter(kSaveOrderFilter);
    request.defaultSuffix = "dfo370";
    request.folder = QString::fromStdString(ctx_.paths.OrdersDir);
    std::string number = order_->OrderNo;
    // The suggested file name is the order number passed through SanitizeFileName with '_' as the
    // replacement.
    request.fileName = QString::fromStdString(SanitizeFileName(number, '_'));
    return request;
}

QString TOrderForm::IntoOrdersDir(const QString& file) const {
    if (ctx_.paths.OrdersDir.empty()) return file;
    // Only the file name is kept and placed in OrdersDir. For example, C:/tmp/17.dfo370 becomes
    // OrdersDir/17.dfo370. With no orders folder set, the path is left as it is.
    return FileOf(fs::path(ctx_.paths.OrdersDir) / PathOf(file).filename());
}

bool TOrderForm::CheckNumber(std::string& registryFailure) {
    // A number that is empty or only whitespace is refused, and the properties dialog is queued so
    // it can be entered.
    if (Trim(order_->OrderNo).empty()) {
        ctx_.prompt.ShowError("Не указан номер заказа!");
        QueueEditOrderProperties();
        return false;
    }
    // The registry is consulted only for an order never saved, with a workspace open, and with a
    // registry folder or server configured.
    if (!IsNewOrder || !ctx_.workspace) return true;
    if (ctx_.paths.RegistryDir.empty() && ctx_.paths.RegistryServer.empty()) return true;
    std::optional<DateTime> registered;
    try {
        OrderRegistry registry(*ctx_.workspace);
        registered = registry.FindRegisteredNumber(order_->OrderNo);
    } catch (const std::exception& e) {
        // The registry is a journal: an order is still saved when it cannot be consulted.
        registryFailure = e.what();
    }
    // A number that is not registered, or a registry that could not be read, lets the save go on.
    // A registered number is refused, with its registration date shown, and the properties dialog
    // is reopened.
    if (!registered) return true;
    ctx_.prompt.ShowError(DuplicateNumberText(order_->OrderNo, *registered));
    QueueEditOrderProperties();
    return false;
}

bool TOrderForm::WriteOrderFile(const QString& file) {
    ReadOnlyTarget readOnly = ReadOnlyTarget::Refuse;
    // A read-only target is written only after the user agrees. The order is then told it may
    // replace the file.
    if (IsReadOnlyFile(PathOf(file))) {
        if (!ctx_.prompt.AskConfirm("Файл " + file.toStdString() +
                                    " доступен только для чтения.\r\nЗаменить его?"))
            return false;
        readOnly = ReadOnlyTarget::Replace;
    }
    CreateFolderOf(file);
    return order_->SaveToFile(PathOf(file), readOnly);
}

bool TOrderForm::SaveAs(const QString& file) {
    const QString target = IntoOrdersDir(file);
    // The dialog confirmed replacing the file it showed, not another order's file of the same
    // name in the orders folder.
    std::error_code ec;
    // The user is asked again only when moving into OrdersDir changed the path the dialog
    // confirmed.
    if (target != file && fs::exists(PathOf(target), ec) &&
        !ctx_.prompt.AskConfirm("Файл " + target.toStdString() +
                                " уже существует! Переписать поверх?"))
        return false;
    if (!WriteOrderFile(target)) return false;
    OrderFileName = target;
    IsNewOrder = false;
    // The last number is written only after the file was written successfully.
    WriteLastNumber(ctx_.paths.OrdersDir, order_->OrderNo);
    return true;
}

bool TOrderForm::SaveInPlace() {
    // Numbers are compared case-insensitively, so a change from a12 to A12 is not treated as a
    // renumbering.
    const bool numberChanged = !SameTextCI(order_->OrderNo, LastSavedNumber);
    QString target = OrderFileName;
    if (numberChanged &&
        ctx_.prompt.AskConfirm(
            "Изменился номер заказа. Переименовать файл согласно нового номера?")) {
        // Declining the rename keeps the current file. Cancelling the dialog aborts the whole
        // save.
        target = dialogs_.Save(this, OrderSaveRequest());
        if (target.isEmpty()) return false;
    }
    target = IntoOrdersDir(target);
    // The order is first written to its current file, and that file is then moved to the target. A
    // failed move leaves the saved file under its old name and OrderFileName unchanged.
    if (!WriteOrderFile(OrderFileName)) return false;
    // Paths are also compared case-insensitively, so a change only in letter case does not trigger
    // a move.
    if (!SameTextCI(target.toStdString(), OrderFileName.toStdString())) {
        CreateFolderOf(target);
        std::error_code ec;
        if (fs::exists(PathOf(target), ec)) {
            if (!ctx_.prompt.AskConfirm("Файл " + target.toStdString() +
                                        " уже существует! Переписать поверх?"))
                return false;
            // An existing target is removed after confirmation so the move can take its name.
            fs::remove(PathOf(target), ec);
        }
        fs::rename(PathOf(OrderFileName), PathOf(target), ec);
        if (ec) {
            ctx_.prompt.ShowError("Ошибка переноса файла заказа согласно статуса!");
        } else {
            OrderFileName = target;
        }
    }
    if (numberChanged) WriteLastNumber(ctx_.paths.OrdersDir, order_->OrderNo);
    return true;
}

bool TOrderForm::SaveOrder(const QString& file) {
    if (file.isEmpty() && IsNewOrder) {
        // A new order has no file of its own yet: saving it means choosing one.
        const QString chosen = dialogs_.Save(this, OrderSaveRequest());
        // The chosen file is non-empty, so the recursive call takes the SaveAs branch.
        return !chosen.isEmpty() && SaveOrder(chosen);
    }
    try {
        std::string registryFailure;
        if (!CheckNumber(registryFailure)) return false;
        // Said once: with AutoReg, together with the registration it holds up.
        if (!registryFailure.empty() && !ctx_.setup->AutoReg)
            ctx_.prompt.ShowError(registryFailure);
        if (!(file.isEmpty() ? SaveInPlace() : SaveAs(file))) return false;
        RefreshCaption();
        IsUnmodified = true;
        RefreshStatus();
        UpdateCommands();
        // LastSavedNumber is updated only after registration. This lets Register still pass the
        // previous number, so the registry renames the order's existing row.
        if (ctx_.setup->AutoReg) RegisterSaved(registryFailure);
        LastSavedNumber = order_->OrderNo;
        UpdateCommands();
        return true;
    } catch (const std::exception& e) {
        ctx_.prompt.ShowError(e.what());
        UpdateCommands();
        return false;
    }
}

bool TOrderForm::RegisterOrder(bool silent) {
    if (!ctx_.workspace) return false;
    try {
        // Errors from the registry are shown to the user instead of propagating to the caller.
        return Register(silent);
    } catch (const std::exception& e) {
        ctx_.prompt.ShowError(e.what());
        return false;
    }
}

bool TOrderForm::Register(bool silent) {
    OrderRegistry registry(*ctx_.workspace);
    const bool done =
        registry.RegisterOrder(*order_, OrderFileName.toStdString(),
                               PendingRegistrationFrom.value_or(LastSavedNumber), silent);
    // The owed registration is cleared only when the registry confirms. A refusal keeps the old
    // starting number for the next attempt.
    if (done) PendingRegistrationFrom.reset();
    return done;
}

// The registration of a save. The file is written by now whatever the registry says; a
// registry that cannot be reached (registryFailure, when the number check met it already)
// leaves the order's row as it was until a later save registers the order.
void TOrderForm::RegisterSaved(std::string registryFailure) {
    if (!ctx_.workspace) return;
    if (registryFailure.empty()) {
        try {
            (void)Register(true);
            return;
        } catch (const std::exception& e) {
            registryFailure = e.what();
        }
    }
    // The earliest owed number is kept. For example, an order saved as 10, then saved as 11 and as
    // 12 with both registrations failing, keeps "10", so a later success renames row 10.
    if (!PendingRegistrationFrom) PendingRegistrationFrom = LastSavedNumber;
    ctx_.prompt.ShowError(registryFailure +
                          "\r\nЗаказ сохранен, регистрация будет повторена при следующем "
                          "сохранении.");
}

}  // namespace dvk
