#pragma once
// Values as the tool's JSON writes them: money as a string with four decimals, float32 values
// as the double their shortest decimal text names (0.1f prints as 0.1, not as the
// 0.10000000149011612 it widens to).
#include <charconv>
#include <string>

#include "common/money.h"

namespace dvk::cli {

inline double ShortestFloat(float value) {
    char text[32];
    const auto written = std::to_chars(text, text + sizeof text, value);
    double shortest = value;
    if (written.ec == std::errc()) std::from_chars(text, written.ptr, shortest);
    return shortest;
}

inline std::string MoneyJson(Money value) { return value.ToString(4); }

}  // namespace dvk::cli
