/*
 * Reads system, strike-plate system and colour data from the catalog's SysList, SysProf and
 * ColorSet tables by string code. Each lookup seeks the row first and then reads a field of the
 * row it lands on.
 */
#include "catalog/lookup/systems.h"

#include "catalog/catalog.h"
#include "common/error.h"

namespace dvk {
namespace {

// The text field of the first row whose keyField equals code, or "".
std::string TextOf(Table& table, const char* keyField, const std::string& code, const char* field) {
    return table.Locate(keyField, FieldValue(code)) ? table.FieldAsString(field) : std::string();
}

}  // namespace

int32_t GetSystemCommonGrp(Catalog& catalog, const std::string& code, bool quiet) {
    // Only this lookup can raise; the others fall back to 0 or an empty string.
    if (catalog.SysList.Locate("ID", FieldValue(code)))
        return static_cast<int32_t>(catalog.SysList.FieldAsInteger("CommonGrp"));
    if (quiet) return 0;
    throw Error("В БД отсутствуют данные для системы [" + code + "]!");
}

std::string GetSystemName(Catalog& catalog, const std::string& code) {
    return TextOf(catalog.SysList, "ID", code, "Name");
}

std::string GetSystemBaseColor(Catalog& catalog, const std::string& code) {
    // Unlike the others, this seeks with FindKey on the table's key, passing the code as its
    // single value, rather than Locate on a named field.
    return catalog.SysList.FindKey({FieldValue(code)}) ? catalog.SysList.FieldAsString("BaseColor")
                                                       : std::string();
}

std::string GetSchlSysName(Catalog& catalog, const std::string& code) {
    return TextOf(catalog.SysProf, "SchlSysID", code, "Name");
}

std::string GetColorName(Catalog& catalog, const std::string& code) {
    // The early return leaves ColorSet unsearched, so its current row stays where it was.
    if (code.empty()) return {};
    return TextOf(catalog.ColorSet, "Color", code, "Name");
}

}  // namespace dvk
