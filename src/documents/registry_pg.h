#pragma once
// The order registry in a PostgreSQL database that several workstations share
// (RegistryStore, registry_store.h). The table "orderlst" is created when the database has
// none. Beside the number as written, each row keeps no_key, the number upper-cased by the
// program's own rule (common/text.h UpperCase, so that the server's locale plays no part),
// and a unique index on no_key makes the server refuse a second row with the same number.
//
// Each Transact is one server transaction; a write ends with NOTIFY dorvani_registry, which a
// second, listening connection of every store receives: ChangedElsewhere and ChangeSignal
// report the notifications of other connections only. When the connection is lost, the
// operation fails with "Нет связи с сервером реестра ..." and the next one connects again.
#include <memory>
#include <string>
#include <vector>

#include "documents/registry_store.h"

namespace dvk {

class PgConnection;

// Connects (the server must answer within the string's connect_timeout, 5 s by default) and
// creates the table when missing. password, when not empty, is used in place of the string's
// and ~/.pgpass. A server that is down or refuses the login raises dvk::Error naming the
// server and the database, never the password.
std::unique_ptr<RegistryStore> OpenPgRegistryStore(const std::string& conninfo,
                                                   const std::string& password);

class PgRegistryStore final : public RegistryStore {
public:
    PgRegistryStore(std::string conninfo, std::string password);
    ~PgRegistryStore() override;

    [[nodiscard]] std::string Place() const override { return place_; }
    [[nodiscard]] std::vector<RegistryRecord> ReadAll() override;
    [[nodiscard]] bool IsEmpty() override;
    void Transact(const std::function<void(RegistryTransaction&)>& work) override;
    [[nodiscard]] bool ChangedElsewhere() override;
    // The listening connection's socket; it changes when that connection is made again after
    // a loss (ChangedElsewhere has said true then), and is -1 while there is none.
    [[nodiscard]] int ChangeSignal() const override;

private:
    std::unique_ptr<PgConnection> Connect();
    // The working connection, made again when it is known to be lost.
    PgConnection& Connection();
    // Runs a statement that changes nothing, once more on a new connection when the old one
    // turns out to have been lost meanwhile.
    template <class Fn>
    auto Retrying(Fn fn);
    void CreateTable();
    void Listen();

    std::string conninfo_, password_, place_;
    std::unique_ptr<PgConnection> conn_, listener_;
    std::vector<int> ownPids_;  // backends of this store's working connections
    bool changed_ = false;
};

}  // namespace dvk
