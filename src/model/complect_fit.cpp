/*
 * Checks a complect's side rows from ModelCatalog against a sash's geometry, one row per side, all
 * bounds inclusive.
 */
#include "model/complect_fit.h"

#include "common/values.h"
#include "model/flugel.h"
#include "model/model_catalog.h"

namespace dvk {
namespace {

bool SideMeets(const TdvkFlugel& sash, int i, const ComplectSide& row) {
    const TdvkLine& side = *sash.Lines[i];
    // Lengths and radius are divided by 10 and rounded half away from zero: a radius of 4005 gives
    // 401.
    const int32_t length = RoundHalfAway(sash.SideLength(i) / 10);
    const int32_t radius = RoundHalfAway(side.R1 / 10.0);
    const double angle = sash.CornerAngle(i);
    if (row.MinSize > length || row.MaxSize < length) return false;
    if (row.MinAngle > angle || row.MaxAngle < angle) return false;
    if (row.MinRadius > radius || row.MaxRadius < radius) return false;
    // The arc flags only forbid: a straight side passes whatever the row's flags say.
    if (side.IsFullRadius() && !row.FullRadius) return false;
    if (side.IsHalfRadius() && !row.HalfRadius) return false;
    if (side.IsEllipse() && !row.EllipseRadius) return false;
    return true;
}

}  // namespace

bool ComplectFitsSash(const TdvkFlugel& sash, const std::string& complectCode,
                      ModelCatalog& catalog) {
    const std::vector<ComplectSide> rows = catalog.GetComplectSides(complectCode);
    // A row count different from the side count rejects at once, including an empty row list.
    if (static_cast<int>(rows.size()) != sash.SideCount()) return false;
    for (const ComplectSide& row : rows) {
        // Side numbers are 1-based; a number outside 1..SideCount rejects the complect.
        const int i = row.Side - 1;
        if (i < 0 || i >= sash.SideCount() || !SideMeets(sash, i, row)) return false;
    }
    return true;
}

}  // namespace dvk
