/*
 * Runs the fixed read queries of the catalog and report databases on their stored tables and
 * returns each result as a RowSet. Each query first checks that its table exists, then prepares
 * its statement through the database core and binds its values. Collect then converts each column
 * by the type of the field at the same position.
 */
#include "catalog/store/queries.h"

#include "catalog/store/database.h"
#include "catalog/store/database_core.h"
#include "catalog/store/stored_columns.h"
#include "common/error.h"

namespace dvk {
namespace {

// Runs a query whose columns are the given fields and collects its rows.
std::vector<std::vector<FieldValue>> Collect(Statement& st, const std::vector<FieldDef>& fields) {
    std::vector<std::vector<FieldValue>> rows;
    while (st.Step()) {
        std::vector<FieldValue> row(fields.size());
        for (size_t i = 0; i < fields.size(); ++i)
            row[i] = st.ColumnAs(static_cast<int>(i), fields[i].Type);
        rows.push_back(std::move(row));
    }
    st.Use();
    return rows;
}

const FieldDef& FieldOf(const TableDef& def, const char* name) {
    const FieldDef* f = def.FindField(name);
    if (!f)
        throw Error(std::string("Поле [") + name + "] не найдено в таблице [" + def.FileName + "]");
    return *f;
}

void RequireTable(Database& db, const char* name) {
    if (!db.HasTable(name))
        throw Error(std::string("Таблица [") + name + "] отсутствует в папке [" +
                    db.Folder().string() + "]");
}

}  // namespace

RowSet QueryPropertyValues(Database& catalog, const std::vector<int32_t>& propKeys) {
    // Both tables are checked before any statement is prepared, so a missing table gets its own
    // message naming the folder.
    RequireTable(catalog, "FrnProp.db");
    RequireTable(catalog, "SysProp.DB");
    const TableDef& prop = *FindTableDef("FrnProp.db");
    const TableDef& sys = *FindTableDef("SysProp.DB");
    // These are in the SELECT's column order, since Collect reads columns by position; the fields
    // come from the definitions of both tables.
    const std::vector<FieldDef> fields = {FieldOf(prop, "ID"), FieldOf(sys, "GroupName"),
                                          FieldOf(sys, "ValueName"), FieldOf(prop, "Default"),
                                          FieldOf(prop, "PropKey")};
    // One placeholder per key keeps the statement's text fixed for a given number of keys.
    std::string in;
    for (size_t i = 0; i < propKeys.size(); ++i) in += i ? ", ?" : "?";
    // With no keys the list becomes IN (NULL), which matches no row, so the result is empty
    // instead of a syntax error.
    Statement& st = catalog.Core().Prepare(
        "SELECT P.\"ID\", S.\"GroupName\", S.\"ValueName\", P.\"Default\", P.\"PropKey\" "
        "FROM \"FrnProp\" P JOIN \"SysProp\" S ON S.\"ID\" = P.\"ID\" "
        "WHERE P.\"PropKey\" IN (" +
        (in.empty() ? std::string("NULL") : in) +
        ") "
        "ORDER BY P.\"PropKey\", P.\"ID\", P.rowid");
    // Placeholders are numbered from 1, in the order of propKeys.
    for (size_t i = 0; i < propKeys.size(); ++i)
        st.Bind(static_cast<int>(i) + 1, FieldValue(propKeys[i]));
    return RowSet("FrnProp.db", fields, Collect(st, fields));
}

RowSet QueryReportCatalog(Database& reports, int group, bool showAll) {
    RequireTable(reports, "Report.db");
    const std::vector<FieldDef> fields = reports.Core().StoredFields("Report");
    // showAll chooses between two statement texts; without it only reports with Use = 1 come back,
    // in stored order.
    Statement& st = reports.Core().Prepare("SELECT " + ColumnList(fields) +
                                           " FROM \"Report\" WHERE \"Group\" = ?" +
                                           (showAll ? "" : " AND \"Use\" = 1") + " ORDER BY rowid");
    st.Bind(1, FieldValue(group));
    return RowSet("Report.db", fields, Collect(st, fields));
}

RowSet QueryWholeTable(Database& db, const char* table) {
    RequireTable(db, table);
    // The statement names the base table, while the RowSet keeps the name as given.
    const std::string base = FindTableDef(table)->BaseName();
    const std::vector<FieldDef> fields = db.Core().StoredFields(base);
    Statement& st = db.Core().Prepare("SELECT " + ColumnList(fields) + " FROM " + QuoteName(base) +
                                      " ORDER BY rowid");
    return RowSet(table, fields, Collect(st, fields));
}

}  // namespace dvk
