#pragma once
// Money: a signed 64-bit count of ten-thousandths of a currency unit.
// Every result that becomes money is rounded to the nearest 1/10000 with ties to even,
// as stored amounts are; rounding to fewer decimals for display or totals is explicit.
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
    static Money FromDouble(double value);  // nearest 1/10000, ties to even
    static Money FromInt(int64_t whole) { return Money(whole * kScale); }
    // "12.3456", "-0,5", "1 234.5": at most four decimals; nullopt for anything else.
    [[nodiscard]] static std::optional<Money> Parse(std::string_view text);

    constexpr int64_t Units() const { return units_; }
    double ToDouble() const { return static_cast<double>(units_) / kScale; }
    // Fixed decimals with "." and no grouping: "25.0000" for decimals = 4.
    std::string ToString(int decimals = 4) const;
    // Half away from zero at 0..4 decimals (money rounding of sums).
    Money RoundedTo(int decimals) const;
    bool IsZero() const { return units_ == 0; }

    constexpr Money operator-() const { return Money(-units_); }
    constexpr Money operator+(Money o) const { return Money(units_ + o.units_); }
    constexpr Money operator-(Money o) const { return Money(units_ - o.units_); }
    Money& operator+=(Money o) {
        units_ += o.units_;
        return *this;
    }
    Money& operator-=(Money o) {
        units_ -= o.units_;
        return *this;
    }
    Money operator*(double factor) const;   // rounded, ties to even
    Money operator/(double divisor) const;  // rounded, ties to even; divisor 0 gives 0
    constexpr auto operator<=>(const Money&) const = default;

private:
    constexpr explicit Money(int64_t units) : units_(units) {}
    int64_t units_ = 0;
};

}  // namespace dvk
