/*
 * Builds the filter strings that the fittings dialog passes to catalog tables, by formatting
 * printf patterns with group numbers and scope values. KindFiltersFor fixes the group sets that
 * depend on the product, and MainSubGroups the sub-groups for the edited sash. Each complect
 * filter then joins Scope (common group, its family, or 0), the kind's group clause and, in every
 * case except BoltsFilter, Material. Text values go through QuoteFilterText before being put
 * between quotes.
 */
#include "ui/furn_filters.h"

#include <cstdarg>
#include <cstdio>

#include "engine/article_filter.h"

namespace dvk {
namespace {

// The catalog's filter texts are printf patterns; values here are numbers or quoted codes.
std::string Printf(const char* pattern, ...) {
    va_list args;
    va_start(args, pattern);
    char buffer[512];
    std::vsnprintf(buffer, sizeof buffer, pattern, args);
    va_end(args);
    return buffer;
}

// A complect matches when its CommonGrp is the system's own, its family or 0; e.g. G=4512 gives
// (CommonGrp=4512 or CommonGrp=4500 or CommonGrp=0).
const char* const kComplectGroups = "(CommonGrp=%d or CommonGrp=%d or CommonGrp=%d)";

std::string Scope(const ComplectScope& s) {
    return Printf(kComplectGroups, s.CommonGrp, s.Family(), 0);
}

std::string Material(const ComplectScope& s) {
    // Appends Use=1 and material M or 0, e.g. M=3 gives " and Use=1 and (Material=3 or
    // Material=0)"; the leading " and" lets it follow any clause directly.
    return Printf(" and Use=%d and (Material=%d or Material=%d)", 1, s.Material, 0);
}

}  // namespace

KindFilters KindFiltersFor(ProductType objectType) {
    KindFilters k;
    // Windows get two handle and two lock groups, any other product four each; groups 32 and 42
    // appear for both.
    if (objectType == ProductType::Window) {
        k.MainGroups = {10, 12};
        k.HingeGroups = {20, 22};
        k.HandleGroups = Printf("(Group=%d or Group=%d)", 30, 32);
        k.LockGroups = Printf("(Group=%d or Group=%d)", 40, 42);
    } else {
        k.MainGroups = {11, 12};
        k.HingeGroups = {21, 22};
        const char* four = "(Group=%d or Group=%d or Group=%d or Group=%d)";
        k.HandleGroups = Printf(four, 31, 33, 34, 32);
        k.LockGroups = Printf(four, 41, 43, 44, 42);
    }
    return k;
}

std::array<int32_t, 3> MainSubGroups(SashMode mode, int sashNo) {
    switch (mode) {
        case SashMode::Single:
            return {0, 0, 0};
        case SashMode::TwoLeftMain:
            // Sash 1 of a left-main pair gets sub-group 11 three times, any other sash number gets
            // 22, 23 and 24.
            return sashNo == 1 ? std::array{11, 11, 11} : std::array{22, 23, 24};
        case SashMode::TwoRightMain:
            break;
    }
    // A mode no name gives counts as two sashes with the second one main.
    return sashNo == 2 ? std::array{21, 21, 21} : std::array{12, 13, 14};
}

std::string SystemFilter() { return Printf("Group=%d and Use=%d", 1, 1); }

std::string StrikePlateFilter(const std::string& furnSys) {
    if (furnSys.empty()) return {};
    int32_t code = 0;
    // A text that does not start with a number leaves code at 0; the value is rounded down to its
    // hundred, e.g. "4512" gives FurnSysID='4500'.
    std::sscanf(furnSys.c_str(), "%d", &code);
    return Printf("FurnSysID='%d'", code / 100 * 100);
}

std::string ColorFilter(const std::string& furnSys) {
    return "System='" + QuoteFilterText(furnSys) + "'";
}

std::string MainComplectFilter(const ComplectScope& s, const KindFilters& k,
                               const std::array<int32_t, 3>& sub) {
    return Scope(s) + Printf(" and (Group=%d or Group=%d)", k.MainGroups[0], k.MainGroups[1]) +
           Printf(" and (SubGroup=%d or SubGroup=%d or SubGroup=%d)", sub[0], sub[1], sub[2]) +
           Material(s);
}

std::string HandleFilter(const ComplectScope& s, const KindFilters& k) {
    return Scope(s) + " and " + k.HandleGroups + Material(s);
}

std::string HingeFilter(const ComplectScope& s, const KindFilters& k) {
    return Scope(s) + Printf(" and (Group=%d or Group=%d)", k.HingeGroups[0], k.HingeGroups[1]) +
           Material(s);
}

std::string LockFilter(const ComplectScope& s, const KindFilters& k, int32_t handleGroup) {
    const char* three = " and (Group=%d or Group=%d or Group=%d)";
    // Handle groups 33 and 34 each narrow the locks to three groups, with 43 or 44 in the middle;
    // any other handle group falls back to the product's LockGroups.
    if (handleGroup == 33) return Scope(s) + Printf(three, 41, 43, 42) + Material(s);
    if (handleGroup == 34) return Scope(s) + Printf(three, 41, 44, 42) + Material(s);
    return Scope(s) + " and " + k.LockGroups + Material(s);
}

std::string CylinderFilter(const ComplectScope& s) {
    return Scope(s) + Printf(" and Group=%d", 45) + Material(s);
}

std::string DoorCloserFilter(const ComplectScope& s) {
    return Scope(s) + Printf(" and Group=%d", 50) + Material(s);
}

std::string BoltsFilter(const ComplectScope& s) {
    // Bolts add Use=1 but no Material clause, so they are offered for any material.
    return Scope(s) + Printf(" and Group=%d and Use=%d", 46, 1);
}

std::string PropertyValueFilter(int32_t decade, const std::string& valueName) {
    // Decade 120 gives ID >=120 and ID < 130, the ten IDs of one property.
    return Printf("(ID >=%d and ID < %d and ValueName='", decade, decade + 10) +
           QuoteFilterText(valueName) + "')";
}

}  // namespace dvk
