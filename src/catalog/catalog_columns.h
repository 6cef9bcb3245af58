#pragma once
// CatalogColumns: the columns of the catalog fields that the engine reads through its tables for
// every rule of every sash (the rest it asks of ExpansionFacts), found once when the catalog opens
// its tables (Catalog::Columns), so that those reads cost an index instead of a name lookup. A
// field a table lacks still gets a column; reading through it raises the "field not found" error,
// as a read by name does.
#include "catalog/store/table.h"

namespace dvk {

// FrnItoI.DB: the sub-elements of composite elements.
struct SubElementColumns {
    explicit SubElementColumns(const Table& t);
    Column Item, PropKey, Number, StulpType, ColorCondition, Required, AlertIfNoArt, Note;
    Column ItemSideNo;
};

// FrnSchl.DB (Item), FrnDop.DB and FrnAbd.DB (AccessoryID): what an item's article adds.
struct DerivedColumns {
    DerivedColumns(const Table& t, const char* added);
    Column Added, Number, PropKey;
};

struct CatalogColumns {
    CatalogColumns(const Table& frnArt, const Table& frnItoI, const Table& frnSchl,
                   const Table& frnDop, const Table& frnAbd);
    Column ArtCatalogID, ArtHandleHeight;  // FrnArt.DB
    SubElementColumns FrnItoI;
    DerivedColumns FrnSchl, FrnDop, FrnAbd;
};

}  // namespace dvk
