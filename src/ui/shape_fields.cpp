/*
 * Holds the arithmetic of the new-position size fields with no widgets involved. It has a rule
 * table picked by shape number, conversions between an arch's rise and its radius, starting values
 * for a chosen shape, and reactions that reset the dependent fields after one is typed. Every
 * reaction edits one ShapeValues in place. The caller must store the typed value in it first.
 */
#include "ui/shape_fields.h"

#include <cmath>

#include "common/values.h"

namespace dvk {
namespace {

enum Shape { kRectangle = 0, kArch = 7 };

// Shapes 1 and 2 are the two-sash ones, whose X and Y split the width.
bool IsTwoSash(int shape) { return shape == 1 || shape == 2; }

// Whole millimetres for the "div" of the width and height fields, which hold whole numbers.
double HalfDown(double value) { return std::floor(std::trunc(value) / 2); }

}  // namespace

const ShapeRule& RuleOfShape(int shape) {
    static const ShapeRule rules[kShapeCount] = {
        {"Комплект стандартный", false, false, false, 0},
        {"Комплект штульповый", true, true, false, 0},
        {"Комплект штульповый", true, true, false, 0},
        {"Комплект трапеция", true, false, false, 0},
        {"Комплект трапеция", true, false, false, 0},
        {"Комплект треугольный", false, false, false, 0},
        {"Комплект треугольный", false, false, false, 0},
        {"Комплект арка", true, false, true, 1},
    };
    // Out-of-range numbers, negative ones included, get the rectangle's rule.
    return rules[shape >= 0 && shape < kShapeCount ? shape : kRectangle];
}

double RadiusFromRise(double w, double x) {
    if (w <= 0 || x <= 0) return 0;
    const double half = w / 2;
    // For W 1000 and rise 300: (500² + 300²) / 600 = 566.66666667 after rounding.
    return RoundDecimals((half * half + x * x) / (2 * x), 8);
}

double RiseFromRadius(double w, double r) {
    const double half = w / 2;
    // A radius shorter than half the width cannot span the width, so the rise is 0.
    if (w <= 0 || r * r < half * half) return 0;
    // For W 1000, R 566.66666667 gives a rise of about 300 again, and R 500 gives 500, a half
    // circle.
    return RoundDecimals(r - std::sqrt(r * r - half * half), 8);
}

DefaultSize DefaultSizeOf(ProductType type) {
    return type == ProductType::DoorWithThreshold ? DefaultSize{900, 2100} : DefaultSize{700, 1400};
}

ShapeValues ValuesForShape(int shape, DefaultSize size) {
    ShapeValues v{size.W, size.H, 0, 0, 0};
    if (IsTwoSash(shape)) {
        // W 701 gives X 350 and Y 351, so the sashes always sum to W.
        v.X = HalfDown(v.W);
        v.Y = v.W - v.X;
    } else if (shape == 3 || shape == 4) {
        v.X = HalfDown(v.H);
    } else if (shape == kArch) {
        v.R = v.W / 2;
    }
    return v;
}

void OnWidthChanged(int shape, ShapeValues& v) {
    if (shape == kArch) v.R = v.W / 2;
    // The two sashes keep filling the width: Y follows X here as it does when X is typed.
    if (IsTwoSash(shape)) {
        v.X = HalfDown(v.W);
        v.Y = v.W - v.X;
    }
}

void OnXChanged(int shape, ShapeValues& v) {
    if (shape == kArch) {
        // A rise above half the width is set back to W/2, and R keeps its old value.
        if (v.X <= v.W / 2)
            v.R = RadiusFromRise(v.W, v.X);
        else
            v.X = v.W / 2;
    }
    // With X at or above W, Y is left unchanged.
    if (IsTwoSash(shape) && v.X < v.W) v.Y = v.W - v.X;
}

void OnYChanged(int shape, ShapeValues& v) {
    if (IsTwoSash(shape) && v.Y < v.W) v.X = v.W - v.Y;
}

void OnRadiusChanged(int shape, ShapeValues& v) {
    if (shape == kArch) v.X = RiseFromRadius(v.W, v.R);
}

bool ApplyArchRadiusRule(int shape, ShapeValues& v) {
    // For W 1000, R 400 becomes 500 and X then 500. R 600 returns false with nothing changed.
    if (shape != kArch || v.R >= v.W / 2) return false;
    v.R = v.W / 2;
    OnRadiusChanged(shape, v);
    return true;
}

const char* ProductTypeName(ProductType type) {
    return type == ProductType::DoorWithThreshold ? "Дверь с порогом" : "Окно";
}

std::string PositionName(ProductType type, int shape) {
    return std::string(ProductTypeName(type)) + ": " + RuleOfShape(shape).KindName;
}

}  // namespace dvk
