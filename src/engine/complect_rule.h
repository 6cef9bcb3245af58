#pragma once
// The composition rules of a complect and the names of their elements, as the engine reads
// them for every complect of every sash (answered by the catalog's ExpansionFacts).
#include <memory>
#include <string>
#include <vector>

#include "catalog/lookup/complect_rules.h"

namespace dvk {

class Catalog;

// The rules of the complect, FrnSet.DB filtered by "ID = '<code>'", by ID, Item and Key. The
// list is shared with what the catalog keeps and stays as it is while it is held.
std::shared_ptr<const std::vector<ComplectRule>> ReadComplectRules(Catalog& catalog,
                                                                   const std::string& complectCode);

// The element's FrnItem.DB Name for messages; "" when the element is missing.
std::string ElementName(Catalog& catalog, const std::string& elementCode);

}  // namespace dvk
