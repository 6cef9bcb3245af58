/*
 * Builds the dimension chains drawn around a sash or a construction. Build clears the grid and
 * takes the box from the union of the sashes' rebate rectangles. AddSashChains adds each sash's
 * chains per its options, and AddChain sorts a chain's values, drops a chain already present in
 * any row and puts it into the first row with a gap for it. Otherwise it opens a new row,
 * horizontal rows with text angle 0 and vertical ones with 90. FormatMeasurement prints lengths
 * with a decimal comma.
 */
#include "model/size_grid.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "common/values.h"
#include "model/construction.h"

namespace dvk {
namespace {

int32_t ValueOf(TdvkSizePoint p, bool horizontal) { return horizontal ? p.X : p.Y; }

// The place in row where chain fits without overlapping its neighbours; -1 when it does not.
int FreePlace(const TdvkSizing& row, const TdvkSizePointList& chain, bool horizontal) {
    const int32_t first = ValueOf(chain.First(), horizontal);
    const int32_t last = ValueOf(chain.Last(), horizontal);
    const auto& chains = row.Chains;
    // Chains in a row stay ordered and non-overlapping, and touching ends are allowed. For
    // example, with [0..500] and [800..1200] in a row, a chain 500..800 goes to place 1.
    if (chains.empty() || last <= ValueOf(chains.front().First(), horizontal)) return 0;
    for (size_t i = 1; i < chains.size(); ++i)
        if (ValueOf(chains[i - 1].Last(), horizontal) <= first &&
            last <= ValueOf(chains[i].First(), horizontal))
            return static_cast<int>(i);
    if (first >= ValueOf(chains.back().Last(), horizontal)) return static_cast<int>(chains.size());
    return -1;
}

// The chain across one axis of the box through a side's two end points (millimetres). With
// leaveBoxPoints an end point on the box edge is left out, and a side lying between two
// edges adds no chain at all.
void AddSideAxis(std::vector<int32_t>& values, int32_t low, int32_t high, int32_t start,
                 int32_t end, bool leaveBoxPoints, bool& skip) {
    // For example, with a box of 0..1000 and leaveBoxPoints, a side from 0 to 400 gives {0, 400,
    // 1000}, and a side from 0 to 1000 sets skip.
    const bool s = leaveBoxPoints && (start == low || start == high);
    const bool e = leaveBoxPoints && (end == low || end == high);
    skip = s && e;
    // The chain always begins at low and ends at high; AddChain sorts what lies between.
    values = {low};
    if (!s) values.push_back(start);
    if (!e) values.push_back(end);
    values.push_back(high);
}

}  // namespace

void TdvkSizeGrid::Clear() {
    BoxLeft = BoxTop = BoxRight = BoxBottom = 0;
    HorzRows.clear();
    VertRows.clear();
}

void TdvkSizeGrid::Build(const TdvkConstruction& construction, TdvkSizeOptions options) {
    Clear();
    std::vector<const TdvkFlugel*> sashes;
    // The second sash counts only outside Single mode, and sashes without points add nothing to
    // the box.
    for (const TdvkFlugel* sash : {construction.Flugel1.get(), construction.Flugel2.get()})
        if (!sash->Points.empty() &&
            (sash == construction.Flugel1.get() || construction.FlugelMode != SashMode::Single))
            sashes.push_back(sash);
    for (size_t i = 0; i < sashes.size(); ++i) {
        const RectMm r = sashes[i]->GetFalzRect();
        // The first sash seeds the box and later ones only widen it.
        BoxLeft = i == 0 ? r.Left : std::min(BoxLeft, r.Left);
        BoxTop = i == 0 ? r.Top : std::min(BoxTop, r.Top);
        BoxRight = i == 0 ? r.Right : std::max(BoxRight, r.Right);
        BoxBottom = i == 0 ? r.Bottom : std::max(BoxBottom, r.Bottom);
    }
    // With no option set only the box is kept, and no rows are built.
    if (!options.Any()) return;
    for (const TdvkFlugel* sash : sashes) AddSashChains(*sash, options);
    if (options.Outer) {
        // The outer chains span the whole construction; for a lone sash they equal its own box
        // chains and are dropped as duplicates.
        AddChain({BoxLeft, BoxRight}, true);
        AddChain({BoxTop, BoxBottom}, false);
    }
}

void TdvkSizeGrid::Build(const TdvkFlugel& sash, TdvkSizeOptions options) {
    Clear();
    // A sash without points leaves the box at zero and the rows empty.
    if (sash.Points.empty()) return;
    const RectMm r = sash.GetFalzRect();
    BoxLeft = r.Left, BoxTop = r.Top, BoxRight = r.Right, BoxBottom = r.Bottom;
    if (options.Any()) AddSashChains(sash, options);
}

void TdvkSizeGrid::AddSashChains(const TdvkFlugel& sash, TdvkSizeOptions options) {
    if (sash.Points.empty()) return;
    const RectMm box = sash.GetFalzRect();
    if (options.Sides || options.InnerSides) {
        for (const auto& line : sash.Lines) {
            if (!line->StartPoint || !line->EndPoint) continue;
            // Points are in tenths, and dividing by 10 truncates them to whole millimetres to
            // match the box.
            const int32_t sx = line->StartPoint->X / 10, sy = line->StartPoint->Y / 10;
            const int32_t ex = line->EndPoint->X / 10, ey = line->EndPoint->Y / 10;
            // A direction class of 1 adds no horizontal chain, and 0 adds no vertical one.
            const int direction = line->DirectionClass();
            std::vector<int32_t> values;
            bool skip = false;
            if (direction != 1) {
                AddSideAxis(values, box.Left, box.Right, sx, ex, options.InnerSides, skip);
                if (!skip) AddChain(values, true);
            }
            if (direction != 0) {
                AddSideAxis(values, box.Top, box.Bottom, sy, ey, options.InnerSides, skip);
                if (!skip) AddChain(values, false);
            }
        }
    }
    // The sash's own box chains are added on every call, after its side chains.
    AddChain({box.Left, box.Right}, true);
    AddChain({box.Top, box.Bottom}, false);
}

void TdvkSizeGrid::AddChain(std::vector<int32_t> values, bool horizontal) {
    std::sort(values.begin(), values.end());
    TdvkSizePointList chain;
    for (const int32_t v : values)
        chain.AddPoint(horizontal ? TdvkSizePoint{v, 0} : TdvkSizePoint{0, v});
    if (chain.Count() < 2) return;  // a box without extent has nothing to measure
    std::vector<TdvkSizing>& rows = horizontal ? HorzRows : VertRows;
    // A chain equal to any chain in any row is not added twice, which is how chains shared by
    // sashes or sides stay single.
    for (const TdvkSizing& row : rows)
        for (const TdvkSizePointList& other : row.Chains)
            if (other.SameAs(chain)) return;
    for (TdvkSizing& row : rows) {
        const int place = FreePlace(row, chain, horizontal);
        if (place >= 0) {
            row.Chains.insert(row.Chains.begin() + place, std::move(chain));
            return;
        }
    }
    // No row has a gap, so the chain starts a new row of its own.
    TdvkSizing row;
    row.TextAngle = horizontal ? 0 : 90;
    row.Chains.push_back(std::move(chain));
    rows.push_back(std::move(row));
}

std::string FormatMeasurement(double mm) {
    const double rounded = RoundTo1(mm);
    char text[64];
    // Whole values print without decimals, e.g. "1200"; others get one decimal with a comma, e.g.
    // 12.5 gives "12,5".
    if (rounded == std::trunc(rounded)) {
        std::snprintf(text, sizeof text, "%.0f", rounded);
        return text;
    }
    std::snprintf(text, sizeof text, "%.1f", rounded);
    std::string out = text;
    std::replace(out.begin(), out.end(), '.', ',');
    return out;
}

}  // namespace dvk
