#include "catalog/store/store_seal.h"

#include <sqlite3.h>
#include <zlib.h>

#include <array>
#include <vector>

#include "catalog/store/database_core.h"
#include "catalog/store/store_error.h"

namespace dvk {
namespace {

// The user version of a sealed store ("DVKS"); any other value means unsealed.
constexpr int64_t kSealed = 0x44564B53;

// Header bytes left out of the CRC: [begin, end) offsets.
constexpr std::array<std::pair<int64_t, int64_t>, 4> kSkipped = {{
    {24, 28},   // change counter
    {60, 64},   // user version: the seal mark
    {68, 72},   // application id: the CRC
    {92, 100},  // version-valid-for number, SQLite version number
}};

// The CRC of the file, read through the connection's own file handle: opening the file again
// here and closing it would drop the locks SQLite holds on it (POSIX record locks belong to
// the process, not to the descriptor).
uint32_t FileCrc(DatabaseCore& core) {
    sqlite3_file* file = nullptr;
    if (sqlite3_file_control(core.Handle(), "main", SQLITE_FCNTL_FILE_POINTER, &file) !=
            SQLITE_OK ||
        !file || !file->pMethods)
        throw StoreError(SQLITE_CANTOPEN, core.File());
    sqlite3_int64 size = 0;
    if (const int rc = file->pMethods->xFileSize(file, &size); rc != SQLITE_OK)
        throw StoreError(rc, core.File());
    std::vector<unsigned char> buffer(1 << 20);
    uLong crc = crc32_z(0, nullptr, 0);
    for (sqlite3_int64 offset = 0; offset < size;) {
        const int n = static_cast<int>(std::min<sqlite3_int64>(size - offset, buffer.size()));
        if (const int rc = file->pMethods->xRead(file, buffer.data(), n, offset); rc != SQLITE_OK)
            throw StoreError(rc, core.File());
        if (offset == 0)
            for (const auto& [begin, end] : kSkipped)
                for (int64_t i = begin; i < end && i < n; ++i) buffer[i] = 0;
        crc = crc32_z(crc, buffer.data(), static_cast<size_t>(n));
        offset += n;
    }
    return static_cast<uint32_t>(crc);
}

int64_t PragmaValue(DatabaseCore& core, const char* pragma) {
    Statement& st = core.Prepare(std::string("PRAGMA ") + pragma);
    const int64_t value = st.Step() ? st.ColumnInt(0) : 0;
    st.Use();
    return value;
}

// application_id is a signed 32-bit number.
void WriteSeal(DatabaseCore& core) {
    const uint32_t crc = FileCrc(core);
    core.Exec("PRAGMA application_id = " + std::to_string(static_cast<int32_t>(crc)));
    core.Exec("PRAGMA user_version = " + std::to_string(kSealed));
}

}  // namespace

SealState CheckSeal(DatabaseCore& core) {
    if (PragmaValue(core, "user_version") != kSealed) return SealState::Unsealed;
    const auto stored = static_cast<uint32_t>(PragmaValue(core, "application_id"));
    return FileCrc(core) == stored ? SealState::Sound : SealState::Broken;
}

void MarkUnsealed(DatabaseCore& core) { core.Exec("PRAGMA user_version = 0"); }

void Seal(DatabaseCore& core) {
    core.Exec("BEGIN IMMEDIATE");
    try {
        WriteSeal(core);
        core.Exec("COMMIT");
    } catch (...) {
        core.TryExec("ROLLBACK");
        throw;
    }
}

void SealPrivate(DatabaseCore& core) { WriteSeal(core); }

}  // namespace dvk
