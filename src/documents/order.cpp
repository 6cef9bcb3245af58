/*
 * Implements the order's position list, the cursor over active positions, the totals, the sorting
 * and the collection of materials. Positions are owned through unique_ptr in positions_, and each
 * one taken in has its Order pointed back at this order. FirstActive and NextActive share the
 * index activeIter_, which Clear resets. Totals and materials consider only positions whose Active
 * is set.
 */
#include "documents/order.h"

#include <algorithm>
#include <stdexcept>

#include "catalog/workspace.h"
#include "common/owned_list.h"
#include "common/text.h"
#include "documents/order_layout.h"

namespace dvk {

TdvkOrder::TdvkOrder(Prompt& prompt, const Clock& clock) : prompt_(prompt), clock_(clock) {
    Signature = kOrderSignature;
    Version = kCurrentFileVersion;
    // A single Now() call makes both stamps equal. RegDate keeps only its date part.
    Stamp1 = Stamp2 = clock_.Now();
    RegDate = DateTime{static_cast<double>(DatePart(Stamp1))};
}

TdvkOrder::TdvkOrder(Workspace& workspace) : TdvkOrder(workspace.prompt, workspace.clock) {}

TdvkOrder::~TdvkOrder() { Clear(); }

TdvkConstruction& TdvkOrder::Add() {
    // Passing this links the new position to its order.
    positions_.push_back(std::make_unique<TdvkConstruction>(this));
    return *positions_.back();
}

void TdvkOrder::Delete(int i) {
    // at throws out_of_range for a bad index before anything is freed or erased.
    positions_.at(i).reset();
    positions_.erase(positions_.begin() + i);
}

TdvkConstruction& TdvkOrder::Insert(int index, std::unique_ptr<TdvkConstruction> position) {
    // An index equal to Count() appends.
    if (index < 0 || index > Count()) throw std::out_of_range("TdvkOrder::Insert");
    position->Order = this;
    return **positions_.insert(positions_.begin() + index, std::move(position));
}

void TdvkOrder::Replace(int i, std::unique_ptr<TdvkConstruction> position) {
    position->Order = this;
    // Assigning the unique_ptr frees the position it replaces.
    positions_.at(i) = std::move(position);
}

void TdvkOrder::Move(int from, int to) {
    if (from < 0 || from >= Count() || to < 0 || to >= Count())
        throw std::out_of_range("TdvkOrder::Move");
    // Example with A B C D: Move(0, 2) gives B C A D, so A lands after C; Move(3, 1) gives A D B
    // C, so D lands before B.
    auto position = std::move(positions_[from]);
    positions_.erase(positions_.begin() + from);
    positions_.insert(positions_.begin() + to, std::move(position));
}

void TdvkOrder::Clear() {
    FreeListObjects(positions_);
    // Resetting the cursor makes a later NextActive start at the beginning.
    activeIter_ = 0;
}

TdvkConstruction* TdvkOrder::FindByPosNo(const std::string& posNo) const {
    for (const auto& p : positions_)
        if (SameTextCI(p->PosNo, posNo)) return p.get();
    return nullptr;
}

int TdvkOrder::ActiveCount() const {
    return static_cast<int>(std::count_if(positions_.begin(), positions_.end(),
                                          [](const auto& p) { return p->Active; }));
}

TdvkConstruction* TdvkOrder::FirstActive() {
    activeIter_ = 0;
    return NextActive();
}

TdvkConstruction* TdvkOrder::NextActive() {
    // The cursor is an index, so inserting or deleting positions between calls shifts which
    // position comes next.
    while (activeIter_ < positions_.size()) {
        TdvkConstruction* p = positions_[activeIter_++].get();
        if (p->Active) return p;
    }
    return nullptr;
}

Money TdvkOrder::Total() const {
    Money total;
    for (const auto& p : positions_)
        if (p->Active) total += p->Cost();
    return total;
}

Money TdvkOrder::TotalVat() const {
    if (!TotalNDS) return Money();
    // Example: a Total of 1000 with NDSTax 20 gives 1000 * 20 / 100 = 200, computed in double.
    return Money::FromDouble(Total().ToDouble() * static_cast<double>(NDSTax) / 100.0);
}

Money TdvkOrder::TotalWithVat() const { return Total() + TotalVat(); }

void TdvkOrder::SortByPosNo() {
    // stable_sort keeps positions with equal numbers in their current order.
    std::stable_sort(positions_.begin(), positions_.end(), [](const auto& a, const auto& b) {
        return CompareCp1251(a->PosNo, b->PosNo) < 0;
    });
}

void TdvkOrder::SortByName() {
    std::stable_sort(positions_.begin(), positions_.end(), [](const auto& a, const auto& b) {
        return CompareCp1251(a->Name, b->Name) < 0;
    });
}

void TdvkOrder::CollectMaterials(TdvkMatList& list) const {
    // Each position merges its rows in list order and uses the order's prompt.
    for (const auto& p : positions_)
        if (p->Active) p->CollectMaterials(list, prompt_);
}

}  // namespace dvk
