#pragma once
// OrderRegistry: the firm's journal of orders. One row per order in the table OrderLst
// (number, date, customer, object, address, phone, total with VAT, currency, the order file
// in stored path form relative to the orders folder, and a remark only the window edits).
// The order files stay files in the orders folder; the registry points to them.
//
// Order numbers are unique without regard to letter case, Cyrillic included: the store's
// own unique index refuses a second "А-1" beside "а-1", whoever writes. A number longer than
// the field (30 characters) is registered and looked up by its first 30.
//
// Every operation that writes is one transaction of the store (registry_store.h), on either
// kind of store: whatever fails, the rows are as they were before the operation, and a
// process killed half-way leaves them so too. Files are moved only after the transaction that
// removed their rows committed; a move that then fails leaves the file where it was and says
// so. Messages and questions are shown once the transaction is over, so that a question box
// never holds the store. A number that another workstation registered at the same moment gets
// the same message as one found registered before.
//
// Messages and questions are the system's own, shown through the workspace's Prompt; the
// operations return whether they did their work. Failures of the store itself that the
// operations have no message for raise dvk::Error.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "common/datetime.h"
#include "common/progress.h"
#include "documents/registry_store.h"

namespace dvk {

class BatchPrompt;
class Clock;
class Prompt;
struct PathSet;
class TdvkOrder;
struct Workspace;

class OrderRegistry {
public:
    // Opens the registry the workspace's configuration names: the server of RegistryServer,
    // else the store of the registry folder (registry_local.h: created when missing, an older
    // OrderLst table file taken in once, with a warning naming rows left out).
    // Errors: no registry set, or the store cannot be opened or written.
    explicit OrderRegistry(Workspace& workspace, Progress& progress = NoProgress());
    // Works on the given store (tests, the command-line tool).
    OrderRegistry(Workspace& workspace, std::unique_ptr<RegistryStore> store);
    // The same without a workspace: the registry reads no catalog, only the folders of paths
    // (kept by reference), and talks to the user through prompt.
    OrderRegistry(Prompt& prompt, const Clock& clock, const PathSet& paths,
                  std::unique_ptr<RegistryStore> store);
    ~OrderRegistry();
    OrderRegistry(const OrderRegistry&) = delete;
    OrderRegistry& operator=(const OrderRegistry&) = delete;

    RegistryStore& Store() { return *store_; }
    // Every row, in number order (letter case ignored): what the registry window shows.
    [[nodiscard]] std::vector<RegistryRecord> Rows();
    // The row of this number (letter case ignored), or nullopt.
    [[nodiscard]] std::optional<RegistryRecord> FindRow(const std::string& number);

    // Enters or updates the order of an order window whose file is orderFile. Unless silent,
    // asks first. lastSavedNumber is the number the order had at its previous save: when it
    // differs and is registered, that row is renamed to the new number instead of a second
    // row being added. A number registered for another row is refused with the
    // duplicate-number error.
    [[nodiscard]] bool RegisterOrder(const TdvkOrder& order, const std::string& orderFile,
                                     const std::string& lastSavedNumber, bool silent);
    // Enters order files picked by the user, one transaction each: a file without a number
    // or with a registered one is refused with its error and the next file taken; a row that
    // cannot be written asks whether to go on. With batch, each file's messages are kept there
    // under the file's name instead of shown one by one (questions still reach the user).
    // A cancel through progress (also while the store is waited for) stops before the next
    // file, keeps the files entered so far and then raises dvk::Error.
    void RegisterOrderFiles(const std::vector<std::string>& files,
                            Progress& progress = NoProgress(), BatchPrompt* batch = nullptr);
    // Refreshes the row of this number from its order file (asks first); refused when the
    // file is missing or now carries another number (compared exactly), or when the row was
    // changed elsewhere while the file was read.
    bool UpdateRegisteredOrder(const std::string& number);
    // Writes the order file and the remark the registry window edits into the row `shown`,
    // as the window read it; refused with a message when the row changed elsewhere since.
    // A row that is gone is left so, silently.
    bool UpdateRowDetails(const RegistryRecord& shown, const std::string& orderFile,
                          const std::string& note);
    // Deletes the rows of these numbers (the marked rows in marking order, or the current
    // row), asking first when ask is set, then moves their files to the recycle bin folder
    // when moveToRecycled is set. The rows go together or not at all.
    bool RemoveRegisteredOrders(const std::vector<std::string>& numbers, bool ask,
                                bool moveToRecycled);
    // The same, moving the files to the archive folder always.
    bool ArchiveRegisteredOrders(const std::vector<std::string>& numbers, bool ask);
    // Deletes every row after asking; no file is touched.
    bool ClearRegistry();
    // The registration date of the row with this number (letter case ignored), or nullopt.
    [[nodiscard]] std::optional<DateTime> FindRegisteredNumber(const std::string& number);

    // The registry window's view before an operation: its current row and the row after it
    // in the grid's order ("" for none). Kept for the operations that follow.
    void KeepView(std::string current, std::string next);
    // The row the view shows after the last operation: the current row when it still exists
    // (followed to its new number when RegisterOrder renamed it), else the next row when it
    // exists, else "".
    const std::string& ViewNumber() const { return viewNumber_; }

private:
    // One transaction of an operation; once it committed, ViewNumber is looked up in it.
    void Transact(const std::function<void(RegistryTransaction&)>& work);
    std::string ShownIn(RegistryTransaction& tx) const;
    bool RemoveRows(const std::vector<std::string>& numbers, bool ask, const std::string& question,
                    const std::string& folder, const std::string& missingWarning);
    void MoveFiles(const std::vector<std::string>& files, const std::string& folder,
                   const std::string& missingWarning);
    // Whether the run goes on with the next file.
    bool RegisterFile(const std::string& file, Prompt& prompt, const Progress& progress);

    Prompt& prompt_;
    const Clock& clock_;
    const PathSet& paths_;
    std::unique_ptr<RegistryStore> store_;
    std::string viewCurrent_, viewNext_;
    std::pair<std::string, std::string> renamed_;  // by the running transaction: from, to
    std::string viewNumber_;
};

// "Заказ с номером <number> был зарегистрирован <date>!\r\nУкажите другой номер заказа.":
// the warning of the order properties and the error of a first save when a number is taken.
std::string DuplicateNumberText(const std::string& number, DateTime registered);

// The number as the registry holds it: its first 30 characters.
std::string RegistryNumber(const std::string& number);

// "Заказ № <number> изменен на другом рабочем месте.\r\nДанные обновлены, повторите
// изменение.": a row changed elsewhere after it was read.
std::string ChangedElsewhereText(const std::string& number);

}  // namespace dvk
