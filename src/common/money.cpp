#include "common/money.h"

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "common/error.h"

namespace dvk {
namespace {

constexpr const char* kOutOfRange = "Денежная сумма вне допустимого диапазона";

// Units as a rounded long double, checked before the conversion (which would be undefined
// behaviour beyond the range). The long double holds every 64-bit whole number exactly.
int64_t ToUnits(long double units, double source) {
    const long double r = std::nearbyintl(units);
    if (!std::isfinite(r)) {
        char text[32];
        std::snprintf(text, sizeof text, "%g", source);
        throw Error(std::string("Недопустимая денежная сумма: ") + text);
    }
    if (!(r >= -0x1p63L && r < 0x1p63L)) throw Error(kOutOfRange);
    return static_cast<int64_t>(r);
}

}  // namespace

void Money::Overflow() { throw Error(kOutOfRange); }

Money Money::FromDouble(double value) {
    // The product is formed in long double so that 12.3456 lands on 123456, not 123455.99...
    return Money(ToUnits(static_cast<long double>(value) * kScale, value));
}

Money Money::FromUnitsRounded(long double units) {
    return Money(ToUnits(units, static_cast<double>(units / kScale)));
}

Money Money::operator*(double factor) const {
    return Money(ToUnits(static_cast<long double>(units_) * factor, factor));
}

Money Money::operator/(double divisor) const {
    if (divisor == 0) return Money();
    return Money(ToUnits(static_cast<long double>(units_) / divisor, divisor));
}

Money Money::RoundedTo(int decimals) const {
    if (decimals >= 4) return *this;
    if (decimals < 0) decimals = 0;
    uint64_t step = 1;
    for (int k = decimals; k < 4; ++k) step *= 10;
    // Unsigned, so that the most negative amount has a magnitude; a result beyond the range
    // (only near the limits) is rounded toward zero instead.
    const uint64_t a = units_ < 0 ? 0 - static_cast<uint64_t>(units_) : units_;
    uint64_t r = (a + step / 2) / step * step;
    const uint64_t limit = units_ < 0 ? uint64_t(INT64_MAX) + 1 : uint64_t(INT64_MAX);
    if (r > limit) r -= step;
    return Money(units_ < 0 ? static_cast<int64_t>(0 - r) : static_cast<int64_t>(r));
}

std::string Money::ToString(int decimals) const {
    const Money r = RoundedTo(decimals);
    const uint64_t a = r.units_ < 0 ? static_cast<uint64_t>(-(r.units_ + 1)) + 1 : r.units_;
    std::string whole = std::to_string(a / kScale);
    std::string frac = std::to_string(a % kScale);
    frac.insert(0, 4 - frac.size(), '0');
    std::string out = (r.units_ < 0 ? "-" : "") + whole;
    if (decimals > 0) out += "." + frac.substr(0, static_cast<size_t>(decimals > 4 ? 4 : decimals));
    return out;
}

std::optional<Money> Money::Parse(std::string_view text) {
    std::string t;
    for (char c : text)
        if (c != ' ' && c != '\t') t += (c == ',' ? '.' : c);
    if (t.empty()) return std::nullopt;
    bool negative = false;
    size_t i = 0;
    if (t[0] == '-' || t[0] == '+') negative = t[0] == '-', i = 1;
    int64_t whole = 0, frac = 0;
    int fracDigits = 0, wholeDigits = 0;
    for (; i < t.size() && t[i] != '.'; ++i) {
        if (t[i] < '0' || t[i] > '9' || wholeDigits > 14) return std::nullopt;
        whole = whole * 10 + (t[i] - '0'), ++wholeDigits;
    }
    if (i < t.size()) {
        for (++i; i < t.size(); ++i) {
            if (t[i] < '0' || t[i] > '9' || fracDigits == 4) return std::nullopt;
            frac = frac * 10 + (t[i] - '0'), ++fracDigits;
        }
    }
    if (wholeDigits == 0 && fracDigits == 0) return std::nullopt;
    for (int k = fracDigits; k < 4; ++k) frac *= 10;
    // Fifteen digits can exceed the range of 64-bit units: such a text is no amount.
    if (whole > (INT64_MAX - frac) / kScale) return std::nullopt;
    const int64_t units = whole * kScale + frac;
    return Money(negative ? -units : units);
}

}  // namespace dvk
