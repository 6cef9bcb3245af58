/*
 * Lists the installed printers, routes a print either to a printer or, for the PDF entry, to a
 * file export, and runs the save dialog that exports a report in one format. InstalledPrinters
 * supplies the names a print command offers. PrintReportOn takes the chosen name back and either
 * sets it on a high-resolution QPrinter through SelectPrinter or hands the report to
 * ExportReportAs with the first listed format.
 */
#include "ui/report_printing.h"

#include <QDir>
#include <QPrinter>
#include <QPrinterInfo>

#include "app/file_dialogs.h"
#include "common/file_names.h"
#include "reports/report_export.h"
#include "reports/report_render.h"

namespace dvk {
namespace {

QString SuggestedName(const ReportDocument& doc, const char* suffix) {
    std::string title = doc.Title;
    QString name = QString::fromStdString(SanitizeFileName(title, ' ')).trimmed();
    // A title that sanitises to nothing, or only to blanks, still gives a usable proposal instead
    // of a bare dot and suffix.
    if (name.isEmpty()) name = "Отчет";
    return name + "." + suffix;
}

}  // namespace

PrinterChoice InstalledPrinters() {
    PrinterChoice choice;
    choice.names = QPrinterInfo::availablePrinterNames();
    // With no printers installed the PDF entry is the only name and current stays 0.
    if (choice.names.isEmpty()) {
        choice.names << QString::fromUtf8(kPdfPrinterEntry);
        return choice;
    }
    // indexOf gives -1 when there is no default printer or it is not among the names, and max
    // turns that into the first entry.
    choice.current = std::max<int>(0, choice.names.indexOf(QPrinterInfo::defaultPrinterName()));
    return choice;
}

void SelectPrinter(QPrinter& printer, const QString& name) {
    if (name.isEmpty() || name == QString::fromUtf8(kPdfPrinterEntry)) return;
    const QPrinterInfo info = QPrinterInfo::printerInfo(name);
    if (!info.isNull()) printer.setPrinterName(info.printerName());
}

void PrintReportOn(QWidget* parent, const ReportDocument& doc, const QString& printerName,
                   int copies, FileDialogs& dialogs) {
    // kReportFormats[0] is the PDF format, so this entry writes a PDF file through the save dialog
    // instead of printing, and the list of files written is dropped.
    if (printerName == QString::fromUtf8(kPdfPrinterEntry)) {
        (void)ExportReportAs(parent, doc, kReportFormats[0], dialogs);
        return;
    }
    QPrinter printer(QPrinter::HighResolution);
    SelectPrinter(printer, printerName);
    PrintReport(doc, printer, copies);
}

QStringList ExportReportAs(QWidget* parent, const ReportDocument& doc, const ReportFormat& format,
                           FileDialogs& dialogs) {
    SaveRequest request;
    request.title = "Экспорт отчета";
    request.filters << QString("%1 (*.%2)").arg(QString::fromUtf8(format.Label), format.Suffix);
    request.folder = QDir::homePath();
    request.fileName = SuggestedName(doc, format.Suffix);
    request.defaultSuffix = format.Suffix;
    const QString file = dialogs.Save(parent, request);
    if (file.isEmpty()) return {};
    QStringList written;
    for (const std::string& f : ExportReport(doc, file.toStdString()))
        written << QString::fromStdString(f);
    return written;
}

}  // namespace dvk
