/*
 * Writes a laid-out report into an .xlsx workbook inside a temporary folder, then returns the
 * file's bytes. ReportXlsx walks every page, each band row that PageRows yields and each cell in
 * it, and writes each cell as a number or a string at its row and column. The Workbook holder
 * closes the workbook if an error is thrown part way, and the temporary folder and its file are
 * removed when ReportXlsx returns.
 */
#include "reports/report_xlsx_export.h"

#include <xlsxwriter.h>

#include <QString>
#include <QTemporaryDir>

#include "common/error.h"
#include "common/file_io.h"
#include "reports/report_rows.h"

namespace dvk {
namespace {

constexpr int kSheetNameLimit = 31;
constexpr double kColumnWidth = 16;
constexpr int kColumnsSized = 32;

std::string SheetName(const std::string& title) {
    QString name = QString::fromStdString(title);
    for (QChar c : QStringLiteral("[]:*?/\\")) name.remove(c);
    name = name.trimmed();
    while (name.startsWith('\'')) name.remove(0, 1);
    while (name.endsWith('\'')) name.chop(1);
    // Excel caps sheet names at 31 characters and rejects the removed characters and a leading or
    // trailing apostrophe; for example "  'Итог: 5'  " loses ':', is trimmed and unquoted to "Итог
    // 5".
    name.truncate(kSheetNameLimit);
    // A title made only of forbidden characters or spaces falls back to the default sheet name.
    return name.isEmpty() ? std::string("Отчет") : name.toStdString();
}

void Check(lxw_error error) {
    if (error != LXW_NO_ERROR)
        throw Error(std::string("Ошибка создания книги Excel: ") + lxw_strerror(error));
}

// Owns the workbook until it is closed, so that an error on the way frees it.
struct Workbook {
    // workbook_new returns null on failure; ReportXlsx checks book before using it.
    explicit Workbook(const std::string& file) : book(workbook_new(file.c_str())) {}
    ~Workbook() {
        if (book) workbook_close(book);
    }
    // Nulls book after closing so the destructor does not close the workbook a second time; the
    // error is returned for Check.
    lxw_error Close() {
        lxw_error e = workbook_close(book);
        book = nullptr;
        return e;
    }
    lxw_workbook* book;
};

}  // namespace

std::string ReportXlsx(const ReportDocument& doc) {
    QTemporaryDir folder;
    if (!folder.isValid())
        throw Error("Ошибка создания книги Excel: нет места для временного файла.");
    const std::string file = folder.filePath("report.xlsx").toStdString();
    Workbook wb(file);
    if (!wb.book) throw Error("Ошибка создания книги Excel.");
    lxw_worksheet* sheet = workbook_add_worksheet(wb.book, SheetName(doc.Title).c_str());
    if (!sheet) throw Error("Ошибка создания книги Excel.");
    // Only columns 0 to 31 get the width 16; any further column keeps the default width.
    Check(worksheet_set_column(sheet, 0, kColumnsSized - 1, kColumnWidth, nullptr));
    lxw_row_t row = 0;
    for (const ReportPage& page : doc.Pages) {
        for (const ReportRow& band : PageRows(page)) {
            lxw_col_t col = 0;
            for (const PageObject* cell : band.Cells) {
                double number = 0;
                // A bar code's digits are a code, not an amount to add up.
                if (cell->Type == PageObject::Kind::Text && ParseReportNumber(cell->Text, number))
                    Check(worksheet_write_number(sheet, row, col, number, nullptr));
                else if (!cell->Text.empty())
                    Check(worksheet_write_string(sheet, row, col, cell->Text.c_str(), nullptr));
                // The column advances even for an empty cell, so each cell keeps its position in
                // the band.
                ++col;
            }
            ++row;
        }
    }
    // libxlsxwriter writes the file only on close, so the workbook must be closed before the file
    // is read.
    Check(wb.Close());
    return ReadWholeFile(file);
}

}  // namespace dvk
