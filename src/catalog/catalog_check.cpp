/*
 * The catalog's cross-references are checked, and each fault is collected as a finding instead of
 * stopping the run. The checks cover article currencies and price groups, complects with sides,
 * side numbers within a complect's side count, the codes used by rules, element articles,
 * composite elements, derived articles, and each rule's length formula through the caller's check.
 * The Checker reads the code sets and side counts once, then walks the tables in a fixed order.
 * Every finding carries its row's identifying fields from kRowIds, so each table that is reported
 * on needs an entry there.
 */
#include "catalog/catalog_check.h"

#include <map>
#include <unordered_map>
#include <unordered_set>

#include "catalog/catalog.h"
#include "catalog/rule_codes.h"
#include "common/text.h"

namespace dvk {
namespace {

using Codes = std::unordered_set<std::string>;
using Numbers = std::unordered_set<int64_t>;

// A rule's side or corner number and the test of whether the rule uses it.
struct SideField {
    // The rule field that holds the number.
    const char* field;
    // Whether the number is a corner; this changes only the wording of the message.
    bool corner;
    // Tells from the rule's other fields whether the number is used; an unused number is not
    // checked.
    bool (*used)(const Table& rule);
};

bool AnyNonZero(const Table& t, const char* a, const char* b) {
    // A bound counts as set when it is not zero, so both bounds at zero mean the range is unused.
    return t.FieldAsFloat(a) != 0 || t.FieldAsFloat(b) != 0;
}

// The store holds these int16 fields within their range.
DimensionCondition ConditionOf(const Table& t) {
    return static_cast<DimensionCondition>(t.FieldAsInteger("Condition"));
}
CountScaling ScaleConditionOf(const Table& t) {
    return static_cast<CountScaling>(t.FieldAsInteger("ScaleCondition"));
}

// When the engine reads each number (and so raises its message for a bad one).
const SideField kRuleSideFields[] = {
    {"FFL1No", false, [](const Table& t) { return AnyNonZero(t, "FFL1Min", "FFL1Max"); }},
    {"FFL2No", false, [](const Table& t) { return AnyNonZero(t, "FFL2Min", "FFL2Max"); }},
    {"FFR1No", false,
     [](const Table& t) {
         // A type of 2 or more also makes the number used, even when both bounds are zero.
         return AnyNonZero(t, "FFR1Min", "FFR1Max") || t.FieldAsInteger("FFR1Type") >= 2;
     }},
    {"FFR2No", false,
     [](const Table& t) {
         return AnyNonZero(t, "FFR2Min", "FFR2Max") || t.FieldAsInteger("FFR2Type") >= 2;
     }},
    {"FFANo", true, [](const Table& t) { return AnyNonZero(t, "FFAMin", "FFAMax"); }},
    {"Side1No", false,
     [](const Table& t) {
         // The number is used when the condition measures side 1, or when counts scale with side
         // 1's length.
         return MeasuresSide1(ConditionOf(t)) || ScaleConditionOf(t) == CountScaling::Side1Length;
     }},
    {"Side2No", false,
     [](const Table& t) {
         return MeasuresSide2(ConditionOf(t)) || ScaleConditionOf(t) == CountScaling::Side2Length;
     }},
    {"AngleNo", true, [](const Table& t) { return MeasuresAngle(ConditionOf(t)); }},
};

// These are the fields that identify a row of each table, copied into every finding. Report looks
// a table up with at, so a table missing here would throw.
const std::map<std::string, std::vector<std::string>> kRowIds = {
    {"Catalog.DB", {"ID"}},
    {"FrnComp.DB", {"ID"}},
    {"FrnSide.DB", {"ID", "Side"}},
    {"FrnSet.DB", {"ID", "Item", "Key"}},
    {"FrnArt.DB", {"ID", "CatalogID", "Key"}},
    {"FrnItoI.DB", {"ID", "Item"}},
    {"FrnSchl.DB", {"CatalogID", "Item", "Key"}},
    {"FrnDop.DB", {"CatalogID", "AccessoryID", "Key"}},
    {"FrnAbd.DB", {"CatalogID", "Color", "AccessoryID"}},
};

std::string Quoted(const std::string& code) { return "[" + code + "]"; }

template <typename F>
void ForEachRow(Table& table, F&& visit) {
    // Walks every row from the first, which moves the table's current row as any lookup may.
    for (bool row = table.First(); row; row = table.Next()) visit();
}

Codes TextColumn(Table& table, const char* field) {
    Codes codes;
    // A set, so duplicate codes collapse into one entry.
    ForEachRow(table, [&] { codes.insert(table.FieldAsString(field)); });
    return codes;
}

Numbers IntColumn(Table& table, const char* field) {
    Numbers numbers;
    ForEachRow(table, [&] { numbers.insert(table.FieldAsInteger(field)); });
    return numbers;
}

// A field as stored; a text or integer field without value is the empty text or 0, as every
// comparison sees it.
FieldValue Value(const Table& t, const std::string& field) {
    FieldValue value = t.Field(field);
    const FieldDef* def = t.Def().FindField(field);
    // A null value of a type with no default, or of a field the table does not define, is returned
    // unchanged.
    if (!value.IsNull() || !def) return value;
    switch (def->Type) {
        case FieldType::Text:
            return FieldValue(std::string());
        case FieldType::Int16:
        case FieldType::Int32:
        case FieldType::AutoInc:
            return FieldValue(0);
        default:
            return value;
    }
}

class Checker {
public:
    Checker(Catalog& catalog, const FormulaCheck& checkFormula)
        : cat_(catalog),
          checkFormula_(checkFormula),
          articles_(TextColumn(catalog.Articles, "ID")),
          complects_(TextColumn(catalog.FrnComp, "ID")),
          elements_(TextColumn(catalog.FrnItem, "ID")),
          currencies_(IntColumn(catalog.Currency, "ID")),
          groups_(IntColumn(catalog.PriceGrp, "GroupID")) {
        // Rows are counted per complect code in FrnSide.DB, and the count is taken as the
        // complect's number of sides: three rows for a complect make 1 to 3 its valid side
        // numbers.
        ForEachRow(catalog.FrnSide, [&] { ++sideCounts_[catalog.FrnSide.FieldAsString("ID")]; });
    }

    // Findings come out in the order of these calls, table by table.
    std::vector<CatalogFinding> Run() {
        CheckArticles();
        CheckComplects();
        CheckSideRows();
        CheckRules();
        CheckElementArticles();
        CheckComposites();
        CheckDerived(cat_.FrnSchl, "Item", false);
        CheckDerived(cat_.FrnDop, "AccessoryID", true);
        CheckDerived(cat_.FrnAbd, "AccessoryID", true);
        return std::move(findings_);
    }

private:
    void Report(Table& t, const char* kind, const char* field, std::string message) {
        // The finding names the field and its stored value, with nulls read as empty text or zero.
        CatalogFinding f{kind, t.Name(), {}, field, Value(t, field), std::move(message)};
        for (const auto& id : kRowIds.at(t.Name())) f.Row.emplace_back(id, Value(t, id));
        findings_.push_back(std::move(f));
    }

    // A non-empty article code that Catalog.DB lacks.
    void RequireArticle(Table& t, const char* field, const std::string& owner) {
        const std::string code = t.FieldAsString(field);
        // An empty code means no article and passes.
        if (!code.empty() && !articles_.count(code))
            Report(t, "missingArticle", field,
                   owner + ": артикул " + Quoted(code) + " не найден в Catalog.DB");
    }

    // An element code; an empty one is reported as such when emptyIsFault.
    void RequireElement(Table& t, const char* field, const std::string& owner, bool emptyIsFault) {
        const std::string code = t.FieldAsString(field);
        if (code.empty()) {
            if (emptyIsFault) Report(t, "emptyElement", field, owner + ": пустой код элемента");
        } else if (!elements_.count(code)) {
            Report(t, "missingElement", field,
                   owner + ": элемент " + Quoted(code) + " не найден в FrnItem.DB");
        }
    }

    // A complect code (empty: "all complects" where allowEmpty).
    void RequireComplect(Table& t, const char* field, const std::string& owner, bool allowEmpty) {
        const std::string code = t.FieldAsString(field);
        // With allowEmpty false, an empty code passes only if FrnComp.DB itself holds an empty ID.
        if ((allowEmpty && code.empty()) || complects_.count(code)) return;
        Report(t, "missingComplect", field,
               owner + ": комплект " + Quoted(code) + " не найден в FrnComp.DB");
    }

    void RequireSide(Table& t, const char* field, bool corner, const std::string& complect,
                     const std::string& owner) {
        const auto it = sideCounts_.find(complect);
        if (it == sideCounts_.end()) return;  // reported as a complect without sides
        const auto n = t.FieldAsInteger(field);
        // Side numbers count from 1: with 4 side rows, 0 and 5 are reported while 1 to 4 pass.
        if (n >= 1 && n <= it->second) return;
        Report(t, "sideOutOfRange", field,
               owner + ": номер " + (corner ? "угла " : "стороны ") + std::to_string(n) +
                   " (поле " + field + ") вне сторон комплекта " + Quoted(complect) + " (их " +
                   std::to_string(it->second) + ")");
    }

    void CheckArticles() {
        Table& t = cat_.Articles;
        ForEachRow(t, [&] {
            const std::string owner = "Артикул " + Quoted(t.FieldAsString("ID"));
            // An empty code is reported, and the currency and group checks still run for that row.
            if (t.FieldAsString("ID").empty())
                Report(t, "emptyArticleCode", "ID", "Артикул с пустым кодом");
            const auto currency = t.FieldAsInteger("Currency");
            if (!currencies_.count(currency))
                Report(
                    t, "missingCurrency", "Currency",
                    owner + ": валюта " + std::to_string(currency) + " не найдена в Currency.DB");
            const auto group = t.FieldAsInteger("PriceGrp");
            // Price group 0 means none and is not checked; currency has no such exception, so
            // every article's currency must be in Currency.DB.
            if (group != 0 && !groups_.count(group))
                Report(t, "missingPriceGroup", "PriceGrp",
                       owner + ": ценовая группа " + std::to_string(group) +
                           " не найдена в PriceGrp.DB");
        });
    }

    void CheckComplects() {
        Table& t = cat_.FrnComp;
        ForEachRow(t, [&] {
            const std::string code = t.FieldAsString("ID");
            const auto group = t.FieldAsInteger("Group");
            // Only complects of groups 10 to 12 are required to have side rows.
            if (group >= 10 && group <= 12 && !sideCounts_.count(code))
                Report(t, "complectWithoutSides", "ID",
                       "Комплект " + Quoted(code) + ": нет строк сторон в FrnSide.DB");
        });
    }

    void CheckSideRows() {
        Table& t = cat_.FrnSide;
        ForEachRow(t, [&] {
            const std::string code = t.FieldAsString("ID");
            const std::string owner = "Стороны комплекта " + Quoted(code);
            RequireComplect(t, "ID", owner, false);
            RequireSide(t, "Side", false, code, owner);
            // RotSide is checked only in open mode 1.
            if (t.FieldAsInteger("OpenMode") == 1) RequireSide(t, "RotSide", false, code, owner);
        });
    }

    void CheckRules() {
        Table& t = cat_.FrnSet;
        ForEachRow(t, [&] {
            const std::string complect = t.FieldAsString("ID");
            const std::string owner = "Правило комплекта " + Quoted(complect) + " с элементом " +
                                      Quoted(t.FieldAsString("Item"));
            RequireComplect(t, "ID", owner, false);
            RequireElement(t, "Item", owner, true);
            RequireArticle(t, "UseIfArt", owner);
            // Each side or corner number is checked only when the rule uses it.
            for (const auto& side : kRuleSideFields)
                if (side.used(t)) RequireSide(t, side.field, side.corner, complect, owner);
            // A scaling rule needs a non-blank scheme or a step of at least 1. A step of 0 with a
            // blank or whitespace-only scheme is reported, while a step of 0 with any scheme
            // passes.
            if (Scales(ScaleConditionOf(t)) && Trim(t.FieldAsString("ScaleScheme")).empty() &&
                t.FieldAsInteger("ScaleStep") < 1)
                Report(t, "zeroScaleStep", "ScaleStep",
                       owner + ": масштабирование с шагом " + t.FieldAsString("ScaleStep") +
                           " без схемы ScaleScheme");
            CheckFormula(t, "LenFormula", owner);
        });
    }

    void CheckFormula(Table& t, const char* field, const std::string& owner) {
        const std::string formula = t.FieldAsString(field);
        // When no check function is given, or the formula is blank, there are no formula findings.
        if (!checkFormula_ || Trim(formula).empty()) return;
        // Each fault the check returns becomes a finding of its own, under the fault's kind.
        for (FormulaFault& fault : checkFormula_(formula))
            Report(t, fault.Kind.c_str(), field, owner + ": " + fault.Message);
    }

    void CheckElementArticles() {
        Table& t = cat_.FrnArt;
        ForEachRow(t, [&] {
            const std::string owner = "Артикул элемента " + Quoted(t.FieldAsString("ID"));
            RequireElement(t, "ID", owner, true);
            // An empty article code gets its own finding here; RequireArticle then skips it, so it
            // is reported only once.
            if (t.FieldAsString("CatalogID").empty())
                Report(t, "emptyArticleCode", "CatalogID", owner + ": пустой код артикула");
            RequireArticle(t, "CatalogID", owner);
        });
    }

    void CheckComposites() {
        Table& t = cat_.FrnItoI;
        ForEachRow(t, [&] {
            const std::string owner = "Составной элемент " + Quoted(t.FieldAsString("ID"));
            RequireElement(t, "ID", owner, true);
            // Both the composite and its part must be non-empty, known elements.
            RequireElement(t, "Item", owner, true);
        });
    }

    // Strike plates (an element per article), covers and accessories (an article per article).
    void CheckDerived(Table& t, const char* derived, bool derivedIsArticle) {
        // The complect binding is checked only where the table has ItemComplectID, and never for
        // FrnAbd.DB even if it has that field.
        const bool bound = t.HasField("ItemComplectID") && &t != &cat_.FrnAbd;
        ForEachRow(t, [&] {
            const std::string owner =
                t.Name() + " для артикула " + Quoted(t.FieldAsString("CatalogID"));
            RequireArticle(t, "CatalogID", owner);
            if (derivedIsArticle)
                RequireArticle(t, derived, owner);
            else
                RequireElement(t, derived, owner, true);
            // An empty binding passes as all complects.
            if (bound) RequireComplect(t, "ItemComplectID", owner, true);
        });
    }

    Catalog& cat_;
    // Held by reference, so the caller's check must outlive the Checker; CheckCatalog ensures this
    // by using the Checker within a single expression.
    const FormulaCheck& checkFormula_;
    Codes articles_, complects_, elements_;
    Numbers currencies_, groups_;
    // Side rows per complect code, filled in the constructor.
    std::unordered_map<std::string, int> sideCounts_;
    std::vector<CatalogFinding> findings_;
};

}  // namespace

std::vector<CatalogFinding> CheckCatalog(Catalog& catalog, const FormulaCheck& checkFormula) {
    // The Checker lives only for this call, and the findings are returned by value.
    return Checker(catalog, checkFormula).Run();
}

}  // namespace dvk
