/*
 * Keeps a chain's points in the order they were added, with no duplicates, and offers stable sorts
 * along either axis and end-point access that works on an empty chain.
 */
#include "model/size_point.h"

#include <algorithm>

namespace dvk {

int TdvkSizePointList::AddPoint(TdvkSizePoint p) {
    // The search is linear and compares both X and Y, so n additions cost O(n²) comparisons; a
    // refused point leaves the chain unchanged.
    if (std::find(Points.begin(), Points.end(), p) != Points.end()) return -1;
    Points.push_back(p);
    return Count() - 1;
}

void TdvkSizePointList::SortByX() {
    // The sort is stable, so points with equal X, or equal Y below, keep the order in which they
    // were added.
    std::stable_sort(Points.begin(), Points.end(),
                     [](const TdvkSizePoint& a, const TdvkSizePoint& b) { return a.X < b.X; });
}

void TdvkSizePointList::SortByY() {
    std::stable_sort(Points.begin(), Points.end(),
                     [](const TdvkSizePoint& a, const TdvkSizePoint& b) { return a.Y < b.Y; });
}

TdvkSizePoint TdvkSizePointList::First() const {
    return Points.empty() ? TdvkSizePoint{} : Points.front();
}

TdvkSizePoint TdvkSizePointList::Last() const {
    return Points.empty() ? TdvkSizePoint{} : Points.back();
}

bool TdvkSizePointList::SameAs(const TdvkSizePointList& other) const {
    return Points == other.Points;
}

}  // namespace dvk
