#pragma once
// Writing a report template back as the XML the reader reads (docs/formats/report-template.md),
// for the report designer. What the reader fills in by itself (default names of bands, the
// template's font in every text object, the parsed parts of texts, aggregates) is written only
// where it differs from what the reader would assume, so reading the written text gives the same
// template again. Picture files are written relative to the folder the text is meant for.
#include <string>
#include <vector>

#include "reports/report_template.h"

namespace dvk {

// The template as XML for a file at path (by default where it was loaded from): picture files
// the template names relative to its own folder are given relative to path's folder.
[[nodiscard]] std::string WriteReportTemplate(const ReportTemplate& tpl);
[[nodiscard]] std::string WriteReportTemplate(const ReportTemplate& tpl, const std::string& path);

// Writes the template to path atomically (a failed save leaves the old file as it was). Throws
// dvk::Error with the reason. The template's File is not changed.
void SaveReportTemplate(const ReportTemplate& tpl, const std::string& path);

// Objects alone (the clipboard's form): an <objects> element holding them, the font attributes
// written against font. ReadReportObjects (report_template.h) reads it back.
[[nodiscard]] std::string WriteReportObjects(const std::vector<ReportObject>& objects,
                                             const ReportFont& font);

}  // namespace dvk
