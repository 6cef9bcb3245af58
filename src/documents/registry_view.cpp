/*
 * Remembers a table's filter and the order numbers of its current row and the row after it, then
 * clears the filter. Restore, called directly or by the destructor, puts the filter back and makes
 * a remembered row current again by its number.
 */
#include "documents/registry_view.h"

#include "catalog/store/table.h"
#include "common/text.h"

namespace dvk {
namespace {

constexpr const char* kNo = "No";

}  // namespace

KeptRegistryView::KeptRegistryView(Table& table)
    : table_(table), wasFiltered_(table.Filtered()), filter_(table.Filter()) {
    if (!table_.Eof()) {
        current_ = table_.FieldAsString(kNo);
        // Moving the cursor here does no harm because Restore finds rows by number. When the
        // current row is the last one, next_ stays empty.
        if (table_.Next() && !table_.Eof()) next_ = table_.FieldAsString(kNo);
    }
    table_.ClearFilter();
}

KeptRegistryView::~KeptRegistryView() {
    if (restored_) return;
    try {
        Restore();
    } catch (...) {
        // The filter parsed when the window set it; nothing better is left to do here.
    }
}

void KeptRegistryView::Renamed(const std::string& from, const std::string& to) {
    if (SameTextCI(current_, from)) current_ = to;
    if (SameTextCI(next_, from)) next_ = to;
}

std::string KeptRegistryView::Restore() {
    restored_ = true;
    table_.Cancel();
    if (wasFiltered_)
        table_.SetFilter(filter_);
    else
        table_.ClearFilter();
    // The current row is tried first, then the row after it. An empty number is skipped, so Locate
    // is never asked for "".
    for (const std::string* number : {&current_, &next_})
        if (!number->empty() && table_.Locate(kNo, *number)) return *number;
    return table_.Eof() ? std::string() : table_.FieldAsString(kNo);
}

}  // namespace dvk
