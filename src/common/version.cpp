#include "common/version.h"

#include <string>

#include "common/error.h"
#include "common/tokens.h"

namespace dvk {
namespace {

[[noreturn]] void BadVersion(std::string_view version) {
    throw ReadError("Неверный номер версии формата: \"" + std::string(version) + "\"");
}

// A strict decimal of one to four digits (blanks around the token are ignored).
int VersionPart(std::string_view version, int n) {
    const std::string token = GetToken(version, n, ".", true);
    if (token.empty() || token.size() > 4 ||
        token.find_first_not_of("0123456789") != std::string::npos)
        BadVersion(version);
    return std::stoi(token);
}

}  // namespace

int VersionValue(std::string_view version) {
    if (TokenCount(version, ".") != 3) BadVersion(version);
    return VersionPart(version, 3) * 365 + VersionPart(version, 2) * 31 + VersionPart(version, 1);
}

bool VersionAtLeast(std::string_view a, std::string_view b) {
    return VersionValue(a) >= VersionValue(b);
}

bool VersionOlder(std::string_view a, std::string_view b) {
    return VersionValue(a) < VersionValue(b);
}

}  // namespace dvk
