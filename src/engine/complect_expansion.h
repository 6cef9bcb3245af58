#pragma once
// Expansion of one complect of a sash: every FrnSet.DB rule of the complect, in key order,
// is tested against the sash (rule_conditions.h); a rule that holds gets its count and
// length, its article (select_article.h), may set the handle height on a side of the sash,
// adds its item and expands its composite element (composite_element.h).
//
// Errors (dvk::Error): the complect is missing ("Комплект фурнитуры [<code>] не найден в
// документации!"), may not be set on a T-shaped sash, has a rule without element, or any
// message of a rule, its length formula, its article or its composite element. The caller
// (ExpandSashFittings) then empties the sash's items.
#include <string>

#include "catalog/complect_slot.h"

namespace dvk {

struct SashExpansion;

// The profile width written into the articles' CheckProfWidth clause for rules and their
// composite elements. The vendors' catalogs were written against this fixed value (strike
// plates are chosen with 0), not against the construction's profile width, which travels in
// the parameter record; keeping it keeps every catalog choosing the hardware it was made to.
inline constexpr double kRuleProfWidth = 100;

// slot: the complect slot the code fills (Main for additional complects); property conditions
// look only at the choices of that slot. handleFixed: the user fixed the handle height, so
// articles do not move the handle (main complect only).
void ExpandComplect(SashExpansion& x, const std::string& complectCode, ComplectSlot slot,
                    bool handleFixed);

// The item's trail: "Комплект:<complect> -> Элемент:<element> -> Артикул:<article>".
std::string RuleTrail(const std::string& complect, const std::string& element,
                      const std::string& article);

}  // namespace dvk
