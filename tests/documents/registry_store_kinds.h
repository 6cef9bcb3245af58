#pragma once
// The kinds of registry store the contract tests run against, and what those tests share:
// a fresh registry of a kind that opens any number of store objects on it (two store objects
// stand for two workstations), a row to write, and waiting for a change to be reported.
#include <poll.h>

#include <chrono>
#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <thread>
#include <vector>

#include "documents/registry_local.h"
#include "documents/registry_pg.h"
#include "documents/registry_store.h"
#include "support/pg_server.h"
#include "support/recording_prompt.h"
#include "support/temp_folder.h"

namespace dvk::test {

class RegistryPlace {
public:
    virtual ~RegistryPlace() = default;
    virtual std::unique_ptr<RegistryStore> Open() = 0;
};

struct StoreKind {
    std::string name;
    bool versions;  // whether Version grows (the local store keeps it at 0)
    std::function<std::unique_ptr<RegistryPlace>()> fresh;
};

// A fresh database on the test binary's server.
class PgRegistryPlace final : public RegistryPlace {
public:
    PgRegistryPlace() : conninfo(PgServer::Shared().CreateDatabase()) {}
    std::unique_ptr<RegistryStore> Open() override { return OpenPgRegistryStore(conninfo, ""); }
    const std::string conninfo;
};

// A fresh registry folder; its store objects share the folder's store file.
class LocalRegistryPlace final : public RegistryPlace {
public:
    std::unique_ptr<RegistryStore> Open() override {
        return std::make_unique<LocalRegistryStore>(folder.Str(), prompt);
    }
    TempFolder folder;
    RecordingPrompt prompt;
};

inline void PrintTo(const StoreKind& kind, std::ostream* out) { *out << kind.name; }

inline StoreKind PgKind() {
    return {"Pg", true, [] { return std::make_unique<PgRegistryPlace>(); }};
}

inline StoreKind LocalKind() {
    return {"Local", false, [] { return std::make_unique<LocalRegistryPlace>(); }};
}

inline RegistryRecord Row(const std::string& number, const std::string& customer = "") {
    RegistryRecord r;
    r.No = number;
    r.RegDate = MakeDate(2024, 3, 15);
    r.Customer = customer;
    r.Cost = Money::FromInt(100);
    r.Currency = 1;
    r.OrderFile = number + ".ord";
    return r;
}

inline void InsertRows(RegistryStore& store, const std::vector<std::string>& numbers) {
    store.Transact([&](RegistryTransaction& tx) {
        for (const std::string& n : numbers) tx.Insert(Row(n));
    });
}

inline std::vector<std::string> Numbers(RegistryStore& store) {
    std::vector<std::string> numbers;
    for (const RegistryRecord& r : store.ReadAll()) numbers.push_back(r.No);
    return numbers;
}

// Whether the store reports a change by another within the time. A server's notification
// arrives a moment after the commit, so its signal is waited for, as a window's loop does.
inline bool ReportsChange(RegistryStore& store, std::chrono::milliseconds within) {
    const auto deadline = std::chrono::steady_clock::now() + within;
    do {
        if (store.ChangedElsewhere()) return true;
        pollfd signal{store.ChangeSignal(), POLLIN, 0};
        if (signal.fd >= 0)
            ::poll(&signal, 1, 20);
        else
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
    } while (std::chrono::steady_clock::now() < deadline);
    return false;
}

}  // namespace dvk::test
