#pragma once
// Version dates of the file formats: "dd.mm.yyyy", each part a decimal number of any number of
// digits ("1.1.2020", "01.01.2020" and "01.01.02020" are one version). Versions compare in
// calendar order: by year, then month, then day. (A year × 365 + month × 31 + day value would
// take 01.01.2020 for a date before 26.12.2019 and ask to convert a newer file.)
// A text that is not three decimal numbers separated by "." throws dvk::ReadError, which fails
// the load that asked.
#include <compare>
#include <cstdint>
#include <string_view>

namespace dvk {

struct VersionDate {
    int32_t Year = 0, Month = 0, Day = 0;  // declared in comparison order
    auto operator<=>(const VersionDate&) const = default;
};

VersionDate ParseVersion(std::string_view version);
// a is the same version as b or a later one.
bool VersionAtLeast(std::string_view a, std::string_view b);
// a is an earlier version than b.
bool VersionOlder(std::string_view a, std::string_view b);

}  // namespace dvk
