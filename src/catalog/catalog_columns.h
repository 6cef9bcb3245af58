#pragma once
// CatalogColumns: the columns of the catalog fields that the engine and the lookups read for
// every rule of every sash, found once when the catalog opens its tables (Catalog::Columns),
// so that those reads cost an index instead of a name lookup. A field a table lacks still gets
// a column; reading through it raises the "field not found" error, as a read by name does.
#include "catalog/store/table.h"

namespace dvk {

// FrnSet.DB: a complect's composition rules.
struct RuleColumns {
    explicit RuleColumns(const Table& t);
    Column Item, Key, PropKey, Number, Side1No, Side2No, AngleNo;
    Column FFBMin, FFBMax, FFHMin, FFHMax;
    Column FFL1No, FFL1Min, FFL1Max, FFL2No, FFL2Min, FFL2Max;
    Column FFL21No, FFL21Min, FFL21Max, FFL22No, FFL22Min, FFL22Max;
    Column FFANo, FFAMin, FFAMax;
    Column FFR1No, FFR1Min, FFR1Max, FFR1Type, FFR2No, FFR2Min, FFR2Max, FFR2Type;
    Column Condition, ScaleCondition, ScaleStep, ScaleStart, ScaleNum, ScaleScheme;
    Column ColorCondition, DefineHandleHeight, HandleSideNo, StulpType, Required, UseLen;
    Column LenFormula, Note, AlertIfNoArt, MinLen, UseIfArt, ItemSideNo;
};

// FrnItem.DB: elements, with the check flags their article filters are built from.
struct ElementColumns {
    explicit ElementColumns(const Table& t);
    Column Name, HasFalzLuft, HasFalzSize, HasFalzPos, CheckWeight, HasDornMass;
    Column CheckThickness, CheckProfWidth, HasProfSys, CheckStulpType, CheckDirect, HasColor;
    Column Virtual, CommonGrp;
};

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
    CatalogColumns(const Table& articles, const Table& frnSet, const Table& frnItem,
                   const Table& frnArt, const Table& frnItoI, const Table& frnSchl,
                   const Table& frnDop, const Table& frnAbd);
    Column ArticleVirtual;  // Catalog.DB Virtual
    RuleColumns FrnSet;
    ElementColumns FrnItem;
    Column ArtCatalogID, ArtHandleHeight;  // FrnArt.DB
    SubElementColumns FrnItoI;
    DerivedColumns FrnSchl, FrnDop, FrnAbd;
};

}  // namespace dvk
