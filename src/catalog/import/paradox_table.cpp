/*
 * Reads a Paradox table for import through pxlib. The constructor first has CheckParadoxHeader vet
 * the file, since a file that fails it is never given to pxlib. It then opens the file and keeps
 * only the readable columns, so memos, pictures and times never appear in a row. Next reads
 * records by number into record_ and converts each kept column, and every failure becomes one
 * error naming the file as damaged or truncated.
 */
#include "catalog/import/paradox_fields.h"
#include "catalog/import/table_source.h"
#include "common/error.h"

namespace dvk {
namespace {

class ParadoxTable final : public TableSource {
public:
    ParadoxTable(const std::filesystem::path& file, const TableDef& def) : file_(file), def_(def) {
        if (const std::string fault = CheckParadoxHeader(file); !fault.empty()) Fail(fault);
        if (!px_.doc) Fail("нет памяти");
        if (PX_open_file(px_.doc, file.c_str()) < 0)
            Fail("файл не читается как таблица Paradox (" + px_.lastError + ")");
        std::vector<ParadoxColumn> all;
        try {
            all = ParadoxColumns(px_.doc);
        } catch (const Error& e) {
            Fail(e.what());
        }
        for (const ParadoxColumn& c : all) {
            if (!c.Readable) continue;
            fields_.push_back(c.Field);
            columns_.push_back(c);
        }
        records_ = PX_get_num_records(px_.doc);
        record_.resize(static_cast<size_t>(PX_get_recordsize(px_.doc)) + 1);
    }

    const std::vector<FieldDef>& Fields() const override { return fields_; }

    bool Next(std::vector<FieldValue>& row) override {
        if (next_ >= records_) return false;
        if (!PX_get_record(px_.doc, next_, record_.data()))
            Fail("запись " + std::to_string(next_ + 1) + " из " + std::to_string(records_) +
                 " не читается (" + px_.lastError + ")");
        ++next_;
        row.assign(fields_.size(), FieldValue());
        for (size_t i = 0; i < columns_.size(); ++i) {
            try {
                row[i] = ReadParadoxValue(px_.doc, record_.data(), columns_[i]);
            } catch (const Error& e) {
                // next_ was already advanced, so it is the 1-based number of this record, as in
                // the message above.
                Fail("запись " + std::to_string(next_) + ": " + e.what());
            }
        }
        return true;
    }

    // A table with no records counts as fully read (1.0) instead of dividing by zero.
    double Fraction() const override { return records_ ? double(next_) / records_ : 1.0; }
    std::string Where() const override { return "запись " + std::to_string(next_); }

private:
    [[noreturn]] void Fail(const std::string& reason) const {
        throw Error(SourceName(file_, def_) + " поврежден или обрезан: " + reason);
    }

    std::filesystem::path file_;
    const TableDef& def_;
    // Owns pxlib's document, which its destructor deletes; lastError feeds the messages built
    // here.
    ParadoxDoc px_;
    std::vector<FieldDef> fields_;
    std::vector<ParadoxColumn> columns_;
    std::vector<char> record_;
    int records_ = 0;
    int next_ = 0;
};

}  // namespace

std::unique_ptr<TableSource> OpenParadoxTable(const std::filesystem::path& file,
                                              const TableDef& def) {
    return std::make_unique<ParadoxTable>(file, def);
}

}  // namespace dvk
