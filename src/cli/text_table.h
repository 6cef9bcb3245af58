#pragma once
// A small table of texts printed for a person at a terminal (columns padded to their widest
// cell, counted in characters, not bytes, so Cyrillic lines up) or for a spreadsheet (";"
// between cells, CR LF after each row, cells quoted only where they must be).
#include <string>
#include <vector>

namespace dvk::cli {

struct TextTable {
    std::vector<std::string> Headings;
    std::vector<bool> RightAligned;  // per column; a missing entry is left-aligned
    std::vector<std::vector<std::string>> Rows;
};

// Headings, a rule of "-" under them, then the rows; two blanks between columns, no blanks at
// the ends of lines.
[[nodiscard]] std::string AlignedText(const TextTable& table);
// The headings as the first row.
[[nodiscard]] std::string SemicolonSheet(const TextTable& table);

}  // namespace dvk::cli
