#pragma once
// Lookups of systems (SysList.DB), strike-plate systems (SysProf.DB) and colours
// (COLORSET.DB) by code; exact and case-sensitive. A missing row gives 0 or "".
#include <cstdint>
#include <string>

namespace dvk {

class Catalog;

// CommonGrp of the system; missing: 0 when quiet, else "В БД отсутствуют данные для системы
// [<code>]!".
int32_t GetSystemCommonGrp(Catalog& catalog, const std::string& code, bool quiet);
std::string GetSystemName(Catalog& catalog, const std::string& code);
std::string GetSystemBaseColor(Catalog& catalog, const std::string& code);
std::string GetSchlSysName(Catalog& catalog, const std::string& code);
// An empty code gives "" without a seek.
std::string GetColorName(Catalog& catalog, const std::string& code);

}  // namespace dvk
