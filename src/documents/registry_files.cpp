// Registry operations that read order files: entering files picked by the user and
// refreshing a row from its file.
#include <filesystem>
#include <system_error>

#include "catalog/paths.h"
#include "catalog/store/database.h"
#include "catalog/store/database_core.h"
#include "catalog/store/write_transaction.h"
#include "catalog/workspace.h"
#include "common/batch_prompt.h"
#include "common/error.h"
#include "common/prompt.h"
#include "common/text.h"
#include "documents/order.h"
#include "documents/registry.h"
#include "documents/registry_rows.h"
#include "documents/registry_view.h"

namespace dvk {

namespace {

// While the run goes, a store held by another program is waited for on the run's progress,
// so that the window stays painted and its cancel ends the wait too.
class StoreWaitOnProgress {
public:
    StoreWaitOnProgress(Database& db, Progress& progress) : core_(db.Core()) {
        core_.ShowWaitOn(&progress);
    }
    ~StoreWaitOnProgress() { core_.ShowWaitOn(nullptr); }
    StoreWaitOnProgress(const StoreWaitOnProgress&) = delete;
    StoreWaitOnProgress& operator=(const StoreWaitOnProgress&) = delete;

private:
    DatabaseCore& core_;
};

}  // namespace

void OrderRegistry::RegisterOrderFiles(const std::vector<std::string>& files, Progress& progress,
                                       BatchPrompt* batch) {
    WaitCursor wait(ws_.prompt);
    KeptRegistryView view(*orders_);
    StoreWaitOnProgress waitShown(*db_, progress);
    Prompt& prompt = batch ? static_cast<Prompt&>(*batch) : ws_.prompt;
    const auto total = static_cast<long long>(files.size());
    for (size_t i = 0; i < files.size(); ++i) {
        // The status also replaces what a wait for the store said.
        progress.SetStatus("Регистрация заказов: " +
                           std::filesystem::path(files[i]).filename().string());
        progress.SetValue(static_cast<long long>(i), total);
        if (progress.IsCanceled()) break;
        if (batch) batch->SetSubject(files[i]);
        if (!RegisterFile(files[i], prompt, progress)) break;
    }
    if (!progress.IsCanceled()) progress.SetValue(total, total);
    viewNumber_ = view.Restore();
    progress.CheckCanceled();
}

bool OrderRegistry::RegisterFile(const std::string& file, Prompt& prompt,
                                 const Progress& progress) {
    TdvkOrder order(prompt, ws_.clock);
    // A failed load has shown its message and left the order without a number, which is
    // reported next.
    (void)order.LoadFromFile(file);
    if (Trim(order.OrderNo).empty()) {
        prompt.ShowError(
            "Загружаемый заказ не имеет номера!\r\nДля учета заказа необходимо наличие номера.");
        return true;
    }
    if (FindNumber(*db_, order.OrderNo)) {
        prompt.ShowError("Загружаемый заказ № " + order.OrderNo +
                         " уже существует\r\nв реестре заказов, Вы можете только\r\nобновить "
                         "данные!");
        return true;
    }
    std::string failure;
    try {
        WriteTransaction tx(*db_);
        orders_->Insert();
        WriteOrderRow(*orders_, order, StoredOrderFile(ws_.paths.OrdersDir, file), true);
        orders_->Post();
        tx.Commit();
    } catch (const Error& e) {
        orders_->Cancel();
        failure = e.what();
    }
    if (failure.empty()) return true;
    // A wait for the store that the user cancelled is no failure to ask about.
    if (progress.IsCanceled()) return false;
    return prompt.AskOkAbort("Ошибка добавления заказа в реестр!\r\n(" + failure +
                             ")\r\n\r\nПродолжать регистрацию?");
}

bool OrderRegistry::UpdateRegisteredOrder(const std::string& number) {
    Prompt& prompt = ws_.prompt;
    if (orders_->IsEmpty() || !prompt.AskConfirm("Обновить данные по заказу?")) return false;
    KeptRegistryView view(*orders_);
    if (!LocateNumber(*db_, *orders_, number)) {
        viewNumber_ = view.Restore();
        return false;
    }
    const std::string file =
        FromStoredPath(ws_.paths.OrdersDir, orders_->FieldAsString("OrderFile"));
    std::error_code ec;
    if (!std::filesystem::is_regular_file(file, ec)) {
        viewNumber_ = view.Restore();
        prompt.ShowError("Невозможно найти файл заказа № " + number + "!\r\nФайл: " + file + ".");
        return false;
    }
    WaitCursor wait(prompt);
    TdvkOrder order(prompt, ws_.clock);
    if (!order.LoadFromFile(file)) {
        viewNumber_ = view.Restore();
        return false;
    }
    // Exact comparison: even a change of letter case asks for a new registration.
    if (RegistryNumber(order.OrderNo) != orders_->FieldAsString("No")) {
        viewNumber_ = view.Restore();
        prompt.ShowError(
            "Изменился номер заказ, обновить данные невозможно!\r\n"
            "Перерегистрируйте заказ.");
        return false;
    }
    std::string failure;
    try {
        WriteTransaction tx(*db_);
        orders_->Edit();
        WriteOrderRow(*orders_, order, {}, false);
        orders_->Post();
        tx.Commit();
    } catch (const Error& e) {
        orders_->Cancel();
        failure = e.what();
    }
    viewNumber_ = view.Restore();
    if (!failure.empty()) {
        prompt.ShowError("Ошибка обновления заказа в реестр!\r\n(" + failure + ")");
        return false;
    }
    return true;
}

}  // namespace dvk
