/*
 * Writes a laid-out report to a file in the format named by the lower-cased extension. Each format
 * is first produced whole in memory, PDF and PNG through a QBuffer, and then written with
 * WriteFileAtomically; all PNG pages are rendered before the first is written. A dvk::Error raised
 * on the way is rethrown with a message naming the target path.
 */
#include "reports/report_export.h"

#include <QBuffer>
#include <filesystem>

#include "common/error.h"
#include "common/file_io.h"
#include "common/text.h"
#include "reports/report_plain_export.h"
#include "reports/report_render.h"
#include "reports/report_xlsx_export.h"

namespace dvk {
namespace {

namespace fs = std::filesystem;

std::string PdfBytes(const ReportDocument& doc) {
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    WriteReportPdf(doc, buffer);
    return buffer.data().toStdString();
}

std::string PngBytes(const ReportPage& page) {
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    if (!RenderReportPageImage(page).save(&buffer, "PNG"))
        throw Error("Не удалось создать изображение страницы отчета.");
    return buffer.data().toStdString();
}

// name.png for one page, name-1.png, name-2.png ... for more. Every image is made before the
// first file is written, so that a failure in making one leaves no files behind.
std::vector<std::string> WritePngPages(const ReportDocument& doc, const fs::path& path) {
    std::vector<std::pair<fs::path, std::string>> files;
    for (size_t i = 0; i < doc.Pages.size(); ++i) {
        fs::path file = path;
        if (doc.Pages.size() > 1)
            file.replace_filename(path.stem().string() + "-" + std::to_string(i + 1) +
                                  path.extension().string());
        // With three pages, "out.png" becomes out-1.png, out-2.png and out-3.png; a single page
        // keeps the name as given, and a document with no pages writes nothing.
        files.emplace_back(file, PngBytes(doc.Pages[i]));
    }
    std::vector<std::string> written;
    for (const auto& [file, bytes] : files) {
        WriteFileAtomically(file, bytes);
        written.push_back(PathText(file));
    }
    return written;
}

}  // namespace

std::vector<std::string> ExportReport(const ReportDocument& doc, const std::string& path) {
    const fs::path target(path);
    const std::string ext = LowerCase(target.extension().string());
    try {
        // PNG returns its list of page files; every other format returns only the path given.
        if (ext == ".png") return WritePngPages(doc, target);
        std::string bytes;
        if (ext == ".pdf")
            bytes = PdfBytes(doc);
        else if (ext == ".html" || ext == ".htm")
            bytes = ReportHtml(doc);
        else if (ext == ".txt")
            bytes = ReportPlainText(doc);
        else if (ext == ".csv")
            bytes = ReportCsv(doc);
        else if (ext == ".xlsx")
            bytes = ReportXlsx(doc);
        else
            throw Error("Неизвестный формат файла отчета: \"" + target.extension().string() +
                        "\".");
        WriteFileAtomically(target, bytes);
        return {path};
    } catch (const Error& e) {
        throw Error("Ошибка экспорта отчета в файл " + path + ".\r\n" + e.what());
    }
}

}  // namespace dvk
