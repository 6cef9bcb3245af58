#pragma once
// The registry window browses the same OrderLst table that every registry operation works
// on. An operation keeps the window's view: it remembers the current row and the filter,
// switches the filter off for its work, and afterwards switches the filter back and makes
// the remembered row current again; when that row is gone (deleted), the row that followed
// it; else the first visible row. Rows are told apart by their order numbers, which are
// unique.
#include <string>

namespace dvk {

class Table;

class KeptRegistryView {
public:
    // Remembers and switches the filter off. A table in the middle of an edit raises
    // dvk::Error (the window posts or cancels its edit first).
    explicit KeptRegistryView(Table& table);
    // Restores, unless Restore was called.
    ~KeptRegistryView();
    KeptRegistryView(const KeptRegistryView&) = delete;
    KeptRegistryView& operator=(const KeptRegistryView&) = delete;

    // The operation renamed a row; the view follows it to its new number.
    void Renamed(const std::string& from, const std::string& to);
    // Drops any unposted edit, puts the filter back and re-locates. Returns the number of
    // the row made current ("" when the view shows no row): the row the window shows next.
    std::string Restore();

private:
    Table& table_;
    bool wasFiltered_ = false;
    std::string filter_;
    std::string current_;  // the remembered row's number ("" when there was none)
    std::string next_;     // the number of the row after it in the window's order
    bool restored_ = false;
};

}  // namespace dvk
