#pragma once
// CatalogLookups: the model's catalog lookups (model_catalog.h) answered by the catalog's
// lookup service over the open catalog tables.
#include "model/model_catalog.h"

namespace dvk {

class Catalog;

class CatalogLookups final : public ModelCatalog {
public:
    explicit CatalogLookups(Catalog& catalog) : catalog_(catalog) {}

    [[nodiscard]] std::optional<std::string> TryGetComplectName(const std::string& code) override;
    int32_t GetComplectImage(const std::string& code) override;
    int32_t GetComplectScrColor(const std::string& code) override;
    // FrnSide.DB, filtered by the complect for the call.
    std::vector<ComplectSide> GetComplectSides(const std::string& code) override;
    bool IsVirtualArticle(const std::string& code) override;
    std::string GetArticleName(const std::string& code, bool quiet) override;

private:
    Catalog& catalog_;
};

}  // namespace dvk
