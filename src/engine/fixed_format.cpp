/*
 * Rounds on decimal digits rather than on the binary value. The value is printed with 18
 * significant digits, and its sign and point are stripped to leave a digit string and an exponent.
 * That string is then cut and rounded at the last kept place and laid out as whole and fractional
 * parts.
 */
#include "engine/fixed_format.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace dvk {

std::string FormatFixed(double value, int decimals, char separator) {
    if (decimals < 0) decimals = 0;
    if (decimals > 18) decimals = 18;
    if (!std::isfinite(value)) value = 0;

    // "-d.ddddddddddddddddde+XX": 18 significant digits, correctly rounded from the binary value.
    char buf[48];
    std::snprintf(buf, sizeof buf, "%.17e", value);
    const bool negative = buf[0] == '-';
    const char* p = buf + (negative ? 1 : 0);
    std::string digits;
    for (; *p && *p != 'e'; ++p)
        if (*p != '.') digits += *p;
    // For 800.5, snprintf gives 8.00500000000000000e+02: digits 800500000000000000, exponent 2, so
    // intDigits is 3.
    const int exponent = std::atoi(p + 1);

    // digits[0] stands at 10^exponent: intDigits digits lie before the decimal point.
    int intDigits = exponent + 1;
    const int keep = intDigits + decimals;
    if (keep < 0) {
        // The digits all start below the rounding place: 0.0004 at 2 decimals has keep -1 and
        // writes 0.00.
        digits.clear();
    } else if (keep < static_cast<int>(digits.size())) {
        const bool up = digits[keep] >= '5';
        digits.resize(keep);
        if (up) {
            int i = keep - 1;
            while (i >= 0 && digits[i] == '9') digits[i--] = '0';
            if (i >= 0) {
                ++digits[i];
            } else {
                // The carry runs past the first digit: 9.96 at 1 decimal keeps 99, rounds to 100
                // and writes 10.0.
                digits.insert(digits.begin(), '1');
                ++intDigits;
            }
        }
    }
    // Place the kept digits on the grid of intDigits whole and `decimals` fractional places.
    const int total = intDigits + decimals;
    std::string grid;
    for (int pos = 0; pos < std::max(total, 0); ++pos)
        grid += pos < static_cast<int>(digits.size()) ? digits[pos] : '0';
    std::string whole = intDigits > 0 ? grid.substr(0, intDigits) : "0";
    std::string fraction;
    for (int k = 0; k < decimals; ++k) {
        const int pos = intDigits + k;
        fraction += pos >= 0 && pos < static_cast<int>(grid.size()) ? grid[pos] : '0';
    }
    const size_t nonZero = whole.find_first_not_of('0');
    whole = nonZero == std::string::npos ? "0" : whole.substr(nonZero);
    // Zero is judged after rounding, so -0.004 at 2 decimals writes 0.00 without a minus sign.
    const bool zero = whole == "0" && fraction.find_first_not_of('0') == std::string::npos;

    std::string out = negative && !zero ? "-" : "";
    out += whole;
    if (decimals > 0) out += separator + fraction;
    return out;
}

}  // namespace dvk
