#pragma once
// Values as the tool's JSON writes them: money as a string with four decimals, float32 values
// as the double their shortest decimal text names (0.1f prints as 0.1, not as the
// 0.10000000149011612 it widens to).
#include <charconv>
#include <nlohmann/json.hpp>
#include <ostream>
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

// A document on its own line. Paths are bytes and catalog texts may be damaged: what is not
// valid UTF-8 is printed as U+FFFD instead of failing after the command's work was done.
template <typename Json>
void PrintJson(std::ostream& out, const Json& document, int indent = 2) {
    out << document.dump(indent, ' ', false, Json::error_handler_t::replace) << '\n';
}

}  // namespace dvk::cli
