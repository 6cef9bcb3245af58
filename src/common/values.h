#pragma once
// Small value helpers with the system's fixed rules: rounding, millimetres and the model's
// tenths of a millimetre, comparisons with a tolerance of 0.01, bit tests and lenient parsing.
// Rounding is half away from zero throughout and is computed in extended precision, so a
// value such as 0.49999999999999994 stays below the half. Results that do not fit an int32
// saturate at its limits (a NaN gives 0) instead of wrapping.
#include <cstdint>
#include <string>
#include <string_view>

namespace dvk {

// sign(x) * trunc(|x| + 0.5): 2.5 -> 3, -2.5 -> -3, 0.49 -> 0.
int32_t RoundHalfAway(double x);
// Half away from zero at n decimals (n from -37 to 37; negative n rounds to tens, hundreds...).
double RoundDecimals(double x, int n);
// int(x) + RoundHalfAway(frac(x) * 10) / 10: one decimal, the whole part kept exactly.
double RoundTo1(double x);
// The same at four decimals; stores the result in x and returns it.
double RoundTo4InPlace(double& x);

// Millimetres (float32, as the model keeps them) and tenths of a millimetre. The arithmetic
// works on the float the caller holds: ToTenths(12.35f) is 124, because the float nearest to
// 12.35 lies slightly above it.
int32_t ToTenths(float mm);
float ToTenthsF(float mm);
float FromTenthsF(float tenths);
int32_t FromTenths(float tenths);

struct PointF {
    float X = 0;
    float Y = 0;
};
struct PointTenths {
    int32_t X = 0;
    int32_t Y = 0;
    bool operator==(const PointTenths&) const = default;
};
PointTenths PointToTenths(PointF mm);

// a is less than b by at least 0.01 (a - b <= -0.01); IsGreaterTol the other way round.
bool IsLessTol(double a, double b);
bool IsGreaterTol(double a, double b);

// Bit n - 1 of mask (n counts from 1); false for n outside 1..32.
bool BitIsSet(uint32_t mask, int32_t n);

// The decimal value of an int32 text (optional sign, blanks around it allowed); 0 for any
// other text, an empty one, or one out of range.
int32_t StrToIntOrZero(std::string_view text);

// Removes every blank (space and the no-break space used as thousands separator);
// an empty result becomes "0", so that the result always parses as a number's text.
std::string RemoveSpaces(std::string_view text);

}  // namespace dvk
