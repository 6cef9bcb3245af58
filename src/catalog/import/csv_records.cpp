/*
 * Splits CSV text into records one at a time and records byte offsets, so that callers can splice
 * the text. Read walks cells until it reaches a line end or the end of the text. A cell that
 * starts with a quote is handed to ReadQuoted, after which only a comma or a line end may follow.
 * line_ counts line breaks, including those inside quoted cells.
 */
#include "catalog/import/csv_records.h"

#include "common/error.h"

namespace dvk {

CsvScanner::CsvScanner(const std::string& text, std::string where)
    : text_(text), where_(std::move(where)) {
    // The byte order mark is skipped, but all offsets still count from the start of the full text.
    if (text_.starts_with("\xEF\xBB\xBF")) i_ = 3;
}

void CsvScanner::Fail(const std::string& reason) const { throw Error(where_ + ": " + reason); }

double CsvScanner::Fraction() const {
    // An empty text counts as fully read, which avoids dividing by zero.
    return text_.empty() ? 1.0 : double(i_) / double(text_.size());
}

bool CsvScanner::Read(CsvRecord& record) {
    record.Cells.clear();
    if (i_ >= text_.size()) return false;
    record.Begin = i_;
    record.Line = line_;
    CsvCell cell;
    cell.Begin = i_;
    for (;;) {
        // A quote opens a quoted cell only as the cell's first character, since Value collects
        // every character read so far.
        if (i_ < text_.size() && text_[i_] == '"' && cell.Value.empty() && !cell.Quoted) {
            cell.Quoted = true;
            ReadQuoted(cell.Value);
        }
        if (i_ >= text_.size() || text_[i_] == '\n' || text_[i_] == '\r') {
            cell.End = i_;
            record.Cells.push_back(std::move(cell));
            record.End = i_;
            // "\r\n", "\r" and "\n" each end one record. Text that ends without a line end still
            // yields its last record, with Next equal to the size.
            if (i_ < text_.size() && text_[i_] == '\r') ++i_;
            if (i_ < text_.size() && text_[i_] == '\n') ++i_;
            record.Next = i_;
            ++line_;
            return true;
        }
        if (text_[i_] == ',') {
            cell.End = i_;
            record.Cells.push_back(std::move(cell));
            cell = CsvCell();
            cell.Begin = ++i_;
            continue;
        }
        if (cell.Quoted)
            Fail("в строке " + std::to_string(line_) + " после закрывающей кавычки идет текст");
        if (text_[i_] == '"')
            Fail("в строке " + std::to_string(line_) + " кавычка внутри значения без кавычек");
        cell.Value += text_[i_++];
    }
}

void CsvScanner::ReadQuoted(std::string& cell) {
    const size_t startLine = line_;
    ++i_;
    for (;;) {
        if (i_ >= text_.size())
            Fail("не закрыта кавычка, открытая в строке " + std::to_string(startLine));
        const char c = text_[i_];
        if (c == '"') {
            // A doubled quote stands for one quote inside the cell. Any other quote closes the
            // cell.
            if (i_ + 1 < text_.size() && text_[i_ + 1] == '"') {
                cell += '"';
                i_ += 2;
                continue;
            }
            ++i_;
            return;
        }
        // A newline inside a quoted cell advances the line count, so later error messages name the
        // right line.
        if (c == '\n') ++line_;
        cell += c;
        ++i_;
    }
}

}  // namespace dvk
