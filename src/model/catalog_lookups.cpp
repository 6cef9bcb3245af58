/*
 * Implements ModelCatalog for the open Catalog: most calls go to the dvk free function of the same
 * name with catalog_, while GetComplectSides reads the FrnSide table itself and copies each
 * matching row into a ComplectSide. The model thus depends only on ModelCatalog, not on catalog
 * tables.
 */
#include "model/catalog_lookups.h"

#include "catalog/catalog.h"
#include "catalog/lookup/articles.h"
#include "catalog/lookup/complects.h"
#include "catalog/store/filter_guard.h"
#include "common/tokens.h"

namespace dvk {

std::optional<std::string> CatalogLookups::TryGetComplectName(const std::string& code) {
    std::string name;
    // Turns the out-parameter and bool of the free function into an optional: nullopt when the
    // complect is not found.
    if (!dvk::TryGetComplectName(catalog_, code, name)) return std::nullopt;
    return name;
}

int32_t CatalogLookups::GetComplectImage(const std::string& code) {
    return dvk::GetComplectImage(catalog_, code);
}

int32_t CatalogLookups::GetComplectScrColor(const std::string& code) {
    return dvk::GetComplectScrColor(catalog_, code);
}

std::vector<ComplectSide> CatalogLookups::GetComplectSides(const std::string& code) {
    Table& t = catalog_.FrnSide;
    // Quotes are doubled so the code cannot end the literal: "A'1" gives ID='A''1'. The guard
    // keeps the filter on FrnSide for the rest of this call.
    const FilterGuard filter(t, "ID='" + ReplaceText(code, "'", "''", false, false) + "'");
    // Only exactly 1 counts as set; whole narrows the integer field to int32_t.
    const auto flag = [&t](const char* field) { return t.FieldAsInteger(field) == 1; };
    const auto whole = [&t](const char* field) {
        return static_cast<int32_t>(t.FieldAsInteger(field));
    };
    std::vector<ComplectSide> rows;
    // First and Next return false when no row is left, so a complect with no FrnSide rows gives an
    // empty vector.
    for (bool more = t.First(); more; more = t.Next()) {
        ComplectSide r;
        r.Side = whole("Side");
        r.MinSize = whole("MinSize");
        r.MaxSize = whole("MaxSize");
        r.MinAngle = t.FieldAsFloat("MinAngle");
        r.MaxAngle = t.FieldAsFloat("MaxAngle");
        r.MinRadius = whole("MinRadius");
        r.MaxRadius = whole("MaxRadius");
        r.FullRadius = flag("FullRadius");
        r.HalfRadius = flag("HalfRadius");
        r.EllipseRadius = flag("EllipseRadius");
        r.OpenMode = flag("OpenMode");
        r.RotSide = whole("RotSide");
        r.Handled = flag("Handled");
        r.HandleDirect = whole("HandleDirect");
        r.Banded = flag("Banded");
        r.Drived = flag("Drived");
        rows.push_back(r);
    }
    return rows;
}

bool CatalogLookups::IsVirtualArticle(const std::string& code) {
    return dvk::IsVirtualArticle(catalog_, code);
}

std::string CatalogLookups::GetArticleName(const std::string& code, bool quiet) {
    return dvk::GetArticleName(catalog_, code, quiet);
}

}  // namespace dvk
