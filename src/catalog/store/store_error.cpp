/*
 * Turns SQLite result codes into StoreError messages that name the store file. Codes users
 * commonly meet get a fixed Russian reason; other codes show the numeric primary code and SQLite's
 * own message. Extended codes are cut to their primary code with & 0xFF, so SQLITE_IOERR_READ is
 * reported as SQLITE_IOERR.
 */
#include "catalog/store/store_error.h"

#include <sqlite3.h>

namespace dvk {
namespace {

// The reasons users meet; the rest keep SQLite's text after the file's name.
const char* Reason(int code) {
    switch (code) {
        case SQLITE_FULL:
            return "недостаточно места на диске";
        case SQLITE_READONLY:
            return "файл доступен только для чтения";
        case SQLITE_CANTOPEN:
            return "не удалось открыть файл";
        case SQLITE_IOERR:
            return "ошибка чтения или записи файла на диске";
        case SQLITE_CORRUPT:
        case SQLITE_NOTADB:
            return "файл поврежден";
        case SQLITE_BUSY:
        case SQLITE_LOCKED:
            return "хранилище занято другой программой. Повторите, когда она закончит работу";
        case SQLITE_NOMEM:
            return "не хватает памяти";
        case SQLITE_PERM:
        case SQLITE_AUTH:
            return "нет прав доступа к файлу";
        default:
            return nullptr;
    }
}

}  // namespace

// Only the primary code is kept, which IsDamage and IsBusy compare against.
StoreError::StoreError(int code, const std::filesystem::path& file, const std::string& detail)
    : Error(StoreErrorText(code & 0xFF, file, detail)), code_(code & 0xFF), detail_(detail) {}

bool StoreError::IsDamage() const { return code_ == SQLITE_CORRUPT || code_ == SQLITE_NOTADB; }

bool StoreError::IsBusy() const { return code_ == SQLITE_BUSY || code_ == SQLITE_LOCKED; }

std::string StoreErrorText(int code, const std::filesystem::path& file, const std::string& detail) {
    const char* reason = Reason(code & 0xFF);
    // SQLITE_FULL on Report.db reads "Хранилище таблиц [Report.db]: недостаточно места на диске",
    // and the detail is dropped. A code without a reason shows its number followed by the detail.
    return "Хранилище таблиц [" + file.string() + "]: " +
           (reason ? std::string(reason)
                   : "ошибка " + std::to_string(code & 0xFF) +
                         (detail.empty() ? "" : " (" + detail + ")"));
}

StoreError LastStoreError(sqlite3* db, int code) {
    // A null connection, or one without a file name, gives an empty file name in the message.
    const char* name = db ? sqlite3_db_filename(db, "main") : nullptr;
    return StoreError(code, name ? name : "", db ? sqlite3_errmsg(db) : "");
}

}  // namespace dvk
