/*
 * Forwards the engine's rule and element-name lookups to the catalog's cached facts, with no
 * filtering of its own.
 */
#include "engine/complect_rule.h"

#include "catalog/catalog.h"

namespace dvk {

std::shared_ptr<const std::vector<ComplectRule>> ReadComplectRules(
    Catalog& catalog, const std::string& complectCode) {
    return catalog.Facts.Rules(complectCode);
}

std::string ElementName(Catalog& catalog, const std::string& elementCode) {
    const ElementFacts& element = catalog.Facts.Element(elementCode);
    // A missing element gives an empty name rather than an error.
    return element.Exists ? element.Flags.Name : std::string();
}

}  // namespace dvk
