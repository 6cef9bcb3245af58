#pragma once
// The filters the order properties put on the catalog's tables while a choice list is open,
// each made from the fittings system chosen in the dialog at that moment. The texts are the
// ones the catalog's filter grammar is written for (catalog/store/filter.h).
#include <optional>
#include <string>

namespace dvk {

class Catalog;

// SysProf.DB: "FurnSysID='<n>'", n the system's code as a number rounded down to a multiple
// of 100; nullopt without a system. A code that is no whole number raises dvk::Error.
[[nodiscard]] std::optional<std::string> StrikeSystemFilter(const std::string& furnSys);
// SysList.DB, while the fittings system or the material is chosen: the systems in use.
[[nodiscard]] std::string SystemListFilter();
// FrnComp.DB: the handles of the system's common group g, of g's hundred and of group 0.
// A system the catalog lacks raises "В БД отсутствуют данные для системы [<code>]!".
[[nodiscard]] std::string HandleFilter(Catalog& catalog, const std::string& furnSys);
// SysColor.db: the colours of the system.
[[nodiscard]] std::string FurnColorFilter(const std::string& furnSys);

}  // namespace dvk
