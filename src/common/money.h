#pragma once
// Money: a signed 64-bit count of ten-thousandths of a currency unit.
// Every result that becomes money is rounded to the nearest 1/10000 with ties to even,
// as stored amounts are; rounding to fewer decimals for display or totals is explicit.
// An amount never wraps: a result beyond the range of the units, or made from a NaN or an
// infinity, throws dvk::Error (common/error.h) instead.
#include <compare>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace dvk {

class Money {
public:
    static constexpr int64_t kScale = 10000;

    constexpr Money() = default;
    static constexpr Money FromUnits(int64_t units) { return Money(units); }
    // A computed count of units, rounded to the nearest whole one (ties to even).
    static Money FromUnitsRounded(long double units);
    static Money FromDouble(double value);  // nearest 1/10000, ties to even
    static constexpr Money FromInt(int64_t whole) { return Money(Checked(whole, kScale, Mul)); }
    // "12.3456", "-0,5", "1 234.5": at most four decimals; nullopt for anything else.
    [[nodiscard]] static std::optional<Money> Parse(std::string_view text);

    constexpr int64_t Units() const { return units_; }
    double ToDouble() const { return static_cast<double>(units_) / kScale; }
    // Fixed decimals with "." and no grouping: "25.0000" for decimals = 4.
    std::string ToString(int decimals = 4) const;
    // Half away from zero at 0..4 decimals (money rounding of sums).
    Money RoundedTo(int decimals) const;
    bool IsZero() const { return units_ == 0; }

    constexpr Money operator-() const { return Money(Checked(0, units_, Sub)); }
    constexpr Money operator+(Money o) const { return Money(Checked(units_, o.units_, Add)); }
    constexpr Money operator-(Money o) const { return Money(Checked(units_, o.units_, Sub)); }
    constexpr Money& operator+=(Money o) { return *this = *this + o; }
    constexpr Money& operator-=(Money o) { return *this = *this - o; }
    Money operator*(double factor) const;   // rounded, ties to even
    Money operator/(double divisor) const;  // rounded, ties to even; divisor 0 gives 0
    constexpr auto operator<=>(const Money&) const = default;

private:
    enum Op { Add, Sub, Mul };
    [[noreturn]] static void Overflow();
    static constexpr int64_t Checked(int64_t a, int64_t b, Op op) {
        int64_t r = 0;
        const bool over = op == Add   ? __builtin_add_overflow(a, b, &r)
                          : op == Sub ? __builtin_sub_overflow(a, b, &r)
                                      : __builtin_mul_overflow(a, b, &r);
        if (over) Overflow();
        return r;
    }
    constexpr explicit Money(int64_t units) : units_(units) {}
    int64_t units_ = 0;
};

}  // namespace dvk
