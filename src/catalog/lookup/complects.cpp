/*
 * Looks up complects by code in FrnComp through its key, and side rows in FrnSide by code and side
 * number together. Each FrnComp getter first calls ComplectExists, which leaves FrnComp on the
 * found row, and then either reads from that row or returns the getter's default.
 */
#include "catalog/lookup/complects.h"

#include "catalog/catalog.h"
#include "common/error.h"

namespace dvk {
namespace {

// The complect's integer field, or fallback when there is no such complect.
int32_t ComplectInt(Catalog& catalog, const std::string& code, const char* field,
                    int32_t fallback) {
    // The field read below comes from whatever row FrnComp is on, so the seek must succeed first.
    if (!ComplectExists(catalog, code)) return fallback;
    return static_cast<int32_t>(catalog.FrnComp.FieldAsInteger(field));
}

}  // namespace

bool ComplectExists(Catalog& catalog, const std::string& code) {
    // FindKey is given a single value: the code for the table's key.
    return catalog.FrnComp.FindKey({FieldValue(code)});
}

std::string GetComplectName(Catalog& catalog, const std::string& code) {
    std::string name;
    // The error-raising form is built on the try form, so both find the complect the same way.
    if (!TryGetComplectName(catalog, code, name))
        throw Error("В БД комплектов фурнитур отсутствуют\r\nданные для комплекта [" + code + "]");
    return name;
}

bool TryGetComplectName(Catalog& catalog, const std::string& code, std::string& name) {
    name.clear();
    if (!ComplectExists(catalog, code)) return false;
    name = catalog.FrnComp.FieldAsString("Name");
    return true;
}

int32_t GetComplectGroup(Catalog& catalog, const std::string& code) {
    return ComplectInt(catalog, code, "Group", 0);
}

int32_t GetComplectScrColor(Catalog& catalog, const std::string& code) {
    return ComplectInt(catalog, code, "ScrColor", kNoComplectScrColor);
}

int32_t GetComplectImage(Catalog& catalog, const std::string& code) {
    return ComplectInt(catalog, code, "Image", 0);
}

ComplectPrintName GetComplectPrintName(Catalog& catalog, const std::string& code) {
    if (!ComplectExists(catalog, code)) return {};
    // Printable counts only when its value is exactly 1.
    return {catalog.FrnComp.FieldAsString("PrintName"),
            catalog.FrnComp.FieldAsInteger("Printable") == 1};
}

int32_t GetSideHandleDirect(Catalog& catalog, const std::string& code, int32_t side) {
    // The two field names and the two values are paired in order: the code for ID, and the side
    // for Side.
    if (!catalog.FrnSide.Locate("ID;Side", {FieldValue(code), FieldValue(side)})) return 0;
    return static_cast<int32_t>(catalog.FrnSide.FieldAsInteger("HandleDirect"));
}

}  // namespace dvk
