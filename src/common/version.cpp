#include "common/version.h"

#include <limits>
#include <string>

#include "common/error.h"

namespace dvk {
namespace {

[[noreturn]] void BadVersion(std::string_view version) {
    throw ReadError("Неверный номер версии формата: \"" + std::string(version) + "\"");
}

// A strict decimal number, blanks around it allowed; too large a number is no number.
int32_t VersionPart(std::string_view token, std::string_view version) {
    while (!token.empty() && token.front() == ' ') token.remove_prefix(1);
    while (!token.empty() && token.back() == ' ') token.remove_suffix(1);
    if (token.empty()) BadVersion(version);
    int64_t value = 0;
    for (char c : token) {
        if (c < '0' || c > '9') BadVersion(version);
        value = value * 10 + (c - '0');
        if (value > std::numeric_limits<int32_t>::max()) BadVersion(version);
    }
    return static_cast<int32_t>(value);
}

}  // namespace

// One pass without allocations: files check their version for every record they read.
VersionDate ParseVersion(std::string_view version) {
    int32_t part[3] = {0, 0, 0};
    size_t k = 0, pos = 0;
    while (true) {
        const size_t dot = version.find('.', pos);
        if (k == 3) BadVersion(version);
        part[k++] = VersionPart(
            version.substr(pos, dot == std::string_view::npos ? dot : dot - pos), version);
        if (dot == std::string_view::npos) break;
        pos = dot + 1;
    }
    if (k != 3) BadVersion(version);
    return {part[2], part[1], part[0]};
}

bool VersionAtLeast(std::string_view a, std::string_view b) {
    return ParseVersion(a) >= ParseVersion(b);
}

bool VersionOlder(std::string_view a, std::string_view b) {
    return ParseVersion(a) < ParseVersion(b);
}

}  // namespace dvk
