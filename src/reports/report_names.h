#pragma once
// The names a template can use, for the designer's list of names and its check of texts as
// they are typed: the record sources its data bands iterate, the provider's variables by group,
// the provider's user functions and the engine's own names. The lists come from the tables the
// provider and the engine answer from, so a name cannot be listed without being answered.
//
// CheckReportText finds the first fault of a text object's content as the template reader and
// the layout would meet it: an unclosed "[", an expression that does not parse, a name that is
// neither the engine's nor listed, an aggregate outside a footer or the report summary.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace dvk {

enum class ReportBandKind;

struct ReportName {
    std::string Name;
    std::string Description;  // Russian, one line
    // What the designer inserts for it: "[_ORDER_NO]", "[_REPLACESTR('', '', '')]", or a
    // record source's bare name.
    std::string Insert;
};

struct ReportNameGroup {
    std::string Title;
    std::vector<ReportName> Names;
};

// The engine's own variables and functions (PAGE, SUM, IIF, ...).
[[nodiscard]] std::vector<ReportName> ReportEngineNames();

// All groups in the designer's order: sources, the variable groups, user functions, the
// engine's names.
[[nodiscard]] std::vector<ReportNameGroup> ReportNameGroups();

struct ReportTextProblem {
    std::string Message;  // Russian, without the text itself
    size_t Offset = 0;    // byte offset in the text where the fault is
};

// The first fault of a text object's content in a band of the given kind; nullopt when there
// is none. Names are compared without regard to letter case, as the provider and the engine
// compare them.
[[nodiscard]] std::optional<ReportTextProblem> CheckReportText(std::string_view text,
                                                               ReportBandKind bandKind);

}  // namespace dvk
