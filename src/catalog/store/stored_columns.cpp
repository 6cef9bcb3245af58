/*
 * Turns the schema's field definitions into SQLite text (quoted names, column declarations, CREATE
 * TABLE and CREATE INDEX statements), reads a declared column type back into a field, and converts
 * values into the form each field type stores. TypeName is the one spelling of a type, used both
 * when ColumnDecl writes a declaration and when ParseDeclType reads it back, so the two stay in
 * step. NormalizeForField stands apart from the SQL builders and is applied to a value before it
 * is written.
 */
#include "catalog/store/stored_columns.h"

#include <cmath>
#include <cstdlib>
#include <limits>

#include "common/error.h"
#include "common/text.h"
#include "common/values.h"

namespace dvk {
namespace {

// ParseDeclType matches these spellings exactly, so renaming one leaves columns already stored
// under the old spelling unreadable (ParseDeclType returns false for them). A value outside the
// enum falls back to "TEXT".
const char* TypeName(FieldType t) {
    switch (t) {
        case FieldType::Text:
            return "TEXT";
        case FieldType::Int16:
            return "INT16";
        case FieldType::Int32:
            return "INT32";
        case FieldType::AutoInc:
            return "AUTOINC";
        case FieldType::Decimal:
            return "DECIMAL";
        case FieldType::Money:
            return "MONEY";
        case FieldType::Date:
            return "DATE";
        case FieldType::Logical:
            return "LOGICAL";
    }
    return "TEXT";
}

// DVK_CI goes only on text fields, and only when ci is set. A name the definition lacks is still
// quoted but gets no collation. Example: {"Name", "ID"} with ci set and Name a text field gives
// "\"Name\" COLLATE DVK_CI, \"ID\"".
std::string IndexColumns(const TableDef& def, const std::vector<std::string>& fields, bool ci) {
    std::string s;
    for (const std::string& f : fields) {
        if (!s.empty()) s += ", ";
        s += QuoteName(f);
        const FieldDef* fd = def.FindField(f);
        if (ci && fd && fd->Type == FieldType::Text) s += " COLLATE DVK_CI";
    }
    return s;
}

}  // namespace

// An embedded quote is doubled, so a"b becomes "a""b".
std::string QuoteName(const std::string& name) {
    std::string q = "\"";
    for (char c : name) {
        if (c == '"') q.push_back('"');
        q.push_back(c);
    }
    q.push_back('"');
    return q;
}

std::string ColumnList(const std::vector<FieldDef>& fields) {
    std::string s;
    for (const FieldDef& f : fields) s += (s.empty() ? "" : ", ") + QuoteName(f.Name);
    return s;
}

// Only Text and Decimal carry a size. A Decimal field "Sum" of size 2 gives "\"Sum\" DECIMAL(2)".
std::string ColumnDecl(const FieldDef& f) {
    std::string decl = QuoteName(f.Name);
    decl.append(" ").append(TypeName(f.Type));
    if (f.Type == FieldType::Text || f.Type == FieldType::Decimal)
        decl.append("(").append(std::to_string(f.Size)).append(")");
    if (f.Type == FieldType::Text) decl += " NOT NULL DEFAULT '' COLLATE DVK_CP1251";
    return decl;
}

// The part before '(' must equal a type name exactly, so "text" or "TEXT (30)" is refused. atoi
// gives 0 when nothing follows '(' or no digits do. Size is set even when false is returned.
bool ParseDeclType(const std::string& decl, FieldDef& field) {
    const size_t paren = decl.find('(');
    const std::string name = decl.substr(0, paren);
    field.Size = paren == std::string::npos ? 0 : std::atoi(decl.c_str() + paren + 1);
    for (FieldType t :
         {FieldType::Text, FieldType::Int16, FieldType::Int32, FieldType::AutoInc,
          FieldType::Decimal, FieldType::Money, FieldType::Date, FieldType::Logical}) {
        if (name == TypeName(t)) {
            field.Type = t;
            return true;
        }
    }
    return false;
}

// Order: the table, then the key's unique index, then the declared indexes. The key index never
// uses DVK_CI.
std::vector<std::string> CreateTableSql(const TableDef& def, const std::vector<FieldDef>& fields) {
    const std::string base = def.BaseName();
    std::string create = "CREATE TABLE " + QuoteName(base) + " (";
    for (size_t i = 0; i < fields.size(); ++i) create += (i ? ", " : "") + ColumnDecl(fields[i]);
    create += ")";
    std::vector<std::string> sql{create};
    if (!def.Key.empty())
        sql.push_back("CREATE UNIQUE INDEX IF NOT EXISTS " + QuoteName(base + "_PrimaryKey") +
                      " ON " + QuoteName(base) + " (" + IndexColumns(def, def.Key, false) + ")");
    // IF NOT EXISTS: the statements also bring a store made before an index was declared up
    // to date (EnsureIndexes).
    for (const IndexDef& ix : def.Indexes)
        sql.push_back(std::string(ix.Unique ? "CREATE UNIQUE INDEX" : "CREATE INDEX") +
                      " IF NOT EXISTS " + QuoteName(base + "_" + ix.Name) + " ON " +
                      QuoteName(base) + " (" + IndexColumns(def, ix.Fields, ix.CaseInsensitive) +
                      ")");
    return sql;
}

// Non-text types fall through the switch; a text value that needs converting is rebuilt from
// AsString.
FieldValue NormalizeForField(const FieldDef& f, const FieldValue& v) {
    if (f.Type == FieldType::Text) {
        // A plain ASCII text is its own cp1251 form, one character a byte.
        const std::string_view plain = v.Text();
        if (v.GetKind() == FieldValue::Kind::Text && IsAscii(plain) &&
            (f.Size <= 0 || plain.size() <= static_cast<size_t>(f.Size)))
            return v;
        std::string text = v.AsString();
        ToCp1251(text);  // refuses a character the stored form cannot hold
        // The width is counted in characters (Utf8Length), not bytes, so a Cyrillic letter counts
        // once toward Size.
        if (f.Size > 0 && Utf8Length(text) > static_cast<size_t>(f.Size))
            text = Utf8Left(text, f.Size);
        return FieldValue(std::move(text));
    }
    // For non-text fields, no value and a blank or all-space text both become no value before any
    // conversion.
    if (v.IsNull()) return FieldValue();
    if (v.GetKind() == FieldValue::Kind::Text && Trim(v.AsString()).empty()) return FieldValue();
    switch (f.Type) {
        case FieldType::Int16:
        case FieldType::Int32:
        case FieldType::AutoInc: {
            const int64_t i = v.AsInteger();
            // AutoInc shares the Int32 range. Example: 40000 in an Int16 field throws "Значение
            // 40000 вне допустимого диапазона (-32768..32767)".
            const int64_t lo = f.Type == FieldType::Int16 ? std::numeric_limits<int16_t>::min()
                                                          : std::numeric_limits<int32_t>::min();
            const int64_t hi = f.Type == FieldType::Int16 ? std::numeric_limits<int16_t>::max()
                                                          : std::numeric_limits<int32_t>::max();
            if (i < lo || i > hi)
                throw Error("Значение " + std::to_string(i) + " вне допустимого диапазона (" +
                            std::to_string(lo) + ".." + std::to_string(hi) + ")");
            return FieldValue(static_cast<long long>(i));
        }
        case FieldType::Decimal: {
            const double d = v.AsFloat();
            if (!std::isfinite(d)) throw Error("Недопустимое число " + v.AsString());
            // A fixed-point field holds its own number of decimals, as the vendor's tables do.
            return FieldValue(f.Size > 0 ? RoundDecimals(d, f.Size) : d);
        }
        case FieldType::Money:
            // AsMoney refuses a NaN, an infinity and an amount beyond the range of money.
            return FieldValue(v.AsMoney());
        case FieldType::Date: {
            const DateTime date = v.AsDate();
            // A day outside the years 1 to 9999 has no calendar date to show (a number field
            // of a Paradox table imported into a date field may hold any double).
            static const double first = MakeDate(1, 1, 1).Days;
            // last is the day after 31.12.9999 and is compared with <, so all of that final day is
            // accepted. The negated form also refuses a NaN day.
            static const double last = MakeDate(9999, 12, 31).Days + 1;
            if (!(date.Days >= first && date.Days < last))
                throw Error("Недопустимая дата " + v.AsString());
            return FieldValue(date);
        }
        case FieldType::Logical:
            return FieldValue(v.AsBool());
        case FieldType::Text:
            break;
    }
    return v;
}

}  // namespace dvk
