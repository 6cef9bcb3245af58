#pragma once
// Lookups of complects (FrnComp.DB) and their side rows (FrnSide.DB) by code. Seeks are exact
// and case-sensitive. Callers take the defaults (group 0, image 0, a white screen colour,
// handle direction 0) as "no data". Whether a complect fits a sash's sides is decided with the
// sash model, over the FrnSide rows.
#include <cstdint>
#include <string>

namespace dvk {

class Catalog;

inline constexpr int32_t kNoComplectScrColor = 0xFFFFFF;  // white

// Finds the complect by its key; true leaves FrnComp on its row.
bool ComplectExists(Catalog& catalog, const std::string& code);

// The complect's Name; a missing complect raises
// "В БД комплектов фурнитур отсутствуют\r\nданные для комплекта [<code>]".
std::string GetComplectName(Catalog& catalog, const std::string& code);
// The Name into name (cleared first); false when there is no such complect.
[[nodiscard]] bool TryGetComplectName(Catalog& catalog, const std::string& code, std::string& name);

int32_t GetComplectGroup(Catalog& catalog, const std::string& code);     // 0 when missing
int32_t GetComplectScrColor(Catalog& catalog, const std::string& code);  // white when missing
int32_t GetComplectImage(Catalog& catalog, const std::string& code);     // 0 when missing

struct ComplectPrintName {
    std::string PrintName;
    bool Printable = false;  // Printable is 1
};
// Empty and not printable when missing.
ComplectPrintName GetComplectPrintName(Catalog& catalog, const std::string& code);

// HandleDirect of the complect's row for the 1-based side; 0 when there is none.
int32_t GetSideHandleDirect(Catalog& catalog, const std::string& code, int32_t side);

}  // namespace dvk
