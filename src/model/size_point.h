#pragma once
// The dimension chains of a sketch. A chain (TdvkSizePointList) is a run of values along one
// axis, whole millimetres: a horizontal chain keeps them in X (Y is 0), a vertical one in Y
// (X is 0); each pair of neighbouring values is drawn as one dimension. A row (TdvkSizing)
// holds chains that do not overlap and is drawn on one line; TextAngle is 0 for the rows
// below the sketch and 90 for those to its right.
#include <cstdint>
#include <string>
#include <vector>

namespace dvk {

struct TdvkSizePoint {
    int32_t X = 0;
    int32_t Y = 0;
    bool operator==(const TdvkSizePoint&) const = default;
};

class TdvkSizePointList {
public:
    std::vector<TdvkSizePoint> Points;
    // Printed in place of every measurement of the chain when not empty.
    std::string Caption;

    int Count() const { return static_cast<int>(Points.size()); }
    // Appends p and returns its index; -1, and nothing appended, when an equal point is there.
    int AddPoint(TdvkSizePoint p);
    void SortByX();
    void SortByY();
    // The first and last point; an empty chain answers a zero point.
    TdvkSizePoint First() const;
    TdvkSizePoint Last() const;
    // Same points in the same order (the caption is not compared).
    bool SameAs(const TdvkSizePointList& other) const;
    void ClearPoints() { Points.clear(); }
};

class TdvkSizing {
public:
    std::vector<TdvkSizePointList> Chains;  // in drawing order along the row
    double TextAngle = 0;
};

}  // namespace dvk
