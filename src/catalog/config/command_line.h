#pragma once
// The desktop program's command-line options. An option matches a parameter when the option,
// upper-cased, occurs anywhere inside the upper-cased parameter ("x/DEVELOPERy" matches
// "/developer"). On Linux the program is also given document paths, and "/home/developer/..."
// must not switch developer mode on: a parameter that names an existing file or folder is a
// document, never an option.
#include <string>
#include <string_view>
#include <vector>

namespace dvk {

// params are the parameters after the program name. Returns the 1-based number of the first
// matching parameter, or -1 when none matches.
[[nodiscard]] int FindOption(const std::vector<std::string>& params, std::string_view option);
inline bool HasOption(const std::vector<std::string>& params, std::string_view option) {
    return FindOption(params, option) > 0;
}

struct CommandLineOptions {
    bool DeveloperMode = false;       // "/developer" or "--developer"
    bool PresentationEnabled = true;  // false with "/nopresentation" or "--nopresentation"
};

CommandLineOptions ReadCommandLine(const std::vector<std::string>& params);

}  // namespace dvk
