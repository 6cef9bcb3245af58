// The demo catalog is there to show every kind of rule condition the engine knows. This test
// lists those kinds, reads the catalog's tables through the store and names every kind that
// no row uses any more, so that an edit of the catalog cannot quietly drop one.
#include <gtest/gtest.h>

#include <functional>
#include <regex>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "documents/demo_data.h"

namespace dvk::test {
namespace {

using Pred = std::function<bool(const Table&)>;

// Pairs the name printed when the kind is missing with a check that returns true once some row of
// the catalog shows that kind.
struct Kind {
    std::string name;
    std::function<bool(Catalog&)> used;
};

int64_t Int(const Table& t, const char* field) { return t.FieldAsInteger(field); }
// Set treats any non-zero number as set, whatever its sign. Text treats any non-empty string as
// set.
bool Set(const Table& t, const char* field) { return t.FieldAsFloat(field) != 0; }
bool Text(const Table& t, const char* field) { return !t.FieldAsString(field).empty(); }

// The values of a field over the rows that satisfy pred.
std::set<std::string> Values(Table& table, const char* field, const Pred& pred) {
    std::set<std::string> values;
    // Walks the table from First while Next succeeds. Values are kept as strings so that keys from
    // different tables can be compared through FieldAsString.
    for (bool ok = table.First(); ok; ok = table.Next())
        if (pred(table)) values.insert(table.FieldAsString(field));
    return values;
}

Kind Rule(std::string name, Pred pred) {
    // The predicate is copied into the check, which runs it over the rule table FrnSet.
    return {std::move(name), [pred](Catalog& c) { return AnyRow(c.FrnSet, pred); }};
}

// A rule whose length formula uses the name (a variable, or a function when it ends in "(").
Kind Formula(const std::string& token) {
    // A trailing "(" marks a function: "FL(" becomes the name FL, which must be followed by
    // optional spaces and "(". A variable must be followed by a character that is neither a Latin
    // letter nor "(", or by the end. So "FFB" matches "FFB-20" but not "FFBX" or "FFB(". Both
    // forms also require that no Latin letter comes right before the name.
    const bool function = token.back() == '(';
    const std::string name = function ? token.substr(0, token.size() - 1) : token;
    const std::regex re("(^|[^A-Za-z])" + name + (function ? "\\s*\\(" : "([^A-Za-z(]|$)"));
    return Rule("length formula with " + token, [re](const Table& t) {
        // Only rules whose UseLen is 1 have their formula searched.
        return Int(t, "UseLen") == 1 && std::regex_search(t.FieldAsString("LenFormula"), re);
    });
}

using TableOf = Table& (*)(Catalog&);

// An article table (FrnArt, FrnAbd) with a key having rows for a colour and a row without one.
Kind ColourFallback(std::string name, TableOf table, const char* key) {
    return {std::move(name), [table, key](Catalog& c) {
                Table& t = table(c);
                // A key counts when it has at least one row with a colour and at least one row
                // without, for example the same article ID with and without a Color value.
                const auto coloured =
                    Values(t, key, [](const Table& r) { return Text(r, "Color"); });
                const auto plain = Values(t, key, [](const Table& r) { return !Text(r, "Color"); });
                for (const auto& k : coloured)
                    if (plain.count(k)) return true;
                return false;
            }};
}

// Builds the kinds checked on the rule table, plus ColorCondition, which also looks at FrnItoI.
std::vector<Kind> RuleKinds() {
    std::vector<Kind> kinds = {
        Rule("rebate width range FFBMin..FFBMax",
             [](const Table& t) { return Set(t, "FFBMin") && Set(t, "FFBMax"); }),
        Rule("rebate width minimum only",
             [](const Table& t) { return Set(t, "FFBMin") && !Set(t, "FFBMax"); }),
        Rule("rebate height range FFHMin..FFHMax",
             [](const Table& t) { return Set(t, "FFHMin") && Set(t, "FFHMax"); }),
        Rule("side length FFL1",
             [](const Table& t) { return Set(t, "FFL1Min") || Set(t, "FFL1Max"); }),
        Rule("side length FFL2",
             [](const Table& t) { return Set(t, "FFL2Min") || Set(t, "FFL2Max"); }),
        Rule("radius FFR1 with limits",
             [](const Table& t) { return Set(t, "FFR1Min") || Set(t, "FFR1Max"); }),
        Rule("radius FFR2 with limits",
             [](const Table& t) { return Set(t, "FFR2Min") || Set(t, "FFR2Max"); }),
        Rule("corner angle FFANo/FFAMin/FFAMax",
             [](const Table& t) { return Set(t, "FFAMin") || Set(t, "FFAMax"); }),
        Rule("stulp mask of some stulp types",
             [](const Table& t) {
                 // The mask must be above 1 and have bit 0 clear, so 6 counts while 1 and 3 do
                 // not.
                 return Int(t, "StulpType") > 1 && (Int(t, "StulpType") & 1) == 0;
             }),
        Rule("stulp mask single sash only (bit 6)",
             [](const Table& t) { return Int(t, "StulpType") == 64; }),
        Rule("stulp mask any (bit 0)",
             [](const Table& t) { return (Int(t, "StulpType") & 1) != 0; }),
        Rule("adjacent sash side FFL21",
             [](const Table& t) { return Set(t, "FFL21Min") || Set(t, "FFL21Max"); }),
        Rule("adjacent sash side FFL22",
             [](const Table& t) { return Set(t, "FFL22Min") || Set(t, "FFL22Max"); }),
        Rule("adjacent article UseIfArt", [](const Table& t) { return Text(t, "UseIfArt"); }),
        Rule("formula with MinLen",
             [](const Table& t) { return Int(t, "UseLen") == 1 && Int(t, "MinLen") > 0; }),
        Rule("DefineHandleHeight with HandleSideNo",
             [](const Table& t) {
                 return Int(t, "DefineHandleHeight") == 1 && Int(t, "HandleSideNo") > 0;
             }),
        Rule("DefineHandleHeight on the handled side",
             [](const Table& t) {
                 return Int(t, "DefineHandleHeight") == 1 && Int(t, "HandleSideNo") == 0;
             }),
        Rule("Required with AlertIfNoArt",
             [](const Table& t) { return Int(t, "Required") == 1 && Text(t, "AlertIfNoArt"); }),
        Formula("FFН"),  // with the Cyrillic En, as the Windows edition reads it
        Formula("FFB"),
        Formula("FL("),
        Formula("FG("),
        Formula("FGA("),
    };
    // Arc kinds: bit 1 semicircle, bit 2 segment, bit 3 ellipse, each without bit 0 (any).
    for (const auto& [bit, arc] : {std::pair{2, "semicircle"}, {4, "segment"}, {8, "ellipse"}})
        kinds.push_back(Rule(std::string("arc-kind mask FFR1Type: ") + arc, [bit](const Table& t) {
            // A mask with bit 0, the "any" flag, counts for no specific arc kind. A mask of 3
            // therefore counts for none, while 2 counts as a semicircle.
            const int64_t mask = Int(t, "FFR1Type");
            return (mask & 1) == 0 && (mask & bit) != 0;
        }));
    // Every Condition value from 1 to 10 must appear on some rule.
    for (int c = 1; c <= 10; ++c)
        kinds.push_back(Rule("article clause Condition " + std::to_string(c),
                             [c](const Table& t) { return Int(t, "Condition") == c; }));
    for (int s = 1; s <= 4; ++s)
        kinds.push_back(
            Rule("count by step, ScaleCondition " + std::to_string(s), [s](const Table& t) {
                // Counting by step needs an empty scheme and a positive step, with conditions 1 to
                // 4 each required.
                return Int(t, "ScaleCondition") == s && !Text(t, "ScaleScheme") &&
                       Int(t, "ScaleStep") > 0;
            }));
    for (int s = 1; s <= 3; ++s)
        kinds.push_back(
            Rule("count by scheme, ScaleCondition " + std::to_string(s), [s](const Table& t) {
                // Counting by scheme only needs a scheme text, whatever the step is, for
                // conditions 1 to 3.
                return Int(t, "ScaleCondition") == s && Text(t, "ScaleScheme");
            }));
    // Element colours by ColorCondition, on a rule or on a part of a composite element.
    for (int c = 1; c <= 3; ++c)
        kinds.push_back({"ColorCondition " + std::to_string(c), [c](Catalog& cat) {
                             const Pred is = [c](const Table& t) {
                                 return Int(t, "ColorCondition") == c;
                             };
                             // Either a rule row or a composite-element row with this
                             // ColorCondition satisfies the kind.
                             return AnyRow(cat.FrnSet, is) || AnyRow(cat.FrnItoI, is);
                         }});
    return kinds;
}

bool PropertyKeyUsed(Catalog& c, Table& table, bool withDefault) {
    // Collects the property keys of FrnProp, limited to rows with Default 1 when withDefault is
    // set. It then looks for a row of the given table whose positive PropKey is one of them.
    const auto lists = Values(c.FrnProp, "PropKey", [withDefault](const Table& t) {
        return !withDefault || Int(t, "Default") == 1;
    });
    return AnyRow(table, [&lists](const Table& t) {
        return Int(t, "PropKey") > 0 && lists.count(t.FieldAsString("PropKey"));
    });
}

// These accessors turn Catalog members into plain functions that fit TableOf.
Table& FrnItoI(Catalog& c) { return c.FrnItoI; }
Table& FrnSchl(Catalog& c) { return c.FrnSchl; }
Table& FrnDop(Catalog& c) { return c.FrnDop; }
Table& FrnArt(Catalog& c) { return c.FrnArt; }
Table& FrnAbd(Catalog& c) { return c.FrnAbd; }

// A row of the table has a value in the field: a number above 0, or any text for ID fields.
Kind Filled(std::string name, TableOf table, const char* field) {
    // A field whose name ends in "ID", such as ItemComplectID, counts when its text is non-empty.
    // Any other field counts when its number is above 0.
    const bool text = std::string_view(field).ends_with("ID");
    return {std::move(name), [table, field, text](Catalog& c) {
                return AnyRow(table(c), [field, text](const Table& t) {
                    return text ? Text(t, field) : Int(t, field) > 0;
                });
            }};
}

std::vector<Kind> TableKinds() {
    std::vector<Kind> kinds = {
        {"property list on a complect, with a default",
         [](Catalog& c) { return PropertyKeyUsed(c, c.FrnComp, true); }},
        {"property condition on a rule",
         [](Catalog& c) { return PropertyKeyUsed(c, c.FrnSet, false); }},
        Filled("article with a fixed handle height", &FrnArt, "HandleHeight"),
        Filled("composite element by property", &FrnItoI, "PropKey"),
        Filled("composite element by stulp mask", &FrnItoI, "StulpType"),
        Filled("composite element on a side", &FrnItoI, "ItemSideNo"),
        {"virtual element used by a rule",
         [](Catalog& c) {
             // A rule's Item must name an element that is both marked Virtual in FrnItem and
             // present as an ID in FrnItoI.
             const auto virt =
                 Values(c.FrnItem, "ID", [](const Table& t) { return Int(t, "Virtual") == 1; });
             const auto composite = Values(c.FrnItoI, "ID", [](const Table&) { return true; });
             return AnyRow(c.FrnSet, [&](const Table& t) {
                 const std::string item = t.FieldAsString("Item");
                 return virt.count(item) && composite.count(item);
             });
         }},
        {"virtual article of an element",
         [](Catalog& c) {
             const auto virt =
                 Values(c.Articles, "ID", [](const Table& t) { return Int(t, "Virtual") == 1; });
             // An element's article counts when its CatalogID is an article marked Virtual.
             return AnyRow(c.FrnArt, [&](const Table& t) {
                 return virt.count(t.FieldAsString("CatalogID")) > 0;
             });
         }},
        ColourFallback("element colour with a colourless fallback", &FrnArt, "ID"),
        ColourFallback("covers per colour with a colourless fallback", &FrnAbd, "CatalogID"),
    };
    // Strike plates and accessories carry the same four conditions.
    for (const auto& [what, table] :
         {std::pair{"strike plates", &FrnSchl}, {"accessories", &FrnDop}})
        for (const auto& [by, field] : {std::pair{"property", "PropKey"},
                                        {"stulp type", "StulpType"},
                                        {"side", "ItemSideNo"},
                                        {"complect", "ItemComplectID"}})
            kinds.push_back(Filled(std::string(what) + " by " + by, table, field));
    // The two tables with four conditions each add eight kinds to the explicit ones.
    return kinds;
}

// Element flags the article choice checks.
std::vector<Kind> ElementKinds() {
    std::vector<Kind> kinds;
    for (const char* flag :
         {"HasDornMass", "HasFalzLuft", "HasFalzSize", "HasFalzPos", "HasProfSys", "HasColor",
          "CheckThickness", "CheckStulpType", "CheckDirect"})
        kinds.push_back({std::string("element flag ") + flag, [flag](Catalog& c) {
                             // Each flag must be 1 on at least one element row.
                             return AnyRow(c.FrnItem,
                                           [flag](const Table& t) { return Int(t, flag) == 1; });
                         }});
    return kinds;
}

// Strike plates: articles for every strike-plate system, and strike elements of each
// fittings system alone and of the whole family.
std::vector<Kind> StrikePlateKinds(Catalog& c) {
    // These kinds depend on the data, so they are built from the catalog. An empty SysProf yields
    // no per-system kinds, but then the first kind fails.
    std::vector<Kind> kinds = {
        {"strike-plate systems in SysProf", [](Catalog& cat) { return !cat.SysProf.IsEmpty(); }},
        {"fittings systems in use", [](Catalog& cat) {
             return AnyRow(cat.SysList, [](const Table& t) { return Int(t, "Use") == 1; });
         }}};
    // One kind is added per SchlSysID in SysProf. It needs an article of a strike element
    // (HasProfSys 1) with that ProfSys.
    for (const std::string& sys : Values(c.SysProf, "SchlSysID", [](const Table&) { return true; }))
        kinds.push_back({"strike plates for strike-plate system " + sys, [sys](Catalog& cat) {
                             const auto strike = Values(cat.FrnItem, "ID", [](const Table& t) {
                                 return Int(t, "HasProfSys") == 1;
                             });
                             return AnyRow(cat.FrnArt, [&](const Table& t) {
                                 return strike.count(t.FieldAsString("ID")) &&
                                        t.FieldAsString("ProfSys") == sys;
                             });
                         }});
    for (const std::string& grp :
         Values(c.SysList, "CommonGrp", [](const Table& t) { return Int(t, "Use") == 1; }))
        for (const bool family : {false, true}) {
            // The family form rounds the group down to hundreds, so 1234 gives 1200. A group
            // already at a multiple of 100 gets two kinds that check the same value. A CommonGrp
            // that is not numeric makes stoll throw.
            const int64_t want = family ? std::stoll(grp) / 100 * 100 : std::stoll(grp);
            kinds.push_back(
                {"strike plates with CommonGrp " + std::to_string(want), [want](Catalog& cat) {
                     // The kind is met when an element referenced from FrnSchl has exactly this
                     // CommonGrp.
                     const auto items =
                         Values(cat.FrnSchl, "Item", [](const Table&) { return true; });
                     return AnyRow(cat.FrnItem, [&](const Table& t) {
                         return items.count(t.FieldAsString("ID")) && Int(t, "CommonGrp") == want;
                     });
                 }});
        }
    return kinds;
}

TEST(DemoCatalogCoverage, EveryConditionKindIsUsed) {
    Catalog& catalog = DemoCatalog();
    std::vector<Kind> kinds = RuleKinds();
    // Kinds from the other builders are appended to the rule kinds, all of them checked against
    // the same catalog.
    for (auto more : {TableKinds(), ElementKinds(), StrikePlateKinds(catalog)})
        kinds.insert(kinds.end(), more.begin(), more.end());

    std::string missing;
    // Every missing kind is collected on its own line, so a single failure names all of them
    // instead of only the first.
    for (const Kind& kind : kinds)
        if (!kind.used(catalog)) missing += "\n  " + kind.name;
    EXPECT_TRUE(missing.empty()) << "The demo catalog no longer uses:" << missing;
}

}  // namespace
}  // namespace dvk::test
