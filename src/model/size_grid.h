#pragma once
// TdvkSizeGrid: the dimension chains of a position or of one sash, packed into rows, with
// nothing drawn (src/draw paints the rows). Build replaces whatever an earlier Build made.
//
// A sash gives, for each side that is not parallel to an axis's dimension, the chain from its
// box edge through the side's end points to the other edge, then its box's width and height.
// With InnerSides, side end points lying on the box edge are left out (so the sides of a
// rectangle add nothing beyond its box). A construction adds its sashes' chains, first sash
// first, and with Outer its overall width and height last. A chain of a single value (a box
// without extent) and a chain equal to one already in some row are dropped; any other goes
// into the first gap of the first row it fits into without overlapping, or opens a new row.
#include <cstdint>
#include <string>
#include <vector>

#include "model/size_point.h"

namespace dvk {

class TdvkConstruction;
class TdvkFlugel;

// What a sizing request asks for. The order window and the report sketch ask for all three.
struct TdvkSizeOptions {
    bool Outer = false;       // overall width and height of the construction
    bool Sides = false;       // the sides' end points
    bool InnerSides = false;  // the sides' end points that are not on the sash's box
    static TdvkSizeOptions All() { return {true, true, true}; }
    bool Any() const { return Outer || Sides || InnerSides; }
};

class TdvkSizeGrid {
public:
    // The model box the rows are drawn against, whole millimetres.
    int32_t BoxLeft = 0;
    int32_t BoxTop = 0;
    int32_t BoxRight = 0;
    int32_t BoxBottom = 0;
    std::vector<TdvkSizing> HorzRows;  // drawn below the sketch, TextAngle 0
    std::vector<TdvkSizing> VertRows;  // drawn to its right, TextAngle 90

    // The box is the union of the used sashes' boxes (GetFalzRect): (0, 0) to the
    // construction's size for every shape the position dialog builds, and the place where
    // the contour really lies for one that does not start at 0 (an arch too flat to reach
    // the top). A sash the position does not use (the second one of a single sash) and a sash
    // without corners add no chains; with no corners at all the box is empty.
    void Build(const TdvkConstruction& construction, TdvkSizeOptions options);
    // The box is the sash's own (FFB x FFH where it lies).
    void Build(const TdvkFlugel& sash, TdvkSizeOptions options);
    // Both set the box whatever the options; a request without options adds no chains.
    void Clear();

private:
    void AddSashChains(const TdvkFlugel& sash, TdvkSizeOptions options);
    void AddChain(std::vector<int32_t> values, bool horizontal);
};

// A measurement as a dimension prints it: whole millimetres without decimals, otherwise one
// decimal after a decimal comma ("650", "650,5").
std::string FormatMeasurement(double mm);

}  // namespace dvk
