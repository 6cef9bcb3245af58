/*
 * Reads construction parameters from the catalog's four list views by integer code. Each getter
 * first seeks the code's row with Locate, which leaves the view's current row there, and then
 * reads fields from that row. The value getters share FindParam for the missing-code rule, while
 * the name getters go through NameOf and never raise.
 */
#include "catalog/lookup/params.h"

#include "catalog/catalog.h"
#include "common/error.h"

namespace dvk {
namespace {

// Positions the view on the code's row. Missing: false when quiet, else raises
// "В БД <what> отсутствуют данные для кода [<code>]!".
bool FindParam(Table& view, int32_t code, bool quiet, const char* what) {
    // A true result leaves the view on the located row, and every later field read takes its value
    // from that row, so the reads must follow this call.
    if (view.Locate("ID", FieldValue(code))) return true;
    if (quiet) return false;
    throw Error(std::string("В БД ") + what + " отсутствуют данные для кода [" +
                std::to_string(code) + "]!");
}

std::string NameOf(Table& view, int32_t code) {
    // A missing code gives an empty name, never an error.
    return view.Locate("ID", FieldValue(code)) ? view.FieldAsString("Name") : std::string();
}

}  // namespace

FalzParams GetFalzParams(Catalog& catalog, int32_t code, bool quiet) {
    Table& view = catalog.FalzList;
    // The default result has all three fields at 0, from the struct's initialisers.
    if (!FindParam(view, code, quiet, "параметров фальца")) return {};
    return {static_cast<int32_t>(view.FieldAsInteger("FalzLuft")),
            static_cast<int32_t>(view.FieldAsInteger("FalzSize")),
            static_cast<int32_t>(view.FieldAsInteger("FalzPos"))};
}

float GetDornMass(Catalog& catalog, int32_t code, bool quiet) {
    if (!FindParam(catalog.DornList, code, quiet, "параметров дорнмасса")) return 0;
    // FieldAsFloat's result is narrowed to float.
    return static_cast<float>(catalog.DornList.FieldAsFloat("DornMass"));
}

uint8_t GetStulpType(Catalog& catalog, int32_t code, bool quiet) {
    if (!FindParam(catalog.StulpList, code, quiet, "типов штульпа")) return 0;
    // The stored number is cast to an 8-bit type, so only its low byte is returned.
    return static_cast<uint8_t>(catalog.StulpList.FieldAsInteger("StulpType"));
}

uint8_t GetOpenType(Catalog& catalog, int32_t code, bool quiet) {
    if (!FindParam(catalog.OpenList, code, quiet, "типов открываний створок")) return 0;
    return static_cast<uint8_t>(catalog.OpenList.FieldAsInteger("OpenType"));
}

std::string GetFalzName(Catalog& catalog, int32_t code) { return NameOf(catalog.FalzList, code); }
std::string GetDornName(Catalog& catalog, int32_t code) { return NameOf(catalog.DornList, code); }
std::string GetStulpName(Catalog& catalog, int32_t code) { return NameOf(catalog.StulpList, code); }
std::string GetOpenName(Catalog& catalog, int32_t code) { return NameOf(catalog.OpenList, code); }

}  // namespace dvk
