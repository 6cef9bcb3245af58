/*
 * Holds a selection's items as owned pointers, each pointing back to its selection. The
 * constructors fill the record with the current signature, version, stamps and date. The sorts are
 * stable sorts over lists of member-pointer keys, compared through CompareCp1251.
 * SetPricingContext publishes the selection's currency values into the workspace.
 */
#include "documents/selection.h"

#include <algorithm>

#include "catalog/workspace.h"
#include "common/owned_list.h"
#include "common/text.h"
#include "documents/selection_layout.h"

namespace dvk {

TdvkOrderSelection::TdvkOrderSelection(Prompt& prompt, const Clock& clock, std::string ordersDir)
    : prompt_(prompt), clock_(clock), ordersDir_(std::move(ordersDir)) {
    Signature = kSelectionSignature;
    Version = kSelectionFileVersion;
    Stamp1 = Stamp2 = clock_.Now();
    // SelDate is Stamp1 with the time of day dropped: only DatePart's whole days go into the
    // DateTime.
    SelDate = DateTime{static_cast<double>(DatePart(Stamp1))};
}

TdvkOrderSelection::TdvkOrderSelection(Workspace& workspace)
    : TdvkOrderSelection(workspace.prompt, workspace.clock, workspace.paths.OrdersDir) {}

TdvkOrderSelection::~TdvkOrderSelection() { Clear(); }

TdvkOrderSelectionItem& TdvkOrderSelection::Add() {
    // The item's back-pointer names this selection; TakeContents repoints items that move from
    // another selection.
    items_.push_back(std::make_unique<TdvkOrderSelectionItem>(this));
    return *items_.back();
}

void TdvkOrderSelection::Delete(int i) {
    // at() rejects a bad index before anything changes; the item is freed and then its slot is
    // removed.
    items_.at(i).reset();
    items_.erase(items_.begin() + i);
}

void TdvkOrderSelection::Clear() { FreeListObjects(items_); }

int TdvkOrderSelection::SelectedCount() const {
    return static_cast<int>(
        std::count_if(items_.begin(), items_.end(), [](const auto& i) { return i->Selected; }));
}

// A linear scan where the first match wins, so a later item with the same pair is never returned.
int TdvkOrderSelection::FindItem(const std::string& orderNo, const std::string& posNo) const {
    for (size_t i = 0; i < items_.size(); ++i)
        if (SameTextCI(items_[i]->OrderNo, orderNo) && SameTextCI(items_[i]->PosNo, posNo))
            return static_cast<int>(i);
    return -1;
}

template <typename Less>
void TdvkOrderSelection::SortItems(Less less) {
    // Being stable, the sort keeps items that tie on every key in the order they had before.
    std::stable_sort(items_.begin(), items_.end(),
                     [&](const auto& a, const auto& b) { return less(*a, *b); });
}

namespace {

using Item = TdvkOrderSelectionItem;
using Key = const std::string Item::*;

// Lexicographic over the keys, each compared by its cp1251 bytes.
template <size_t N>
bool KeysLess(const Item& a, const Item& b, const Key (&keys)[N]) {
    // For SortByPos with items (order A, pos 2) and (order B, pos 1), the PosNo bytes already
    // differ, so (B, 1) comes first and OrderNo is never compared.
    for (Key key : keys) {
        const int c = CompareCp1251(a.*key, b.*key);
        if (c != 0) return c < 0;
    }
    // Items equal in every key are not less than each other, which keeps the ordering strict as
    // stable_sort requires.
    return false;
}

}  // namespace

void TdvkOrderSelection::SortByOrder() {
    static const Key keys[] = {&Item::OrderNo, &Item::PosNo};
    SortItems([](const Item& a, const Item& b) { return KeysLess(a, b, keys); });
}

void TdvkOrderSelection::SortByPos() {
    static const Key keys[] = {&Item::PosNo, &Item::OrderNo};
    SortItems([](const Item& a, const Item& b) { return KeysLess(a, b, keys); });
}

void TdvkOrderSelection::SortByName() {
    static const Key keys[] = {&Item::Name, &Item::OrderNo, &Item::PosNo};
    SortItems([](const Item& a, const Item& b) { return KeysLess(a, b, keys); });
}

void TdvkOrderSelection::SortByFile() {
    static const Key keys[] = {&Item::OrderFile, &Item::OrderNo, &Item::PosNo};
    SortItems([](const Item& a, const Item& b) { return KeysLess(a, b, keys); });
}

void SetPricingContext(Workspace& ws, const TdvkOrderSelection& selection) {
    ws.pricing.CurOrderCurrency = selection.CurCurrency;
    // The workspace stores a pointer to the selection's list, not a copy.
    ws.pricing.CurOrderCurrencies = &selection.Currencies;
    ws.CurOrderNDSTax = selection.NDSTax;
}

}  // namespace dvk
