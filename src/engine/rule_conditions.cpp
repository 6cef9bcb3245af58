/*
 * Decides whether a complect rule applies to a sash and what it contributes. RuleApplies checks,
 * in order, property choices, the adjacent article, rebate ranges, side lengths, radii, the corner
 * angle, the stulp mask and adjacent-side lengths, and stops at the first failure. The geometry
 * checks throw when a rule names a side or corner the sash lacks. MeasureForArticle copies a
 * rule's measures into an article request, and ScaledCount grows the rule's Number with a rebate
 * size or side length.
 */
#include "engine/rule_conditions.h"

#include <optional>

#include "catalog/lookup/properties.h"
#include "catalog/workspace.h"
#include "common/error.h"
#include "common/values.h"
#include "engine/engine_messages.h"
#include "engine/sash_expansion.h"
#include "engine/sash_measures.h"
#include "engine/table_rows.h"
#include "model/flugel.h"
#include "model/furn_comp.h"

namespace dvk {
namespace {

// "FMax > 0 and not (FMax >= v)" or "FMin > v": the value lies outside the inclusive range.
bool OutsideRange(double min, double max, double v) { return (max > 0 && !(max >= v)) || min > v; }

// Any non-negative index from FindItemByID counts as found.
bool AdjacentHasArticle(const TdvkFlugel& adjacent, const std::string& article) {
    return adjacent.FurnComp->FindItemByID(article) >= 0;
}

bool LengthHolds(const LengthCondition& c, const TdvkFlugel& sash, int which, RuleNames& names) {
    // Both bounds at 0 switch the condition off, and the side number is then not validated. Min
    // 500 and Max 0 with a side of 400 fails, since only a positive Max sets an upper bound.
    if (c.Min == 0 && c.Max == 0) return true;
    if (!IsSideNo(sash, c.No))
        throw Error(MsgBadLengthSide(names.Complect(), names.Element(), which));
    return !OutsideRange(c.Min, c.Max, SideLengthAt(sash, c.No));
}

bool RadiusHolds(const RadiusCondition& c, const TdvkFlugel& sash, int which, RuleNames& names) {
    // A radius condition with zero bounds still applies when Type is 2 or more, since the type
    // mask alone can restrict the arc kind.
    if (c.Min == 0 && c.Max == 0 && c.Type < 2) return true;
    if (!IsSideNo(sash, c.No))
        throw Error(MsgBadRadiusSide(names.Complect(), names.Element(), which));
    if (OutsideRange(c.Min, c.Max, SideRadiusAt(sash, c.No))) return false;
    const uint32_t mask = static_cast<uint32_t>(c.Type);
    // A mask of 0, or one where BitIsSet(mask, 1) holds, accepts any arc. Otherwise bits 2, 3 and
    // 4 admit semicircle, segment and ellipse, and a straight side is rejected.
    if (mask == 0 || BitIsSet(mask, 1)) return true;
    switch (SideArcKindAt(sash, c.No)) {
        case ArcKind::Semicircle:
            return BitIsSet(mask, 2);
        case ArcKind::Segment:
            return BitIsSet(mask, 3);
        case ArcKind::Ellipse:
            return BitIsSet(mask, 4);
        case ArcKind::Straight:
            return false;
    }
    return false;
}

bool AngleHolds(const ComplectRule& r, const TdvkFlugel& sash, RuleNames& names) {
    if (r.FFAMin == 0 && r.FFAMax == 0) return true;
    if (!IsCornerNo(sash, r.FFANo))
        throw Error(MsgBadAngleCorner(names.Complect(), names.Element()));
    return !OutsideRange(r.FFAMin, r.FFAMax, CornerAngleAt(sash, r.FFANo));
}

bool AdjacentLengthHolds(const LengthCondition& c, const TdvkFlugel* adjacent, RuleNames& names) {
    if (c.Min == 0 && c.Max == 0) return true;
    // A missing adjacent sash is an error only for a condition that is set.
    if (!adjacent) throw Error(MsgNoAdjacentSash(names.Complect(), names.Element()));
    if (!IsSideNo(*adjacent, c.No))
        throw Error(MsgBadAdjacentSide(names.Complect(), names.Element()));
    return !OutsideRange(c.Min, c.Max, SideLengthAt(*adjacent, c.No));
}

// The length of side Side1No (which 1) or Side2No (which 2) of a rule that calculates with it.
double CalcSideLength(const ComplectRule& r, const TdvkFlugel& sash, int which, RuleNames& names) {
    // Any which other than 1 reads Side2No.
    const int32_t no = which == 1 ? r.Side1No : r.Side2No;
    if (!IsSideNo(sash, no)) throw Error(MsgBadCalcSide(names.Complect(), names.Element(), which));
    return SideLengthAt(sash, no);
}

// What the rule's count grows with; none for a rule that does not scale (and for a number the
// catalog holds beyond the known ones).
std::optional<double> ScaleMeasure(const ComplectRule& r, const SashExpansion& x,
                                   RuleNames& names) {
    switch (r.ScaleCondition) {
        case CountScaling::None:
            break;
        case CountScaling::RebateWidth:
            return x.FFB;
        case CountScaling::RebateHeight:
            return x.FFH;
        case CountScaling::Side1Length:
            return CalcSideLength(r, x.Sash, 1, names);
        case CountScaling::Side2Length:
            return CalcSideLength(r, x.Sash, 2, names);
    }
    // Reached for None and for values outside the listed cases, so such rules keep their Number.
    return std::nullopt;
}

}  // namespace

const std::string& RuleNames::Element() {
    // The name is looked up on first use only, so rules that pass without error never query it.
    if (!looked_) element_ = ElementName(catalog_, elementCode_), looked_ = true;
    return element_;
}

bool RuleApplies(const ComplectRule& r, SashExpansion& x, ComplectSlot slot, RuleNames& names) {
    if (!x.PropertiesAccept(r.PropKey, slot)) return false;
    if (!r.UseIfArt.empty()) {
        // A rule with UseIfArt needs the adjacent sash to have its complect already expanded;
        // otherwise the expansion stops.
        if (!x.Adjacent || !x.Adjacent->FurnComp)
            throw Error(MsgNoAdjacentComplect(names.Complect(), names.Element()));
        if (!AdjacentHasArticle(*x.Adjacent, r.UseIfArt)) return false;
    }
    // FFBMax 0 means no upper bound; with FFBMin 300, a rebate width of 250 rejects the rule.
    if ((r.FFBMax > 0 && r.FFBMax < x.FFB) || x.FFB < r.FFBMin) return false;
    if ((r.FFHMax > 0 && r.FFHMax < x.FFH) || x.FFH < r.FFHMin) return false;
    // The && chain fixes the order: a rule that fails its first length condition never raises a
    // radius or angle error.
    return LengthHolds(r.L1, x.Sash, 1, names) && LengthHolds(r.L2, x.Sash, 2, names) &&
           RadiusHolds(r.R1, x.Sash, 1, names) && RadiusHolds(r.R2, x.Sash, 2, names) &&
           AngleHolds(r, x.Sash, names) && StulpMaskAccepts(r.StulpType, x.StulpType) &&
           AdjacentLengthHolds(r.L21, x.Adjacent, names) &&
           AdjacentLengthHolds(r.L22, x.Adjacent, names);
}

void MeasureForArticle(const ComplectRule& r, const SashExpansion& x, RuleNames& names,
                       ArticleRequest& request) {
    if (MeasuresSide1(r.Condition)) {
        request.Side1Length = CalcSideLength(r, x.Sash, 1, names);
        // The radius is read after CalcSideLength has validated the same side number, so it needs
        // no check of its own.
        request.Side1Radius = SideRadiusAt(x.Sash, r.Side1No);
    }
    if (MeasuresSide2(r.Condition)) {
        request.Side2Length = CalcSideLength(r, x.Sash, 2, names);
        request.Side2Radius = SideRadiusAt(x.Sash, r.Side2No);
    }
    if (MeasuresAngle(r.Condition)) {
        if (!IsCornerNo(x.Sash, r.AngleNo))
            throw Error(MsgBadCalcCorner(names.Complect(), names.Element()));
        request.Angle = CornerAngleAt(x.Sash, r.AngleNo);
    }
}

// Counts the ';'-separated thresholds at or below x. Entries that do not parse, and -1, are
// skipped, so "500;800;-1;1200" with 900 gives 2.
int32_t SchemeThresholdsReached(const std::string& scheme, double x) {
    if (scheme.empty()) return 0;
    int32_t reached = 0;
    size_t begin = 0;
    while (true) {
        const size_t end = scheme.find(';', begin);
        int32_t threshold = 0;
        if (ParseInt32(scheme.substr(begin, end - begin), threshold) && threshold != -1 &&
            threshold <= x)
            ++reached;
        if (end == std::string::npos) break;
        begin = end + 1;
    }
    return reached;
}

int32_t ScaledCount(const ComplectRule& r, const SashExpansion& x, RuleNames& names) {
    const std::optional<double> measure = ScaleMeasure(r, x, names);
    if (!measure) return r.Number;
    const double measured = *measure;
    // A scheme takes precedence over the step and adds Number after multiplying: 2 thresholds
    // reached, ScaleNum 1 and Number 1 give 3.
    if (!r.ScaleScheme.empty())
        return static_cast<int32_t>(
            int64_t{SchemeThresholdsReached(r.ScaleScheme, measured)} * r.ScaleNum + r.Number);
    // A step below 1 stops the expansion only when no scheme is given.
    if (r.ScaleStep < 1) throw Error(MsgZeroScaleStep(names.Complect(), names.Element()));
    if (r.ScaleStart > measured) return r.Number;
    // Rebate sizes are whole millimetres already; side lengths are rounded.
    const bool rebate = r.ScaleCondition == CountScaling::RebateWidth ||
                        r.ScaleCondition == CountScaling::RebateHeight;
    const int64_t d = rebate ? static_cast<int64_t>(measured) - r.ScaleStart
                             : RoundHalfAway(measured - r.ScaleStart);
    // Number is added before multiplying, and the start itself counts once. Start 500, step 200,
    // Number 0, ScaleNum 1 and a side of 950.4 give d 450, 450 / 200 = 2, and (2 + 0 + 1) * 1 = 3.
    return static_cast<int32_t>((d / r.ScaleStep + r.Number + 1) * r.ScaleNum);
}

}  // namespace dvk
