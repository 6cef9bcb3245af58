#pragma once
// The records of a CSV table's text (RFC 4180, either line end): cells separated by ",", a
// quoted cell may hold commas, line breaks and doubled quotes. Besides each cell's value the
// scanner gives where the cell and the record lie in the text, so that a table can be
// rewritten with everything it does not change kept byte for byte.
//
// A malformed text (text after a closing quote, a quote inside an unquoted cell, an unclosed
// quote) raises dvk::Error "<where>: <reason>" naming the line.
#include <cstddef>
#include <string>
#include <vector>

namespace dvk {

struct CsvCell {
    std::string Value;  // unquoted, doubled quotes made single
    bool Quoted = false;
    size_t Begin = 0, End = 0;  // the cell's bytes in the text, quotes included
};

struct CsvRecord {
    std::vector<CsvCell> Cells;
    size_t Begin = 0, End = 0;  // the record's bytes, without its line end
    size_t Next = 0;            // where the next record starts (after the line end)
    size_t Line = 1;            // the line the record starts on
    // An empty line (often the last one) holds no row.
    bool IsBlank() const { return Cells.size() == 1 && Cells[0].Value.empty() && !Cells[0].Quoted; }
};

class CsvScanner {
public:
    // text must outlive the scanner; where starts every error message ("Файл [...] таблицы
    // [...]"). A UTF-8 byte order mark at the start is skipped.
    CsvScanner(const std::string& text, std::string where);

    // The next record; false at the end of the text.
    bool Read(CsvRecord& record);
    // How much of the text has been read, 0 to 1.
    double Fraction() const;
    // The line the next record starts on.
    size_t Line() const { return line_; }

    [[noreturn]] void Fail(const std::string& reason) const;

private:
    void ReadQuoted(std::string& cell);

    const std::string& text_;
    std::string where_;
    size_t i_ = 0;
    size_t line_ = 1;
};

}  // namespace dvk
