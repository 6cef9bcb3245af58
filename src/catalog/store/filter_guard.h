#pragma once
// FilterGuard: sets a filter on a shared table for one operation and puts back, on every way
// out, the filter that was in force before (normally none, which clears it). An edit left
// open by a failed operation is cancelled first, so nothing half-written stays in the buffer.
#include <string>
#include <string_view>

namespace dvk {

class Table;

class FilterGuard {
public:
    FilterGuard(Table& table, std::string_view filter);
    ~FilterGuard();
    FilterGuard(const FilterGuard&) = delete;
    FilterGuard& operator=(const FilterGuard&) = delete;

private:
    Table& table_;
    bool wasFiltered_;
    std::string previous_;
};

}  // namespace dvk
