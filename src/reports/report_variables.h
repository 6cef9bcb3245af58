#pragma once
// The report variables: a name, upper-cased, is offered to the groups in this order: firm,
// order, selection position, order position, selection, material row, complect, complect
// item. A group answers only while what it reads exists (a document, a current position, a
// material row...); the first that answers gives the value. A name of some group that none
// can answer now is an Empty value; nullopt for a name no group has.
//
// Catalog values keep the catalog field's own kind and are empty for an article or a field
// the catalog does not have; names of systems, colours and currencies missing from the
// catalog are empty. Three values cannot be given and throw dvk::Error with the catalog's
// message: the name (_OMS_NAME) or unit (_OMS_UNIT) of a material row's article missing from
// the catalog, and the name of a fitting item's parent complect missing from FrnComp.
#include <optional>
#include <string>
#include <vector>

#include "reports/report_data.h"
#include "reports/report_names.h"

namespace dvk {

class Catalog;
struct ReportFirmData;
struct ReportState;

[[nodiscard]] std::optional<ReportValue> ReportVariable(const std::string& upperName,
                                                        const ReportState& state,
                                                        const ReportFirmData& firm,
                                                        Catalog& catalog);

// Every name of the groups above, by group in the order asked, each with its meaning.
[[nodiscard]] std::vector<ReportNameGroup> ReportVariableGroups();

}  // namespace dvk
