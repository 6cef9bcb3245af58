/*
 * Resolves, once per opened catalog, the column handles the engine reads for each rule: the
 * FrnItoI sub-element fields, two FrnArt fields, and three derived tables. Each handle comes from
 * Table::FindColumn, so later reads cost an index instead of a name lookup.
 */
#include "catalog/catalog_columns.h"

namespace dvk {

SubElementColumns::SubElementColumns(const Table& t)
    : Item(t.FindColumn("Item")),
      PropKey(t.FindColumn("PropKey")),
      Number(t.FindColumn("Number")),
      StulpType(t.FindColumn("StulpType")),
      ColorCondition(t.FindColumn("ColorCondition")),
      Required(t.FindColumn("Required")),
      AlertIfNoArt(t.FindColumn("AlertIfNoArt")),
      Note(t.FindColumn("Note")),
      ItemSideNo(t.FindColumn("ItemSideNo")) {}

// added is the table's own field for what a row adds: "Item" for FrnSchl, "AccessoryID" for FrnDop
// and FrnAbd.
DerivedColumns::DerivedColumns(const Table& t, const char* added)
    : Added(t.FindColumn(added)),
      Number(t.FindColumn("Number")),
      PropKey(t.FindColumn("PropKey")) {}

CatalogColumns::CatalogColumns(const Table& frnArt, const Table& frnItoI, const Table& frnSchl,
                               const Table& frnDop, const Table& frnAbd)
    : ArtCatalogID(frnArt.FindColumn("CatalogID")),
      ArtHandleHeight(frnArt.FindColumn("HandleHeight")),
      FrnItoI(frnItoI),
      FrnSchl(frnSchl, "Item"),
      FrnDop(frnDop, "AccessoryID"),
      FrnAbd(frnAbd, "AccessoryID") {}

}  // namespace dvk
