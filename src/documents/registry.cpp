#include "documents/registry.h"

#include <system_error>

#include "catalog/import/store_builder.h"
#include "catalog/store/database.h"
#include "catalog/store/schema.h"
#include "catalog/store/write_transaction.h"
#include "catalog/workspace.h"
#include "common/error.h"
#include "common/prompt.h"
#include "common/text.h"
#include "documents/order.h"
#include "documents/registry_import.h"
#include "documents/registry_rows.h"
#include "documents/registry_view.h"

namespace dvk {
namespace fs = std::filesystem;

std::string RegistryNumber(const std::string& number) {
    static const size_t width = FindTableDef(kOrderListTable)->FindField("No")->Size;
    return Utf8Left(number, width);
}

std::string DuplicateNumberText(const std::string& number, DateTime registered) {
    return "Заказ с номером " + number + " был зарегистрирован " + FormatDate(registered) +
           "!\r\nУкажите другой номер заказа.";
}

OrderRegistry::OrderRegistry(Workspace& workspace, Progress& progress) : ws_(workspace) {
    const std::string& dir = ws_.paths.RegistryDir;
    if (dir.empty()) throw Error("Не задана папка реестра заказов");
    std::error_code ec;
    fs::create_directories(dir, ec);
    SetAsideRegistryFiles(dir);
    // The registry is written in place: its store lives in its own folder, never in a cache.
    db_ = Database::Open(dir, progress, StorePlace{true, {}});
    if (!db_->HasTable(kOrderListTable)) db_->CreateTable(kOrderListTable);
    db_->EnsureIndexes(kOrderListTable);
    ImportPendingRegistryFiles(*db_, dir, ws_.prompt, progress);
    orders_ = &db_->OpenTable(kOrderListTable);
    orders_->First();
}

OrderRegistry::~OrderRegistry() = default;

std::optional<DateTime> OrderRegistry::FindRegisteredNumber(const std::string& number) {
    KeptRegistryView view(*orders_);
    std::optional<DateTime> found;
    if (LocateNumber(*db_, *orders_, number)) found = orders_->FieldAsDate("RegDate");
    viewNumber_ = view.Restore();
    return found;
}

bool OrderRegistry::RegisterOrder(const TdvkOrder& order, const std::string& orderFile,
                                  const std::string& lastSavedNumber, bool silent) {
    Prompt& prompt = ws_.prompt;
    if (!silent && !prompt.AskConfirm("Зарегистрировать заказ / обновить данные в реестре?"))
        return false;
    if (Trim(order.OrderNo).empty()) {
        prompt.ShowError("Заказ не имеет номера!\r\nДля учета заказа необходимо наличие номера.");
        return false;
    }
    const std::string number = RegistryNumber(order.OrderNo);
    const std::string stored = StoredOrderFile(ws_.paths.OrdersDir, orderFile);
    KeptRegistryView view(*orders_);
    std::string refusal;
    {
        WriteTransaction tx(*db_);
        const bool renaming = !lastSavedNumber.empty() &&
                              !SameTextCI(RegistryNumber(lastSavedNumber), number) &&
                              LocateNumber(*db_, *orders_, lastSavedNumber);
        const std::string oldNumber = renaming ? orders_->FieldAsString("No") : std::string();
        if (renaming && LocateNumber(*db_, *orders_, number)) {
            // The new number belongs to another row: renaming would make two rows one.
            refusal = DuplicateNumberText(order.OrderNo, orders_->FieldAsDate("RegDate"));
        } else {
            if (renaming) {
                // Found a moment ago in this transaction, so it is there.
                (void)LocateNumber(*db_, *orders_, oldNumber);
                orders_->Edit();
                view.Renamed(oldNumber, number);
            } else if (LocateNumber(*db_, *orders_, number)) {
                orders_->Edit();
            } else {
                orders_->Insert();
            }
            WriteOrderRow(*orders_, order, stored, true);
            orders_->Post();
            tx.Commit();
        }
    }
    viewNumber_ = view.Restore();
    // Shown once the store is free again: a question box must not hold other programs back.
    if (!refusal.empty()) {
        prompt.ShowError(refusal);
        return false;
    }
    return true;
}

}  // namespace dvk
