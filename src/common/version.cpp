#include "common/version.h"

#include <string>

#include "common/error.h"

namespace dvk {
namespace {

[[noreturn]] void BadVersion(std::string_view version) {
    throw ReadError("Неверный номер версии формата: \"" + std::string(version) + "\"");
}

}  // namespace

// One pass without allocations: files check their version for every record they read.
int VersionValue(std::string_view version) {
    int part[3] = {0, 0, 0};
    size_t k = 0, pos = 0;
    while (true) {
        const size_t dot = version.find('.', pos);
        std::string_view token = version.substr(pos, dot == std::string_view::npos ? dot : dot - pos);
        while (!token.empty() && token.front() == ' ') token.remove_prefix(1);
        while (!token.empty() && token.back() == ' ') token.remove_suffix(1);
        if (k == 3 || token.empty() || token.size() > 4) BadVersion(version);
        for (char c : token) {
            if (c < '0' || c > '9') BadVersion(version);
            part[k] = part[k] * 10 + (c - '0');
        }
        ++k;
        if (dot == std::string_view::npos) break;
        pos = dot + 1;
    }
    if (k != 3) BadVersion(version);
    return part[2] * 365 + part[1] * 31 + part[0];
}

bool VersionAtLeast(std::string_view a, std::string_view b) {
    return VersionValue(a) >= VersionValue(b);
}

bool VersionOlder(std::string_view a, std::string_view b) {
    return VersionValue(a) < VersionValue(b);
}

}  // namespace dvk
