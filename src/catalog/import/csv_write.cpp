#include <algorithm>

#include "catalog/import/csv_records.h"
#include "catalog/import/source_write.h"
#include "catalog/import/table_source.h"
#include "common/error.h"
#include "common/file_io.h"
#include "common/text.h"

namespace dvk {
namespace {

// The field a column of the file holds: its place among the row's fields.
constexpr size_t kNoField = static_cast<size_t>(-1);
constexpr size_t kNoRow = static_cast<size_t>(-1);

size_t FieldPlace(const std::vector<FieldDef>& fields, std::string_view name) {
    for (size_t i = 0; i < fields.size(); ++i)
        if (SameTextCI(fields[i].Name, name)) return i;
    return kNoField;
}

// What a cell holds as the importer reads it: an empty cell is no value.
FieldValue CellValue(const CsvCell& cell) {
    return cell.Value.empty() ? FieldValue() : FieldValue(cell.Value);
}

// The digits after the decimal separator of a number as written ("98.4500": 4).
size_t Decimals(std::string_view number) {
    const size_t sep = number.find_first_of(".,");
    return sep == std::string_view::npos ? 0 : Trim(number.substr(sep + 1)).size();
}

// A value written as the importer reads it back. A number keeps the decimal comma and at
// least the decimals its cell had ("98.4500" becomes "99.1000"); a cell that was quoted stays
// quoted, and one that needs quotes gets them.
std::string CellText(const FieldValue& value, const CsvCell* old) {
    std::string text = value.AsString();
    const bool number =
        value.GetKind() == FieldValue::Kind::Float || value.GetKind() == FieldValue::Kind::Money;
    if (number && old) {
        const size_t want = Decimals(old->Value), have = Decimals(text);
        if (want > have) text += (have ? "" : ".") + std::string(want - have, '0');
        if (old->Value.find(',') != std::string::npos)
            std::replace(text.begin(), text.end(), '.', ',');
    }
    const bool quote = (old && old->Quoted) || text.find_first_of(",\"\r\n") != std::string::npos;
    if (!quote) return text;
    std::string out = "\"";
    for (char c : text) out += c == '"' ? std::string("\"\"") : std::string(1, c);
    return out + "\"";
}

class CsvRewrite {
public:
    CsvRewrite(const std::filesystem::path& file, const RowWrite& w)
        : file_(file), w_(w), text_(ReadWholeFile(file)), scan_(text_, SourceName(file, *w.Def)) {
        CsvRecord record;
        while (scan_.Read(record)) records_.push_back(record);
        if (records_.empty()) scan_.Fail("файл пуст, нет строки с именами полей");
        for (const CsvCell& cell : records_[0].Cells) {
            const size_t place = FieldPlace(w.Fields, Trim(cell.Value));
            if (place == kNoField)
                scan_.Fail("поле [" + Trim(cell.Value) + "] отсутствует в таблице [" +
                           w.Def->FileName + "]");
            columns_.push_back(place);
        }
        // A field the file has no column for was imported as no value; when the edit gives it
        // one, it gets a column.
        for (size_t i = 0; i < w.Fields.size(); ++i) {
            if (std::find(columns_.begin(), columns_.end(), i) != columns_.end()) continue;
            if (!SameStoredValue(w.Fields[i], FieldValue(), w.Row[i])) added_.push_back(i);
        }
    }

    std::string Text() {
        const size_t target = w_.Adds() ? kNoRow : Find(w_.OldKey, kNoRow);
        if (!w_.Adds() && target == kNoRow)
            scan_.Fail("строка " + KeyText(w_.OldKey) +
                       " не найдена (файл мог быть изменен на другом рабочем месте)");
        CheckKeyIsFree(target);
        std::string out;
        size_t copied = 0;
        size_t lastRow = 0;
        for (size_t r = 0; r < records_.size(); ++r) {
            const CsvRecord& rec = records_[r];
            if (rec.IsBlank()) continue;
            lastRow = r;
            out.append(text_, copied, rec.End - copied);
            copied = rec.End;
            if (r == target) {
                out.resize(out.size() - (rec.End - rec.Begin));
                out += RowText(&rec);
            } else {
                for (size_t a : added_) out += "," + (r == 0 ? w_.Fields[a].Name : std::string());
            }
        }
        if (w_.Adds()) {
            const CsvRecord& last = records_[lastRow];
            const std::string eol = LineEnd();
            out.append(text_, copied, last.Next - copied);
            copied = last.Next;
            out += last.Next > last.End ? RowText(nullptr) + eol : eol + RowText(nullptr);
        }
        out.append(text_, copied, std::string::npos);
        return out;
    }

private:
    const CsvCell* Cell(const CsvRecord& rec, size_t field) const {
        const auto it = std::find(columns_.begin(), columns_.end(), field);
        if (it == columns_.end()) return nullptr;
        const size_t c = static_cast<size_t>(it - columns_.begin());
        return c < rec.Cells.size() ? &rec.Cells[c] : nullptr;
    }

    // The first row but `skip` whose finder fields hold key; kNoRow when none does.
    size_t Find(const std::vector<FieldValue>& key, size_t skip) const {
        for (size_t r = 1; r < records_.size(); ++r) {
            if (r == skip || records_[r].IsBlank()) continue;
            bool same = true;
            for (size_t k = 0; k < w_.FindBy.size() && same; ++k) {
                const size_t f = FieldPlace(w_.Fields, w_.FindBy[k]);
                const CsvCell* cell = f == kNoField ? nullptr : Cell(records_[r], f);
                same =
                    f != kNoField &&
                    SameStoredValue(w_.Fields[f], cell ? CellValue(*cell) : FieldValue(), key[k]);
            }
            if (same) return r;
        }
        return kNoRow;
    }

    // A keyed table's rows must keep distinct keys, or the next import refuses the file.
    void CheckKeyIsFree(size_t target) const {
        if (w_.Def->Key.empty()) return;
        std::vector<FieldValue> key;
        for (const std::string& name : w_.FindBy) {
            const size_t f = FieldPlace(w_.Fields, name);
            key.push_back(f == kNoField ? FieldValue() : w_.Row[f]);
        }
        if (Find(key, target) != kNoRow) scan_.Fail("строка " + KeyText(key) + " уже есть в файле");
    }

    std::string KeyText(const std::vector<FieldValue>& key) const {
        std::string s;
        for (size_t k = 0; k < w_.FindBy.size() && k < key.size(); ++k)
            s += (s.empty() ? "" : ", ") + w_.FindBy[k] + " = " + key[k].AsString();
        return "(" + s + ")";
    }

    // The record of the row as it is to be; old: the record it replaces.
    std::string RowText(const CsvRecord* old) const {
        std::string line;
        for (size_t c = 0; c < columns_.size(); ++c) {
            const CsvCell* cell = old && c < old->Cells.size() ? &old->Cells[c] : nullptr;
            const size_t f = columns_[c];
            const FieldValue& value = w_.Row[f];
            if (c) line += ",";
            if (cell && SameStoredValue(w_.Fields[f], CellValue(*cell), value))
                line.append(text_, cell->Begin, cell->End - cell->Begin);
            else
                line += CellText(value, cell);
        }
        for (size_t a : added_) line += "," + CellText(w_.Row[a], nullptr);
        return line;
    }

    std::string LineEnd() const {
        const CsvRecord& header = records_[0];
        return header.Next > header.End ? text_.substr(header.End, header.Next - header.End)
                                        : std::string("\r\n");
    }

    std::filesystem::path file_;
    const RowWrite& w_;
    std::string text_;
    CsvScanner scan_;
    std::vector<CsvRecord> records_;
    std::vector<size_t> columns_;  // per column of the file, its field among w_.Fields
    std::vector<size_t> added_;    // fields written as new last columns
};

}  // namespace

void WriteCsvRow(const std::filesystem::path& file, const RowWrite& write) {
    const std::string text = CsvRewrite(file, write).Text();
    // The replaced file keeps its permissions: WriteFileAtomically sees to that.
    try {
        WriteFileAtomically(file, text);
    } catch (const Error& e) {
        throw Error(SourceName(file, *write.Def) + ": " + e.what());
    }
}

}  // namespace dvk
