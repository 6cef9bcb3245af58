/*
 * Implements the ModelCatalog lookups from public maps and a set that a test fills directly. Each
 * lookup searches by code and, when the code is absent, returns a fixed fallback. GetArticleName
 * without quiet is the one exception: it throws Error instead.
 */
#pragma once
// A ModelCatalog over a few maps, so that model tests state exactly what the catalog holds.
#include <map>
#include <set>
#include <string>
#include <vector>

#include "common/error.h"
#include "model/model_catalog.h"

namespace dvk::test {

class FakeCatalog final : public ModelCatalog {
public:
    struct Complect {
        std::string Name;
        int32_t Image = 0;
        int32_t ScrColor = 0;
        std::vector<ComplectSide> Sides;
    };
    // Keyed by complect code; one entry supplies the name, image, screen colour and sides for the
    // four complect lookups below.
    std::map<std::string, Complect> complects;
    std::map<std::string, std::string> articleNames;
    std::set<std::string> virtualArticles;

    // An absent code gives nullopt, so callers can tell a missing complect from one whose name is
    // empty.
    std::optional<std::string> TryGetComplectName(const std::string& code) override {
        const auto it = complects.find(code);
        if (it == complects.end()) return std::nullopt;
        return it->second.Name;
    }
    int32_t GetComplectImage(const std::string& code) override {
        const auto it = complects.find(code);
        return it == complects.end() ? 0 : it->second.Image;
    }
    // A missing code gets a different fallback here than in GetComplectImage: 0xFFFFFF rather than
    // 0.
    int32_t GetComplectScrColor(const std::string& code) override {
        const auto it = complects.find(code);
        return it == complects.end() ? 0xFFFFFF : it->second.ScrColor;  // white
    }
    std::vector<ComplectSide> GetComplectSides(const std::string& code) override {
        const auto it = complects.find(code);
        return it == complects.end() ? std::vector<ComplectSide>{} : it->second.Sides;
    }
    bool IsVirtualArticle(const std::string& code) override {
        return virtualArticles.count(code) > 0;
    }
    // With quiet set, a missing code yields an empty string; otherwise Error is thrown with the
    // code in brackets, so tests can reach both paths.
    std::string GetArticleName(const std::string& code, bool quiet) override {
        const auto it = articleNames.find(code);
        if (it != articleNames.end()) return it->second;
        if (quiet) return {};
        throw Error("В каталоге отсутствуют данные для [" + code +
                    "]!\r\n(Поиск [Наименование] через [Код])");
    }
};

}  // namespace dvk::test
