#pragma once
// TdvkFlugel: one of the two sashes of a position. It owns its closed contour (corners and as
// many sides, side i running from corner i to corner i + 1, the last one closing on corner 0),
// its fittings complect (or none) and its material rows. Geometry is kept in tenths of a
// millimetre; what the catalog compares (rebate sizes, side lengths, handle heights) is
// handed out in millimetres.
#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "common/money.h"
#include "common/values.h"
#include "model/contour.h"
#include "model/furn_comp.h"
#include "model/geometry.h"
#include "model/mat_list.h"

namespace dvk {

class PriceSource;
class TSpecStream;
class TdvkConstruction;

class TdvkFlugel {
public:
    explicit TdvkFlugel(TdvkConstruction* construction = nullptr) : Construction(construction) {}
    ~TdvkFlugel();
    TdvkFlugel(const TdvkFlugel&) = delete;
    TdvkFlugel& operator=(const TdvkFlugel&) = delete;

    std::vector<std::unique_ptr<TdvkPoint>> Points;
    std::vector<std::unique_ptr<TdvkLine>> Lines;
    TdvkConstruction* Construction = nullptr;
    int32_t DornType = 0;  // backset code; 0 none
    std::unique_ptr<TdvkFurnComp> FurnComp;
    TdvkMatList MatList;  // one piece of this sash

    // Frees the corners and sides.
    void ClearContour();
    // Appends the corners, then one side per corner (the given radii on side arcSide, 0-based,
    // when it exists), links the sides and computes their arc centres.
    void BuildPolygon(const std::vector<PointTenths>& corners, int arcSide, float r1, float r2);
    // Links side k to corners k and k + 1 (the last to corner 0).
    void LinkSides();

    // The bounding box of the contour with arcs, widened outward to whole tenths.
    BoxTenths FalzBox() const;
    // FFB x FFH, whole millimetres.
    SizeMm GetFalzSize() const;
    // The box corners in millimetres, truncated toward zero.
    RectMm GetFalzRect() const;

    int SideCount() const { return static_cast<int>(Lines.size()); }
    // Chord of side i in tenths (-1 for a side that does not exist or misses a corner), and
    // in millimetres.
    double SideLength(int i) const;
    float SideLengthMm(int i) const;
    // The angle at the start of side i, degrees; arcs count with their tangents.
    float CornerAngle(int i) const;
    int PrevSide(int side) const;
    int FirstHandledSide() const;
    int FirstBandedSide() const;
    // HandlePos of the first handled side; 0 when none.
    int32_t HandleHeight() const;
    // The other sash of the construction; nullptr without one.
    TdvkFlugel* OtherFlugel() const;

    // Puts the handle of side at position mm from its start (direction 0) or its end (any
    // other direction) and sets the handle mark 1 mm inside the contour; a side that is not
    // handled gets position 0 and mark (0, 0).
    void PlaceHandle(int side, int32_t position, int direction);

    // Replaces the material rows with one priced row per item of the complect (none without
    // a complect). A price that cannot be found passes its error on; the rows then stay.
    void BuildMatList(PriceSource& prices);
    // The rows BuildMatList would set, and the replacement of the rows by such a list.
    TdvkMatList MakeMatList(PriceSource& prices) const;
    void SetMatList(TdvkMatList rows);
    Money MatListTotal() const;

    // Evaluates a catalog size formula with this sash's names (model/sash_formula.h: rebate
    // height and width, side lengths, handle positions here and on the other sash).
    double EvalFormula(std::string_view text) const;

    // The sash record of the order file. Read replaces the contour, complect and rows.
    void Write(TSpecStream& s) const;
    void Read(TSpecStream& s, std::string_view version);
};

}  // namespace dvk
