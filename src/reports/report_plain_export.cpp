/*
 * Turns a laid-out report into HTML, a monospace text sheet and CSV. Each exporter walks the
 * pages, asks PageRows for the band rows of a page and writes the row's cells in the order they
 * are given. The three differ only in how a row becomes text: Html escapes a cell's text and
 * CellStyle carries its bold, italic and alignment, SheetLines places the cells at character
 * columns, and CsvField quotes each CSV field.
 */
#include "reports/report_plain_export.h"

#include <QString>
#include <QStringList>
#include <algorithm>
#include <cmath>

#include "common/text.h"
#include "reports/report_rows.h"

namespace dvk {
namespace {

// Escaping runs before the newlines are replaced, so the inserted <br> stays markup while any "<"
// of the text itself is escaped.
QString Html(const std::string& text) {
    return QString::fromStdString(text).toHtmlEscaped().replace('\n', "<br>");
}

QString CellStyle(const PageObject& o) {
    QStringList style;
    if (o.Font.Bold) style << "font-weight:bold";
    if (o.Font.Italic) style << "font-style:italic";
    if (o.HAlign == ReportHAlign::Center) style << "text-align:center";
    if (o.HAlign == ReportHAlign::Right) style << "text-align:right";
    // Left and justified alignment add no rule; with no rule at all the cell gets a bare <td>.
    return style.isEmpty() ? QString() : " style=\"" + style.join(';') + "\"";
}

// One row of the text sheet: its cells placed at their columns, as many lines as its tallest.
QStringList SheetLines(const ReportRow& row) {
    QStringList lines;
    int nextFree = 0;
    for (const PageObject* cell : row.Cells) {
        const QStringList cellLines = QString::fromStdString(cell->Text).split('\n');
        qsizetype textWidth = 0;
        for (const QString& l : cellLines) textWidth = std::max(textWidth, l.size());
        // The width in columns is the box width at kTextMmPerColumn mm a column, widened to the
        // longest line so no text is cut: a 30 mm box gives 15 columns, but a 20-character line
        // makes it 20.
        const int width =
            std::max<int>(static_cast<int>(std::lround(cell->RectMm.width() / kTextMmPerColumn)),
                          static_cast<int>(textWidth));
        // The left edge in columns, unless the previous cell reaches past it: a 10 mm edge gives
        // column 5, but after a cell that left nextFree at 8 the cell starts at 8.
        const int column = std::max(
            nextFree, static_cast<int>(std::lround(cell->RectMm.left() / kTextMmPerColumn)));
        for (qsizetype i = 0; i < cellLines.size(); ++i) {
            QString text = cellLines[i];
            // Right alignment pads to the width; centring pads the left with half the spare room
            // (width 10, text 4 gives 3 spaces). Width is never below a line's length, so the
            // padding is never negative.
            if (cell->HAlign == ReportHAlign::Right)
                text = text.rightJustified(width);
            else if (cell->HAlign == ReportHAlign::Center)
                text = QString((width - text.size()) / 2, ' ') + text;
            if (lines.size() <= i) lines.append(QString());
            QString& line = lines[i];
            // leftJustified pads without cutting, so a line that earlier cells left short is
            // filled with spaces up to this cell's column.
            line = line.leftJustified(column) + text;
        }
        // Keeps one blank column between this cell and the next.
        nextFree = column + width + 1;
    }
    // The padding before a short or empty line leaves trailing spaces, which are dropped.
    for (QString& line : lines) {
        while (line.endsWith(' ')) line.chop(1);
    }
    return lines;
}

}  // namespace

std::string ReportHtml(const ReportDocument& doc) {
    QString out = "<!DOCTYPE html>\n<html lang=\"ru\">\n<head>\n<meta charset=\"utf-8\">\n<title>" +
                  Html(doc.Title) +
                  "</title>\n<style>\ntable.page { border-collapse: collapse; margin-bottom: 2em; "
                  "}\ntable.page td { padding: 2px 8px; vertical-align: top; }\n</style>\n"
                  "</head>\n<body>\n";
    for (size_t p = 0; p < doc.Pages.size(); ++p) {
        out += QString("<table class=\"page\" id=\"page-%1\">\n").arg(p + 1);
        for (const ReportRow& row : PageRows(doc.Pages[p])) {
            out += "<tr class=\"" + Html(row.BandKind) + "\">";
            for (const PageObject* cell : row.Cells)
                out += "<td" + CellStyle(*cell) + ">" + Html(cell->Text) + "</td>";
            out += "</tr>\n";
        }
        out += "</table>\n";
    }
    out += "</body>\n</html>\n";
    return out.toStdString();
}

std::string ReportPlainText(const ReportDocument& doc) {
    QString out;
    for (size_t p = 0; p < doc.Pages.size(); ++p) {
        // A form feed goes between pages, none before the first.
        if (p > 0) out += '\f';
        for (const ReportRow& row : PageRows(doc.Pages[p]))
            for (const QString& line : SheetLines(row)) out += line + '\n';
    }
    return out.toStdString();
}

std::string ReportCsv(const ReportDocument& doc) {
    std::string out;
    for (const ReportPage& page : doc.Pages) {
        for (const ReportRow& row : PageRows(page)) {
            for (size_t i = 0; i < row.Cells.size(); ++i) {
                if (i > 0) out += ';';
                // A row with no cells would still give an empty line.
                out += CsvField(row.Cells[i]->Text);
            }
            out += "\r\n";
        }
    }
    return out;
}

}  // namespace dvk
