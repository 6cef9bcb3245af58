/*
 * Describes each stored table: its file name, fields parsed from a compact type string, key fields
 * and indexes, and views that filter ParamList.DB and Material.db by ID. BuildDefs runs once, on
 * the first AllTableDefs call, and its vector lives for the rest of the program. Every lookup here
 * matches names without letter case and returns nullptr when nothing matches. FindTableDef accepts
 * a file name, a bare base name, or the base name with .db or .csv.
 */
#include "catalog/store/schema.h"

#include <sstream>

#include "common/error.h"
#include "common/text.h"

namespace dvk {
namespace {

// Field lists are written as "Name:Type" words: A<n> text(n), S int16, I int32, + autoinc,
// N<k> decimal(k), $ money, D date, L logical. One line of the data model per word keeps the
// tables below readable next to the data model they mirror.
std::vector<FieldDef> ParseFields(const char* spec) {
    std::vector<FieldDef> fields;
    std::istringstream in(spec);
    std::string word;
    while (in >> word) {
        // Every word is expected to carry a colon between name and type.
        const size_t colon = word.find(':');
        FieldDef f;
        f.Name = word.substr(0, colon);
        const std::string type = word.substr(colon + 1);
        // The size is the digits after the type letter: "A10" gives 10 and "N4" gives 4; a
        // one-letter type gives 0.
        const int size = type.size() > 1 ? std::stoi(type.substr(1)) : 0;
        // A word ending in a colon leaves type empty; type[0] is then the string's terminating
        // null character, which falls to the default and throws.
        switch (type[0]) {
            case 'A':
                f.Type = FieldType::Text;
                // Only text and decimal fields keep the size; digits after any other letter are
                // parsed but dropped, so "S5" is an Int16 of size 0.
                f.Size = size;
                break;
            case 'S':
                f.Type = FieldType::Int16;
                break;
            case 'I':
                f.Type = FieldType::Int32;
                break;
            case '+':
                f.Type = FieldType::AutoInc;
                break;
            case 'N':
                f.Type = FieldType::Decimal;
                f.Size = size;
                break;
            case '$':
                f.Type = FieldType::Money;
                break;
            case 'D':
                f.Type = FieldType::Date;
                break;
            case 'L':
                f.Type = FieldType::Logical;
                break;
            default:
                // An unknown type letter throws with the whole word named, so a bad spec fails on
                // the first AllTableDefs call.
                throw Error("Ошибка описания таблицы: тип поля " + word);
        }
        fields.push_back(f);
    }
    return fields;
}

// Key and indexes default to empty: such a table declares no primary key and gets only the indexes
// listed.
TableDef Def(const char* file, const char* fields, std::vector<std::string> key = {},
             std::vector<IndexDef> indexes = {}) {
    return TableDef{file, ParseFields(fields), std::move(key), std::move(indexes)};
}

// Indexes named "By..." are not declared by the vendor's tables; they serve the lookups that
// run for every rule (rows found by a code) and never change the order of iteration.
std::vector<TableDef> BuildDefs() {
    std::vector<TableDef> d;
    // The key lists the fields of the table's primary key, here the single field Color.
    d.push_back(Def("COLORSET.DB", "Color:A10 Name:A30", {"Color"}));
    d.push_back(Def("Currency.DB",
                    "Name:A5 Nominative:A35 Genitive:A35 GenitivePlural:A35 Gender:S Dec:S ID:S "
                    "Value:N4 DecNominative:A35 DecGenitive:A35 DecGenitivePlural:A35 DecGender:S",
                    {}, {{"ByID", {"ID"}}}));
    d.push_back(Def("PriceGrp.DB",
                    "Name:A20 Reduce_1:N2 Reduce_2:N2 Reduce_3:N2 Reduce_4:N2 Reduce_5:N2 "
                    "Reduce_6:N2 Reduce_7:N2 Reduce_8:N2 Reduce_9:N2 Reduce_10:N2 GroupID:S",
                    {}, {{"ByGroupID", {"GroupID"}}}));
    d.push_back(Def("SysList.DB",
                    "ID:A10 Group:S Name:A50 ShortName:A30 Use:S CommonGrp:I BaseColor:A10",
                    {"ID"}));
    // The key of SysColor.db is ID and System together; its index lists System first, then ID.
    d.push_back(Def("SysColor.db", "ID:A10 System:A10 Article:A20", {"ID", "System"},
                    {{"SysIndex", {"System", "ID"}, true}}));
    d.push_back(Def("SysProp.DB",
                    "ID:I GroupName:A30 ValueName:A50 Printable:S Use:S PrintName:A100", {},
                    {{"ByID", {"ID"}}}));
    d.push_back(Def("SysProf.DB", "SchlSysID:A10 FurnSysID:A10 Name:A50", {},
                    {{"BySchlSysID", {"SchlSysID"}}}));
    // Catalog.DB has far more than RowColumns::kWideTable fields, so its rows are read in part
    // inside read transactions.
    d.push_back(Def(
        "Catalog.DB",
        "ID:A30 Group:S System:A10 FrontColor:A10 Article:A20 ProdArticle:A20 ProdArticle2:A20 "
        "ProdArticle3:A20 UseArticle:S GOST:A40 Name:A100 ShortName:A50 Unit:A10 AltUnit_1:A10 "
        "AltUnit_2:A10 Coef:N6 AltCoef_1:N6 AltCoef_2:N6 Integer:S AltInteger_1:S AltInteger_2:S "
        "RoundedTotal:S MinLength:I MinWidth:I MinHeight:I MaxLength:I MaxWidth:I MaxHeight:I "
        "Thickness:S Weight:N2 Volume:N2 MinTrade:N2 CutAvailable:S CalcPrinciple:S DustGrp:S "
        "Price:$ PriceList:I PriceMethod:S PriceGrp:S CustomGrp:S GetCustom:S GetNDS:S "
        "Currency:S Use:S CommonUse:S ScreenColor:I Virtual:S SizeToSquare:S LenToSquare:S "
        "AutoChange:S IncludeToComp:S GarantGrp:S Laminating:S SingleLam:S ArcPriceCoef:N2 "
        "NotStdPriceCoef:N2 CombinePriceCoef:N2 Reserve1:A30 Reserve2:A30 Mark:A10 "
        "PrintGroup:A20 Export:A255 SubSetID:I LamSqExt:N8 LamSqInn:N8 LamSqFull:N8 "
        "SinkDeltaW:I SinkDeltaL:I",
        {"ID"},
        {{"ProdArtIndex", {"ProdArticle"}, true},
         {"ProdArt2Index", {"ProdArticle2"}, true},
         {"SysIndex", {"System"}, true},
         {"NameIndex", {"Name"}, true},
         {"GrpIndex", {"Group"}, true},
         {"ArtIndex", {"Article"}, true}}));
    d.push_back(Def("Material.db", "ID:I Name:A50", {}, {{"ByID", {"ID"}}}));
    d.push_back(Def("ParamList.DB",
                    "ID:I Group:S Name:A30 FalzLuft:S FalzSize:S FalzPos:S DornMass:N1 "
                    "OpenType:S StulpType:S",
                    {"ID"}));
    d.push_back(
        Def("FrnComp.DB",
            "ID:A30 Group:S SubGroup:S Kipp:S Name:A100 SymmetricID:A30 MultiSysID:A10 Image:S "
            "MaxWeight:S ScrColor:I TFlugelAvailable:S Use:S CommonGrp:I Direct:S HingeT:A30 "
            "HingeB:A30 HingeC:A30 Note:A50 Printable:S PrintName:A100 Alert:A255 PropKey:I "
            "DispHingeNum:I CompectImage:S Material:I",
            {"ID"}));
    d.push_back(Def("FrnSide.DB",
                    "ID:A30 Side:S MinSize:S MaxSize:S MinAngle:N2 MaxAngle:N2 MinRadius:S "
                    "MaxRadius:S FullRadius:S HalfRadius:S EllipseRadius:S OpenMode:S RotSide:S "
                    "Handled:S HandleDirect:S Banded:S Drived:S",
                    {"ID", "Side"}));
    d.push_back(Def("FrnItem.DB",
                    "ID:A30 Name:A70 HasDornMass:S HasProfSys:S CheckWeight:S HasColor:S "
                    "HasFalzLuft:S HasFalzSize:S HasFalzPos:S CheckThickness:S CheckProfWidth:S "
                    "CheckStulpType:S CheckDirect:S Virtual:S CommonGrp:I",
                    {}, {{"ByID", {"ID"}}}));
    // Key is an auto-increment field and the third part of the primary key, after ID and Item;
    // FrnSet.DB is also wider than kWideTable.
    d.push_back(
        Def("FrnSet.DB",
            "ID:A30 Item:A30 Key:+ PropKey:I Number:S Side1No:S Side2No:S AngleNo:S FFBMin:S "
            "FFBMax:S FFHMin:S FFHMax:S FFL1No:S FFL1Min:S FFL1Max:S FFL2No:S FFL2Min:S FFL2Max:S "
            "FFL21No:S FFL21Min:S FFL21Max:S FFL22No:S FFL22Min:S FFL22Max:S FFANo:S FFAMin:N2 "
            "FFAMax:N2 FFR1No:S FFR1Min:S FFR1Max:S FFR1Type:S FFR2No:S FFR2Min:S FFR2Max:S "
            "FFR2Type:S Condition:S ScaleCondition:S ScaleStep:S ScaleStart:S ScaleNum:S "
            "ScaleScheme:A50 ColorCondition:S DefineHandleHeight:S HandleSideNo:S StulpType:S "
            "Required:S UseLen:S LenFormula:A100 Note:A50 AlertIfNoArt:A100 AlertIfIgnore:A100 "
            "MinLen:S UseIfArt:A30 ItemSideNo:I",
            {"ID", "Item", "Key"}));
    // FrnArt.DB has 35 fields, past kWideTable, so its rows are read in part as well.
    d.push_back(Def(
        "FrnArt.DB",
        "ID:A30 CatalogID:A30 Key:+ FalzLuft:S FalzSize:S FalzPos:S DornMassMin:N2 "
        "DornMassMax:N2 HandleMin:S HandleMax:S HandleHeight:S WeightMin:N2 WeightMax:N2 "
        "ThicknessMin:S ThicknessMax:S ProfWidthMin:S ProfWidthMax:S ProfSys:A10 FFBMin:S "
        "FFBMax:S FFHMin:S FFHMax:S FFL1Min:S FFL1Max:S FFL2Min:S FFL2Max:S FFAMin:N2 FFAMax:N2 "
        "FFR1Min:S FFR1Max:S FFR2Min:S FFR2Max:S Color:A10 StulpType:S Direct:S",
        {"ID", "CatalogID", "Key"}));
    d.push_back(Def("FrnSchl.DB",
                    "CatalogID:A30 Item:A30 Key:+ Number:S StulpType:S PropKey:I ItemSideNo:I "
                    "ItemComplectID:A30",
                    {}, {{"ByCatalogID", {"CatalogID"}}}));
    d.push_back(Def("FrnDop.DB",
                    "CatalogID:A30 AccessoryID:A30 Key:+ Number:S PropKey:I StulpType:S "
                    "ItemSideNo:I ItemComplectID:A30",
                    {}, {{"ByCatalogID", {"CatalogID"}}}));
    d.push_back(Def("FrnAbd.DB",
                    "CatalogID:A30 Color:A10 AccessoryID:A30 Number:S ItemSideNo:I "
                    "ItemComplectID:A30",
                    {}, {{"ByCatalogID", {"CatalogID", "Color"}}}));
    // ByPropKey lists PropKey and then ID, the same order in which QueryPropertyValues returns its
    // rows.
    d.push_back(
        Def("FrnProp.db", "ID:I PropKey:I Default:S", {}, {{"ByPropKey", {"PropKey", "ID"}}}));
    d.push_back(Def("FrnItoI.DB",
                    "ID:A30 Item:A30 PropKey:I Number:S StulpType:S ColorCondition:S Required:S "
                    "AlertIfNoArt:A100 AlertIfIgnore:A100 Note:A100 ItemSideNo:I",
                    {}, {{"ByID", {"ID"}}}));
    d.push_back(Def("OrderLst.DB",
                    "No:A30 RegDate:D Customer:A40 Object:A40 Address:A80 Phone:A40 Cost:$ "
                    "Currency:S OrderFile:A255 Note:A255",
                    {"No"},
                    {{"Date", {"RegDate"}},
                     {"CustName", {"Customer"}, true},
                     {"ObjName", {"Object"}, true},
                     // Order numbers are unique without regard to letter case: the store
                     // itself refuses "А-1" beside "а-1", whoever writes the row.
                     {"ByNo", {"No"}, true, true}}));
    // ByGroup is on Group, the field QueryReportCatalog filters by.
    d.push_back(Def("Report.db",
                    "Name:A100 FileName:A100 Default:S Copies:S Group:S SubGroup:S Use:S", {},
                    {{"ByGroup", {"Group"}}}));
    return d;
}

std::string_view WithoutExtension(std::string_view name) {
    // rfind takes the last dot, so "a.b.DB" gives "a.b"; a name without a dot is returned whole.
    const size_t dot = name.rfind('.');
    return dot == std::string_view::npos ? name : name.substr(0, dot);
}

}  // namespace

// For example, "FrnProp.db" gives "FrnProp"; the extension is dropped whatever its case.
std::string TableDef::BaseName() const { return std::string(WithoutExtension(FileName)); }

const FieldDef* TableDef::FindField(std::string_view name) const {
    // A linear scan over the fields; the first field that matches without regard to case wins.
    for (const FieldDef& f : Fields)
        if (SameTextCI(f.Name, name)) return &f;
    return nullptr;
}

const IndexDef* TableDef::FindIndex(std::string_view name) const {
    for (const IndexDef& i : Indexes)
        if (SameTextCI(i.Name, name)) return &i;
    return nullptr;
}

const std::vector<TableDef>& AllTableDefs() {
    // A function-local static is built once, on first use; if ParseFields throws, the exception
    // leaves this call and the next call tries the build again.
    static const std::vector<TableDef> defs = BuildDefs();
    return defs;
}

const TableDef* FindTableDef(std::string_view name) {
    for (const TableDef& t : AllTableDefs()) {
        // Matches "SysProp.DB" or "sysprop" directly.
        if (SameTextCI(t.FileName, name) || SameTextCI(t.BaseName(), name)) return &t;
        // Otherwise the given name's base must match and its extension must be .db or .csv in any
        // case: "frnprop.CSV" finds FrnProp.db, while "frnprop.txt" gives nullptr.
        if (SameTextCI(t.BaseName(), WithoutExtension(name))) {
            const std::string_view ext = name.substr(WithoutExtension(name).size());
            if (SameTextCI(ext, ".db") || SameTextCI(ext, ".csv")) return &t;
        }
    }
    return nullptr;
}

const std::vector<ViewDef>& AllViewDefs() {
    // Each view names its base table by file name and carries a condition text; both ends of each
    // ID range are included, so ID 100 and ID 199 are both in T_FalzList.
    static const std::vector<ViewDef> views = {
        {"T_FalzList", "ParamList.DB", "ID >= 100 and ID <= 199"},
        {"T_DornList", "ParamList.DB", "ID >= 200 and ID <= 299"},
        {"T_StulpList", "ParamList.DB", "ID >= 300 and ID <= 399"},
        {"T_OpenList", "ParamList.DB", "ID >= 400 and ID <= 499"},
        {"T_MaterialList", "Material.db", "ID <> 0"},
    };
    return views;
}

const ViewDef* FindViewDef(std::string_view name) {
    // Views are found by their own name only, not by their base table's name.
    for (const ViewDef& v : AllViewDefs())
        if (SameTextCI(v.Name, name)) return &v;
    return nullptr;
}

}  // namespace dvk
