#include "catalog/store/filter_guard.h"

#include "catalog/store/table.h"

namespace dvk {

FilterGuard::FilterGuard(Table& table, std::string_view filter)
    : table_(table), wasFiltered_(table.Filtered()), previous_(table.Filter()) {
    table_.SetFilter(filter);
}

FilterGuard::~FilterGuard() {
    try {
        table_.Cancel();  // an operation that failed while editing leaves nothing half-written
        if (wasFiltered_)
            table_.SetFilter(previous_);
        else
            table_.ClearFilter();
    } catch (...) {
        // The previous filter parsed once; nothing sensible is left to do with a failure here.
    }
}

}  // namespace dvk
