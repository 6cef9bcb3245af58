/*
 * Expands one complect into a sash's items. ExpandComplect checks that the complect exists and is
 * allowed for the sash, reads its rules and hands each one to ExpandRule in turn. A rule whose
 * conditions hold becomes an ArticleRequest and gets its count and length. For a non-virtual
 * element an article is then chosen and, when found, added with an optional trail. The element's
 * composite parts are expanded whether or not an article was found. An Error stops the loop,
 * leaving the items of the rules before it in place.
 */
#include "engine/complect_expansion.h"

#include "catalog/lookup/complects.h"
#include "catalog/workspace.h"
#include "common/error.h"
#include "engine/composite_element.h"
#include "engine/engine_messages.h"
#include "engine/rule_conditions.h"
#include "engine/sash_expansion.h"
#include "engine/select_article.h"
#include "model/flugel.h"
#include "model/furn_comp.h"

namespace dvk {
namespace {

// Holds references into the caller's code and the complect's facts, so it is valid only while
// ExpandComplect runs.
struct ComplectRef {
    const std::string& Code;
    const std::string& Name;
    ComplectSlot Slot;
    bool HandleFixed;
};

// The item length of a rule measured by its formula; 0 for a rule without one.
float RuleLength(const ComplectRule& r, const SashExpansion& x, RuleNames& names) {
    // A length is computed only when the rule both uses one and has a formula.
    if (!r.UseLen || r.LenFormula.empty()) return 0;
    const float length = static_cast<float>(x.Sash.EvalFormula(r.LenFormula));
    // A formula giving 480 against a MinLen of 500 raises the error; a length equal to the minimum
    // passes.
    if (r.MinLen > length)
        throw Error(MsgLengthBelowMin(names.Complect(), names.Element(), length, r.MinLen));
    return length;
}

bool IsVirtualElement(Catalog& catalog, const std::string& element) {
    const ElementFacts& facts = catalog.Facts.Element(element);
    return facts.Exists && facts.Virtual;
}

// An article that sets the handle height moves the handle of the rule's side, or of the
// sash's first handled side when the rule names no side of this sash.
void PlaceHandle(SashExpansion& x, const ComplectRef& c, const ComplectRule& r, int32_t height) {
    // HandleSideNo is 1-based. A value of 0 or one past the sash's sides falls back to the first
    // handled side, and a sash with none (a negative index) gets no move. The side goes back to
    // GetSideHandleDirect 1-based.
    int side = r.HandleSideNo - 1;
    if (side < 0 || side >= x.Sash.SideCount()) side = x.Sash.FirstHandledSide();
    if (side < 0) return;
    x.Sash.PlaceHandle(side, height, GetSideHandleDirect(x.Ws.catalog, c.Code, side + 1));
}

void ExpandRule(SashExpansion& x, const ComplectRef& c, const ComplectRule& r) {
    Catalog& catalog = x.Ws.catalog;
    // Checked before RuleNames is built from the element.
    if (r.Item.empty()) throw Error(MsgRuleEmptyElement(c.Name));
    RuleNames names(catalog, c.Name, r.Item);
    // A rule that does not hold adds nothing, not even its composite parts.
    if (!RuleApplies(r, x, c.Slot, names)) return;

    ArticleRequest request;
    request.Element = r.Item;
    request.OwnerName = c.Name;
    request.ProfSys = x.Comp.ProfSys;
    request.Required = r.Required;
    request.Direct = x.Direct;
    request.StulpType = x.StulpType;
    request.DefineHandle = r.DefineHandleHeight;
    request.ProfWidth = kRuleProfWidth;
    request.Params = x.Params;
    request.FFB = x.FFB;
    request.FFH = x.FFH;
    request.Condition = r.Condition;
    request.AlertText = r.AlertIfNoArt;
    MeasureForArticle(r, x, names, request);
    request.Color = x.ElementColor(r.ColorCondition);
    // Count and length are computed before the article lookup, so their errors come before any
    // item of this rule is added.
    const int32_t count = ScaledCount(r, x, names);
    const float length = RuleLength(r, x, names);

    // Virtual elements skip article selection and go straight to composite expansion.
    if (!IsVirtualElement(catalog, r.Item)) {
        const ArticleChoice choice = SelectArticle(x.Ws, request);
        if (choice.Found) {
            // The handle moves only when the user has not fixed its height and the article carries
            // a non-zero height.
            if (!c.HandleFixed && choice.HandleHeight != 0)
                PlaceHandle(x, c, r, choice.HandleHeight);
            // The trail text is built only when the expansion keeps trails.
            x.Add(choice.Article, c.Code, r.ItemSideNo, count, r.Note, length,
                  x.KeepsTrails() ? RuleTrail(c.Code, r.Item, choice.Article) : std::string());
        }
    }
    // Also runs for virtual elements and when no article was found.
    ExpandCompositeElement(x, r.Item, c.Code, count, c.Slot, r.ItemSideNo);
}

}  // namespace

std::string RuleTrail(const std::string& complect, const std::string& element,
                      const std::string& article) {
    return "Комплект:" + complect + " -> Элемент:" + element + " -> Артикул:" + article;
}

void ExpandComplect(SashExpansion& x, const std::string& complectCode, ComplectSlot slot,
                    bool handleFixed) {
    Catalog& catalog = x.Ws.catalog;
    // An empty code is refused before any lookup.
    if (complectCode.empty() || !catalog.Facts.Complect(complectCode).Exists)
        throw Error(MsgComplectNotFound(complectCode));
    // No complect is looked up while its rules expand.
    const ComplectFacts& complect = catalog.Facts.Complect(complectCode);
    // Refused before any rule runs, so the sash gets no items from this complect.
    if (x.Params.OpenType == 2 && complect.TFlugelAvailable == 0)
        throw Error(MsgNotForTFlugel(complectCode));
    const std::string& name = complect.Name;
    const ComplectRef ref{complectCode, name, slot, handleFixed};
    const auto rules = ReadComplectRules(catalog, complectCode);
    for (const ComplectRule& rule : *rules) ExpandRule(x, ref, rule);
}

}  // namespace dvk
