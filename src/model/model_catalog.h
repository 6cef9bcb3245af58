#pragma once
// ModelCatalog: the few catalog lookups the construction model makes, by complect or article
// code (exact, case-sensitive). The catalog's lookup service implements it over the catalog
// tables; tests use a small fake. Missing rows give the defaults named below, never errors,
// except GetArticleName when not quiet.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace dvk {

// One side requirement of a complect (a FrnSide row), in millimetres and degrees.
struct ComplectSide {
    int32_t Side = 0;  // 1-based, in contour order
    int32_t MinSize = 0, MaxSize = 0;
    double MinAngle = 0, MaxAngle = 0;
    int32_t MinRadius = 0, MaxRadius = 0;
    bool FullRadius = false;
    bool HalfRadius = false;
    bool EllipseRadius = false;
    bool OpenMode = false;
    int32_t RotSide = 0;  // 1-based
    bool Handled = false;
    int32_t HandleDirect = 0;
    bool Banded = false;
    bool Drived = false;
};

class ModelCatalog {
public:
    virtual ~ModelCatalog() = default;

    // The complect's Name; nullopt when there is no such complect.
    [[nodiscard]] virtual std::optional<std::string> TryGetComplectName(
        const std::string& code) = 0;
    // The complect's Image; 0 when there is no such complect.
    virtual int32_t GetComplectImage(const std::string& code) = 0;
    // The complect's ScrColor; kNoComplectScrColor (white, catalog/lookup_complects.h) when there
    // is no such complect.
    virtual int32_t GetComplectScrColor(const std::string& code) = 0;
    // The complect's side rows ordered by Side; empty when it has none.
    virtual std::vector<ComplectSide> GetComplectSides(const std::string& code) = 0;

    // The article exists and is marked virtual; false for an empty or unknown code.
    virtual bool IsVirtualArticle(const std::string& code) = 0;
    // The article's Name. A missing article gives "" when quiet, otherwise throws dvk::Error
    // "В каталоге отсутствуют данные для [%s]!\r\n(Поиск [Наименование] через [Код])".
    virtual std::string GetArticleName(const std::string& code, bool quiet) = 0;
};

}  // namespace dvk
