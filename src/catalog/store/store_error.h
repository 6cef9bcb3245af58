#pragma once
// StoreError: a failure of a store file (SQLite), with SQLite's primary result code kept so
// that callers can tell a damaged store (rebuilt from its tables) and a store another program
// holds (waited for, never replaced) from the rest. The message is Russian and names the file:
// SQLite's own English text reaches the user only for failures without a translation, and then
// after the file's name.
#include <chrono>
#include <filesystem>
#include <string>

#include "common/error.h"

struct sqlite3;

namespace dvk {

// How long a connection waits for a store another connection holds before it fails with
// "хранилище занято другой программой" (StoreError::IsBusy).
inline constexpr std::chrono::milliseconds kDefaultStoreWait{5000};

class StoreError : public Error {
public:
    // code: SQLite's result code (extended codes are reduced to their primary one); detail:
    // SQLite's text, shown only for codes without a Russian text.
    StoreError(int code, const std::filesystem::path& file, const std::string& detail = {});

    int Code() const { return code_; }
    const std::string& Detail() const { return detail_; }
    // SQLITE_CORRUPT or SQLITE_NOTADB: the file is not a sound store.
    bool IsDamage() const;
    // SQLITE_BUSY or SQLITE_LOCKED: another connection holds the store.
    bool IsBusy() const;

private:
    int code_;
    std::string detail_;
};

// A row refused because a unique index of its table holds its key already ("Нарушение
// уникальности ключа", or the table's message around it).
class UniqueKeyError : public Error {
public:
    using Error::Error;
};

// The message of a store failure: "Хранилище таблиц [<file>]: <reason>".
std::string StoreErrorText(int code, const std::filesystem::path& file,
                           const std::string& detail = {});

// The last failure of a connection (its result code and text) as a StoreError naming the
// connection's file.
[[nodiscard]] StoreError LastStoreError(sqlite3* db, int code);

}  // namespace dvk
