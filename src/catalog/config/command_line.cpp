/*
 * Finds options by upper-cased substring match and turns the developer and presentation switches
 * into CommandLineOptions.
 */
#include "catalog/config/command_line.h"

#include <filesystem>

#include "common/text.h"

namespace dvk {
namespace {

// Requires a '/' so a bare word is never taken for a path; an error from exists reads as false
// through ec.
bool NamesExistingPath(const std::string& param) {
    std::error_code ec;
    return param.find('/') != std::string::npos && std::filesystem::exists(param, ec);
}

}  // namespace

int FindOption(const std::vector<std::string>& params, std::string_view option) {
    const std::string wanted = UpperCase(option);
    for (size_t i = 0; i < params.size(); ++i) {
        const auto& param = params[i];
        if (UpperCase(param).find(wanted) == std::string::npos) continue;
        // An exact match, case ignored, wins even if such a path exists; otherwise
        // "/home/developer/x" is skipped as an existing path, while "x/DEVELOPERy" matches.
        if (SameTextCI(param, option) || !NamesExistingPath(param)) return static_cast<int>(i) + 1;
    }
    return -1;
}

CommandLineOptions ReadCommandLine(const std::vector<std::string>& params) {
    CommandLineOptions options;
    options.DeveloperMode = HasOption(params, "/developer") || HasOption(params, "--developer");
    options.PresentationEnabled =
        !HasOption(params, "/nopresentation") && !HasOption(params, "--nopresentation");
    return options;
}

}  // namespace dvk
