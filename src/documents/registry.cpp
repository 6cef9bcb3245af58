/*
 * Keeps order numbers in a shared registry store, running each change inside one store
 * transaction. Row versions reveal edits made on another workstation. OrderRegistry also tracks
 * the numbers a list view shows and, after each transaction, which of them still exists, following
 * a row through a rename made by RegisterOrder. Duplicate and stale-row errors raised inside a
 * transaction are caught outside it, so the user is told only after the store is released.
 */
#include "documents/registry.h"

#include "catalog/workspace.h"
#include "common/error.h"
#include "common/prompt.h"
#include "common/text.h"
#include "documents/order.h"
#include "documents/registry_open.h"
#include "documents/registry_rows.h"

namespace dvk {

// Every number is fitted to the No field before any lookup or write, so lookups match what was
// stored.
std::string RegistryNumber(const std::string& number) { return FitRegistryField("No", number); }

std::string DuplicateNumberText(const std::string& number, DateTime registered) {
    return "Заказ с номером " + number + " был зарегистрирован " + FormatDate(registered) +
           "!\r\nУкажите другой номер заказа.";
}

std::string ChangedElsewhereText(const std::string& number) {
    return "Заказ № " + number +
           " изменен на другом рабочем месте.\r\nДанные обновлены, повторите изменение.";
}

OrderRegistry::OrderRegistry(Workspace& workspace, Progress& progress)
    : OrderRegistry(workspace, OpenRegistryStore(workspace.paths, workspace.prompt, progress)) {}

OrderRegistry::OrderRegistry(Workspace& workspace, std::unique_ptr<RegistryStore> store)
    : OrderRegistry(workspace.prompt, workspace.clock, workspace.paths, std::move(store)) {}

OrderRegistry::OrderRegistry(Prompt& prompt, const Clock& clock, const PathSet& paths,
                             std::unique_ptr<RegistryStore> store)
    : prompt_(prompt), clock_(clock), paths_(paths), store_(std::move(store)) {}

OrderRegistry::~OrderRegistry() = default;

std::vector<RegistryRecord> OrderRegistry::Rows() { return store_->ReadAll(); }

std::optional<RegistryRecord> OrderRegistry::FindRow(const std::string& number) {
    std::optional<RegistryRecord> row;
    store_->Transact([&](RegistryTransaction& tx) { row = tx.Find(RegistryNumber(number)); });
    return row;
}

// The shown number starts as the current one until a transaction finds otherwise.
void OrderRegistry::KeepView(std::string current, std::string next) {
    viewCurrent_ = std::move(current);
    viewNext_ = std::move(next);
    viewNumber_ = viewCurrent_;
}

// Returns the stored No of the first of the current and next numbers that still exists in tx,
// looking up a number renamed in this transaction under its new name. Returns empty when neither
// exists.
std::string OrderRegistry::ShownIn(RegistryTransaction& tx) const {
    for (std::string number : {viewCurrent_, viewNext_}) {
        if (number.empty()) continue;
        if (!renamed_.first.empty() && SameTextCI(number, renamed_.first)) number = renamed_.second;
        if (const auto row = tx.Find(number)) return row->No;
    }
    return {};
}

void OrderRegistry::Transact(const std::function<void(RegistryTransaction&)>& work) {
    // Reset so that only a rename made by this work is followed.
    renamed_ = {};
    std::string shown;
    store_->Transact([&](RegistryTransaction& tx) {
        work(tx);
        // Computed inside the same transaction so that it sees the work's own changes.
        shown = ShownIn(tx);
    });
    viewNumber_ = shown;
    if (renamed_.first.empty()) return;
    // The view follows the renamed row into the operations that come next.
    for (std::string* number : {&viewCurrent_, &viewNext_})
        if (SameTextCI(*number, renamed_.first)) *number = renamed_.second;
}

// This goes through Transact, so the shown row is refreshed as a side effect.
std::optional<DateTime> OrderRegistry::FindRegisteredNumber(const std::string& number) {
    std::optional<DateTime> found;
    Transact([&](RegistryTransaction& tx) {
        if (const auto row = tx.Find(RegistryNumber(number))) found = row->RegDate;
    });
    return found;
}

bool OrderRegistry::UpdateRowDetails(const RegistryRecord& shown, const std::string& orderFile,
                                     const std::string& note) {
    bool stale = false, written = false;
    try {
        Transact([&](RegistryTransaction& tx) {
            auto row = tx.Find(shown.No);
            if (!row) return;
            // A version mismatch means the row changed after it was shown. The throw leaves the
            // work before any field is changed and is caught below.
            if (row->Version != shown.Version) throw StaleRowError(shown.No);
            row->OrderFile = FitRegistryField("OrderFile", orderFile);
            row->Note = FitRegistryField("Note", note);
            tx.Update(row->No, *row);
            written = true;
        });
    } catch (const StaleRowError&) {
        stale = true;
    }
    // A row that no longer exists returns false without a message; only a stale row shows the
    // error.
    if (!stale) return written;
    prompt_.ShowError(ChangedElsewhereText(shown.No));
    return false;
}

bool OrderRegistry::RegisterOrder(const TdvkOrder& order, const std::string& orderFile,
                                  const std::string& lastSavedNumber, bool silent) {
    Prompt& prompt = prompt_;
    // silent skips only this question; an order without a number still gets the error below.
    if (!silent && !prompt.AskConfirm("Зарегистрировать заказ / обновить данные в реестре?"))
        return false;
    if (Trim(order.OrderNo).empty()) {
        prompt.ShowError("Заказ не имеет номера!\r\nДля учета заказа необходимо наличие номера.");
        return false;
    }
    const std::string number = RegistryNumber(order.OrderNo);
    std::optional<DateTime> taken;  // the registration of the number that refuses the order
    try {
        Transact([&](RegistryTransaction& tx) {
            std::optional<RegistryRecord> row;
            // If the order was last saved under a different number and that row still exists, the
            // row is renamed; otherwise the new number is looked up directly. Example: saved as
            // A1, now numbered A2: row A1 is found and becomes A2, provided A2 is free.
            if (!lastSavedNumber.empty() && !SameTextCI(RegistryNumber(lastSavedNumber), number))
                row = tx.Find(RegistryNumber(lastSavedNumber));
            if (row) {
                // The new number belongs to another row: renaming would make two rows one.
                if (const auto other = tx.Find(number)) {
                    taken = other->RegDate;
                    return;
                }
                // Recorded so that Transact moves the view from the old number to the new one.
                renamed_ = {row->No, number};
            } else {
                row = tx.Find(number);
            }
            const bool found = row.has_value();
            if (!found) row.emplace();
            // The old key is kept because Update is addressed by the stored number, which differs
            // from number after a rename.
            const std::string stored = row->No;
            row->No = number;
            row->OrderFile =
                FitRegistryField("OrderFile", StoredOrderFile(paths_.OrdersDir, orderFile));
            FillFromOrder(*row, order);
            if (found)
                tx.Update(stored, *row);
            else
                tx.Insert(*row);
        });
    } catch (const DuplicateNumberError&) {
        // Another workstation registered the number a moment ago.
        taken = FindRegisteredNumber(number).value_or(clock_.Now());
    }
    if (!taken) return true;
    // Shown once the store is free again: a question box must not hold other programs back.
    prompt.ShowError(DuplicateNumberText(order.OrderNo, *taken));
    return false;
}

}  // namespace dvk
