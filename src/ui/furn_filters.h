#pragma once
// The filter texts of the fittings dialog's drop-down lists, exactly as the catalog's filter
// grammar takes them. The handle and lock group sets and the main complect sub-groups depend
// on the product and on the sash being edited; everything else on the chosen system's common
// group G, its family G div 100 x 100, and the order's profile material M.
#include <array>
#include <cstdint>
#include <string>

#include "model/construction_codes.h"

namespace dvk {

// The complect kinds a product offers.
struct KindFilters {
    std::array<int32_t, 2> MainGroups{};
    std::array<int32_t, 2> HingeGroups{};  // the product's hinge group, then 22
    std::string HandleGroups;              // "(Group=%d or ...)"
    std::string LockGroups;
};
KindFilters KindFiltersFor(ProductType objectType);

// The three main complect sub-groups offered for the edited sash (1 the first, 2 the second).
std::array<int32_t, 3> MainSubGroups(SashMode mode, int sashNo);

// G, its family and M: what every complect filter starts from.
struct ComplectScope {
    int32_t CommonGrp = 0;
    int32_t Material = 0;
    int32_t Family() const { return CommonGrp / 100 * 100; }
};

std::string SystemFilter();
// "" (no filter) while no system is chosen.
std::string StrikePlateFilter(const std::string& furnSys);
std::string ColorFilter(const std::string& furnSys);
std::string MainComplectFilter(const ComplectScope& s, const KindFilters& k,
                               const std::array<int32_t, 3>& subGroups);
std::string HandleFilter(const ComplectScope& s, const KindFilters& k);
std::string HingeFilter(const ComplectScope& s, const KindFilters& k);
// The lock groups follow the chosen handle's group (33 and 34 name their own lock kinds).
std::string LockFilter(const ComplectScope& s, const KindFilters& k, int32_t handleGroup);
std::string CylinderFilter(const ComplectScope& s);
std::string DoorCloserFilter(const ComplectScope& s);
std::string BoltsFilter(const ComplectScope& s);
// The value of one property (its decade) by name, in SysProp.DB.
std::string PropertyValueFilter(int32_t decade, const std::string& valueName);

}  // namespace dvk
