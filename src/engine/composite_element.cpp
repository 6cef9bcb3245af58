/*
 * Reads the rows of a composite element from FrnItoI and filters each one by the slot's property
 * choices and the stulp mask. For each row that remains, it asks article selection for an article
 * and appends that article to the sash through SashExpansion::Add. ReadSubElement turns one table
 * row into a SubElement, and ExpandCompositeElement runs the loop.
 */
#include "engine/composite_element.h"

#include "catalog/lookup/properties.h"
#include "catalog/workspace.h"
#include "common/error.h"
#include "engine/complect_expansion.h"
#include "engine/engine_messages.h"
#include "engine/sash_expansion.h"
#include "engine/select_article.h"
#include "engine/table_rows.h"
#include "model/furn_comp.h"

namespace dvk {
namespace {

struct SubElement {
    std::string Item;
    int32_t PropKey = 0;
    int32_t Number = 0;
    int32_t StulpType = 0;
    ColorSource ColorCondition = ColorSource::Complect;
    bool Required = false;
    std::string AlertIfNoArt;
    std::string Note;
    int32_t ItemSideNo = 0;
};

// Values follow SubElement's field order. Required is true only for a stored 1, and ColorCondition
// is the stored integer cast to ColorSource.
SubElement ReadSubElement(const Table& t, const SubElementColumns& c) {
    const auto i = [&](const Column& field) {
        return static_cast<int32_t>(t.FieldAsInteger(field));
    };
    return {t.FieldAsString(c.Item),
            i(c.PropKey),
            i(c.Number),
            i(c.StulpType),
            static_cast<ColorSource>(i(c.ColorCondition)),
            i(c.Required) == 1,
            t.FieldAsString(c.AlertIfNoArt),
            t.FieldAsString(c.Note),
            i(c.ItemSideNo)};
}

}  // namespace

void ExpandCompositeElement(SashExpansion& x, const std::string& element,
                            const std::string& complectCode, int32_t count, ComplectSlot slot,
                            int32_t sideNo) {
    Catalog& catalog = x.Ws.catalog;
    const ElementFacts& facts = catalog.Facts.Element(element);
    // The composite flag is tested before existence, so only an element flagged composite can
    // reach the not-found error.
    if (!facts.Composite) return;
    if (!facts.Exists) throw Error(MsgElementNotFound(element));
    const std::string name = facts.Flags.Name;
    const SubElementColumns& columns = catalog.Columns.FrnItoI;
    const auto rows = RowsWhere(catalog.FrnItoI, "ID = '" + QuoteFilterText(element) + "'",
                                [&](const Table& t) { return ReadSubElement(t, columns); });
    for (const SubElement& sub : rows) {
        // This is checked before the filters, so an empty row stops the expansion even when that
        // row would not apply to this sash.
        if (sub.Item.empty()) throw Error(MsgCompositeEmptyElement(name));
        // A sub-element's own side wins over the rule's: ItemSideNo 0 with sideNo 3 gives 3, and
        // ItemSideNo 2 gives 2.
        const int32_t side = sub.ItemSideNo != 0 ? sub.ItemSideNo : sideNo;
        if (!x.PropertiesAccept(sub.PropKey, slot)) continue;
        if (!StulpMaskAccepts(sub.StulpType, x.StulpType)) continue;

        ArticleRequest request;
        request.Element = sub.Item;
        request.OwnerName = name;
        request.ProfSys = x.Comp.ProfSys;
        request.Required = sub.Required;
        request.Direct = x.Direct;
        request.StulpType = x.StulpType;
        request.ProfWidth = kRuleProfWidth;
        request.Color = x.ElementColor(sub.ColorCondition);
        request.Params = x.Params;
        request.AlertText = sub.AlertIfNoArt;
        const ArticleChoice choice = SelectArticle(x.Ws, request);
        // When no article is found, only this sub-element is skipped; the remaining ones are still
        // added.
        if (!choice.Found) continue;
        // Pieces multiply: Number 2 per composite with count 3 gives 6. The trail text is built
        // only when the expansion keeps trails.
        x.Add(choice.Article, complectCode, side, sub.Number * count, sub.Note, 0,
              x.KeepsTrails() ? "Комплект:" + complectCode + " -> Элемент:" + element +
                                    " -> Элемент:" + sub.Item + " -> Артикул:" + choice.Article
                              : std::string());
    }
}

}  // namespace dvk
