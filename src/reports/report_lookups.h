#pragma once
// Catalog rows the report functions and variables read that the catalog's lookups do not
// offer: a property value (SysProp) and a fitting item (FrnItem) by ID.
#include <string>

namespace dvk {

class Catalog;

// Locates the SysProp row of the ID (a whole number as text); true leaves SysProp on it.
// An ID that is no number finds nothing.
[[nodiscard]] bool FindSysProp(Catalog& catalog, const std::string& id);
// Locates the first FrnItem row of the ID; true leaves FrnItem on it.
[[nodiscard]] bool FindFurnItem(Catalog& catalog, const std::string& id);

}  // namespace dvk
