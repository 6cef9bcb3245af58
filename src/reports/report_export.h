#pragma once
// Writing a laid-out report to a file, in the format its extension names (any case):
//   .pdf   the pages as vector PDF, each the size of its paper;
//   .png   one image of kReportImageDpi per page: name.png for a single page, otherwise
//          name-1.png, name-2.png, ...;
//   .html  one UTF-8 document, a table per page, a row per band instance;
//   .txt   a monospace sheet, the band rows' texts placed in columns by their left edges;
//   .csv   a line per band instance, cells by their left edges, ";" between them (UTF-8);
//   .xlsx  one sheet, a row per band instance, numbers written as numbers.
// Each file is written whole or not at all (a temporary file renamed over the target). Throws
// dvk::Error with a Russian message naming the file for an unknown extension or a failed
// write. Returns the files written, in page order.
#include <string>
#include <vector>

#include "reports/report_pages.h"

namespace dvk {

std::vector<std::string> ExportReport(const ReportDocument& doc, const std::string& path);

}  // namespace dvk
