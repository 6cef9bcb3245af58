/*
 * Copies a whole registry into an empty store: it checks the target is empty, inserts every source
 * row in one transaction, then reads the target back to confirm the count.
 */
#include "documents/registry_migrate.h"

#include <string>
#include <vector>

namespace dvk {

long long MigrateRegistry(RegistryStore& from, RegistryStore& to) {
    if (!to.IsEmpty())
        throw Error("Реестр на сервере не пуст: " + std::to_string(to.ReadAll().size()) +
                    " заказов. Перенос возможен только в пустой реестр.");
    const std::vector<RegistryRecord> rows = from.ReadAll();
    to.Transact([&](RegistryTransaction& tx) {
        for (const RegistryRecord& row : rows) tx.Insert(row);
    });
    // The count is read back in a transaction of its own: what another program sees.
    const auto copied = static_cast<long long>(rows.size());
    const auto held = static_cast<long long>(to.ReadAll().size());
    // A shortfall raises an error even though the transaction has already committed.
    if (held != copied)
        throw Error("Перенос реестра не удался: в реестре " + to.Place() + " " +
                    std::to_string(held) + " заказов вместо " + std::to_string(copied) + ".");
    return copied;
}

}  // namespace dvk
