#pragma once
// The band driver: runs a template over the data and lays out its pages.
//
// The report title prints once at the top of the first page, the page header at the top of
// every page and the page footer at the bottom of every page; each masterData runs its record
// source from First to Eof, and after each of its rows the nested detailData bands run their
// own sources, to any depth; a data band's header and footer frame each run; the summary comes
// last. Pages break where a band does not fit (docs/formats/report-template.md, "Paging").
// Texts that show PAGE or TOTALPAGES are filled in once the pages are known.
#include "reports/report_data.h"
#include "reports/report_pages.h"
#include "reports/report_template.h"

namespace dvk {

// Runs the template over the data (nullptr: no data, as in the designer: record sources are
// empty, unknown variables print empty, sketch objects stay unbound) and lays out its pages.
// Throws dvk::Error naming the template file, band, object and expression for an error while
// evaluating, and passes on a dvk::Error the data raised with that context added.
ReportDocument LayoutReport(const ReportTemplate& tpl, ReportData* data);

}  // namespace dvk
