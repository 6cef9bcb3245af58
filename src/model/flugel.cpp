/*
 * Holds one sash: its corners and sides, its complect and its material rows. Contours are built by
 * BuildPolygon or read in, and LinkSides then joins each side to its corners, which every
 * geometric query needs. The rebate box, its mm size and rect, side lengths, corner angles and
 * handle marks all derive from those links; MakeMatList turns complect items into priced rows, and
 * EvalFormula exposes the rebate size and side values to formulas, reaching the sibling sash
 * through the owning position.
 */
#include "model/flugel.h"

#include <cmath>

#include "common/owned_list.h"
#include "common/text.h"
#include "common/values.h"
#include "model/construction.h"
#include "model/formula.h"
#include "model/price_source.h"
#include "model/sash_formula.h"

namespace dvk {
namespace {

// Widens an extreme of the box outward to whole tenths, the way the stored sizes were made.
int32_t WidenExtreme(double v, bool isMax) {
    // Rounds to four decimals, then pushes any fraction outward: 123.4 becomes 124 as a maximum
    // and 122 as a minimum, -12.3 becomes -13 as a minimum.
    if (v == 0) return 0;
    v = RoundDecimals(v, 4);
    if (std::fabs(v - std::trunc(v)) >= 0.0001) v = std::trunc(isMax ? v + 1 : v - 1);
    return static_cast<int32_t>(std::trunc(v));
}

// A candidate extreme lies on the arc of side l: at the radius (within half a tenth) and on
// the bulging side of the chord.
bool LiesOnArc(const TdvkLine& l, PointD c) {
    const PointD s = l.StartPoint->AsPointD(), e = l.EndPoint->AsPointD();
    if (std::fabs(Distance(c, l.Center()) - l.R1) > 0.5) return false;
    const double cross = (c.X - s.X) * (e.Y - s.Y) - (c.Y - s.Y) * (e.X - s.X);
    // R1's sign picks which side of the chord the arc bulges to; a negative radius flips the test.
    return cross * l.R1 >= 0;
}

// Adjusts the angle between a straight leg and the radius of an arc to the tangent's angle.
double Adjust(double t) { return t > 180 ? t - 270 : t + 90; }

}  // namespace

TdvkFlugel::~TdvkFlugel() {
    // Sides are freed before the corners they point into.
    FreeListObjects(MatList);
    FurnComp.reset();
    FreeListObjects(Lines);
    FreeListObjects(Points);
}

void TdvkFlugel::ClearContour() {
    FreeListObjects(Lines);
    FreeListObjects(Points);
}

void TdvkFlugel::BuildPolygon(const std::vector<PointTenths>& corners, int arcSide, float r1,
                              float r2) {
    for (const PointTenths& c : corners)
        Points.push_back(std::make_unique<TdvkPoint>(this, c.X, c.Y));
    for (size_t i = 0; i < corners.size(); ++i) {
        auto line = std::make_unique<TdvkLine>(this);
        // Side i runs from corner i to corner i + 1, the last one wrapping to corner 0; an arcSide
        // of -1 matches no side.
        if (static_cast<int>(i) == arcSide) line->R1 = r1, line->R2 = r2;
        Lines.push_back(std::move(line));
    }
    LinkSides();
    // Centres need the end points, so they are computed only after LinkSides.
    for (auto& line : Lines) line->ComputeCenter();
}

void TdvkFlugel::LinkSides() {
    const size_t n = Points.size();
    for (size_t k = 0; k < Lines.size(); ++k) {
        Lines[k]->Flugel = this;
        // With more sides than corners the extra sides get no StartPoint; with no corners both
        // ends stay null.
        Lines[k]->StartPoint = k < n ? Points[k].get() : nullptr;
        Lines[k]->EndPoint = n > 0 ? Points[(k + 1) % n].get() : nullptr;
    }
}

BoxTenths TdvkFlugel::FalzBox() const {
    if (Points.empty()) return {};
    double minX = Points[0]->X, maxX = minX, minY = Points[0]->Y, maxY = minY;
    const auto take = [&](PointD p) {
        if (IsLessTol(p.X, minX)) minX = p.X;
        if (IsGreaterTol(p.X, maxX)) maxX = p.X;
        if (IsLessTol(p.Y, minY)) minY = p.Y;
        if (IsGreaterTol(p.Y, maxY)) maxY = p.Y;
    };
    for (size_t i = 1; i < Points.size(); ++i) take(Points[i]->AsPointD());
    // For each arc side, the circle's four axis extremes that lie on the arc can extend the box.
    // E.g. chord (0,0) to (1600,0), R1 = 1000, centre (800,600): (800,-400) is on the arc and sets
    // minY, (800,1600) is not.
    for (const auto& l : Lines) {
        if (l->R1 == 0 || !l->StartPoint || !l->EndPoint) continue;
        const PointD c = l->Center();
        const double r = l->R1;
        for (const PointD p : {PointD{c.X + r, c.Y}, PointD{c.X - r, c.Y}, PointD{c.X, c.Y + r},
                               PointD{c.X, c.Y - r}})
            if (LiesOnArc(*l, p)) take(p);
    }
    return {WidenExtreme(minX, false), WidenExtreme(minY, false), WidenExtreme(maxX, true),
            WidenExtreme(maxY, true)};
}

SizeMm TdvkFlugel::GetFalzSize() const {
    const BoxTenths b = FalzBox();
    return {FromTenths(static_cast<float>(std::abs(int64_t(b.MaxX) - b.MinX))),
            FromTenths(static_cast<float>(std::abs(int64_t(b.MaxY) - b.MinY)))};
}

RectMm TdvkFlugel::GetFalzRect() const {
    const BoxTenths b = FalzBox();
    // Integer division truncates toward zero, so -405 tenths becomes -40 mm.
    return {b.MinX / 10, b.MinY / 10, b.MaxX / 10, b.MaxY / 10};
}

double TdvkFlugel::SideLength(int i) const {
    if (i < 0 || i >= SideCount()) return -1;
    return Lines[i]->ChordLength();
}

float TdvkFlugel::SideLengthMm(int i) const {
    return FromTenthsF(static_cast<float>(SideLength(i)));
}

float TdvkFlugel::CornerAngle(int i) const {
    if (i < 0 || i >= SideCount()) return -1;
    const TdvkLine& side = *Lines[i];
    const TdvkLine& prev = *Lines[PrevSide(i)];
    if (!side.StartPoint || !side.EndPoint || !prev.StartPoint) return -1;
    const PointD p = prev.StartPoint->AsPointD();
    const PointD v = side.StartPoint->AsPointD();
    const PointD q = side.EndPoint->AsPointD();
    // With an arc on either side, each arc adds its tangent angle from Adjust and a straight
    // neighbour adds 0.
    if (side.R1 == 0 && prev.R1 == 0) return static_cast<float>(LegAngle(p, v, q));
    const double c = side.R1 > 0 ? Adjust(LegAngle(p, v, side.Center())) : 0;
    const double e = prev.R1 > 0 ? Adjust(LegAngle(prev.Center(), v, q)) : 0;
    return static_cast<float>(c + e);
}

int TdvkFlugel::PrevSide(int side) const { return side == 0 ? SideCount() - 1 : side - 1; }

int TdvkFlugel::FirstHandledSide() const {
    for (int i = 0; i < SideCount(); ++i)
        if (Lines[i]->Handled) return i;
    return -1;
}

int TdvkFlugel::FirstBandedSide() const {
    for (int i = 0; i < SideCount(); ++i)
        if (Lines[i]->Banded) return i;
    return -1;
}

int32_t TdvkFlugel::HandleHeight() const {
    const int i = FirstHandledSide();
    return i < 0 ? 0 : Lines[i]->HandlePos;
}

TdvkFlugel* TdvkFlugel::OtherFlugel() const {
    if (!Construction) return nullptr;
    return Construction->Flugel1.get() == this ? Construction->Flugel2.get()
                                               : Construction->Flugel1.get();
}

void TdvkFlugel::PlaceHandle(int side, int32_t position, int direction) {
    if (side < 0 || side >= SideCount()) return;
    TdvkLine& l = *Lines[side];
    // A side without a handle gets HandlePos 0 and no mark; a handled side that is not linked
    // keeps the position but gets no mark.
    if (!l.Handled || !l.StartPoint || !l.EndPoint) {
        l.HandlePos = l.Handled ? position : 0;
        l.HandleMarkX = l.HandleMarkY = 0;
        return;
    }
    l.HandlePos = position;
    const PointD s = l.StartPoint->AsPointD(), e = l.EndPoint->AsPointD();
    const PointD from = direction == 0 ? s : e;
    const PointD to = direction == 0 ? e : s;
    const double len = Distance(s, e);
    if (len == 0) {
        l.HandleMarkX = RoundHalfAway(from.X);
        l.HandleMarkY = RoundHalfAway(from.Y);
        return;
    }
    // The mm position is taken as a fraction of the side. E.g. the built side (0,12000) to (0,0),
    // position 600, direction 0: along = 0.5, point (0,6000), mark (10,6000).
    const double along = ToTenths(static_cast<float>(position)) / len;
    const double px = RoundHalfAway(from.X + (to.X - from.X) * along);
    const double py = RoundHalfAway(from.Y + (to.Y - from.Y) * along);
    // 1 mm to the right of the travel from start to end: the inside of the built contours.
    l.HandleMarkX = RoundHalfAway(px + 10 * -(e.Y - s.Y) / len);
    l.HandleMarkY = RoundHalfAway(py + 10 * (e.X - s.X) / len);
}

void TdvkFlugel::BuildMatList(PriceSource& prices) { SetMatList(MakeMatList(prices)); }

TdvkMatList TdvkFlugel::MakeMatList(PriceSource& prices) const {
    TdvkMatList rows;
    if (FurnComp) {
        for (const auto& item : FurnComp->Items) {
            auto row = std::make_unique<TdvkMatListItem>();
            row->ID = item->ID;
            // Items with a length use Length x Count / 1000, e.g. 1500 x 2 gives 3; others use
            // Count alone.
            row->Quantity = item->Length > 0
                                ? static_cast<float>(double(item->Length) * item->Count / 1000)
                                : static_cast<float>(item->Count);
            // If the price lookup throws, the sash is untouched, since the rows are only returned.
            row->Price = prices.ArticlePrice(item->ID);
            row->DiscPrice = row->Price;
            row->Amount = row->Price * double(row->Quantity);
            rows.push_back(std::move(row));
        }
    }
    return rows;
}

void TdvkFlugel::SetMatList(TdvkMatList rows) {
    // The old rows are freed before the new ones take their place.
    FreeListObjects(MatList);
    MatList = std::move(rows);
}

Money TdvkFlugel::MatListTotal() const {
    Money total;
    for (const auto& row : MatList) total += row->Amount;
    return total;
}

double TdvkFlugel::EvalFormula(std::string_view text) const {
    const SizeMm size = GetFalzSize();
    FormulaHooks hooks;
    hooks.variable = [size](const std::string& name) -> std::optional<FormulaValue> {
        // Height and Width are the rebate size in whole mm; any unknown variable evaluates to 0.
        switch (FindSashFormulaVariable(name)) {
            case SashFormulaVariable::Height:
            case SashFormulaVariable::LatinHeight:  // rather than silently 0
                return double(size.Height);
            case SashFormulaVariable::Width:
                return double(size.Width);
            case SashFormulaVariable::Unknown:
                break;
        }
        return 0.0;
    };
    hooks.function = [this](const std::string& name,
                            const FormulaArgs& args) -> std::optional<FormulaValue> {
        const SashFormulaFunction fn = FindSashFormulaFunction(name);
        if (fn == SashFormulaFunction::Unknown) return 0.0;
        const double arg = args.Count() > 0 ? FormulaToNumber(args.Value(0)) : 0;
        // The argument is rounded to a 1-based side number; outside 1..255 or beyond the side
        // count the result is 0. E.g. 2.4 picks side index 1.
        const double n = std::nearbyint(arg);
        // OtherHandlePos reads the sibling sash, which is allocated whatever FlugelMode is;
        // without an owning position it gives 0.
        const TdvkFlugel* sash = fn == SashFormulaFunction::OtherHandlePos ? OtherFlugel() : this;
        if (!sash || !(n >= 1 && n <= 255 && n <= sash->SideCount())) return 0.0;
        const int i = static_cast<int>(n) - 1;
        if (fn == SashFormulaFunction::SideLength) return double(sash->SideLengthMm(i));
        // Every known function other than SideLength returns the chosen side's HandlePos.
        return double(sash->Lines[i]->HandlePos);
    };
    return dvk::EvalFormula(text, hooks);
}

}  // namespace dvk
