#pragma once
// The property condition of complects and rules (FrnProp.db). Property values form decades
// of SysProp.DB IDs (10k to 10k+9 are the alternative values of one property); the user's
// choices are lines "<slot>=<ID>" as the fittings dialog writes them.
#include <cstdint>
#include <string>
#include <vector>

#include "catalog/complect_slot.h"

namespace dvk {

class Catalog;

// Whether a rule carrying propKey applies under the choices made for complect slot `slot`.
// It applies unless, for a value chosen for this slot, the rule's list names other
// values of the same property but not the chosen one; a list that does not exist, or does
// not mention a property, is indifferent. A choice of this slot whose value is not a number
// raises dvk::Error. FrnProp.db is left unfiltered.
bool PropKeyMatches(Catalog& catalog, int32_t propKey, const std::vector<std::string>& choices,
                    ComplectSlot slot);

}  // namespace dvk
