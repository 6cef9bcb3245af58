// Registry operations that read order files: entering files picked by the user and
// refreshing a row from its file.
#include <filesystem>
#include <system_error>

#include "catalog/config/path_set.h"
#include "catalog/paths.h"
#include "common/batch_prompt.h"
#include "common/error.h"
#include "common/prompt.h"
#include "common/text.h"
#include "documents/order.h"
#include "documents/registry.h"
#include "documents/registry_rows.h"

namespace dvk {

namespace {

// While the run goes, a store held by another program is waited for on the run's progress,
// so that the window stays painted and its cancel ends the wait too.
class StoreWaitOnProgress {
public:
    StoreWaitOnProgress(RegistryStore& store, Progress& progress) : store_(store) {
        store_.ShowWaitOn(&progress);
    }
    ~StoreWaitOnProgress() { store_.ShowWaitOn(nullptr); }
    StoreWaitOnProgress(const StoreWaitOnProgress&) = delete;
    StoreWaitOnProgress& operator=(const StoreWaitOnProgress&) = delete;

private:
    RegistryStore& store_;
};

}  // namespace

void OrderRegistry::RegisterOrderFiles(const std::vector<std::string>& files, Progress& progress,
                                       BatchPrompt* batch) {
    WaitCursor wait(prompt_);
    StoreWaitOnProgress waitShown(*store_, progress);
    Prompt& prompt = batch ? static_cast<Prompt&>(*batch) : prompt_;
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
    progress.CheckCanceled();
}

bool OrderRegistry::RegisterFile(const std::string& file, Prompt& prompt,
                                 const Progress& progress) {
    TdvkOrder order(prompt, clock_);
    // A failed load has shown its message and left the order without a number, which is
    // reported next.
    (void)order.LoadFromFile(file);
    if (Trim(order.OrderNo).empty()) {
        prompt.ShowError(
            "Загружаемый заказ не имеет номера!\r\nДля учета заказа необходимо наличие номера.");
        return true;
    }
    bool taken = false;
    std::string failure;
    try {
        Transact([&](RegistryTransaction& tx) {
            RegistryRecord row;
            row.No = RegistryNumber(order.OrderNo);
            taken = tx.Find(row.No).has_value();
            if (taken) return;
            row.OrderFile = FitRegistryField("OrderFile", StoredOrderFile(paths_.OrdersDir, file));
            FillFromOrder(row, order);
            tx.Insert(row);
        });
    } catch (const DuplicateNumberError&) {
        taken = true;  // entered by another workstation a moment ago
    } catch (const Error& e) {
        failure = e.what();
    }
    if (taken) {
        prompt.ShowError("Загружаемый заказ № " + order.OrderNo +
                         " уже существует\r\nв реестре заказов, Вы можете только\r\nобновить "
                         "данные!");
        return true;
    }
    if (failure.empty()) return true;
    // A wait for the store that the user cancelled is no failure to ask about.
    if (progress.IsCanceled()) return false;
    return prompt.AskOkAbort("Ошибка добавления заказа в реестр!\r\n(" + failure +
                             ")\r\n\r\nПродолжать регистрацию?");
}

bool OrderRegistry::UpdateRegisteredOrder(const std::string& number) {
    Prompt& prompt = prompt_;
    if (store_->IsEmpty() || !prompt.AskConfirm("Обновить данные по заказу?")) return false;
    // The row is read, its file loaded with no transaction open (a load may show a message),
    // and the row written back only when nobody changed it meanwhile.
    std::optional<RegistryRecord> row;
    Transact([&](RegistryTransaction& tx) { row = tx.Find(RegistryNumber(number)); });
    if (!row) return false;
    const std::string file = FromStoredPath(paths_.OrdersDir, row->OrderFile);
    std::error_code ec;
    if (!std::filesystem::is_regular_file(file, ec)) {
        prompt.ShowError("Невозможно найти файл заказа № " + number + "!\r\nФайл: " + file + ".");
        return false;
    }
    WaitCursor wait(prompt);
    TdvkOrder order(prompt, clock_);
    if (!order.LoadFromFile(file)) return false;
    // Exact comparison: even a change of letter case asks for a new registration.
    if (RegistryNumber(order.OrderNo) != row->No) {
        prompt.ShowError(
            "Изменился номер заказ, обновить данные невозможно!\r\n"
            "Перерегистрируйте заказ.");
        return false;
    }
    std::string failure;
    try {
        Transact([&](RegistryTransaction& tx) {
            const auto now = tx.Find(row->No);
            if (!now || now->Version != row->Version) throw StaleRowError(row->No);
            FillFromOrder(*row, order);
            tx.Update(row->No, *row);
        });
    } catch (const StaleRowError&) {
        failure = ChangedElsewhereText(row->No);
    } catch (const Error& e) {
        failure = "Ошибка обновления заказа в реестр!\r\n(" + std::string(e.what()) + ")";
    }
    if (failure.empty()) return true;
    prompt.ShowError(failure);
    return false;
}

}  // namespace dvk
