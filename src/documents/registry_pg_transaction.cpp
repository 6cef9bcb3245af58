#include "documents/registry_pg_transaction.h"

#include <cstdio>

#include "common/text.h"

namespace dvk {
namespace {

DateTime FromIsoDate(const std::string& text, const std::string& number) {
    int y = 0, m = 0, d = 0;
    char tail = 0;
    if (std::sscanf(text.c_str(), "%d-%d-%d%c", &y, &m, &d, &tail) != 3)
        throw Error("Дата регистрации заказа " + number +
                    " на сервере реестра не читается: " + text);
    return MakeDate(y, m, d);
}

// The values of a row for the statements below, $1..$11 in this order.
PgParams RowParams(const RegistryRecord& row) {
    return {row.No,
            UpperCase(row.No),
            FormatIsoDate(row.RegDate),
            row.Customer,
            row.Object,
            row.Address,
            row.Phone,
            row.Cost.ToString(4),
            row.OrderFile,
            std::to_string(row.Currency),
            row.Note};
}

const char* const kInsert =
    "INSERT INTO orderlst (no, no_key, reg_date, customer, object, address, phone, cost, "
    "order_file, currency, note, version) "
    "VALUES ($1, $2, $3, $4, $5, $6, $7, $8, $9, $10, $11, 1) ON CONFLICT (no_key) DO NOTHING";

const char* const kUpdate =
    "UPDATE orderlst SET no = $1, no_key = $2, reg_date = $3, customer = $4, object = $5, "
    "address = $6, phone = $7, cost = $8, order_file = $9, currency = $10, note = $11, "
    "version = version + 1 WHERE no_key = $12 AND version = $13";

const char* const kUniqueViolation = "23505";

DuplicateNumberError Duplicate(const std::string& number) {
    return DuplicateNumberError("Заказ с номером " + number + " уже есть в реестре.");
}

}  // namespace

const char* const kPgRegistryColumns =
    "no, reg_date, customer, object, address, phone, cost, currency, order_file, note, version";

RegistryRecord PgRegistryRecord(const PgResult& result, int row) {
    RegistryRecord r;
    r.No = result.Text(row, 0);
    r.RegDate = FromIsoDate(result.Text(row, 1), r.No);
    r.Customer = result.Text(row, 2);
    r.Object = result.Text(row, 3);
    r.Address = result.Text(row, 4);
    r.Phone = result.Text(row, 5);
    const std::optional<Money> cost = Money::Parse(result.Text(row, 6));
    if (!cost)
        throw Error("Сумма заказа " + r.No +
                    " на сервере реестра не читается: " + result.Text(row, 6));
    r.Cost = *cost;
    r.Currency = std::stoi(result.Text(row, 7));
    r.OrderFile = result.Text(row, 8);
    r.Note = result.Text(row, 9);
    r.Version = std::stoll(result.Text(row, 10));
    return r;
}

std::optional<RegistryRecord> PgRegistryTransaction::Find(const std::string& number) {
    // The row found stays so until the commit: a workstation that removes or changes it at
    // the same moment waits, and one that removed it first leaves nothing to find, so two
    // archiving one order never both move its file.
    const PgResult found = Run(
        std::string("SELECT ") + kPgRegistryColumns + " FROM orderlst WHERE no_key = $1 FOR UPDATE",
        {UpperCase(number)});
    if (found.Rows() == 0) return std::nullopt;
    return PgRegistryRecord(found, 0);
}

void PgRegistryTransaction::Insert(const RegistryRecord& row) {
    // ON CONFLICT keeps the transaction usable after a taken number, so that the caller may
    // look at the row that has it; a concurrent insert of the number is waited for.
    if (Write(kInsert, RowParams(row)).Affected() == 0) throw Duplicate(row.No);
}

void PgRegistryTransaction::Update(const std::string& stored, const RegistryRecord& row) {
    PgParams params = RowParams(row);
    params.emplace_back(UpperCase(stored));
    params.emplace_back(std::to_string(row.Version));
    // Only a rename can collide with another row; the savepoint keeps the transaction usable
    // when it does.
    const bool rename = UpperCase(stored) != UpperCase(row.No);
    if (rename) Run("SAVEPOINT dorvani_rename", {});
    long long changed = 0;
    try {
        changed = Write(kUpdate, params).Affected();
    } catch (const PgError& e) {
        if (e.SqlState() != kUniqueViolation) throw;
        if (rename) {
            Run("ROLLBACK TO SAVEPOINT dorvani_rename", {});
            failed_ = false;
        }
        throw Duplicate(row.No);
    }
    if (rename) Run("RELEASE SAVEPOINT dorvani_rename", {});
    if (changed == 0)
        throw StaleRowError("Заказ " + stored +
                            " изменён или удалён на другом рабочем месте после того, как был "
                            "прочитан. Обновите реестр и повторите.");
}

void PgRegistryTransaction::Remove(const std::string& stored) {
    Write("DELETE FROM orderlst WHERE no_key = $1", {UpperCase(stored)});
}

void PgRegistryTransaction::Clear() { Write("DELETE FROM orderlst", {}); }

PgResult PgRegistryTransaction::Write(const std::string& sql, const PgParams& params) {
    wrote_ = true;
    return Run(sql, params);
}

PgResult PgRegistryTransaction::Run(const std::string& sql, const PgParams& params) {
    try {
        return conn_.Exec(sql, params);
    } catch (const PgError&) {
        failed_ = true;
        throw;
    }
}

}  // namespace dvk
