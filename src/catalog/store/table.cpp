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

// What a table shows, planned once per filter text (the text decides the condition and its
// parameters): the condition, and the texts of the queries that list and count its rows,
// made for the order they were made under. The answers of these queries are kept under the
// plan's number, not under their texts.
// A statement found once for a query a table planned, as long as the columns it reads rows with
// stay the same (RowColumns::Generation).
struct PlannedStatement {
    Statement* st = nullptr;
    uint64_t columns = ~uint64_t{0};
};

struct FilterPlan {
    uint32_t id = 0;                // unique among the plans of one table
    std::string text;               // the filter's text; "" without a filter
    SqlCondition where;             // " WHERE ..." of the view's condition and the filter's
    uint64_t order = ~uint64_t{0};  // TableCursor::orderGeneration the texts were made under
    std::string firstUnsorted, firstSorted, list, count;
    // The first rows with their columns, where rows are kept: one statement reads a filter's
    // few rows, not one per row.
    uint64_t rowColumns = ~uint64_t{0};  // RowColumns::Generation the texts were made under
    std::string firstUnsortedRows, firstSortedRows;
    PlannedStatement unsortedRows, sortedRows;
};

// A Locate on the same fields is planned once: the fields' positions, whether the first
// one leads an index, and per set of fields whose sought value also finds fields without
// value (the condition's text differs) the query.
struct LocatePlan {
    uint32_t id = 0;
    std::string fields;  // as the caller wrote them ("ID;Side")
    std::vector<size_t> columns;
    bool leadsIndex = false;
    struct Query {
        std::string sql;
        PlannedStatement withRow;
    };
    std::unordered_map<uint32_t, Query> queries;  // by that set, one bit per field
};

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
    bool filtered = false;
    std::shared_ptr<FilterPlan> unfiltered;  // the view's rows, or every row
    std::shared_ptr<FilterPlan> shown;       // unfiltered, or the current filter's plan
    std::string indexName;
    std::string orderBy;           // " ORDER BY ..." of the current index
    uint64_t orderGeneration = 0;  // changes with orderBy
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

    // The current row is shown in place: a kept row (shared with the cache, so that dropping
    // what was kept does not pull it away), or own, the row read outside a transaction and
    // the edit buffer.
    std::shared_ptr<const RowCache::Row> keptRow;
    std::vector<FieldValue> own;

    Mode mode = Mode::Browse;
    std::vector<FieldValue> saved;  // the row before Edit, for Cancel

    // The engine sets the same filters again for every rule of every sash: a filter is parsed
    // and planned once for its text (at most kParsedFilters are kept; all are dropped when
    // full).
    struct TextHash {
        using is_transparent = void;
        size_t operator()(std::string_view s) const { return std::hash<std::string_view>()(s); }
    };
    std::unordered_map<std::string, std::shared_ptr<FilterPlan>, TextHash, std::equal_to<>>
        parsedFilters;
    static constexpr size_t kParsedFilters = 4096;
    uint32_t plans = 0;  // plans made so far: the next plan's number

    std::vector<LocatePlan> locatePlans;     // for the current order, without a filter
    std::string key;                         // the answer key being built
    std::vector<FieldValue> bound;           // the parameters being bound
    std::vector<int64_t> answer;             // an answer not kept
    RowCache::Answer* lastAnswer = nullptr;  // the kept answer QueryInts gave last, or nullptr
    // ClearFilter moves to the first row when the table is next read or moved (Settle): a
    // filter set for one lookup is cleared again at once, and nobody reads that row.
    bool pendingFirst = false;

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

    std::shared_ptr<FilterPlan> MakePlan(std::string text, const SqlCondition& filter) {
        auto plan = std::make_shared<FilterPlan>();
        plan->id = plans++;
        plan->text = std::move(text);
        const auto add = [&](const SqlCondition& part) {
            if (part.Sql.empty()) return;
            plan->where.Sql += plan->where.Sql.empty() ? " WHERE " : " AND ";
            plan->where.Sql += part.Sql;
            plan->where.Params.insert(plan->where.Params.end(), part.Params.begin(),
                                      part.Params.end());
        };
        add(viewCondition);
        add(filter);
        return plan;
    }

    // The plan of what the table shows, its texts made for the current order.
    const FilterPlan& Shown() {
        FilterPlan& p = *shown;
        if (p.order == orderGeneration) return p;
        const std::string from = "SELECT rowid FROM " + QuoteName(base) + p.where.Sql;
        const std::string limit = " LIMIT " + std::to_string(Restricted() ? kListedAtOnce : 1);
        p.firstUnsorted = from + limit;
        p.firstSorted = from + orderBy + limit;
        p.list = from + orderBy;
        p.count = "SELECT count(*) FROM " + QuoteName(base) + p.where.Sql;
        p.order = orderGeneration;
        p.rowColumns = ~uint64_t{0};
        return p;
    }

    // The plan's texts that read the first rows with their columns, made for the current
    // columns.
    const FilterPlan& ShownWithRows() {
        FilterPlan& p = const_cast<FilterPlan&>(Shown());
        if (p.rowColumns == columns.Generation()) return p;
        const std::string from =
            "SELECT rowid" + columns.Columns() + " FROM " + QuoteName(base) + p.where.Sql;
        const std::string limit = " LIMIT " + std::to_string(Restricted() ? kListedAtOnce : 1);
        p.firstUnsortedRows = from + limit;
        p.firstSortedRows = from + orderBy + limit;
        p.unsortedRows = p.sortedRows = {};
        p.rowColumns = columns.Generation();
        return p;
    }
    bool Restricted() const { return !shown->where.Sql.empty(); }

    // The key of a query the table planned itself: a leading 0 byte (no SQL text has one), the
    // kind of query, the plan's number and the order.
    std::string_view PlanKey(char kind, uint32_t id) {
        key.assign(1, '\0');
        key += kind;
        key.append(reinterpret_cast<const char*>(&id), sizeof id);
        key.append(reinterpret_cast<const char*>(&orderGeneration), sizeof orderGeneration);
        return key;
    }

    // How a query's rows come: rowids only; a lookup of one rowid whose row is read in the
    // same statement wherever rows may be kept (RowColumns::WithRow), so that a lookup that
    // finds a row costs one statement, not two; rows whose columns the query reads itself.
    enum class Rows { None, Lookup, Listed };

    // The integers of the first column of a query's rows (rowids, or a count), kept under
    // answerKey ("": the query's text and parameters); rows read with them are kept. planned:
    // where the statement is remembered for a query the table planned (where rows are kept).
    // The answer is valid until the next query.
    const std::vector<int64_t>& QueryInts(DatabaseCore& core, const std::string& sql,
                                          const std::vector<FieldValue>& params,
                                          std::string_view answerKey = {}, Rows read = Rows::None,
                                          PlannedStatement* planned = nullptr) {
        const bool cached = CacheUsable(core);
        std::string textKey;
        lastAnswer = nullptr;
        if (cached) {
            if (answerKey.empty()) answerKey = textKey = RowCache::AnswerKey(sql, params);
            if ((lastAnswer = kept.FindAnswerEntry(answerKey))) return lastAnswer->rowids;
        }
        const bool readRows = cached && read != Rows::None;
        if (!cached) planned = nullptr;
        Statement* found =
            planned && planned->columns == columns.Generation() ? planned->st : nullptr;
        if (!found) {
            found =
                readRows && read == Rows::Lookup ? &columns.WithRow(core, sql) : &core.Prepare(sql);
            if (planned) *planned = {found, columns.Generation()};
        }
        Statement& st = found->Use();
        st.BindAllInPlace(params);
        answer.clear();
        while (st.Step()) {
            if (st.ColumnIsNull(0)) continue;  // min(rowid) of no rows
            answer.push_back(st.ColumnInt(0));
            if (readRows && !kept.FindRow(answer.back()))
                kept.KeepRow(answer.back(), columns.Read(st, 1));
        }
        st.Use();
        if (cached) lastAnswer = kept.KeepAnswer(answerKey, answer);
        return answer;
    }

    // The WHERE clause of what the table shows, and its parameters.
    const SqlCondition& Visible() const { return shown->where; }

    void EnsureListed(DatabaseCore& core) {
        const uint64_t gen = *generation;
        if (listed && listedGeneration == gen) return;
        const FilterPlan& p = Shown();
        const std::vector<int64_t>& found =
            QueryInts(core, p.list, p.where.Params, PlanKey('L', p.id));
        rows.assign(found.begin(), found.end());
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
    cur_->unfiltered = cur_->MakePlan("", {});
    cur_->shown = cur_->unfiltered;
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

void Table::ShowKept(std::shared_ptr<const RowCache::Row> row, int64_t rowid) {
    TableCursor& c = *cur_;
    c.keptRow = std::move(row);
    Show(&c.keptRow->values, c.keptRow->read.empty() ? nullptr : &c.keptRow->read);
    c.hasRow = true;
    c.current = rowid;
}

void Table::ShowOwn() const {
    TableCursor& c = *cur_;
    c.keptRow.reset();
    Show(&c.own);
}

void Table::ShowNone() {
    cur_->keptRow.reset();
    Show(nullptr);
    cur_->hasRow = false;
    cur_->current = 0;
}

bool Table::ShownInPart() const {
    const TableCursor& c = *cur_;
    return c.keptRow && Shown() == &c.keptRow->values && !c.keptRow->read.empty();
}

void Table::Load(int64_t rowid, RowCache::Answer* answer) {
    TableCursor& c = *cur_;
    c.pendingFirst = false;
    const bool inTransaction = c.CacheUsable(core_);
    // The row of an answer's first rowid is remembered with the answer.
    std::shared_ptr<const RowCache::Row>* memo =
        inTransaction && answer && !answer->rowids.empty() && answer->rowids[0] == rowid
            ? &answer->first
            : nullptr;
    if (memo && *memo) {
        ShowKept(*memo, rowid);
        return;
    }
    if (inTransaction) {
        if (std::shared_ptr<const RowCache::Row> kept = c.kept.ShareRow(rowid)) {
            if (memo) *memo = kept;
            ShowKept(std::move(kept), rowid);
            return;
        }
    }
    // Outside a transaction a row read in part could be completed from another state of
    // the store: it is read whole.
    Statement& st = inTransaction ? c.columns.SelectRow(core_) : c.columns.WholeRow(core_);
    st.Bind(1, FieldValue(static_cast<long long>(rowid)));
    if (!st.Step()) {
        st.Use();
        ShowNone();
        return;
    }
    if (inTransaction) {
        c.kept.KeepRow(rowid, c.columns.Read(st, 1));
        st.Use();
        std::shared_ptr<const RowCache::Row> kept = c.kept.ShareRow(rowid);
        if (memo) *memo = kept;
        ShowKept(std::move(kept), rowid);
        return;
    }
    c.own = c.columns.ReadWholeRow(st);
    st.Use();
    ShowOwn();
    c.hasRow = true;
    c.current = rowid;
}

void Table::ReadWhole(size_t index) const {
    TableCursor& c = *cur_;
    c.columns.Want(index);
    // The whole row is read again, not only what was left out, so that it is one state of
    // the store even when the transaction it was read in has ended.
    Statement& st = c.columns.WholeRow(core_);
    st.Bind(1, FieldValue(static_cast<long long>(c.current)));
    if (st.Step())
        c.own = c.columns.ReadWholeRow(st);
    else if (Shown() != &c.own)
        c.own = Shown() ? *Shown() : std::vector<FieldValue>();
    st.Use();
    ShowOwn();
    if (c.CacheUsable(core_)) c.kept.CompleteRow(c.current, c.own);
}

bool Table::ShowListed(size_t index, RowCache::Answer* answer) {
    cur_->pendingFirst = false;
    if (index >= cur_->rows.size()) {
        ShowNone();
        cur_->posKnown = false;
        return false;
    }
    cur_->pos = index;
    cur_->posKnown = true;
    Load(cur_->rows[index], answer);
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

void Table::Settle() const {
    // Tables are never const objects: only reading one is.
    if (cur_->pendingFirst) const_cast<Table*>(this)->First();
}

bool Table::First() {
    RequireBrowse();
    TableCursor& c = *cur_;
    c.pendingFirst = false;
    if (c.listed && c.listedGeneration == *c.generation) return ShowListed(0);
    // A whole table is listed only when someone walks it: its first row is asked for. Under a
    // filter (or a view) the first few rows are, and when they are all it shows (a filter's
    // few rows, as the engine's walks have), the list is complete and the walk needs no
    // further query. Rows in file order are then asked for unsorted and sorted here.
    const FilterPlan& p = c.Shown();
    const bool restricted = c.Restricted();
    const size_t want = restricted ? TableCursor::kListedAtOnce : 1;
    const bool unsorted = c.rowidOrder && restricted;
    const std::vector<int64_t>* head = nullptr;
    // Where rows are kept, the few rows a filter shows are read with the query.
    const bool withRows = restricted && c.CacheUsable(core_);
    if (withRows) c.ShownWithRows();
    const auto rows = withRows ? TableCursor::Rows::Listed : TableCursor::Rows::None;
    if (unsorted)
        head =
            &c.QueryInts(core_, withRows ? p.firstUnsortedRows : p.firstUnsorted, p.where.Params,
                         c.PlanKey('U', p.id), rows, withRows ? &c.shown->unsortedRows : nullptr);
    RowCache::Answer* answer = c.lastAnswer;
    if (!unsorted || head->size() >= want) {
        head = &c.QueryInts(core_, withRows ? p.firstSortedRows : p.firstSorted, p.where.Params,
                            c.PlanKey('S', p.id), rows, withRows ? &c.shown->sortedRows : nullptr);
        answer = c.lastAnswer;
        c.rows.assign(head->begin(), head->end());
    } else {
        c.rows.assign(head->begin(), head->end());
        std::sort(c.rows.begin(), c.rows.end());
    }
    c.posKnown = false;
    if (c.rows.size() < want) {
        c.listed = true;
        c.listedGeneration = *c.generation;
        return ShowListed(0, answer);
    }
    Load(c.rows[0], answer);
    return c.hasRow;
}

bool Table::Last() {
    RequireBrowse();
    cur_->EnsureListed(core_);
    return cur_->rows.empty() ? ShowListed(0) : ShowListed(cur_->rows.size() - 1);
}

bool Table::Next() {
    RequireBrowse();
    Settle();
    if (!cur_->hasRow) return false;
    EnsurePosition();
    // A current row that left the visible rows (edited out of the filter) continues from its
    // old place.
    return ShowListed(cur_->posKnown ? cur_->pos + 1 : cur_->pos);
}

bool Table::Prior() {
    RequireBrowse();
    Settle();
    if (!cur_->hasRow) return false;
    EnsurePosition();
    if (cur_->pos == 0) return true;  // stays on the first row, as at the beginning of a table
    return ShowListed(cur_->pos - 1);
}

bool Table::Eof() const {
    Settle();
    return !cur_->hasRow;
}

long long Table::RecordCount() {
    TableCursor& c = *cur_;
    if (c.listed && c.listedGeneration == *c.generation)
        return static_cast<long long>(c.rows.size());
    const FilterPlan& p = c.Shown();
    const std::vector<int64_t>& n =
        c.QueryInts(core_, p.count, p.where.Params, c.PlanKey('C', p.id));
    return n.empty() ? 0 : n[0];
}

LocatePlan& Table::PlanLocate(std::string_view fields, size_t valueCount) {
    TableCursor& c = *cur_;
    for (LocatePlan& plan : c.locatePlans)
        if (plan.fields == fields) {
            if (plan.columns.size() != valueCount) break;  // the error below
            return plan;
        }
    const std::vector<std::string> names = SplitFields(fields);
    if (names.size() != valueCount || names.empty())
        throw Error("Поиск в таблице [" + tableName_ + "]: число полей (" +
                    std::to_string(names.size()) + ") не равно числу значений (" +
                    std::to_string(valueCount) + ")");
    LocatePlan plan;
    plan.id = c.plans++;
    plan.fields = std::string(fields);
    for (const std::string& name : names) plan.columns.push_back(FieldIndex(name));
    plan.leadsIndex = c.rowidOrder && LeadsIndex(*def_, fields_, fields_[plan.columns[0]]);
    c.locatePlans.push_back(std::move(plan));
    return c.locatePlans.back();
}

bool Table::Locate(std::string_view fields, const std::vector<FieldValue>& values) {
    RequireBrowse();
    TableCursor& c = *cur_;
    LocatePlan& plan = PlanLocate(fields, values.size());
    // The values as they are bound, and the fields whose condition also admits no value.
    c.bound = c.Visible().Params;
    uint32_t admitsNoValue = 0;
    for (size_t i = 0; i < values.size(); ++i) {
        const FieldDef& f = fields_[plan.columns[i]];
        try {
            c.bound.push_back(EqualsParam(f, values[i]));
        } catch (const Error& e) {
            throw Error(std::string(e.what()) + " (поиск по полю [" + f.Name + "] таблицы [" +
                        tableName_ + "])");
        }
        if (i < 32 && EqualsAdmitsNoValue(f, c.bound.back())) admitsNoValue |= uint32_t{1} << i;
    }
    // Under a filter the query is made for the call; without one, once per plan and set.
    const bool planned = !c.filtered && values.size() <= 32;
    std::string made;
    const std::string* sql = &made;
    PlannedStatement* statement = nullptr;
    if (planned) {
        const auto it = plan.queries.find(admitsNoValue);
        if (it != plan.queries.end()) sql = &it->second.sql, statement = &it->second.withRow;
    }
    if (sql == &made) {
        SqlCondition w = c.Visible();
        for (size_t i = 0; i < values.size(); ++i) {
            const SqlCondition eq = EqualsToSql(fields_[plan.columns[i]], values[i]);
            w.Sql += w.Sql.empty() ? " WHERE " : " AND ";
            w.Sql += eq.Sql;
        }
        // In file order, the first of the rows an index finds is their least rowid.
        const std::string table = QuoteName(c.base);
        made = plan.leadsIndex ? "SELECT min(rowid) FROM " + table + w.Sql
                               : "SELECT rowid FROM " + table + w.Sql + c.orderBy + " LIMIT 1";
        if (planned) {
            LocatePlan::Query& q =
                plan.queries.emplace(admitsNoValue, LocatePlan::Query{made, {}}).first->second;
            sql = &q.sql;
            statement = &q.withRow;
        }
    }
    std::string_view key;
    if (planned) {
        c.key.assign(1, '\0');
        c.key += 'K';
        c.key.append(reinterpret_cast<const char*>(&plan.id), sizeof plan.id);
        c.key.append(reinterpret_cast<const char*>(&admitsNoValue), sizeof admitsNoValue);
        for (const FieldValue& v : c.bound) RowCache::AppendParam(c.key, v);
        key = c.key;
    }
    const std::vector<int64_t>& found =
        c.QueryInts(core_, *sql, c.bound, key, TableCursor::Rows::Lookup, statement);
    if (found.empty()) return false;  // the current row stays (still to be settled)
    Load(found[0], c.lastAnswer);
    c.posKnown = false;
    return c.hasRow;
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
    TableCursor& c = *cur_;
    auto parsed = c.parsedFilters.find(text);
    if (parsed == c.parsedFilters.end()) {
        const SqlCondition filter = FilterToSql(ParseFilter(text), fields_, tableName_);
        if (c.parsedFilters.size() >= TableCursor::kParsedFilters) c.parsedFilters.clear();
        std::string key(text);
        parsed = c.parsedFilters.emplace(key, c.MakePlan(key, filter)).first;
    }
    c.shown = parsed->second;
    c.filtered = true;
    c.Invalidate();
    First();
}

void Table::ClearFilter() {
    RequireBrowse();
    cur_->shown = cur_->unfiltered;
    cur_->filtered = false;
    cur_->Invalidate();
    ShowNone();
    cur_->posKnown = false;
    cur_->pendingFirst = true;
}

const std::string& Table::Filter() const { return cur_->shown->text; }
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
    ++cur_->orderGeneration;
    cur_->rowidOrder = !index && def_->Key.empty();
    cur_->locatePlans.clear();
    cur_->Invalidate();
    First();
}

const std::string& Table::IndexName() const { return cur_->indexName; }

void Table::Edit() {
    RequireEditable();
    if (cur_->mode != TableCursor::Mode::Browse) return;
    Settle();
    if (!cur_->hasRow) throw Error("Таблица [" + tableName_ + "] пуста: нечего редактировать");
    if (ShownInPart()) ReadWhole(fields_.size());  // edits start from the whole row
    cur_->saved = *Shown();
    cur_->own = cur_->saved;
    ShowOwn();
    cur_->mode = TableCursor::Mode::Edit;
}

void Table::Insert() {
    RequireEditable();
    RequireBrowse();
    Settle();
    if (ShownInPart()) ReadWhole(fields_.size());  // Cancel shows the whole row again
    cur_->saved = Shown() ? *Shown() : std::vector<FieldValue>();
    cur_->own.assign(fields_.size(), FieldValue());
    for (size_t i = 0; i < fields_.size(); ++i)
        if (fields_[i].Type == FieldType::Text) cur_->own[i] = FieldValue(std::string());
    ShowOwn();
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
        cur_->own[i] = NormalizeForField(fields_[i], value);
    } catch (const Error& e) {
        throw Error(std::string(e.what()) + " (поле [" + fields_[i].Name + "] таблицы [" +
                    tableName_ + "])");
    }
}

void Table::Post() {
    if (!Editing()) return;
    std::vector<FieldValue>& row = cur_->own;
    const std::string table = QuoteName(cur_->base);
    for (size_t i = 0; i < fields_.size(); ++i) {
        if (fields_[i].Type != FieldType::AutoInc || !row[i].IsNull()) continue;
        Statement& st = core_.Prepare("SELECT IFNULL(MAX(" + QuoteName(fields_[i].Name) +
                                      "), 0) + 1 FROM " + table);
        st.Step();
        row[i] = FieldValue(static_cast<long long>(st.ColumnInt(0)));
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
    st.BindAll(row);
    if (cur_->mode == TableCursor::Mode::Edit)
        st.Bind(static_cast<int>(fields_.size()) + 1,
                FieldValue(static_cast<long long>(cur_->current)));
    const auto failure = [this](const Error& e) {
        return "Ошибка записи в таблицу [" + tableName_ + "]\r\n(" + e.what() + ")";
    };
    try {
        st.Run();
    } catch (const UniqueKeyError& e) {
        throw UniqueKeyError(failure(e));
    } catch (const Error& e) {
        throw Error(failure(e));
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
    cur_->own = std::move(cur_->saved);
    cur_->saved.clear();
    ShowOwn();
    cur_->mode = TableCursor::Mode::Browse;
}

void Table::Delete() {
    RequireEditable();
    Cancel();
    Settle();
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
