/*
 * Builds the line segments of a sash's opening symbol. The contour is flattened by SashOutline,
 * and the symbol from SymbolAbout is tried first at full size about the centre of the rebate box.
 * If it does not fit, it is tried about MiddleAcross of the centroid at sizes from ten tenths down
 * to two. Fits accepts a symbol only when every segment end lies inside the outline at least
 * kClearance away from its edges. No fitting size, too few outline points or a picture outside 1
 * to 5 gives no segments.
 */
#include "model/opening_symbol.h"

#include <algorithm>
#include <cmath>

#include "model/flugel.h"
#include "model/sketch_geometry.h"

namespace dvk {
namespace {

// Half the width of the full-size symbol, its arrow heads' length and half width, tenths.
constexpr double kSymbolHalf = 650;
constexpr double kHeadLength = 433;
constexpr double kHeadSpread = 162;
// Arcs become chords of this many degrees at most.
constexpr double kArcStep = 5;
// The symbol keeps a centimetre off the contour, so its ends never merge into the thick line.
constexpr double kClearance = 100;

std::vector<SegmentD> SymbolAbout(int image, PointD c, double size) {
    // All lengths scale with size; at 0.5 the bar is 650 tenths long.
    const double half = kSymbolHalf * size, g = kHeadLength * size, t = kHeadSpread * size;
    const PointD p1{c.X - half, c.Y}, p2{c.X + half, c.Y};
    std::vector<SegmentD> out{{p1, p2}};
    // Each head is two legs running from the tip a distance g along the bar, spread t above and
    // below it; dir is +1 at the left end and -1 at the right, so the legs point back into the
    // bar.
    const auto head = [&out, g, t](PointD tip, double dir) {
        out.push_back({tip, {tip.X + dir * g, tip.Y - t}});
        out.push_back({tip, {tip.X + dir * g, tip.Y + t}});
    };
    // Pictures 1, 3 and 4 have a head at the left end, and 2, 3 and 5 at the right. Pictures 4 and
    // 5 add a bar of length half, hanging downward (y grows down) from the end without a head.
    if (image == 1 || image == 3 || image == 4) head(p1, 1);
    if (image == 2 || image == 3 || image == 5) head(p2, -1);
    if (image == 4) out.push_back({{p2.X, p2.Y + half}, p2});
    if (image == 5) out.push_back({{p1.X, p1.Y + half}, p1});
    return out;
}

bool Fits(const std::vector<SegmentD>& segments, const std::vector<PointD>& outline) {
    return std::all_of(segments.begin(), segments.end(), [&outline](const SegmentD& s) {
        // Only segment end points are tested, which is what the shrinking loop relies on.
        return InsidePolygon(outline, s.A, kClearance) && InsidePolygon(outline, s.B, kClearance);
    });
}

double SegmentDistance(PointD p, PointD a, PointD b) {
    const double dx = b.X - a.X, dy = b.Y - a.Y;
    const double length2 = dx * dx + dy * dy;
    const double t =
        length2 == 0 ? 0 : std::clamp(((p.X - a.X) * dx + (p.Y - a.Y) * dy) / length2, 0.0, 1.0);
    return Distance(p, {a.X + t * dx, a.Y + t * dy});
}

// The area centroid of a simple polygon; its first corner for one without area.
PointD Centroid(const std::vector<PointD>& polygon) {
    double area = 0, x = 0, y = 0;
    for (size_t i = 0; i < polygon.size(); ++i) {
        const PointD a = polygon[i], b = polygon[(i + 1) % polygon.size()];
        // Shoelace sums: area is twice the signed area, so dividing by 3 x area equals the usual
        // 6A, and the orientation's sign cancels.
        const double cross = a.X * b.Y - b.X * a.Y;
        area += cross;
        x += (a.X + b.X) * cross;
        y += (a.Y + b.Y) * cross;
    }
    if (area == 0) return polygon.front();
    return {x / (3 * area), y / (3 * area)};
}

// The middle of the polygon's widest extent along the horizontal line at p's height.
PointD MiddleAcross(const std::vector<PointD>& polygon, PointD p) {
    double left = p.X, right = p.X;
    for (size_t i = 0; i < polygon.size(); ++i) {
        const PointD a = polygon[i], b = polygon[(i + 1) % polygon.size()];
        // Only edges that cross the line are used; the half-open test counts a shared vertex once.
        // Because left and right start at p.X, the span always includes p.
        if ((a.Y <= p.Y) == (b.Y <= p.Y)) continue;
        const double x = a.X + (p.Y - a.Y) * (b.X - a.X) / (b.Y - a.Y);
        left = std::min(left, x), right = std::max(right, x);
    }
    return {(left + right) / 2, p.Y};
}

}  // namespace

std::vector<PointD> SashOutline(const TdvkFlugel& sash) {
    std::vector<PointD> outline;
    for (const auto& line : sash.Lines) {
        // Lines missing either end point add nothing.
        if (!line->StartPoint || !line->EndPoint) continue;
        const PointD s = line->StartPoint->AsPointD();
        outline.push_back(s);
        ArcSpan arc;
        // A straight side adds only its start point, and the next side's start closes it.
        if (!SideArc(*line, arc) || arc.Sweep == 0) continue;
        // For example, a 90 degree sweep gives 18 pieces, which adds 17 inner points after the
        // start.
        const int pieces = static_cast<int>(std::ceil(std::fabs(arc.Sweep) / kArcStep));
        for (int i = 1; i < pieces; ++i)
            outline.push_back(Rotate(s, arc.Center, arc.Sweep * i / pieces));
    }
    return outline;
}

bool InsidePolygon(const std::vector<PointD>& polygon, PointD p, double clearance) {
    bool inside = false;
    for (size_t i = 0; i < polygon.size(); ++i) {
        const PointD a = polygon[i], b = polygon[(i + 1) % polygon.size()];
        // With clearance 0 this test never rejects, since a distance is never negative.
        if (SegmentDistance(p, a, b) < clearance) return false;
        // Even-odd ray cast toward +x: each edge crossing p's height to the right of p toggles
        // inside.
        if ((a.Y > p.Y) != (b.Y > p.Y) && p.X < a.X + (p.Y - a.Y) * (b.X - a.X) / (b.Y - a.Y))
            inside = !inside;
    }
    return inside;
}

std::vector<SegmentD> OpeningSymbolSegments(const TdvkFlugel& sash) {
    if (!sash.FurnComp || sash.FurnComp->MainImage < 1 || sash.FurnComp->MainImage > 5) return {};
    const int image = sash.FurnComp->MainImage;
    const std::vector<PointD> outline = SashOutline(sash);
    // Fewer than three points enclose no area to fit a symbol into.
    if (outline.size() < 3) return {};
    const RectMm box = sash.GetFalzRect();
    // Millimetres are turned into tenths in 64-bit integers, and the halving truncates. For
    // example, Left 0 and Right 605 give 3025.
    const PointD boxCentre{double((int64_t(box.Left) * 10 + int64_t(box.Right) * 10) / 2),
                           double((int64_t(box.Top) * 10 + int64_t(box.Bottom) * 10) / 2)};
    if (auto full = SymbolAbout(image, boxCentre, 1); Fits(full, outline)) return full;
    const PointD c = MiddleAcross(outline, Centroid(outline));
    // The full size is tried again here about the new point before the symbol shrinks, in steps of
    // a tenth down to 0.2.
    for (int tenth = 10; tenth >= 2; --tenth)
        if (auto smaller = SymbolAbout(image, c, tenth / 10.0); Fits(smaller, outline))
            return smaller;
    return {};
}

}  // namespace dvk
