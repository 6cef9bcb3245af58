#pragma once
// SashLookups: the model's catalog lookups (model_catalog.h) for one sash's expansion: those of
// CatalogLookups, with whether an article is virtual, asked for every item a rule adds (mostly
// a few articles again and again), looked up once per article. The catalog stays as it is
// while a sash expands.
#include <string>
#include <unordered_map>

#include "model/catalog_lookups.h"

namespace dvk {

class SashLookups final : public ModelCatalog {
public:
    explicit SashLookups(Catalog& catalog) : lookups_(catalog) {}

    [[nodiscard]] std::optional<std::string> TryGetComplectName(const std::string& code) override {
        return lookups_.TryGetComplectName(code);
    }
    int32_t GetComplectImage(const std::string& code) override {
        return lookups_.GetComplectImage(code);
    }
    int32_t GetComplectScrColor(const std::string& code) override {
        return lookups_.GetComplectScrColor(code);
    }
    std::vector<ComplectSide> GetComplectSides(const std::string& code) override {
        return lookups_.GetComplectSides(code);
    }
    bool IsVirtualArticle(const std::string& code) override;
    std::string GetArticleName(const std::string& code, bool quiet) override {
        return lookups_.GetArticleName(code, quiet);
    }

private:
    CatalogLookups lookups_;
    std::unordered_map<std::string, bool> virtual_;
};

}  // namespace dvk
