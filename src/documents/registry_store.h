#pragma once
// RegistryStore: where the rows of the order registry live. Two kinds answer the same
// contract: the local store in the registry folder (one workstation) and a PostgreSQL
// database that several workstations share. The registry's operations (registry.h) and the
// registry window work through this interface only, so they behave the same on either.
//
// Contract of both kinds:
// - Order numbers are unique without regard to letter case, Cyrillic included, and the store
//   itself enforces it: Insert or Update onto a number another row has raises
//   DuplicateNumberError, whoever writes and however the writers interleave.
// - Every change is made inside Transact, as a whole: when the work throws, or the store
//   fails, or the connection is lost, nothing of it stays, and the error is rethrown.
// - Every row carries a Version that grows whenever the row is changed. An Update names the
//   Version it read; when the row has changed since (another workstation wrote it), the
//   update raises StaleRowError and nothing is written, so an older row never overwrites a
//   newer one. The local store, written by one workstation, may keep Version at 0.
// - Failures of the store raise dvk::Error with a message a user can act on; connection
//   strings are never part of a message with their password.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "common/datetime.h"
#include "common/error.h"
#include "common/money.h"
#include "common/progress.h"

namespace dvk {

struct RegistryRecord {
    std::string No;  // as written, at most 30 characters
    DateTime RegDate;
    std::string Customer, Object, Address, Phone;
    Money Cost;
    int Currency = 0;
    std::string OrderFile;  // stored path form relative to the orders folder
    std::string Note;
    long long Version = 0;
    bool operator==(const RegistryRecord&) const = default;
};

// A number (letter case ignored) that another row already has.
class DuplicateNumberError : public Error {
public:
    using Error::Error;
};

// The row was changed by someone else after it was read.
class StaleRowError : public Error {
public:
    using Error::Error;
};

// The operations of one transaction. Numbers are looked up without regard to letter case;
// `stored` is a number exactly as a Find returned it.
class RegistryTransaction {
public:
    virtual ~RegistryTransaction() = default;
    [[nodiscard]] virtual std::optional<RegistryRecord> Find(const std::string& number) = 0;
    virtual void Insert(const RegistryRecord& row) = 0;
    // Replaces every field of the row `stored` (its number too: a rename). row.Version is the
    // version the caller read.
    virtual void Update(const std::string& stored, const RegistryRecord& row) = 0;
    virtual void Remove(const std::string& stored) = 0;
    virtual void Clear() = 0;
};

class RegistryStore {
public:
    virtual ~RegistryStore() = default;
    // Where the registry lives, for messages: the folder, or the server and database.
    [[nodiscard]] virtual std::string Place() const = 0;
    // Every row, in number order (letter case ignored).
    [[nodiscard]] virtual std::vector<RegistryRecord> ReadAll() = 0;
    // Whether the registry has no row.
    [[nodiscard]] virtual bool IsEmpty() = 0;
    // Runs work in one transaction: committed when work returns, undone when it throws.
    virtual void Transact(const std::function<void(RegistryTransaction&)>& work) = 0;
    // Whether another program changed the registry since the last call (or since opening).
    // Never blocks. A store that cannot tell says true when asked after a while.
    [[nodiscard]] virtual bool ChangedElsewhere() = 0;
    // A descriptor that becomes readable when another program changed the registry, for a
    // window's event loop; -1 when the store has none (the window checks on activation).
    [[nodiscard]] virtual int ChangeSignal() const { return -1; }
    // While set, a wait for the store that another program holds is shown on progress, and
    // its cancel ends the wait (the waiting operation then fails). nullptr: not shown. The
    // caller keeps progress alive while it is set. A store that never waits ignores it.
    virtual void ShowWaitOn(Progress* progress) { (void)progress; }
};

}  // namespace dvk
