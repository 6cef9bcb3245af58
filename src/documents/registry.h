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
// Every operation is one transaction on the store: whatever fails, the table is as it was
// before the operation, and a process killed half-way leaves it so too. Files are moved only
// after the rows that name them are gone for good; a move that then fails leaves the file
// where it was and says so. Operations keep the registry window's view (registry_view.h)
// and record the number of the row the view shows afterwards (ViewNumber).
//
// Messages and questions are the system's own, shown through the workspace's Prompt; the
// operations return whether they did their work. Failures of the store itself that the
// operations have no message for raise dvk::Error.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "common/datetime.h"
#include "common/progress.h"

namespace dvk {

class BatchPrompt;
class Database;
class Prompt;
class Table;
class TdvkOrder;
struct Workspace;

class OrderRegistry {
public:
    // Opens the registry in the workspace's registry folder (created when missing), with
    // its table created in the folder's store when it has none. An OrderLst table the folder
    // holds as a Paradox (or CSV) file is taken into the store once: its rows are added, the
    // file is renamed to "OrderLst.DB.imported" (or ...imported~n) and kept; rows whose
    // number the registry already holds stay only in that file, and a warning names them.
    // Errors: no registry folder set, or the store cannot be opened or written.
    explicit OrderRegistry(Workspace& workspace, Progress& progress = NoProgress());
    ~OrderRegistry();
    OrderRegistry(const OrderRegistry&) = delete;
    OrderRegistry& operator=(const OrderRegistry&) = delete;

    Database& Db() { return *db_; }
    // The shared table the registry window browses and the operations work on.
    Table& Orders() { return *orders_; }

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
    // file, keeps the files entered so far and, once the view is restored, raises dvk::Error.
    void RegisterOrderFiles(const std::vector<std::string>& files,
                            Progress& progress = NoProgress(), BatchPrompt* batch = nullptr);
    // Refreshes the row of this number from its order file (asks first); refused when the
    // file is missing or now carries another number (compared exactly).
    bool UpdateRegisteredOrder(const std::string& number);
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

    // The number of the row the window's view shows after the last operation ("" for none).
    const std::string& ViewNumber() const { return viewNumber_; }

private:
    bool RemoveRows(const std::vector<std::string>& numbers, bool ask, const std::string& question,
                    const std::string& folder, const std::string& missingWarning);
    void MoveFiles(const std::vector<std::string>& files, const std::string& folder,
                   const std::string& missingWarning);
    // Whether the run goes on with the next file.
    bool RegisterFile(const std::string& file, Prompt& prompt, const Progress& progress);

    Workspace& ws_;
    std::unique_ptr<Database> db_;
    Table* orders_ = nullptr;
    std::string viewNumber_;
};

// "Заказ с номером <number> был зарегистрирован <date>!\r\nУкажите другой номер заказа.":
// the warning of the order properties and the error of a first save when a number is taken.
std::string DuplicateNumberText(const std::string& number, DateTime registered);

// The number as the registry holds it: its first 30 characters.
std::string RegistryNumber(const std::string& number);

}  // namespace dvk
