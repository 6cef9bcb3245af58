/*
 * Formats a Money amount by taking its plain decimal text from ToString and rebuilding it with the
 * separators and currency text of DisplayFormats.
 */
#include "app/display_formats.h"

namespace dvk {

std::string FormatMoneyText(Money value, int decimals, const DisplayFormats& formats) {
    std::string digits = value.ToString(decimals);  // "-1234.5000"
    const bool negative = !digits.empty() && digits.front() == '-';
    // The minus is taken off before grouping, so it never gets a separator after it and is put
    // back in front.
    if (negative) digits.erase(0, 1);
    const size_t dot = digits.find('.');
    std::string whole = digits.substr(0, dot);
    const std::string fraction = dot == std::string::npos ? "" : digits.substr(dot + 1);
    std::string grouped;
    for (size_t i = 0; i < whole.size(); ++i) {
        // A separator goes before each digit that has a multiple of three digits after it:
        // "1234567" (size 7) gets one before index 1 and one before index 4, giving "1 234 567".
        if (i > 0 && (whole.size() - i) % 3 == 0) grouped += formats.ThousandSeparator;
        grouped += whole[i];
    }
    std::string text = (negative ? "-" : "") + grouped;
    if (!fraction.empty()) text += formats.DecimalSeparator + fraction;
    return text + " " + formats.CurrencyString;
}

}  // namespace dvk
