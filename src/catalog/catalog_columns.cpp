#include "catalog/catalog_columns.h"

namespace dvk {

RuleColumns::RuleColumns(const Table& t)
    : Item(t.FindColumn("Item")),
      Key(t.FindColumn("Key")),
      PropKey(t.FindColumn("PropKey")),
      Number(t.FindColumn("Number")),
      Side1No(t.FindColumn("Side1No")),
      Side2No(t.FindColumn("Side2No")),
      AngleNo(t.FindColumn("AngleNo")),
      FFBMin(t.FindColumn("FFBMin")),
      FFBMax(t.FindColumn("FFBMax")),
      FFHMin(t.FindColumn("FFHMin")),
      FFHMax(t.FindColumn("FFHMax")),
      FFL1No(t.FindColumn("FFL1No")),
      FFL1Min(t.FindColumn("FFL1Min")),
      FFL1Max(t.FindColumn("FFL1Max")),
      FFL2No(t.FindColumn("FFL2No")),
      FFL2Min(t.FindColumn("FFL2Min")),
      FFL2Max(t.FindColumn("FFL2Max")),
      FFL21No(t.FindColumn("FFL21No")),
      FFL21Min(t.FindColumn("FFL21Min")),
      FFL21Max(t.FindColumn("FFL21Max")),
      FFL22No(t.FindColumn("FFL22No")),
      FFL22Min(t.FindColumn("FFL22Min")),
      FFL22Max(t.FindColumn("FFL22Max")),
      FFANo(t.FindColumn("FFANo")),
      FFAMin(t.FindColumn("FFAMin")),
      FFAMax(t.FindColumn("FFAMax")),
      FFR1No(t.FindColumn("FFR1No")),
      FFR1Min(t.FindColumn("FFR1Min")),
      FFR1Max(t.FindColumn("FFR1Max")),
      FFR1Type(t.FindColumn("FFR1Type")),
      FFR2No(t.FindColumn("FFR2No")),
      FFR2Min(t.FindColumn("FFR2Min")),
      FFR2Max(t.FindColumn("FFR2Max")),
      FFR2Type(t.FindColumn("FFR2Type")),
      Condition(t.FindColumn("Condition")),
      ScaleCondition(t.FindColumn("ScaleCondition")),
      ScaleStep(t.FindColumn("ScaleStep")),
      ScaleStart(t.FindColumn("ScaleStart")),
      ScaleNum(t.FindColumn("ScaleNum")),
      ScaleScheme(t.FindColumn("ScaleScheme")),
      ColorCondition(t.FindColumn("ColorCondition")),
      DefineHandleHeight(t.FindColumn("DefineHandleHeight")),
      HandleSideNo(t.FindColumn("HandleSideNo")),
      StulpType(t.FindColumn("StulpType")),
      Required(t.FindColumn("Required")),
      UseLen(t.FindColumn("UseLen")),
      LenFormula(t.FindColumn("LenFormula")),
      Note(t.FindColumn("Note")),
      AlertIfNoArt(t.FindColumn("AlertIfNoArt")),
      MinLen(t.FindColumn("MinLen")),
      UseIfArt(t.FindColumn("UseIfArt")),
      ItemSideNo(t.FindColumn("ItemSideNo")) {}

ElementColumns::ElementColumns(const Table& t)
    : Name(t.FindColumn("Name")),
      HasFalzLuft(t.FindColumn("HasFalzLuft")),
      HasFalzSize(t.FindColumn("HasFalzSize")),
      HasFalzPos(t.FindColumn("HasFalzPos")),
      CheckWeight(t.FindColumn("CheckWeight")),
      HasDornMass(t.FindColumn("HasDornMass")),
      CheckThickness(t.FindColumn("CheckThickness")),
      CheckProfWidth(t.FindColumn("CheckProfWidth")),
      HasProfSys(t.FindColumn("HasProfSys")),
      CheckStulpType(t.FindColumn("CheckStulpType")),
      CheckDirect(t.FindColumn("CheckDirect")),
      HasColor(t.FindColumn("HasColor")),
      Virtual(t.FindColumn("Virtual")),
      CommonGrp(t.FindColumn("CommonGrp")) {}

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

DerivedColumns::DerivedColumns(const Table& t, const char* added)
    : Added(t.FindColumn(added)),
      Number(t.FindColumn("Number")),
      PropKey(t.FindColumn("PropKey")) {}

CatalogColumns::CatalogColumns(const Table& articles, const Table& frnSet, const Table& frnItem,
                               const Table& frnArt, const Table& frnItoI, const Table& frnSchl,
                               const Table& frnDop, const Table& frnAbd)
    : ArticleVirtual(articles.FindColumn("Virtual")),
      FrnSet(frnSet),
      FrnItem(frnItem),
      ArtCatalogID(frnArt.FindColumn("CatalogID")),
      ArtHandleHeight(frnArt.FindColumn("HandleHeight")),
      FrnItoI(frnItoI),
      FrnSchl(frnSchl, "Item"),
      FrnDop(frnDop, "AccessoryID"),
      FrnAbd(frnAbd, "AccessoryID") {}

}  // namespace dvk
