/*
 * Keeps the registry in a Database in the registry folder. The constructor sets table files aside,
 * opens the store, creates the OrderLst table and its indexes, imports pending files, then caches
 * the table and the data version. LocalTransaction maps each RegistryTransaction call onto the
 * table cursor and writes every field, so an update replaces the whole row. Transact commits only
 * when the work returns normally. ReadAll reads through a prepared SQL statement rather than the
 * cursor.
 */
#include "documents/registry_local.h"

#include <system_error>

#include "catalog/import/store_builder.h"
#include "catalog/store/database.h"
#include "catalog/store/database_core.h"
#include "catalog/store/stored_columns.h"
#include "catalog/store/write_transaction.h"
#include "common/error.h"
#include "documents/registry_import.h"
#include "documents/registry_rows.h"

namespace dvk {
namespace fs = std::filesystem;
namespace {

// The fields of a record, in the order ReadAll selects them.
const char* const kFields[] = {"No",    "RegDate", "Customer", "Object",    "Address",
                               "Phone", "Cost",    "Currency", "OrderFile", "Note"};

// Reads the row the cursor stands on; Version keeps its default.
RegistryRecord CurrentRecord(const Table& t) {
    RegistryRecord r;
    r.No = t.FieldAsString("No");
    r.RegDate = t.FieldAsDate("RegDate");
    r.Customer = t.FieldAsString("Customer");
    r.Object = t.FieldAsString("Object");
    r.Address = t.FieldAsString("Address");
    r.Phone = t.FieldAsString("Phone");
    r.Cost = t.FieldAsMoney("Cost");
    r.Currency = static_cast<int>(t.FieldAsInteger("Currency"));
    r.OrderFile = t.FieldAsString("OrderFile");
    r.Note = t.FieldAsString("Note");
    return r;
}

void WriteRecord(Table& t, const RegistryRecord& r) {
    t.SetField("No", r.No);
    t.SetField("RegDate", r.RegDate);
    t.SetField("Customer", r.Customer);
    t.SetField("Object", r.Object);
    t.SetField("Address", r.Address);
    t.SetField("Phone", r.Phone);
    t.SetField("Cost", r.Cost);
    t.SetField("Currency", r.Currency);
    t.SetField("OrderFile", r.OrderFile);
    t.SetField("Note", r.Note);
}

class LocalTransaction : public RegistryTransaction {
public:
    LocalTransaction(Database& db, Table& orders) : db_(db), orders_(orders) {}

    std::optional<RegistryRecord> Find(const std::string& number) override {
        // On a match, LocateNumber leaves the cursor on the row that CurrentRecord then reads.
        if (!LocateNumber(db_, orders_, number)) return std::nullopt;
        return CurrentRecord(orders_);
    }
    void Insert(const RegistryRecord& row) override {
        orders_.Insert();
        Post(row);
    }
    void Update(const std::string& stored, const RegistryRecord& row) override {
        // Unlike Find, the row is located through the table's Locate on No with the stored number;
        // a row no longer there raises StaleRowError.
        if (!orders_.Locate("No", stored))
            throw StaleRowError("Заказ № " + stored + " удален из реестра другой программой");
        orders_.Edit();
        Post(row);
    }
    void Remove(const std::string& stored) override {
        // Removing a number that is not present does nothing.
        if (orders_.Locate("No", stored)) orders_.Delete();
    }
    void Clear() override { orders_.Empty(); }

private:
    void Post(const RegistryRecord& row) {
        try {
            WriteRecord(orders_, row);
            orders_.Post();
        } catch (const UniqueKeyError& e) {
            // Cancelling first keeps the cursor from staying in insert or edit state. The unique
            // index's refusal becomes DuplicateNumberError, which callers report as a taken
            // number.
            orders_.Cancel();
            throw DuplicateNumberError(e.what());
        } catch (...) {
            orders_.Cancel();
            throw;
        }
    }

    Database& db_;
    Table& orders_;
};

}  // namespace

LocalRegistryStore::LocalRegistryStore(const std::string& folder, Prompt& prompt,
                                       Progress& progress) {
    if (folder.empty()) throw Error("Не задана папка реестра заказов");
    std::error_code ec;
    fs::create_directories(folder, ec);
    // The set-aside step must come before Database::Open, so the open does not rebuild the store
    // from an old table file.
    SetAsideRegistryFiles(folder);
    // The registry is written in place: its store lives in its own folder, never in a cache.
    db_ = Database::Open(folder, progress, StorePlace{true, {}});
    if (!db_->HasTable(kOrderListTable)) db_->CreateTable(kOrderListTable);
    db_->EnsureIndexes(kOrderListTable);
    // The import needs the table and its unique index to exist already, since it looks numbers up
    // through them.
    ImportPendingRegistryFiles(*db_, folder, prompt, progress);
    orders_ = &db_->OpenTable(kOrderListTable);
    // This is the baseline for the first ChangedElsewhere call.
    dataVersion_ = DataVersion();
}

LocalRegistryStore::~LocalRegistryStore() = default;

std::string LocalRegistryStore::Place() const { return db_->Folder().string(); }

const fs::path& LocalRegistryStore::StoreFile() const { return db_->StoreFile(); }

std::vector<RegistryRecord> LocalRegistryStore::ReadAll() {
    std::string columns;
    // The column positions 0 to 9 read below depend on this order of kFields.
    for (const char* f : kFields) columns += (columns.empty() ? "" : ", ") + QuoteName(f);
    // The case-insensitive unique index on No gives this order without a sort.
    Statement& st = db_->Core().Prepare("SELECT " + columns + " FROM " +
                                        QuoteName(FindTableDef(kOrderListTable)->BaseName()) +
                                        " ORDER BY \"No\" COLLATE DVK_CI");
    std::vector<RegistryRecord> rows;
    while (st.Step()) {
        RegistryRecord r;
        r.No = st.ColumnText(0);
        r.RegDate = st.ColumnAs(1, FieldType::Date).AsDate();
        r.Customer = st.ColumnText(2);
        r.Object = st.ColumnText(3);
        r.Address = st.ColumnText(4);
        r.Phone = st.ColumnText(5);
        r.Cost = st.ColumnAs(6, FieldType::Money).AsMoney();
        r.Currency = static_cast<int>(st.ColumnInt(7));
        r.OrderFile = st.ColumnText(8);
        r.Note = st.ColumnText(9);
        rows.push_back(std::move(r));
    }
    st.Use();
    return rows;
}

bool LocalRegistryStore::IsEmpty() { return orders_->IsEmpty(); }

void LocalRegistryStore::Transact(const std::function<void(RegistryTransaction&)>& work) {
    WriteTransaction tx(*db_);
    LocalTransaction t(*db_, *orders_);
    work(t);
    // When work throws, Commit is never reached.
    tx.Commit();
}

int64_t LocalRegistryStore::DataVersion() {
    Statement& st = db_->Core().Prepare("PRAGMA data_version");
    const int64_t version = st.Step() ? st.ColumnInt(0) : -1;
    st.Use();
    return version;
}

bool LocalRegistryStore::ChangedElsewhere() {
    const int64_t now = DataVersion();
    if (now == dataVersion_) return false;
    // Each change is reported once: opened at 5, a commit elsewhere makes it 6, so the next call
    // returns true and the one after returns false.
    dataVersion_ = now;
    return true;
}

void LocalRegistryStore::ShowWaitOn(Progress* progress) { db_->Core().ShowWaitOn(progress); }

}  // namespace dvk
