/*
 * Reads a CSV table for import: the whole file is held in text_ and scanned record by record, and
 * the first record names the columns. The constructor matches each header name against the table
 * definition and refuses empty, unknown and repeated names (case ignored), so fields_ lists the
 * table's fields in file column order. Next then hands out each non-blank record as a row in that
 * same order, where an empty cell is no value.
 */
#include <set>

#include "catalog/import/csv_records.h"
#include "catalog/import/table_source.h"
#include "common/error.h"
#include "common/file_io.h"
#include "common/text.h"

namespace dvk {
namespace {

class CsvTable final : public TableSource {
public:
    CsvTable(const std::filesystem::path& file, const TableDef& def)
        : text_(ReadWholeFile(file)), scan_(text_, SourceName(file, def)) {
        CsvRecord header;
        if (!scan_.Read(header)) scan_.Fail("файл пуст, нет строки с именами полей");
        std::set<std::string> seen;
        for (const CsvCell& cell : header.Cells) {
            const std::string name = Trim(cell.Value);
            const FieldDef* f = def.FindField(name);
            if (name.empty()) scan_.Fail("пустое имя поля в первой строке");
            if (!f) scan_.Fail("поле [" + name + "] отсутствует в таблице [" + def.FileName + "]");
            // Names are compared upper-cased, so [Name] and [NAME] count as the same field twice.
            if (!seen.insert(UpperCase(name)).second)
                scan_.Fail("поле [" + name + "] указано дважды");
            fields_.push_back(*f);
        }
    }

    const std::vector<FieldDef>& Fields() const override { return fields_; }

    bool Next(std::vector<FieldValue>& row) override {
        CsvRecord record;
        do {
            if (!scan_.Read(record)) return false;
        } while (record.IsBlank());
        recordLine_ = record.Line;
        if (record.Cells.size() != fields_.size())
            scan_.Fail("в строке " + std::to_string(recordLine_) + " " +
                       std::to_string(record.Cells.size()) + " значений, а полей в первой строке " +
                       std::to_string(fields_.size()));
        // A row is built fresh each time, so a cell left empty stays FieldValue() rather than
        // keeping the previous row's value.
        row.assign(fields_.size(), FieldValue());
        for (size_t c = 0; c < record.Cells.size(); ++c)
            if (!record.Cells[c].Value.empty())
                row[c] = FieldValue(std::move(record.Cells[c].Value));
        return true;
    }

    double Fraction() const override { return scan_.Fraction(); }
    std::string Where() const override { return "строка " + std::to_string(recordLine_); }

private:
    // Declared before scan_, which is built over it in the initializer list; this order must be
    // kept.
    std::string text_;
    CsvScanner scan_;
    size_t recordLine_ = 1;
    std::vector<FieldDef> fields_;
};

}  // namespace

std::unique_ptr<TableSource> OpenCsvTable(const std::filesystem::path& file, const TableDef& def) {
    return std::make_unique<CsvTable>(file, def);
}

}  // namespace dvk
