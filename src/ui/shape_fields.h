#pragma once
// The size fields of the new-position dialog and how they follow each other, without Qt, so
// that the arithmetic can be checked as a table. Values are millimetres as typed: W and H the
// overall size, X the rise (arch), the height of the lower side (trapezoid) or the left
// sash's width (two sashes), Y the right sash's width, R the arch radius.
//
// Each reaction sets the other fields only; the dialog writes them into their editors
// without running their own reactions again, so nothing ping-pongs.
#include <string>

#include "model/construction_codes.h"

namespace dvk {

inline constexpr int kShapeCount = 8;

struct ShapeRule {
    const char* KindName;  // "Комплект штульповый" ...
    bool XEnabled = false;
    bool YEnabled = false;
    bool REnabled = false;
    int XDecimals = 0;  // the arch's rise takes one decimal, the others whole millimetres
};

// The rule of shape 0 to 7; any other number gets the rule of shape 0.
const ShapeRule& RuleOfShape(int shape);

struct ShapeValues {
    double W = 0;
    double H = 0;
    double X = 0;
    double Y = 0;
    double R = 0;
};

// R = ((W/2)² + X²) / (2X), 0 unless W > 0 and X > 0; eight decimals.
[[nodiscard]] double RadiusFromRise(double w, double x);
// X = R - sqrt(R² - (W/2)²), 0 unless W > 0 and R² >= (W/2)²; eight decimals.
[[nodiscard]] double RiseFromRadius(double w, double r);

// The default size of a new position of the product type: a door 900 x 2100, a window
// 700 x 1400.
struct DefaultSize {
    double W = 0;
    double H = 0;
};
[[nodiscard]] DefaultSize DefaultSizeOf(ProductType type);

// A shape chosen: W and H from the default size, X, Y and R by the shape's rule.
[[nodiscard]] ShapeValues ValuesForShape(int shape, DefaultSize size);

// The reactions to a field typed into; v holds the new value of that field already. A new
// width splits evenly between two sashes (X := W div 2, Y := W - X), so that the sashes
// always add up to the width typed.
void OnWidthChanged(int shape, ShapeValues& v);
void OnXChanged(int shape, ShapeValues& v);
void OnYChanged(int shape, ShapeValues& v);
void OnRadiusChanged(int shape, ShapeValues& v);
// Leaving R, and confirming: an arch's radius is at least half the width; a raised radius
// then sets the rise as typing it would. True when R was raised.
bool ApplyArchRadiusRule(int shape, ShapeValues& v);

// "Окно: " or "Дверь с порогом: " and the shape's kind name.
[[nodiscard]] std::string PositionName(ProductType type, int shape);
// The product types in the order of the dialog's list.
[[nodiscard]] const char* ProductTypeName(ProductType type);

}  // namespace dvk
