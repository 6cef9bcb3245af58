#pragma once
// The printers a print command offers, and printing a laid-out report on the chosen one. A
// machine without printers gets the one entry "Печать в PDF", which asks for a file and
// writes the report there.
#include <QString>
#include <QStringList>

#include "reports/report_pages.h"

class QPrinter;
class QWidget;

namespace dvk {

class FileDialogs;

inline constexpr const char* kPdfPrinterEntry = "Печать в PDF";

struct PrinterChoice {
    QStringList names;
    int current = 0;  // the system's default printer
};
[[nodiscard]] PrinterChoice InstalledPrinters();

// Sets the printer to the named one (nothing for the PDF entry or a name no longer there).
void SelectPrinter(QPrinter& printer, const QString& name);

// Prints every page copies times (uncollated) on the named printer. Throws dvk::Error when the
// printer cannot be used or the PDF file cannot be written; a cancelled file choice prints
// nothing.
void PrintReportOn(QWidget* parent, const ReportDocument& doc, const QString& printerName,
                   int copies, FileDialogs& dialogs);

// The report written in a format the user picks, to a file chosen in the save dialog (a name
// from the report's title proposed). Formats in the order the export menu lists them.
struct ReportFormat {
    const char* Label;
    const char* Suffix;
};
inline constexpr ReportFormat kReportFormats[] = {
    {"PDF", "pdf"},   {"PNG-изображения страниц", "png"}, {"HTML", "html"},
    {"Текст", "txt"}, {"CSV (разделитель «;»)", "csv"},   {"Excel (XLSX)", "xlsx"},
};
// Returns the files written, none when the user cancelled. Throws dvk::Error on failure.
QStringList ExportReportAs(QWidget* parent, const ReportDocument& doc, const ReportFormat& format,
                           FileDialogs& dialogs);

}  // namespace dvk
