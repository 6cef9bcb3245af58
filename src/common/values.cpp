/*
 * Implements the rounding, millimetre-to-tenths, tolerance, bit and parsing helpers. All rounding
 * goes through HalfAway, which works in long double, and integer results pass through
 * SaturatedInt, which clamps to int32. RoundFraction rounds only the fraction, so the whole part
 * of a large value is kept exactly. The only shared state is the constant table of powers of ten.
 */
#include "common/values.h"

#include <array>
#include <charconv>
#include <cmath>
#include <limits>

#include "common/text.h"

namespace dvk {
namespace {

// Comparing in long double lets values at or beyond a limit, infinities included, clamp before the
// cast, which would otherwise overflow.
int32_t SaturatedInt(long double v) {
    if (std::isnan(v)) return 0;
    if (v >= static_cast<long double>(std::numeric_limits<int32_t>::max()))
        return std::numeric_limits<int32_t>::max();
    if (v <= static_cast<long double>(std::numeric_limits<int32_t>::min()))
        return std::numeric_limits<int32_t>::min();
    return static_cast<int32_t>(v);
}

// trunc(|x| + 0.5) with the sign of x, in extended precision.
long double HalfAway(long double x) {
    // Example: -1.4 gives trunc(1.9) = 1, then the sign makes it -1.
    const long double r = std::trunc(std::fabs(x) + 0.5L);
    return x < 0 ? -r : r;
}

// int(x) + RoundHalfAway(frac(x) * scale) / scale.
double RoundFraction(double x, long double scale) {
    // A negative zero also returns a positive 0 here.
    if (x == 0) return 0;
    const long double whole = std::trunc(static_cast<long double>(x));
    // frac keeps the sign of x and lies strictly between -1 and 1. Example RoundTo1(-2.25): whole
    // -2, frac -0.25, times 10 is -2.5, which rounds to -3; -3 / 10 is -0.3, so the result is
    // -2.3.
    const long double frac = static_cast<long double>(x) - whole;
    return static_cast<double>(whole + HalfAway(frac * scale) / scale);
}

}  // namespace

int32_t RoundHalfAway(double x) { return SaturatedInt(HalfAway(x)); }

double RoundDecimals(double x, int n) {
    // Clamping keeps the power of ten inside what pow can reach.
    if (n < -37) n = -37;
    if (n > 37) n = 37;
    // Divides by 10^|n| rather than multiplying by its inexact reciprocal. The powers up to
    // 10^27 are exact in a long double; they are taken from a table, as the rounding of every
    // decimal field read asks for one.
    static constexpr auto kPowers = [] {
        std::array<long double, 28> p{};
        p[0] = 1.0L;
        for (size_t i = 1; i < p.size(); ++i) p[i] = p[i - 1] * 10.0L;
        return p;
    }();
    // Example: RoundDecimals(1.25, 1) gives 12.5, then 13, then 1.3. RoundDecimals(1234.5, -2)
    // gives 12.345, then 12, then 1200.
    const int k = n < 0 ? -n : n;
    const long double power =
        k < static_cast<int>(kPowers.size()) ? kPowers[static_cast<size_t>(k)] : std::pow(10.0L, k);
    if (n < 0) return static_cast<double>(HalfAway(x / power) * power);
    return static_cast<double>(HalfAway(x * power) / power);
}

double RoundTo1(double x) { return RoundFraction(x, 10.0L); }

// x itself is overwritten, so the caller's variable holds the rounded value afterwards.
double RoundTo4InPlace(double& x) {
    x = RoundFraction(x, 10000.0L);
    return x;
}

// FromTenths divides by 10 and rounds: 125 tenths gives 12.5, then 13. The F variants scale
// without rounding and narrow back to float.
int32_t ToTenths(float mm) { return RoundHalfAway(static_cast<double>(mm) * 10.0); }
float ToTenthsF(float mm) { return static_cast<float>(static_cast<double>(mm) * 10.0); }
float FromTenthsF(float tenths) { return static_cast<float>(static_cast<double>(tenths) / 10.0); }
int32_t FromTenths(float tenths) { return RoundHalfAway(static_cast<double>(tenths) / 10.0); }

PointTenths PointToTenths(PointF mm) { return {ToTenths(mm.X), ToTenths(mm.Y)}; }

bool IsLessTol(double a, double b) {
    // The boundary is inclusive: a difference of less than 0.01 in either direction counts as
    // equal.
    return static_cast<long double>(a) - static_cast<long double>(b) <= -0.01L;
}

bool IsGreaterTol(double a, double b) { return IsLessTol(b, a); }

bool BitIsSet(uint32_t mask, int32_t n) {
    // Rejecting n outside 1..32 keeps the shift within 0..31; a shift by 32 would be undefined.
    if (n < 1 || n > 32) return false;
    return (mask >> (n - 1)) & 1u;
}

int32_t StrToIntOrZero(std::string_view text) {
    std::string t = Trim(text);
    // from_chars does not accept a leading '+', so it is stripped first; "+-5" is then refused.
    const bool plus = !t.empty() && t[0] == '+';
    if (plus) t.erase(0, 1);
    if (t.empty() || (plus && t[0] == '-')) return 0;
    int32_t value = 0;
    const auto [end, ec] = std::from_chars(t.data(), t.data() + t.size(), value);
    // Trailing characters ("12a") and overflow both give 0.
    return ec == std::errc() && end == t.data() + t.size() ? value : 0;
}

std::string RemoveSpaces(std::string_view text) {
    static constexpr std::string_view kNoBreakSpace = "\xC2\xA0";
    std::string out;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == ' ') continue;
        // Both bytes of the no-break space are skipped together.
        if (text.substr(i, 2) == kNoBreakSpace) {
            ++i;
            continue;
        }
        out += text[i];
    }
    return out.empty() ? "0" : out;
}

}  // namespace dvk
