#pragma once
// The schema of every table the program reads: the vendor catalog, the order registry
// (OrderLst.DB) and the report catalog (Report.db), with their keys, indexes and the views
// that carry a permanent filter (the four lists of ParamList.DB and the materials).
//
// Table and field names keep their stored spelling. Table names are looked up without regard
// to letter case and with or without the file extension ("FrnSet.DB", "frnset.db", "FRNSET",
// "FrnSet.csv" all find FrnSet.DB). Field names are looked up without regard to case, as the
// filter grammar and the field accessors do.
#include <string>
#include <string_view>
#include <vector>

namespace dvk {

enum class FieldType {
    Text,  // text(Size): at most Size characters
    Int16,
    Int32,
    AutoInc,  // 32-bit counter; the store assigns max + 1 to a row posted without one
    Decimal,  // fixed point with Size fractional digits, held as a double
    Money,    // 1/10000 units (dvk::Money)
    Date,     // whole days since 30.12.1899 (dvk::DateTime)
    Logical,
};

struct FieldDef {
    std::string Name;
    FieldType Type = FieldType::Text;
    int Size = 0;  // characters of a text, fractional digits of a decimal, else 0
};

struct IndexDef {
    std::string Name;                 // as the table declares it ("ProdArtIndex")
    std::vector<std::string> Fields;  // in index order
    bool CaseInsensitive = false;     // texts compare upper-cased, Cyrillic included
    bool Unique = false;              // the store refuses a second row with equal values
};

struct TableDef {
    std::string FileName;  // "FrnSet.DB": the name the program opens
    std::vector<FieldDef> Fields;
    std::vector<std::string> Key;   // primary key fields; empty: no key (file order)
    std::vector<IndexDef> Indexes;  // secondary indexes; some only serve lookups

    // "FrnSet": the file name without its extension; also the store's table name.
    std::string BaseName() const;
    // The field of this name (case-insensitive), or nullptr.
    [[nodiscard]] const FieldDef* FindField(std::string_view name) const;
    [[nodiscard]] const IndexDef* FindIndex(std::string_view name) const;
};

// A named read-only window on a table with a filter the program never changes.
struct ViewDef {
    std::string Name;    // "T_FalzList"
    std::string Table;   // "ParamList.DB"
    std::string Filter;  // in the filter grammar: "ID >= 100 and ID <= 199"
};

// Every table, in the order the catalog module opens them, then OrderLst.DB and Report.db.
const std::vector<TableDef>& AllTableDefs();
// The table of that name (case-insensitive, extension optional), or nullptr.
[[nodiscard]] const TableDef* FindTableDef(std::string_view name);

// T_FalzList, T_DornList, T_StulpList, T_OpenList (ParamList.DB) and T_MaterialList
// (Material.db without row 0).
const std::vector<ViewDef>& AllViewDefs();
[[nodiscard]] const ViewDef* FindViewDef(std::string_view name);

}  // namespace dvk
