/*
 * Completes a sash's item list with items derived from the items already there. Each public pass
 * runs VisitItems, which hands a per-item adder a copy of each present item. The adder returns
 * early for articles whose facts flag no rows. Otherwise it queries FrnSchl, FrnAbd or FrnDop with
 * a filter built from that copy and appends the results through SashExpansion::Add. Strike plates
 * go through SystemFamilyAccepts and article selection; covers and accessories add the stored
 * article directly.
 */
#include "engine/derived_passes.h"

#include "catalog/lookup/properties.h"
#include "catalog/workspace.h"
#include "engine/sash_expansion.h"
#include "engine/select_article.h"
#include "engine/table_rows.h"
#include "model/furn_comp.h"

namespace dvk {
namespace {

constexpr const char* kStrikePlateOwner = "Подбор ответных планок";

// What a pass reads of the item it visits, at the moment it visits it.
struct Visited {
    // These fields are copied out of the item, so the adders keep working from these values while
    // x.Add changes the item list.
    std::string Article;
    int32_t Count = 0;
    int32_t Side = 0;
    std::string Complect;
    std::string Trail;
    std::string Comment;
};

// Calls visit for each item present now, reading it only when its turn comes.
template <class Visit>
void VisitItems(SashExpansion& x, Visit visit) {
    // The count is fixed before the loop, so items appended during the pass lie beyond present and
    // are not visited. Indexing on each turn reads the list as it is at that moment.
    const size_t present = x.Comp.Items.size();
    for (size_t i = 0; i < present; ++i) {
        const TdvkFurnItem& item = *x.Comp.Items[i];
        visit(Visited{item.ID, item.Count, item.SideNo, item.ParentComplect, item.History,
                      item.Comment});
    }
}

// Rows that apply to the item's article, to its stulp type or all, its side or all sides,
// its complect or all complects.
std::string DerivedRowsFilter(const SashExpansion& x, const Visited& v) {
    // With article A, stulp type 2, side 3 and complect C this gives CatalogID = 'A' and
    // (StulpType=2 or StulpType=0) and (ItemSideNo=3 or ItemSideNo=0) and (ItemComplectID='C' or
    // ItemComplectID=''). Only the text values pass through QuoteFilterText.
    return "CatalogID = '" + QuoteFilterText(v.Article) +
           "' and (StulpType=" + std::to_string(x.StulpType) +
           " or StulpType=0) and (ItemSideNo=" + std::to_string(v.Side) +
           " or ItemSideNo=0) and (ItemComplectID='" + QuoteFilterText(v.Complect) +
           "' or ItemComplectID='')";
}

// Unlike DerivedRowsFilter, this filter has no stulp or complect condition: only article, colour
// and side.
std::string CoverFilter(const Visited& v, const std::string& color) {
    return "CatalogID = '" + QuoteFilterText(v.Article) + "' and Color='" + QuoteFilterText(color) +
           "' and (ItemSideNo=" + std::to_string(v.Side) + " or ItemSideNo=0)";
}

struct StrikeRow {
    std::string Item;
    int32_t Number = 0;
    int32_t PropKey = 0;
};

struct AccessoryRow {
    std::string AccessoryID;
    int32_t Number = 0;
    int32_t PropKey = 0;
};

StrikeRow ReadStrikeRow(const Table& t, const DerivedColumns& c) {
    return {t.FieldAsString(c.Added), static_cast<int32_t>(t.FieldAsInteger(c.Number)),
            static_cast<int32_t>(t.FieldAsInteger(c.PropKey))};
}

// Cover rows carry no property key; PropKey is left at 0 and AddCoversOf never reads it.
AccessoryRow ReadCoverRow(const Table& t, const DerivedColumns& c) {
    return {t.FieldAsString(c.Added), static_cast<int32_t>(t.FieldAsInteger(c.Number)), 0};
}

AccessoryRow ReadAccessoryRow(const Table& t, const DerivedColumns& c) {
    return {t.FieldAsString(c.Added), static_cast<int32_t>(t.FieldAsInteger(c.Number)),
            static_cast<int32_t>(t.FieldAsInteger(c.PropKey))};
}

bool StrikeElementInSystem(Catalog& catalog, const std::string& element,
                           const std::string& furnSys) {
    const ElementFacts& facts = catalog.Facts.Element(element);
    return !facts.Exists || SystemFamilyAccepts(facts.CommonGrp, furnSys);
}

void AddStrikePlatesOf(SashExpansion& x, const Visited& v) {
    Catalog& catalog = x.Ws.catalog;
    if (!catalog.Facts.Article(v.Article).HasStrikePlates) return;
    for (const StrikeRow& row :
         RowsWhere(catalog.FrnSchl, DerivedRowsFilter(x, v),
                   [&](const Table& t) { return ReadStrikeRow(t, catalog.Columns.FrnSchl); })) {
        if (!x.PropertiesAccept(row.PropKey, ComplectSlot::Main)) continue;
        if (!StrikeElementInSystem(catalog, row.Item, x.Comp.FurnSys)) continue;
        ArticleRequest request;
        request.Element = row.Item;
        request.OwnerName = kStrikePlateOwner;
        request.ProfSys = x.Comp.ProfSys;
        // Strike plates are requested as required with profile width 0, and Color is left at the
        // ArticleRequest default.
        request.Required = true;
        request.ProfWidth = 0;
        request.Direct = x.Direct;
        request.StulpType = x.StulpType;
        request.Params = x.Params;
        const ArticleChoice choice = SelectArticle(x.Ws, request);
        if (!choice.Found) continue;
        // Number 2 with a visited count of 3 adds 6, and the trail continues from the visited
        // item's trail.
        x.Add(choice.Article, v.Complect, v.Side, row.Number * v.Count, v.Comment, 0,
              x.KeepsTrails()
                  ? v.Trail + " -> Элемент:" + row.Item + " -> Артикул:" + choice.Article
                  : std::string());
    }
}

void AddCoversOf(SashExpansion& x, const Visited& v) {
    Catalog& catalog = x.Ws.catalog;
    if (!catalog.Facts.Article(v.Article).HasCovers) return;
    const auto read = [&](const Table& t) { return ReadCoverRow(t, catalog.Columns.FrnAbd); };
    auto rows = RowsWhere(catalog.FrnAbd, CoverFilter(v, x.ComplectColor()), read);
    // Colourless rows are used only when no row matches the colour; the two sets are never
    // combined.
    if (rows.empty()) rows = RowsWhere(catalog.FrnAbd, CoverFilter(v, ""), read);
    // Cover rows name an article directly, so they are added without property checks or article
    // selection.
    for (const AccessoryRow& row : rows)
        x.Add(row.AccessoryID, v.Complect, v.Side, row.Number * v.Count, v.Comment, 0,
              x.KeepsTrails() ? v.Trail + " -> Артикул:" + row.AccessoryID : std::string());
}

void AddAccessoriesOf(SashExpansion& x, const Visited& v) {
    Catalog& catalog = x.Ws.catalog;
    if (!catalog.Facts.Article(v.Article).HasAccessories) return;
    for (const AccessoryRow& row :
         RowsWhere(catalog.FrnDop, DerivedRowsFilter(x, v),
                   [&](const Table& t) { return ReadAccessoryRow(t, catalog.Columns.FrnDop); })) {
        if (!x.PropertiesAccept(row.PropKey, ComplectSlot::Main)) continue;
        x.Add(row.AccessoryID, v.Complect, v.Side, row.Number * v.Count, v.Comment, 0,
              x.KeepsTrails() ? v.Trail + " -> Артикул:" + row.AccessoryID : std::string());
    }
}

}  // namespace

bool SystemFamilyAccepts(int32_t group, const std::string& furnSys) {
    if (group == 0) return true;
    // system starts at group, so if ParseInt32 leaves it unchanged, both tests below compare group
    // with itself and accept.
    int32_t system = group;
    ParseInt32(furnSys, system);
    if (group % 100 != 0) return group == system;
    // The family test drops the system's last two digits. Group 1200 with system 1234 gives 1234 /
    // 100 * 100 = 1200 and accepts; system 1301 gives 1300 and rejects.
    return system / 100 * 100 == group;
}

void AddStrikePlates(SashExpansion& x) {
    VisitItems(x, [&](const Visited& v) { AddStrikePlatesOf(x, v); });
}

void AddCovers(SashExpansion& x) {
    VisitItems(x, [&](const Visited& v) { AddCoversOf(x, v); });
}

void AddAccessories(SashExpansion& x) {
    VisitItems(x, [&](const Visited& v) { AddAccessoriesOf(x, v); });
}

}  // namespace dvk
