/*
 * Implements RowReader's lookups and typed reads. A name goes through a case-folding map to a
 * field index, and ValueAt resolves that index against the row a subclass has shown. Typed getters
 * rethrow conversion errors with the field and table named. A Column keeps the index found once;
 * the header's inline path serves whole rows, and this file serves the checked path. Settle and
 * ReadWhole let a table move lazily and complete a partly read row just before a value is
 * returned.
 */
#include "catalog/store/row_reader.h"

#include "common/error.h"
#include "common/text.h"

namespace dvk {
namespace {

// Field names are plain ASCII in every schema, and fields are read by name many times per
// row: such a name is upper-cased without decoding it.
std::string UpperName(std::string_view name) {
    std::string out(name);
    // A name with non-ASCII letters is upper-cased by the general routine, and the copy in out is
    // not used.
    if (!IsAscii(name)) return UpperCase(name);
    for (char& ch : out) ch = UpperAscii(ch);
    return out;
}

}  // namespace

size_t RowReader::FoldedHash::operator()(std::string_view name) const {
    // Each byte is folded through UpperAscii before it is mixed in, so "id" and "ID" hash alike
    // and find the upper-cased keys without building a copy.
    size_t h = 14695981039346656037ull;
    for (char ch : name) h = (h ^ static_cast<unsigned char>(UpperAscii(ch))) * 1099511628211ull;
    return h;
}

bool RowReader::FoldedEqual::operator()(std::string_view a, std::string_view b) const {
    // Lengths are compared first, then bytes with ASCII folding, which agrees with the hash;
    // non-ASCII bytes must match exactly, which is why such names are upper-cased before lookup.
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (UpperAscii(a[i]) != UpperAscii(b[i])) return false;
    return true;
}

RowReader::RowReader(std::string tableName, std::vector<FieldDef> fields)
    : tableName_(std::move(tableName)), fields_(std::move(fields)) {
    // emplace keeps the first index when two field names differ only in case.
    for (size_t i = 0; i < fields_.size(); ++i) byUpperName_.emplace(UpperName(fields_[i].Name), i);
}

bool RowReader::HasField(std::string_view name) const {
    // ASCII names are looked up directly through the folding hash; any other name needs an
    // upper-cased copy, because the folding covers only ASCII.
    return IsAscii(name) ? byUpperName_.find(name) != byUpperName_.end()
                         : byUpperName_.count(UpperName(name)) != 0;
}

size_t RowReader::FieldIndex(std::string_view name) const {
    const auto it = IsAscii(name) ? byUpperName_.find(name) : byUpperName_.find(UpperName(name));
    if (it == byUpperName_.end())
        throw Error("Поле [" + std::string(name) + "] не найдено в таблице [" + tableName_ + "]");
    return it->second;
}

const FieldValue& RowReader::ValueAt(size_t index) const {
    static const FieldValue none;
    // Settle runs first, so a table told to move to its first row has a current row before the
    // index is checked.
    if (!values_) Settle();
    // A field left out of a partly read row makes the table read the rest; values_ is checked
    // again after that, since ReadWhole may show another vector.
    if (read_ && index < read_->size() && !(*read_)[index]) ReadWhole(index);
    // With no current row, or an index past the row, a static empty value is returned, so reads at
    // the end give no value instead of failing.
    return values_ && index < values_->size() ? (*values_)[index] : none;
}

FieldValue RowReader::Field(std::string_view name) const { return ValueAt(FieldIndex(name)); }

std::string RowReader::FieldAsString(std::string_view name) const {
    return ValueAt(FieldIndex(name)).AsString();
}

// Conversion failures name the field, so a bad catalog value can be found.
template <class F>
static auto Converted(std::string_view name, const std::string& table, F read) {
    try {
        // Only dvk::Error is rethrown with the field and table added; other exceptions pass
        // unchanged.
        return read();
    } catch (const Error& e) {
        throw Error(std::string(e.what()) + " (поле [" + std::string(name) + "] таблицы [" + table +
                    "])");
    }
}

int64_t RowReader::FieldAsInteger(std::string_view name) const {
    const FieldValue& v = ValueAt(FieldIndex(name));
    return Converted(name, tableName_, [&] { return v.AsInteger(); });
}

double RowReader::FieldAsFloat(std::string_view name) const {
    const FieldValue& v = ValueAt(FieldIndex(name));
    return Converted(name, tableName_, [&] { return v.AsFloat(); });
}

Money RowReader::FieldAsMoney(std::string_view name) const {
    const FieldValue& v = ValueAt(FieldIndex(name));
    return Converted(name, tableName_, [&] { return v.AsMoney(); });
}

bool RowReader::FieldAsBool(std::string_view name) const {
    const FieldValue& v = ValueAt(FieldIndex(name));
    return Converted(name, tableName_, [&] { return v.AsBool(); });
}

DateTime RowReader::FieldAsDate(std::string_view name) const {
    const FieldValue& v = ValueAt(FieldIndex(name));
    return Converted(name, tableName_, [&] { return v.AsDate(); });
}

Column RowReader::FindColumn(std::string_view name) const {
    Column c;
    c.owner_ = this;
    c.name_ = name;
    const auto it = IsAscii(name) ? byUpperName_.find(name) : byUpperName_.find(UpperName(name));
    if (it != byUpperName_.end()) {
        c.index_ = it->second;
        c.found_ = true;
    }
    return c;
}

const FieldValue& RowReader::FieldThroughChecks(const Column& column) const {
    // A column found on another reader would index another field list, so it is refused.
    if (column.owner_ != this)
        throw Error("Поле [" + std::string(column.name_) + "] прочитано не из своей таблицы [" +
                    tableName_ + "]");
    // A column whose name was not found is reported by FieldIndex, which throws the same error as
    // a read by name.
    if (!column.found_) FieldIndex(column.name_);  // raises "not found"
    return ValueAt(column.index_);
}

std::string RowReader::FieldAsString(const Column& column) const {
    return Field(column).AsString();
}

std::string_view RowReader::FieldText(const Column& column) const {
    const FieldValue& v = Field(column);
    // A null value passes as empty text; any other kind that is not text throws.
    if (v.GetKind() != FieldValue::Kind::Text && !v.IsNull())
        throw Error("Поле [" + std::string(column.name_) + "] таблицы [" + tableName_ +
                    "] не текстовое");
    return v.Text();
}

int64_t RowReader::FieldAsInteger(const Column& column) const {
    const FieldValue& v = Field(column);
    return Converted(column.name_, tableName_, [&] { return v.AsInteger(); });
}

double RowReader::FieldAsFloat(const Column& column) const {
    const FieldValue& v = Field(column);
    return Converted(column.name_, tableName_, [&] { return v.AsFloat(); });
}

bool RowReader::FieldIsNull(const Column& column) const {
    const FieldValue& v = Field(column);
    // Empty text counts as null, as does no value at all.
    return v.IsNull() || (v.GetKind() == FieldValue::Kind::Text && v.Text().empty());
}

bool RowReader::FieldIsNull(std::string_view name) const {
    const FieldValue& v = ValueAt(FieldIndex(name));
    // The same rule as the column version: no value or empty text is null.
    return v.IsNull() || (v.GetKind() == FieldValue::Kind::Text && v.AsString().empty());
}

}  // namespace dvk
