#pragma once
// The five record sources a template's bands iterate, by their names in templates. Positions
// of an order report stand on the active positions, those of a selection report on the
// included items (their positions read from the order files); complects are the current
// position's sashes' complects, items the current complect's fitting items, and the material
// list stands alone.
#include <optional>
#include <string_view>
#include <vector>

#include "reports/report_names.h"

namespace dvk {

struct ReportState;

enum class ReportSource { OrderPositions, SelectionPositions, Complects, ComplectItems, Materials };

[[nodiscard]] std::optional<ReportSource> FindReportSource(std::string_view name);
// The sources' names, each with what it iterates.
[[nodiscard]] std::vector<ReportName> ReportSourceNames();

void SourceFirst(ReportState& state, ReportSource source);
void SourceNext(ReportState& state, ReportSource source);
void SourcePrior(ReportState& state, ReportSource source);
[[nodiscard]] bool SourceEof(const ReportState& state, ReportSource source);

}  // namespace dvk
