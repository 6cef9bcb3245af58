#pragma once
// The number and date formats of the whole program: decimal comma, a blank between thousands,
// money with the currency after the amount ("1 234,5000 EUR", "-12,00 руб"), dates
// "dd.mm.yyyy". Order and selection windows replace the currency text with their currency's
// name; until then it is a single blank.
#include <string>

#include "common/money.h"

namespace dvk {

struct DisplayFormats {
    std::string CurrencyString = " ";
    char DecimalSeparator = ',';
    char ThousandSeparator = ' ';
    std::string ShortDateFormat = "dd.mm.yyyy";
};

// The amount with `decimals` decimals (0 to 4), grouped, a blank and the currency text after
// it; a negative amount starts with the minus.
std::string FormatMoneyText(Money value, int decimals, const DisplayFormats& formats);

}  // namespace dvk
