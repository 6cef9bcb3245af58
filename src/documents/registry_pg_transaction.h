#pragma once
// The operations of one server transaction of the PostgreSQL registry (registry_pg.h), and
// a row of its table read back as a RegistryRecord: money as numeric text with four
// decimals (exact both ways), the registration date as an ISO date (the day only, as the
// local table keeps it).
#include "documents/pg_connection.h"
#include "documents/registry_store.h"

namespace dvk {

// The columns PgRegistryRecord reads, in its order, for a SELECT list.
extern const char* const kPgRegistryColumns;
[[nodiscard]] RegistryRecord PgRegistryRecord(const PgResult& result, int row);

class PgRegistryTransaction final : public RegistryTransaction {
public:
    explicit PgRegistryTransaction(PgConnection& conn) : conn_(conn) {}

    [[nodiscard]] std::optional<RegistryRecord> Find(const std::string& number) override;
    void Insert(const RegistryRecord& row) override;
    void Update(const std::string& stored, const RegistryRecord& row) override;
    void Remove(const std::string& stored) override;
    void Clear() override;

    // Whether a statement that may change rows ran, so that others are to be told.
    [[nodiscard]] bool Wrote() const { return wrote_; }
    // Whether a statement failed and the server has given the transaction up (the work may
    // have caught the error and gone on).
    [[nodiscard]] bool Failed() const { return failed_; }

private:
    PgResult Write(const std::string& sql, const PgParams& params);
    PgResult Run(const std::string& sql, const PgParams& params);

    PgConnection& conn_;
    bool wrote_ = false, failed_ = false;
};

}  // namespace dvk
