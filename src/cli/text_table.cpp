/*
 * Lays out a TextTable two ways: AlignedText pads each cell to its column's widest cell, counted
 * in characters, and SemicolonSheet writes rows separated by semicolons. The column count comes
 * from Headings, so row cells beyond it are left out of the aligned text but still written to the
 * sheet.
 */
#include "cli/text_table.h"

#include <algorithm>

#include "common/text.h"

namespace dvk::cli {
namespace {

std::vector<size_t> ColumnWidths(const TextTable& table) {
    std::vector<size_t> widths(table.Headings.size(), 0);
    auto widen = [&widths](const std::vector<std::string>& row) {
        for (size_t i = 0; i < row.size() && i < widths.size(); ++i)
            widths[i] = std::max(widths[i], Utf8Length(row[i]));
    };
    widen(table.Headings);
    for (const auto& row : table.Rows) widen(row);
    return widths;
}

std::string AlignedRow(const TextTable& table, const std::vector<std::string>& row,
                       const std::vector<size_t>& widths) {
    std::string line;
    for (size_t i = 0; i < widths.size(); ++i) {
        const std::string& cell = i < row.size() ? row[i] : std::string();
        // std::min keeps the subtraction from wrapping around; a missing cell pads like an empty
        // one.
        const std::string pad(widths[i] - std::min(widths[i], Utf8Length(cell)), ' ');
        const bool right = i < table.RightAligned.size() && table.RightAligned[i];
        if (i > 0) line += "  ";
        line += right ? pad + cell : cell + pad;
    }
    while (!line.empty() && line.back() == ' ') line.pop_back();
    return line + '\n';
}

}  // namespace

std::string AlignedText(const TextTable& table) {
    const std::vector<size_t> widths = ColumnWidths(table);
    std::string out = AlignedRow(table, table.Headings, widths);
    size_t ruleLength = 0;
    for (size_t w : widths) ruleLength += w;
    // The rule spans the columns plus the two-blank gaps: widths 5, 3 and 8 give 16 + 4 = 20
    // dashes.
    if (!widths.empty()) ruleLength += 2 * (widths.size() - 1);
    out += std::string(ruleLength, '-') + '\n';
    for (const auto& row : table.Rows) out += AlignedRow(table, row, widths);
    return out;
}

std::string SemicolonSheet(const TextTable& table) {
    std::string out;
    auto addRow = [&out](const std::vector<std::string>& row) {
        for (size_t i = 0; i < row.size(); ++i) {
            if (i > 0) out += ';';
            out += CsvField(row[i]);
        }
        out += "\r\n";
    };
    addRow(table.Headings);
    for (const auto& row : table.Rows) addRow(row);
    return out;
}

}  // namespace dvk::cli
