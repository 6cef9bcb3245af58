/*
 * Builds the filter texts put on SysProf, SysList, FrnComp and SysColor while a choice list is
 * open. StrikeSystemFilter and HandleFilter reduce a code to its hundred, and text codes are
 * quoted before they go into a filter.
 */
#include "ui/order_prop_filters.h"

#include <charconv>

#include "catalog/lookup/systems.h"
#include "common/error.h"
#include "common/text.h"
#include "engine/article_filter.h"

namespace dvk {
namespace {

// Rounded down also below zero, as whole-number division of the code would not be.
int64_t HundredOf(int64_t value) { return (value >= 0 ? value : value - 99) / 100 * 100; }

// The trimmed code must be fully consumed by from_chars. For example, " 12 " gives 12, while "12a"
// and an empty code throw; from_chars also refuses a leading '+'.
int64_t WholeNumber(const std::string& code) {
    const std::string text = Trim(code);
    int64_t value = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || ec != std::errc() || end != text.data() + text.size())
        throw Error("\"" + code + "\" не является целым числом");
    return value;
}

}  // namespace

std::optional<std::string> StrikeSystemFilter(const std::string& furnSys) {
    if (furnSys.empty()) return std::nullopt;
    // For example, "1234" gives 1200 and "-5" gives (-104)/100*100 = -100.
    return "FurnSysID='" + std::to_string(HundredOf(WholeNumber(furnSys))) + "'";
}

std::string SystemListFilter() { return "Group=1 and Use=1"; }

std::string HandleFilter(Catalog& catalog, const std::string& furnSys) {
    // For example, common group 215 gives "CommonGrp=215 or CommonGrp=200 or CommonGrp=0".
    const int64_t group = GetSystemCommonGrp(catalog, furnSys, false);
    return "(Group=30 or Group=31 or Group=32) and Use=1 and (CommonGrp=" + std::to_string(group) +
           " or CommonGrp=" + std::to_string(HundredOf(group)) + " or CommonGrp=0)";
}

std::string FurnColorFilter(const std::string& furnSys) {
    // The code is quoted so that a quote inside it cannot end the filter's string.
    return "SYSTEM='" + QuoteFilterText(furnSys) + "'";
}

}  // namespace dvk
