/*
 * Sets up and drives the SQLite file behind the table store. Schema field types map to declared
 * column types such as TEXT(40) or DECIMAL(2), and ParseDeclType reads them back, so a stored
 * table describes its own fields. CreateTableSql turns a TableDef into the table plus its key and
 * secondary indexes. Two collations registered on each connection order texts: DVK_CP1251 by
 * cp1251 order for every text column, and DVK_CI case-insensitively for indexes that ask for it.
 * NormalizeForField brings a value to its field's stored form before writing. DatabaseCore owns
 * the connection and caches one Statement per SQL text, handing it out reset through Prepare.
 */
#include "catalog/store/store_core.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

#include "common/error.h"
#include "common/text.h"
#include "common/values.h"

namespace dvk {
namespace {

// Folds a compare result to -1, 0 or 1.
int Sign(int r) { return r < 0 ? -1 : r > 0 ? 1 : 0; }

// The parts of two texts after their common beginning, cut at a character boundary: the
// beginning cannot change the order, and what is left is often plain ASCII or short.
std::pair<std::string_view, std::string_view> Differing(std::string_view a, std::string_view b) {
    // For "ABCx" and "ABCy" the loop stops at i = 3 and the parts are "x" and "y".
    size_t i = 0;
    const size_t n = std::min(a.size(), b.size());
    while (i < n && a[i] == b[i]) ++i;
    while (i > 0 && i < n && (static_cast<unsigned char>(a[i]) & 0xC0) == 0x80) --i;
    return {a.substr(i), b.substr(i)};
}

// Texts order by their cp1251 bytes.
int CollateCp1251(void*, int la, const void* a, int lb, const void* b) {
    const auto [sa, sb] = Differing({static_cast<const char*>(a), static_cast<size_t>(la)},
                                    {static_cast<const char*>(b), static_cast<size_t>(lb)});
    // Parts that are both plain ASCII compare as bytes and skip the CompareCp1251 conversion.
    if (IsAscii(sa) && IsAscii(sb)) return Sign(sa.compare(sb));
    return CompareCp1251(sa, sb);
}

// Case-insensitive order, used only where IndexColumns writes COLLATE DVK_CI.
int CollateCaseInsensitive(void*, int la, const void* a, int lb, const void* b) {
    const auto [sa, sb] = Differing({static_cast<const char*>(a), static_cast<size_t>(la)},
                                    {static_cast<const char*>(b), static_cast<size_t>(lb)});
    return CompareTextCI(sa, sb);
}

// These declared type names are what ParseDeclType matches, so changing one would make tables
// already stored unreadable.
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

// Quoted column list for CREATE INDEX. Only the text fields of a case-insensitive index get
// DVK_CI; the other fields keep their column's collation, DVK_CP1251 for texts. A field the def
// does not know is listed without a collation.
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

// Doubles every double quote: Ab"c becomes "Ab""c".
std::string QuoteName(const std::string& name) {
    std::string q = "\"";
    for (char c : name) {
        if (c == '"') q.push_back('"');
        q.push_back(c);
    }
    q.push_back('"');
    return q;
}

// A 40-character text field Name gives "Name" TEXT(40) NOT NULL DEFAULT '' COLLATE DVK_CP1251, and
// a decimal Price with Size 2 gives "Price" DECIMAL(2).
std::string ColumnDecl(const FieldDef& f) {
    std::string decl = QuoteName(f.Name);
    decl.append(" ").append(TypeName(f.Type));
    if (f.Type == FieldType::Text || f.Type == FieldType::Decimal)
        decl.append("(").append(std::to_string(f.Size)).append(")");
    if (f.Type == FieldType::Text) decl += " NOT NULL DEFAULT '' COLLATE DVK_CP1251";
    return decl;
}

bool ParseDeclType(const std::string& decl, FieldDef& field) {
    const size_t paren = decl.find('(');
    const std::string name = decl.substr(0, paren);
    // atoi stops at the closing parenthesis.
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

// The columns come from fields, while the table name, the key and the indexes come from def. For
// FrnSet.DB this creates table "FrnSet" with a key index "FrnSet_PrimaryKey".
std::vector<std::string> CreateTableSql(const TableDef& def, const std::vector<FieldDef>& fields) {
    const std::string base = def.BaseName();
    std::string create = "CREATE TABLE " + QuoteName(base) + " (";
    for (size_t i = 0; i < fields.size(); ++i) create += (i ? ", " : "") + ColumnDecl(fields[i]);
    create += ")";
    std::vector<std::string> sql{create};
    // The key is a unique index rather than a PRIMARY KEY clause. It has no collation of its own,
    // so its texts compare by the columns' DVK_CP1251.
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

// Returns the value in the stored form of field f. Texts may come from any kind of value; other
// types convert through the FieldValue accessors.
FieldValue NormalizeForField(const FieldDef& f, const FieldValue& v) {
    if (f.Type == FieldType::Text) {
        std::string text = v.AsString();
        ToCp1251(text);  // refuses a character the stored form cannot hold
        // The cut counts characters, not bytes: with Size 5, "Фальцовка" becomes "Фальц".
        if (f.Size > 0 && Utf8Length(text) > static_cast<size_t>(f.Size))
            text = Utf8Left(text, f.Size);
        return FieldValue(std::move(text));
    }
    // For non-text fields a null value, or a text that is blank after trimming, is stored as NULL:
    // "  " in an Int32 field gives no value.
    if (v.IsNull()) return FieldValue();
    if (v.GetKind() == FieldValue::Kind::Text && Trim(v.AsString()).empty()) return FieldValue();
    switch (f.Type) {
        case FieldType::Int16:
        case FieldType::Int32:
        case FieldType::AutoInc: {
            const int64_t i = v.AsInteger();
            const int64_t lo = f.Type == FieldType::Int16 ? std::numeric_limits<int16_t>::min()
                                                          : std::numeric_limits<int32_t>::min();
            const int64_t hi = f.Type == FieldType::Int16 ? std::numeric_limits<int16_t>::max()
                                                          : std::numeric_limits<int32_t>::max();
            // Out-of-range numbers are refused, not wrapped: 40000 in an Int16 field throws,
            // naming the range -32768..32767.
            if (i < lo || i > hi)
                throw Error("Значение " + std::to_string(i) + " вне допустимого диапазона (" +
                            std::to_string(lo) + ".." + std::to_string(hi) + ")");
            return FieldValue(static_cast<long long>(i));
        }
        case FieldType::Decimal: {
            const double d = v.AsFloat();
            // NaN and infinities are refused here, so that the store holds only finite numbers.
            if (!std::isfinite(d)) throw Error("Недопустимое число " + v.AsString());
            // A fixed-point field holds its own number of decimals, as the vendor's tables do.
            return FieldValue(f.Size > 0 ? RoundDecimals(d, f.Size) : d);
        }
        case FieldType::Money:
            return FieldValue(v.AsMoney());
        case FieldType::Date:
            return FieldValue(v.AsDate());
        case FieldType::Logical:
            return FieldValue(v.AsBool());
        case FieldType::Text:
            break;
    }
    return v;
}

Statement::Statement(sqlite3* db, const std::string& sql) : db_(db), sql_(sql) {
    // Any prepare failure throws with SQLite's message followed by the SQL text.
    if (sqlite3_prepare_v3(db, sql.c_str(), static_cast<int>(sql.size()), SQLITE_PREPARE_PERSISTENT,
                           &stmt_, nullptr) != SQLITE_OK)
        throw Error(std::string("Ошибка запроса к хранилищу таблиц: ") + sqlite3_errmsg(db) +
                    "\r\nSQL: " + sql);
}

Statement::~Statement() { sqlite3_finalize(stmt_); }

Statement& Statement::Use() {
    // Resets and clears bindings on every call, whether or not the statement was used.
    sqlite3_reset(stmt_);
    sqlite3_clear_bindings(stmt_);
    return *this;
}

void Statement::Bind(int index, const FieldValue& v) {
    int rc = SQLITE_OK;
    switch (v.GetKind()) {
        case FieldValue::Kind::Null:
            rc = sqlite3_bind_null(stmt_, index);
            break;
        case FieldValue::Kind::Integer:
        case FieldValue::Kind::Logical:
            rc = sqlite3_bind_int64(stmt_, index, v.AsInteger());
            break;
        case FieldValue::Kind::Money:
            rc = sqlite3_bind_int64(stmt_, index, v.AsMoney().Units());
            break;
        case FieldValue::Kind::Float:
        case FieldValue::Kind::Date:
            rc = sqlite3_bind_double(stmt_, index, v.AsFloat());
            break;
        case FieldValue::Kind::Text: {
            // The text is copied into a local string, so SQLITE_TRANSIENT is required: SQLite
            // takes its own copy before s is destroyed.
            const std::string s = v.AsString();
            rc = sqlite3_bind_text(stmt_, index, s.data(), static_cast<int>(s.size()),
                                   SQLITE_TRANSIENT);
            break;
        }
    }
    if (rc != SQLITE_OK)
        throw Error(std::string("Ошибка хранилища таблиц: ") + sqlite3_errmsg(db_));
}

void Statement::BindAll(const std::vector<FieldValue>& values, int first) {
    for (size_t i = 0; i < values.size(); ++i) Bind(first + static_cast<int>(i), values[i]);
}

bool Statement::Step() {
    const int rc = sqlite3_step(stmt_);
    if (rc == SQLITE_ROW) return true;
    if (rc == SQLITE_DONE) return false;
    // The message and the extended code are taken before sqlite3_reset.
    const std::string message = sqlite3_errmsg(db_);
    const int extended = sqlite3_extended_errcode(db_);
    sqlite3_reset(stmt_);
    if (extended == SQLITE_CONSTRAINT_UNIQUE) throw Error("Нарушение уникальности ключа");
    throw Error("Ошибка хранилища таблиц: " + message);
}

void Statement::Run() {
    while (Step()) {
    }
}

std::string Statement::ColumnText(int col) const {
    const auto* p = reinterpret_cast<const char*>(sqlite3_column_text(stmt_, col));
    return p ? std::string(p, sqlite3_column_bytes(stmt_, col)) : std::string();
}

FieldValue Statement::ColumnAs(int col, FieldType type) const {
    if (type == FieldType::Text) return FieldValue(ColumnText(col));
    if (ColumnIsNull(col)) return FieldValue();
    switch (type) {
        case FieldType::Int16:
        case FieldType::Int32:
        case FieldType::AutoInc:
            return FieldValue(static_cast<long long>(ColumnInt(col)));
        case FieldType::Decimal:
            // Decimals and dates are read as plain doubles, with no check that they are finite.
            return FieldValue(sqlite3_column_double(stmt_, col));
        case FieldType::Money:
            return FieldValue(Money::FromUnits(ColumnInt(col)));
        case FieldType::Date:
            return FieldValue(DateTime{sqlite3_column_double(stmt_, col)});
        case FieldType::Logical:
            return FieldValue(ColumnInt(col) != 0);
        case FieldType::Text:
            break;
    }
    return FieldValue();
}

DatabaseCore::DatabaseCore(const std::filesystem::path& path, bool create) : file(path) {
    // A connection belongs to the one thread that opened it: SQLite's own locking of each
    // call would only cost time on every lookup.
    int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX | (create ? SQLITE_OPEN_CREATE : 0);
    // With create false, a missing file is not created.
    int rc = sqlite3_open_v2(path.c_str(), &db, flags, nullptr);
    if (rc != SQLITE_OK && !create) {
        // A store in a folder the user may only read is still readable.
        sqlite3_close(db);
        db = nullptr;
        rc =
            sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY | SQLITE_OPEN_NOMUTEX, nullptr);
    }
    if (rc != SQLITE_OK) {
        // sqlite3_open_v2 leaves db null only when it cannot allocate the handle, hence the
        // fallback message.
        const std::string message = db ? sqlite3_errmsg(db) : "нет памяти";
        sqlite3_close(db);
        throw Error("Не удалось открыть хранилище таблиц [" + path.string() + "]\r\n(" + message +
                    ")");
    }
    // Extended codes let Step tell SQLITE_CONSTRAINT_UNIQUE from other constraint failures.
    sqlite3_extended_result_codes(db, 1);
    // A call that meets another connection's lock retries for up to 5000 ms before failing with
    // SQLITE_BUSY.
    sqlite3_busy_timeout(db, 5000);
    // The engine runs a lookup for every rule: reading pages through a mapping spares a copy
    // per page, and a store is never rewritten in place (rebuilds rename a new file over it).
    sqlite3_exec(db, "PRAGMA mmap_size = 1073741824", nullptr, nullptr, nullptr);
    // Both collations must exist on the connection before any statement touching a text column or
    // a DVK_CI index is prepared; otherwise SQLite refuses it as an unknown collation.
    sqlite3_create_collation_v2(db, "DVK_CP1251", SQLITE_UTF8, nullptr, CollateCp1251, nullptr);
    sqlite3_create_collation_v2(db, "DVK_CI", SQLITE_UTF8, nullptr, CollateCaseInsensitive,
                                nullptr);
}

DatabaseCore::~DatabaseCore() {
    // Statements are finalized first, because sqlite3_close refuses to close a connection that
    // still has prepared statements.
    statements_.clear();
    sqlite3_close(db);
}

// Runs one or more statements without caching them. SQLite's error text from sqlite3_exec is
// preferred, and it is freed.
void DatabaseCore::Exec(const std::string& sql) {
    char* err = nullptr;
    if (sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &err) != SQLITE_OK) {
        const std::string message = err ? err : sqlite3_errmsg(db);
        sqlite3_free(err);
        throw Error("Ошибка хранилища таблиц: " + message);
    }
}

// Statements are keyed by their exact SQL text, and the reference stays valid for the life of the
// core. A caller must be done with a statement before the same SQL is prepared again, because
// Prepare resets it.
Statement& DatabaseCore::Prepare(const std::string& sql) {
    auto it = statements_.find(sql);
    if (it == statements_.end())
        it = statements_.emplace(sql, std::make_unique<Statement>(db, sql)).first;
    return it->second->Use();
}

std::string DatabaseCore::LastError() const { return sqlite3_errmsg(db); }

bool DatabaseCore::HasStoredTable(const std::string& baseName) {
    Statement& st = Prepare("SELECT 1 FROM sqlite_master WHERE type = 'table' AND name = ?");
    st.Bind(1, FieldValue(baseName));
    const bool found = st.Step();
    // Resetting after the step ends the statement's pending read at once instead of at the next
    // Prepare.
    st.Use();
    return found;
}

// Returns the stored fields in column order. A table that does not exist gives an empty list, and
// a declared type that ParseDeclType does not know means the file is damaged.
std::vector<FieldDef> DatabaseCore::StoredFields(const std::string& baseName) {
    Statement& st = Prepare("SELECT name, type FROM pragma_table_info(?) ORDER BY cid");
    st.Bind(1, FieldValue(baseName));
    std::vector<FieldDef> fields;
    while (st.Step()) {
        FieldDef f;
        f.Name = st.ColumnText(0);
        if (!ParseDeclType(st.ColumnText(1), f))
            throw Error("Хранилище таблиц [" + file.string() +
                        "] повреждено: неизвестный тип поля [" + f.Name + "] таблицы [" + baseName +
                        "]");
        fields.push_back(f);
    }
    return fields;
}

}  // namespace dvk
