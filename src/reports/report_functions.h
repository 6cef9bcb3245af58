#pragma once
// The user functions a template calls: building the material list of the order or the
// selection, loading the logo, money in words and catalog look-ups by ID. The name comes
// upper-cased; the arguments unevaluated, each evaluated when the function uses it, in order
// (one that fails to evaluate is empty, and so are the ones after it). nullopt for a name no
// function has; an Empty value for a function that gives none.
//
// The material list functions show a failure at once through the workspace's prompt and let
// the report go on with the rows gathered so far. Catalog look-ups give "???" for arguments
// they cannot look up; nothing here throws except a logo object that holds no pictures.
#include <optional>
#include <string>
#include <vector>

#include "model/formula.h"
#include "reports/report_data.h"
#include "reports/report_names.h"

namespace dvk {

struct ReportFirmData;
struct ReportState;
struct Workspace;

struct ReportFunctionContext {
    ReportState& state;
    Workspace& ws;
    const ReportFirmData& firm;
    ReportObjects& objects;
};

[[nodiscard]] std::optional<ReportValue> ReportFunction(const std::string& upperName,
                                                        const FormulaArgs& args,
                                                        const ReportFunctionContext& ctx);

// The functions above, each with a call to insert and what it gives.
[[nodiscard]] std::vector<ReportName> ReportFunctionNames();

}  // namespace dvk
