/*
 * Looks up a text in one field without regard to case by asking SQLite directly with the DVK_CI
 * collation, bypassing any Table cursor and its filter, and returns the first match as it is
 * stored.
 */
#include "catalog/store/text_lookup.h"

#include "catalog/store/database.h"
#include "catalog/store/database_core.h"
#include "catalog/store/field_value.h"
#include "catalog/store/schema.h"
#include "catalog/store/stored_columns.h"
#include "common/error.h"

namespace dvk {

std::optional<std::string> FindTextIgnoringCase(Database& db, std::string_view table,
                                                std::string_view field, std::string_view text) {
    const TableDef* def = FindTableDef(table);
    if (!def) throw Error("Неизвестная таблица [" + std::string(table) + "]");
    const FieldDef* f = def->FindField(field);
    // A field that exists but is not text gets the same not-found message.
    if (!f || f->Type != FieldType::Text)
        throw Error("Поле [" + std::string(field) + "] не найдено в таблице [" + def->FileName +
                    "]");
    const std::string column = QuoteName(f->Name);
    std::string order;
    // Rows with equal keys, and tables without a key, fall back to rowid order; for example, key
    // ID gives ORDER BY "ID", rowid.
    for (const std::string& k : def->Key) order += QuoteName(k) + ", ";
    Statement& st =
        db.Core().Prepare("SELECT " + column + " FROM " + QuoteName(def->BaseName()) + " WHERE " +
                          column + " = ? COLLATE DVK_CI ORDER BY " + order + "rowid LIMIT 1");
    st.Bind(1, FieldValue(std::string(text)));
    std::optional<std::string> found;
    if (st.Step()) found = st.ColumnText(0);
    // Resets the cached statement for its next user.
    st.Use();
    return found;
}

}  // namespace dvk
