#include "catalog/store/table.h"

#include <algorithm>
#include <unordered_map>

#include "catalog/store/database_core.h"
#include "catalog/store/filter_sql.h"
#include "catalog/store/row_cache.h"
#include "catalog/store/row_columns.h"
#include "catalog/store/stored_columns.h"
#include "common/error.h"
#include "common/text.h"

namespace dvk {

namespace {

std::string OrderClause(const TableDef& def, const IndexDef* index) {
    std::string s;
    const auto add = [&](const std::string& field, bool ci) {
        const FieldDef* f = def.FindField(field);
        s += (s.empty() ? "" : ", ") + QuoteName(field);
        if (ci && f && f->Type == FieldType::Text) s += " COLLATE DVK_CI";
    };
    if (index) {
        for (const std::string& f : index->Fields) add(f, index->CaseInsensitive);
    } else {
        for (const std::string& f : def.Key) add(f, false);
    }
    s += s.empty() ? "rowid" : ", rowid";
    return " ORDER BY " + s;
}

bool LeadsIndex(const TableDef& def, const std::vector<FieldDef>& fields, const FieldDef& field) {
    for (const IndexDef& ix : def.Indexes)
        if (!ix.Fields.empty() && FindFieldIn(fields, ix.Fields[0]) == &field) return true;
    return false;
}

// "ID;Side" -> {"ID", "Side"}
std::vector<std::string> SplitFields(std::string_view fields) {
    std::vector<std::string> out;
    size_t b = 0;
    while (b <= fields.size()) {
        const size_t e = std::min(fields.find(';', b), fields.size());
        const std::string name = Trim(fields.substr(b, e - b));
        if (!name.empty()) out.push_back(name);
        b = e + 1;
    }
    return out;
}

}  // namespace

// What a Table knows beyond its current row: where it stands, what it shows, what is edited,
// and what it keeps of its reads.
struct TableCursor {
    enum class Mode { Browse, Edit, Insert };

    TableCursor(DatabaseCore& core, const TableDef& def, const std::vector<FieldDef>& fields)
        : base(def.BaseName()),
          generation(&core.WriteGeneration(base)),
          orderBy(OrderClause(def, nullptr)),
          rowidOrder(def.Key.empty()),
          columns(def, fields) {}

    std::string base;                      // stored table name ("FrnSet")
    const uint64_t* generation = nullptr;  // DatabaseCore::WriteGeneration(base), found once
    SqlCondition viewCondition;            // a view's permanent filter
    std::string filterText;
    bool filtered = false;
    SqlCondition filterCondition;
    std::string indexName;
    std::string orderBy;  // " ORDER BY ..." of the current index
    // Rows in file order (no key, no index chosen). Asked for the first rows in rowid order
    // among those an index finds, SQLite sorts them in a temporary table for every query.
    bool rowidOrder = false;

    // The visible rows in order; valid while listed and the table's generation is unchanged.
    std::vector<int64_t> rows;
    bool listed = false;
    uint64_t listedGeneration = 0;

    int64_t current = 0;  // rowid of the current row, when hasRow
    bool hasRow = false;
    size_t pos = 0;  // index of the current row in rows, when posKnown
    bool posKnown = false;

    Mode mode = Mode::Browse;
    std::vector<FieldValue> saved;  // the row before Edit, for Cancel

    // The engine sets the same filters again for every rule of every sash: a filter is parsed
    // once for its text (at most kParsedFilters are kept; all are dropped when full).
    std::unordered_map<std::string, SqlCondition> parsedFilters;
    static constexpr size_t kParsedFilters = 4096;

    RowColumns columns;
    RowCache kept;                               // used only inside read transactions
    static constexpr size_t kListedAtOnce = 64;  // rows First asks for

    // Whether what the table reads may be kept and reused now (only inside a ReadTransaction);
    // what was kept under another state of the table or of the store is dropped.
    bool CacheUsable(DatabaseCore& core) {
        if (!core.KeepsReads()) return false;
        kept.SetState({*generation, core.Snapshot()});
        return true;
    }

    // The integers of the first column of a query's rows (rowids, or a count). withRow, for a
    // query of one rowid: wherever rows may be kept, its row is read in the same statement and
    // kept, so a lookup that finds a row costs one statement, not two.
    std::vector<int64_t> QueryInts(DatabaseCore& core, const std::string& sql,
                                   const std::vector<FieldValue>& params, bool withRow = false) {
        const bool cached = CacheUsable(core);
        std::string key;
        if (cached) {
            key = RowCache::AnswerKey(sql, params);
            if (const std::vector<int64_t>* hit = kept.FindAnswer(key)) return *hit;
        }
        const bool readRows = cached && withRow;
        Statement& st = readRows ? columns.WithRow(core, sql) : core.Prepare(sql);
        st.BindAll(params);
        std::vector<int64_t> out;
        while (st.Step()) {
            if (st.ColumnIsNull(0)) continue;  // min(rowid) of no rows
            out.push_back(st.ColumnInt(0));
            if (readRows && !kept.FindRow(out.back()))
                kept.KeepRow(out.back(), columns.Read(st, 1));
        }
        st.Use();
        if (cached) kept.KeepAnswer(std::move(key), out);
        return out;
    }

    // The WHERE clause of what the table shows, and its parameters.
    SqlCondition Visible() const {
        SqlCondition w;
        const auto add = [&](const SqlCondition& part) {
            if (part.Sql.empty()) return;
            w.Sql += w.Sql.empty() ? " WHERE " : " AND ";
            w.Sql += part.Sql;
            w.Params.insert(w.Params.end(), part.Params.begin(), part.Params.end());
        };
        add(viewCondition);
        if (filtered) add(filterCondition);
        return w;
    }

    void EnsureListed(DatabaseCore& core) {
        const uint64_t gen = *generation;
        if (listed && listedGeneration == gen) return;
        const SqlCondition w = Visible();
        rows = QueryInts(core, "SELECT rowid FROM " + QuoteName(base) + w.Sql + orderBy, w.Params);
        listed = true;
        listedGeneration = gen;
        posKnown = false;
    }

    void Invalidate() { listed = false; }
};

Table::Table(DatabaseCore& core, const TableDef& def, std::string name,
             std::vector<FieldDef> fields, std::string viewFilter)
    : RowReader(std::move(name), std::move(fields)),
      core_(core),
      def_(&def),
      cur_(std::make_unique<TableCursor>(core, def, fields_)) {
    if (!viewFilter.empty())
        cur_->viewCondition = FilterToSql(ParseFilter(viewFilter), fields_, tableName_);
    First();
}

Table::~Table() = default;

bool Table::IsView() const { return !cur_->viewCondition.Sql.empty(); }

void Table::RequireBrowse() const {
    if (cur_->mode != TableCursor::Mode::Browse)
        throw Error("Таблица [" + tableName_ +
                    "] в режиме редактирования: сначала сохраните или отмените изменения");
}

void Table::RequireEditable() const {
    if (IsView()) throw Error("Таблица [" + tableName_ + "] открыта только для чтения");
}

void Table::Load(int64_t rowid) {
    TableCursor& c = *cur_;
    const bool inTransaction = c.CacheUsable(core_);
    if (const RowCache::Row* kept = inTransaction ? c.kept.FindRow(rowid) : nullptr) {
        row_ = kept->values;
        partial_ = kept->read;
        c.hasRow = true;
        c.current = rowid;
        return;
    }
    // Outside a transaction a row read in part could be completed from another state of
    // the store: it is read whole.
    Statement& st = inTransaction ? c.columns.SelectRow(core_) : c.columns.WholeRow(core_);
    st.Bind(1, FieldValue(static_cast<long long>(rowid)));
    const bool found = st.Step();
    RowCache::Row row;
    if (found && inTransaction)
        row = c.columns.Read(st, 1);
    else if (found)
        row.values = c.columns.ReadWholeRow(st);
    st.Use();
    row_ = row.values;
    partial_ = row.read;
    c.hasRow = found;
    c.current = found ? rowid : 0;
    if (found && inTransaction) c.kept.KeepRow(rowid, std::move(row));
}

void Table::ReadWhole(size_t index) const {
    TableCursor& c = *cur_;
    c.columns.Want(index);
    // The whole row is read again, not only what was left out, so that it is one state of
    // the store even when the transaction it was read in has ended.
    Statement& st = c.columns.WholeRow(core_);
    st.Bind(1, FieldValue(static_cast<long long>(c.current)));
    if (st.Step()) row_ = c.columns.ReadWholeRow(st);
    st.Use();
    partial_.clear();
    if (c.CacheUsable(core_)) c.kept.CompleteRow(c.current, row_);
}

bool Table::ShowListed(size_t index) {
    if (index >= cur_->rows.size()) {
        cur_->hasRow = false;
        cur_->posKnown = false;
        row_.clear();
        partial_.clear();
        return false;
    }
    cur_->pos = index;
    cur_->posKnown = true;
    Load(cur_->rows[index]);
    return cur_->hasRow;
}

void Table::EnsurePosition() {
    cur_->EnsureListed(core_);
    if (cur_->posKnown && cur_->pos < cur_->rows.size() && cur_->rows[cur_->pos] == cur_->current)
        return;
    const auto it = std::find(cur_->rows.begin(), cur_->rows.end(), cur_->current);
    cur_->posKnown = it != cur_->rows.end();
    cur_->pos = static_cast<size_t>(it - cur_->rows.begin());
}

bool Table::First() {
    RequireBrowse();
    if (cur_->listed && cur_->listedGeneration == *cur_->generation) return ShowListed(0);
    // A whole table is listed only when someone walks it: its first row is asked for. Under a
    // filter (or a view) the first few rows are, and when they are all it shows (a filter's
    // few rows, as the engine's walks have), the list is complete and the walk needs no
    // further query. Rows in file order are then asked for unsorted and sorted here.
    const SqlCondition w = cur_->Visible();
    const bool restricted = !w.Sql.empty();
    const size_t want = restricted ? TableCursor::kListedAtOnce : 1;
    const std::string from = "SELECT rowid FROM " + QuoteName(cur_->base) + w.Sql;
    const std::string limit = " LIMIT " + std::to_string(want);
    std::vector<int64_t> head;
    const bool unsorted = cur_->rowidOrder && restricted;
    if (unsorted) head = cur_->QueryInts(core_, from + limit, w.Params);
    if (!unsorted || head.size() >= want)
        head = cur_->QueryInts(core_, from + cur_->orderBy + limit, w.Params);
    else
        std::sort(head.begin(), head.end());
    cur_->posKnown = false;
    if (head.size() < want) {
        cur_->rows = std::move(head);
        cur_->listed = true;
        cur_->listedGeneration = *cur_->generation;
        return ShowListed(0);
    }
    Load(head[0]);
    return cur_->hasRow;
}

bool Table::Last() {
    RequireBrowse();
    cur_->EnsureListed(core_);
    return cur_->rows.empty() ? ShowListed(0) : ShowListed(cur_->rows.size() - 1);
}

bool Table::Next() {
    RequireBrowse();
    if (!cur_->hasRow) return false;
    EnsurePosition();
    // A current row that left the visible rows (edited out of the filter) continues from its
    // old place.
    return ShowListed(cur_->posKnown ? cur_->pos + 1 : cur_->pos);
}

bool Table::Prior() {
    RequireBrowse();
    if (!cur_->hasRow) return false;
    EnsurePosition();
    if (cur_->pos == 0) return true;  // stays on the first row, as at the beginning of a table
    return ShowListed(cur_->pos - 1);
}

bool Table::Eof() const { return !cur_->hasRow; }

long long Table::RecordCount() {
    if (cur_->listed && cur_->listedGeneration == *cur_->generation)
        return static_cast<long long>(cur_->rows.size());
    const SqlCondition w = cur_->Visible();
    const std::vector<int64_t> n =
        cur_->QueryInts(core_, "SELECT count(*) FROM " + QuoteName(cur_->base) + w.Sql, w.Params);
    return n.empty() ? 0 : n[0];
}

bool Table::Locate(std::string_view fields, const std::vector<FieldValue>& values) {
    RequireBrowse();
    const std::vector<std::string> names = SplitFields(fields);
    if (names.size() != values.size() || names.empty())
        throw Error("Поиск в таблице [" + tableName_ + "]: число полей (" +
                    std::to_string(names.size()) + ") не равно числу значений (" +
                    std::to_string(values.size()) + ")");
    SqlCondition w = cur_->Visible();
    for (size_t i = 0; i < names.size(); ++i) {
        const FieldDef& f = fields_[FieldIndex(names[i])];
        SqlCondition eq;
        try {
            eq = EqualsToSql(f, values[i]);
        } catch (const Error& e) {
            throw Error(std::string(e.what()) + " (поиск по полю [" + f.Name + "] таблицы [" +
                        tableName_ + "])");
        }
        w.Sql += w.Sql.empty() ? " WHERE " : " AND ";
        w.Sql += eq.Sql;
        w.Params.insert(w.Params.end(), eq.Params.begin(), eq.Params.end());
    }
    // In file order, the first of the rows an index finds is their least rowid.
    const std::string table = QuoteName(cur_->base);
    const std::vector<int64_t> found = cur_->QueryInts(
        core_,
        cur_->rowidOrder && LeadsIndex(*def_, fields_, fields_[FieldIndex(names[0])])
            ? "SELECT min(rowid) FROM " + table + w.Sql
            : "SELECT rowid FROM " + table + w.Sql + cur_->orderBy + " LIMIT 1",
        w.Params, true);
    if (found.empty()) return false;
    Load(found[0]);
    cur_->posKnown = false;
    return cur_->hasRow;
}

bool Table::Locate(std::string_view field, const FieldValue& value) {
    return Locate(field, std::vector<FieldValue>{value});
}

bool Table::FindKey(const std::vector<FieldValue>& keyValues) {
    if (def_->Key.empty()) throw Error("Таблица [" + tableName_ + "] не имеет ключа");
    if (keyValues.empty() || keyValues.size() > def_->Key.size())
        throw Error("Поиск по ключу таблицы [" + tableName_ + "]: неверное число значений");
    std::string fields;
    for (size_t i = 0; i < keyValues.size(); ++i) fields += (i ? ";" : "") + def_->Key[i];
    return Locate(fields, keyValues);
}

void Table::SetFilter(std::string_view text) {
    RequireBrowse();
    std::string key(text);
    auto parsed = cur_->parsedFilters.find(key);
    if (parsed == cur_->parsedFilters.end()) {
        SqlCondition c = FilterToSql(ParseFilter(text), fields_, tableName_);
        if (cur_->parsedFilters.size() >= TableCursor::kParsedFilters) cur_->parsedFilters.clear();
        parsed = cur_->parsedFilters.emplace(key, std::move(c)).first;
    }
    cur_->filterText = std::move(key);
    cur_->filterCondition = parsed->second;
    cur_->filtered = true;
    cur_->Invalidate();
    First();
}

void Table::ClearFilter() {
    RequireBrowse();
    cur_->filterText.clear();
    cur_->filterCondition = {};
    cur_->filtered = false;
    cur_->Invalidate();
    First();
}

const std::string& Table::Filter() const { return cur_->filterText; }
bool Table::Filtered() const { return cur_->filtered; }

void Table::SetIndex(std::string_view indexName) {
    RequireBrowse();
    const IndexDef* index = nullptr;
    if (!indexName.empty()) {
        index = def_->FindIndex(indexName);
        if (!index)
            throw Error("Индекс [" + std::string(indexName) + "] не найден в таблице [" +
                        tableName_ + "]");
    }
    cur_->indexName = index ? index->Name : "";
    cur_->orderBy = OrderClause(*def_, index);
    cur_->rowidOrder = !index && def_->Key.empty();
    cur_->Invalidate();
    First();
}

const std::string& Table::IndexName() const { return cur_->indexName; }

void Table::Edit() {
    RequireEditable();
    if (cur_->mode != TableCursor::Mode::Browse) return;
    if (!cur_->hasRow) throw Error("Таблица [" + tableName_ + "] пуста: нечего редактировать");
    if (!partial_.empty()) ReadWhole(fields_.size());  // edits start from the whole row
    cur_->saved = row_;
    cur_->mode = TableCursor::Mode::Edit;
}

void Table::Insert() {
    RequireEditable();
    RequireBrowse();
    if (!partial_.empty()) ReadWhole(fields_.size());  // Cancel shows the whole row again
    cur_->saved = row_;
    row_.assign(fields_.size(), FieldValue());
    for (size_t i = 0; i < fields_.size(); ++i)
        if (fields_[i].Type == FieldType::Text) row_[i] = FieldValue(std::string());
    cur_->mode = TableCursor::Mode::Insert;
}

bool Table::Editing() const { return cur_->mode != TableCursor::Mode::Browse; }

const std::vector<FieldValue>& Table::RowBeforeEdit() const {
    static const std::vector<FieldValue> none;
    return cur_->mode == TableCursor::Mode::Edit ? cur_->saved : none;
}

void Table::SetField(std::string_view name, const FieldValue& value) {
    const size_t i = FieldIndex(name);
    if (!Editing())
        throw Error("Таблица [" + tableName_ + "] не в режиме редактирования: поле [" +
                    fields_[i].Name + "] не изменено");
    try {
        row_[i] = NormalizeForField(fields_[i], value);
    } catch (const Error& e) {
        throw Error(std::string(e.what()) + " (поле [" + fields_[i].Name + "] таблицы [" +
                    tableName_ + "])");
    }
}

void Table::Post() {
    if (!Editing()) return;
    const std::string table = QuoteName(cur_->base);
    for (size_t i = 0; i < fields_.size(); ++i) {
        if (fields_[i].Type != FieldType::AutoInc || !row_[i].IsNull()) continue;
        Statement& st = core_.Prepare("SELECT IFNULL(MAX(" + QuoteName(fields_[i].Name) +
                                      "), 0) + 1 FROM " + table);
        st.Step();
        row_[i] = FieldValue(static_cast<long long>(st.ColumnInt(0)));
        st.Use();
    }
    std::string sql;
    if (cur_->mode == TableCursor::Mode::Insert) {
        sql = "INSERT INTO " + table + " (" + ColumnList(fields_) + ") VALUES (";
        for (size_t i = 0; i < fields_.size(); ++i) sql += i ? ", ?" : "?";
        sql += ")";
    } else {
        sql = "UPDATE " + table + " SET ";
        for (size_t i = 0; i < fields_.size(); ++i)
            sql += (i ? ", " : "") + QuoteName(fields_[i].Name) + " = ?";
        sql += " WHERE rowid = ?";
    }
    Statement& st = core_.Prepare(sql);
    st.BindAll(row_);
    if (cur_->mode == TableCursor::Mode::Edit)
        st.Bind(static_cast<int>(fields_.size()) + 1,
                FieldValue(static_cast<long long>(cur_->current)));
    try {
        st.Run();
    } catch (const Error& e) {
        throw Error("Ошибка записи в таблицу [" + tableName_ + "]\r\n(" + e.what() + ")");
    }
    const int64_t rowid =
        cur_->mode == TableCursor::Mode::Insert ? core_.LastInsertRowid() : cur_->current;
    st.Use();
    core_.TableWritten(cur_->base);
    cur_->mode = TableCursor::Mode::Browse;
    cur_->saved.clear();
    Load(rowid);
    cur_->posKnown = false;
}

void Table::Cancel() {
    if (!Editing()) return;
    row_ = cur_->saved;
    cur_->saved.clear();
    cur_->mode = TableCursor::Mode::Browse;
}

void Table::Delete() {
    RequireEditable();
    Cancel();
    if (!cur_->hasRow) throw Error("Таблица [" + tableName_ + "] пуста: нечего удалять");
    EnsurePosition();
    const size_t pos = cur_->pos;
    Statement& st = core_.Prepare("DELETE FROM " + QuoteName(cur_->base) + " WHERE rowid = ?");
    st.Bind(1, FieldValue(static_cast<long long>(cur_->current)));
    try {
        st.Run();
    } catch (const Error& e) {
        throw Error("Ошибка удаления из таблицы [" + tableName_ + "]\r\n(" + e.what() + ")");
    }
    core_.TableWritten(cur_->base);
    cur_->EnsureListed(core_);
    if (cur_->rows.empty()) {
        ShowListed(0);
        return;
    }
    ShowListed(std::min(pos, cur_->rows.size() - 1));
}

void Table::Empty() {
    RequireEditable();
    Cancel();
    core_.Exec("DELETE FROM " + QuoteName(cur_->base));
    core_.TableWritten(cur_->base);
    First();
}

}  // namespace dvk
