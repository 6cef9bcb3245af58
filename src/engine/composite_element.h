#pragma once
// Composite elements: an element of a complect rule may consist of sub-elements (FrnItoI.DB);
// each sub-element that applies to the sash (property choices of the slot, stulp mask) gets
// its own article, Number pieces per piece of the composite. Nesting is one level deep: the
// sub-elements are not expanded as composites themselves.
//
// Errors (dvk::Error): the composite is missing from FrnItem.DB; one of its rows names no
// element; the article selection of a sub-element fails.
#include <cstdint>
#include <string>

#include "catalog/complect_slot.h"

namespace dvk {

struct SashExpansion;

// Adds the articles of the sub-elements of `element` for `count` composites produced by the
// rule of complectCode; sideNo is the rule's side, taken by sub-elements without their own.
// Does nothing when the element is not composite.
void ExpandCompositeElement(SashExpansion& x, const std::string& element,
                            const std::string& complectCode, int32_t count, ComplectSlot slot,
                            int32_t sideNo);

}  // namespace dvk
