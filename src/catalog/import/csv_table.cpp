#include <set>

#include "catalog/import/table_source.h"
#include "common/error.h"
#include "common/file_io.h"
#include "common/text.h"

namespace dvk {
namespace {

// RFC 4180 with either line end: cells separated by ",", a quoted cell may hold commas,
// line breaks and doubled quotes.
class CsvTable final : public TableSource {
public:
    CsvTable(const std::filesystem::path& file, const TableDef& def)
        : file_(file), def_(def), text_(ReadWholeFile(file)) {
        if (text_.starts_with("\xEF\xBB\xBF")) i_ = 3;
        std::vector<std::string> header;
        std::vector<bool> quoted;
        if (!ReadRecord(header, quoted)) Fail("файл пуст, нет строки с именами полей");
        std::set<std::string> seen;
        for (const std::string& raw : header) {
            const std::string name = Trim(raw);
            const FieldDef* f = def.FindField(name);
            if (name.empty()) Fail("пустое имя поля в первой строке");
            if (!f) Fail("поле [" + name + "] отсутствует в таблице [" + def.FileName + "]");
            if (!seen.insert(UpperCase(name)).second) Fail("поле [" + name + "] указано дважды");
            fields_.push_back(*f);
        }
    }

    const std::vector<FieldDef>& Fields() const override { return fields_; }

    bool Next(std::vector<FieldValue>& row) override {
        std::vector<std::string> cells;
        std::vector<bool> quoted;
        for (;;) {
            if (!ReadRecord(cells, quoted)) return false;
            // A blank line (often the last one) holds no row.
            if (cells.size() == 1 && cells[0].empty() && !quoted[0]) continue;
            break;
        }
        if (cells.size() != fields_.size())
            Fail("в строке " + std::to_string(recordLine_) + " " + std::to_string(cells.size()) +
                 " значений, а полей в первой строке " + std::to_string(fields_.size()));
        row.assign(fields_.size(), FieldValue());
        for (size_t c = 0; c < cells.size(); ++c)
            if (!cells[c].empty()) row[c] = FieldValue(std::move(cells[c]));
        return true;
    }

    double Fraction() const override {
        return text_.empty() ? 1.0 : double(i_) / double(text_.size());
    }
    std::string Where() const override { return "строка " + std::to_string(recordLine_); }

private:
    [[noreturn]] void Fail(const std::string& reason) const {
        throw Error(SourceName(file_, def_) + ": " + reason);
    }

    // One record (which may span lines); false at the end of the text.
    bool ReadRecord(std::vector<std::string>& cells, std::vector<bool>& quoted) {
        cells.clear();
        quoted.clear();
        if (i_ >= text_.size()) return false;
        recordLine_ = line_;
        std::string cell;
        bool isQuoted = false;
        for (;;) {
            if (i_ < text_.size() && text_[i_] == '"' && cell.empty() && !isQuoted) {
                isQuoted = true;
                ReadQuoted(cell);
            }
            if (i_ >= text_.size() || text_[i_] == '\n' || text_[i_] == '\r') {
                cells.push_back(std::move(cell));
                quoted.push_back(isQuoted);
                if (i_ < text_.size() && text_[i_] == '\r') ++i_;
                if (i_ < text_.size() && text_[i_] == '\n') ++i_;
                ++line_;
                return true;
            }
            if (text_[i_] == ',') {
                cells.push_back(std::move(cell));
                quoted.push_back(isQuoted);
                cell.clear();
                isQuoted = false;
                ++i_;
                continue;
            }
            if (isQuoted)
                Fail("в строке " + std::to_string(line_) + " после закрывающей кавычки идет текст");
            if (text_[i_] == '"')
                Fail("в строке " + std::to_string(line_) + " кавычка внутри значения без кавычек");
            cell += text_[i_++];
        }
    }

    void ReadQuoted(std::string& cell) {
        const size_t startLine = line_;
        ++i_;
        for (;;) {
            if (i_ >= text_.size())
                Fail("не закрыта кавычка, открытая в строке " + std::to_string(startLine));
            const char c = text_[i_];
            if (c == '"') {
                if (i_ + 1 < text_.size() && text_[i_ + 1] == '"') {
                    cell += '"';
                    i_ += 2;
                    continue;
                }
                ++i_;
                return;
            }
            if (c == '\n') ++line_;
            cell += c;
            ++i_;
        }
    }

    std::filesystem::path file_;
    const TableDef& def_;
    std::string text_;
    size_t i_ = 0;
    size_t line_ = 1;
    size_t recordLine_ = 1;
    std::vector<FieldDef> fields_;
};

}  // namespace

std::unique_ptr<TableSource> OpenCsvTable(const std::filesystem::path& file, const TableDef& def) {
    return std::make_unique<CsvTable>(file, def);
}

}  // namespace dvk
