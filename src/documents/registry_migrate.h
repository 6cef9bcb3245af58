#pragma once
// Moving a registry into another store once, as a workshop does when it outgrows one
// workstation: every row of the source (its remark too) is written into an empty target in
// one transaction, so the target ends either with all of them or as it was.
#include "documents/registry_store.h"

namespace dvk {

// Copies every row of from into to and returns how many. Errors (dvk::Error): a target that
// already has rows ("Реестр на сервере не пуст: <n> заказов. Перенос возможен только в пустой
// реестр."), a target that afterwards does not hold as many rows as were copied, and the
// stores' own failures (a number twice in the source, a lost connection), with nothing copied.
long long MigrateRegistry(RegistryStore& from, RegistryStore& to);

}  // namespace dvk
