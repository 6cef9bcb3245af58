#pragma once
// Fixed-decimal number texts as the catalog filters and the engine's messages write them.
// The value is first expanded to 18 significant decimal digits and then rounded half away
// from zero at the last digit written, so 800.5 gives "801" at 0 decimals and 37.125 gives
// "37.13" at 2, while 2.675 (stored as 2.67499999999999982...) gives "2.67". No grouping;
// the separator is the one asked for ("." in filters, "," in texts shown to the user).
#include <string>

namespace dvk {

// decimals from 0 to 18. A value that rounds to zero has no minus sign; a value that is not
// finite is written as zero.
std::string FormatFixed(double value, int decimals, char separator = '.');

}  // namespace dvk
