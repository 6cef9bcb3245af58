/*
 * Answers the questions complect expansion asks of the store: whether an element exists and its
 * flags, whether an element has articles, an article's links, a complect's basics, the IDs for a
 * property key and a complect's rules. It does this with SQL run through the database core rather
 * than through table cursors. Each kind of answer is cached in a map guarded by a KeptState over
 * the tables that kind reads. The constructor builds the SQL texts; each fixed statement is
 * prepared on first use and kept. Codes are converted as Locate binds them, so a code that does
 * not fit a field raises Locate's message plus the field and table.
 */
#include "catalog/lookup/expansion_facts.h"

#include "catalog/store/database.h"
#include "catalog/store/database_core.h"
#include "catalog/store/filter_sql.h"
#include "catalog/store/stored_columns.h"
#include "common/error.h"

namespace dvk {
namespace {

// Raises an error naming the field and table when either is not in the schema.
const FieldDef& SchemaField(const char* table, const char* field) {
    const TableDef* def = FindTableDef(table);
    const FieldDef* f = def ? def->FindField(field) : nullptr;
    if (!f) throw Error(std::string("Поле [") + field + "] не найдено в таблице [" + table + "]");
    return *f;
}

// A field a code is looked up in, as Locate binds the code for it (table.h), with Locate's
// message when the code does not fit.
class LocatedField {
public:
    // Keeps a reference into the schema's field definition and the table pointer as given; every
    // use in this file passes string literals into function-level statics.
    LocatedField(const char* table, const char* field)
        : table_(table), field_(SchemaField(table, field)) {}
    // Converts the code as Locate would, and adds the field and table to any conversion error.
    FieldValue Param(const std::string& code) const {
        try {
            return EqualsParam(field_, FieldValue(code));
        } catch (const Error& e) {
            throw Error(std::string(e.what()) + " (поиск по полю [" + field_.Name + "] таблицы [" +
                        table_ + "])");
        }
    }

private:
    const char* table_;
    const FieldDef& field_;
};

// "EXISTS(SELECT 1 FROM <table> WHERE (<field> = ?))"
std::string ExistsSql(const char* table, const char* field) {
    // The "?" placeholder is bound later with the converted code.
    return "EXISTS(SELECT 1 FROM " + QuoteName(table) + " WHERE (" + QuoteName(field) + " = ?))";
}

// Prefixes each quoted name with alias and separates them with ", ". For example, Columns("i.",
// {"Name", "Virtual"}) gives each name after "i.".
std::string Columns(const char* alias, const std::vector<const char*>& fields) {
    std::string s;
    for (const char* f : fields) s += std::string(s.empty() ? "" : ", ") + alias + QuoteName(f);
    return s;
}

// ReadElement reads these in this order, after the query's two leading columns.
const std::vector<const char*> kElementFields = {
    "Name",        "HasFalzLuft",    "HasFalzSize",    "HasFalzPos", "CheckWeight",
    "HasDornMass", "CheckThickness", "CheckProfWidth", "HasProfSys", "CheckStulpType",
    "CheckDirect", "HasColor",       "Virtual",        "CommonGrp"};

// In the order ReadRule reads them.
const std::vector<const char*> kRuleFields = {
    "Item",         "Key",        "PropKey",  "Number",      "Side1No",        "Side2No",
    "AngleNo",      "FFBMin",     "FFBMax",   "FFHMin",      "FFHMax",         "FFL1No",
    "FFL1Min",      "FFL1Max",    "FFL2No",   "FFL2Min",     "FFL2Max",        "FFL21No",
    "FFL21Min",     "FFL21Max",   "FFL22No",  "FFL22Min",    "FFL22Max",       "FFANo",
    "FFAMin",       "FFAMax",     "FFR1No",   "FFR1Min",     "FFR1Max",        "FFR1Type",
    "FFR2No",       "FFR2Min",    "FFR2Max",  "FFR2Type",    "Condition",      "ScaleCondition",
    "ScaleStep",    "ScaleStart", "ScaleNum", "ScaleScheme", "ColorCondition", "DefineHandleHeight",
    "HandleSideNo", "StulpType",  "Required", "UseLen",      "LenFormula",     "Note",
    "AlertIfNoArt", "MinLen",     "UseIfArt", "ItemSideNo"};

// Reads the columns of one row in order.
class ColumnReader {
public:
    // Each read takes the next column index, starting at 0, so the order of calls must follow the
    // SELECT's column order.
    explicit ColumnReader(const Statement& st) : st_(st) {}
    int32_t Int() { return static_cast<int32_t>(st_.ColumnInt(col_++)); }
    // A flag is true only when the value is exactly 1.
    bool Flag() { return st_.ColumnInt(col_++) == 1; }
    // The column is taken as Decimal and then converted to double.
    double Float() { return st_.ColumnAs(col_++, FieldType::Decimal).AsFloat(); }
    std::string Text() { return st_.ColumnText(col_++); }

private:
    const Statement& st_;
    int col_ = 0;
};

// Reads the columns in kRuleFields order, so the two must change together. For example, the first
// length() call consumes FFL1No, FFL1Min and FFL1Max.
ComplectRule ReadRule(const Statement& st) {
    ColumnReader c(st);
    ComplectRule r;
    r.Item = c.Text();
    r.Key = c.Int();
    r.PropKey = c.Int();
    r.Number = c.Int();
    r.Side1No = c.Int();
    r.Side2No = c.Int();
    r.AngleNo = c.Int();
    r.FFBMin = c.Int();
    r.FFBMax = c.Int();
    r.FFHMin = c.Int();
    r.FFHMax = c.Int();
    const auto length = [&] {
        LengthCondition l;
        l.No = c.Int();
        l.Min = c.Int();
        l.Max = c.Int();
        return l;
    };
    r.L1 = length();
    r.L2 = length();
    r.L21 = length();
    r.L22 = length();
    r.FFANo = c.Int();
    r.FFAMin = c.Float();
    r.FFAMax = c.Float();
    const auto radius = [&] {
        RadiusCondition l;
        l.No = c.Int();
        l.Min = c.Int();
        l.Max = c.Int();
        l.Type = c.Int();
        return l;
    };
    r.R1 = radius();
    r.R2 = radius();
    r.Condition = static_cast<DimensionCondition>(c.Int());
    r.ScaleCondition = static_cast<CountScaling>(c.Int());
    r.ScaleStep = c.Int();
    r.ScaleStart = c.Int();
    r.ScaleNum = c.Int();
    r.ScaleScheme = c.Text();
    r.ColorCondition = static_cast<ColorSource>(c.Int());
    // These boolean fields count as true only when the stored value is exactly 1.
    r.DefineHandleHeight = c.Int() == 1;
    r.HandleSideNo = c.Int();
    r.StulpType = c.Int();
    r.Required = c.Int() == 1;
    r.UseLen = c.Int() == 1;
    r.LenFormula = c.Text();
    r.Note = c.Text();
    r.AlertIfNoArt = c.Text();
    r.MinLen = c.Int();
    r.UseIfArt = c.Text();
    r.ItemSideNo = c.Int();
    return r;
}

// Finds an answer kept under the present state, or reads and keeps it; outside read
// transactions reads it into scratch.
template <class Map, class Key, class Read>
const typename Map::mapped_type& Kept(KeptState& state, Map& kept, const Key& key,
                                      typename Map::mapped_type& scratch, Read read) {
    // Off reads into scratch, so the returned reference is overwritten by the next call of the
    // same kind. Changed empties the map because every kept answer may be stale. Same returns the
    // kept answer when there is one.
    switch (state.Now()) {
        case KeptState::Check::Off:
            scratch = read();
            return scratch;
        case KeptState::Check::Changed:
            kept.clear();
            break;
        case KeptState::Check::Same: {
            const auto it = kept.find(key);
            if (it != kept.end()) return it->second;
            break;
        }
    }
    // A missing answer is read and then kept under its key for later calls.
    return kept.emplace(key, read()).first->second;
}

}  // namespace

ExpansionFacts::ExpansionFacts(Database& db)
    : core_(db.Core()),
      elementState_(core_, {"FrnItem", "FrnItoI"}),
      hasArticlesState_(core_, {"FrnArt"}),
      articleState_(core_, {"Catalog", "FrnSchl", "FrnDop", "FrnAbd"}),
      complectState_(core_, {"FrnComp"}),
      propertyState_(core_, {"FrnProp"}),
      rulesState_(core_, {"FrnSet"}) {
    // One statement per element and per article. The row lookups are those of Locate: FrnItem.DB
    // in file order, Catalog.DB in key order.
    elementSql_ = "SELECT x.b, i.rowid IS NOT NULL, " + Columns("i.", kElementFields) +
                  " FROM (SELECT " + ExistsSql("FrnItoI", "ID") +
                  " AS b) x LEFT JOIN \"FrnItem\" i ON i.rowid = (SELECT min(rowid) FROM "
                  "\"FrnItem\" WHERE (\"ID\" = ?))";
    // A single EXISTS, so the query yields one row whose value is 0 or 1.
    hasArticlesSql_ = "SELECT " + ExistsSql("FrnArt", "ID");
    // The article's Virtual flag as a value of its own: NULL when Catalog.DB lacks the article,
    // which reads as "not virtual" like a row without the flag (no join to walk).
    articleSql_ = "SELECT " + ExistsSql("FrnSchl", "CatalogID") + ", " +
                  ExistsSql("FrnDop", "CatalogID") + ", " + ExistsSql("FrnAbd", "CatalogID") +
                  ", (SELECT \"Virtual\" FROM \"Catalog\" WHERE (\"ID\" = ?) ORDER BY \"ID\", "
                  "rowid LIMIT 1)";
    // Among rows with the same ID, the one with the lowest rowid is taken, so a duplicate key
    // gives the earliest stored row.
    complectSql_ =
        "SELECT \"Name\", \"TFlugelAvailable\", \"Direct\" FROM \"FrnComp\" WHERE rowid = "
        "(SELECT rowid FROM \"FrnComp\" WHERE (\"ID\" = ?) ORDER BY \"ID\", rowid LIMIT 1)";
    // Rules come ordered by Item, then Key, then rowid, the order in which the engine walks them.
    rulesSql_ = "SELECT " + Columns("", kRuleFields) +
                " FROM \"FrnSet\" WHERE (\"ID\" = ?) ORDER BY \"ID\", \"Item\", \"Key\", rowid";
}

const ElementFacts& ExpansionFacts::Element(const std::string& code) {
    // element_ is the scratch that is filled outside read transactions.
    return Kept(elementState_, elements_, code, element_, [&] { return ReadElement(code); });
}

bool ExpansionFacts::HasArticles(const std::string& element) {
    return Kept(hasArticlesState_, hasArticles_, element, hasArticlesNow_,
                [&] { return ReadHasArticles(element); });
}

const ArticleFacts& ExpansionFacts::Article(const std::string& code) {
    return Kept(articleState_, articles_, code, article_, [&] { return ReadArticle(code); });
}

const ComplectFacts& ExpansionFacts::Complect(const std::string& code) {
    return Kept(complectState_, complects_, code, complect_, [&] { return ReadComplect(code); });
}

const std::vector<int64_t>& ExpansionFacts::PropertyValues(int32_t propKey) {
    return Kept(propertyState_, properties_, propKey, propertyValues_,
                [&] { return ReadPropertyValues(propKey); });
}

std::shared_ptr<const std::vector<ComplectRule>> ExpansionFacts::Rules(
    const std::string& complectCode) {
    // A local scratch is enough here, because the shared pointer is copied into the return value
    // before the scratch goes away.
    std::shared_ptr<const std::vector<ComplectRule>> scratch;
    return Kept(rulesState_, rules_, complectCode, scratch,
                [&] { return ReadRules(complectCode); });
}

ElementFacts ExpansionFacts::ReadElement(const std::string& code) {
    // These statics are built on the first call, when the schema fields are looked up once.
    static const LocatedField itemId("FrnItem.DB", "ID"), subId("FrnItoI.DB", "ID");
    // Both codes are converted before the statement is touched, so a code that does not fit raises
    // first.
    const FieldValue item = itemId.Param(code);
    const FieldValue sub = subId.Param(code);
    if (!elementSt_) elementSt_ = &core_.Prepare(elementSql_);
    Statement& st = elementSt_->Use();
    // Placeholder 1 belongs to the FrnItoI EXISTS and placeholder 2 to the FrnItem subquery,
    // matching their order in elementSql_.
    st.BindInPlace(1, sub);
    st.BindInPlace(2, item);
    ElementFacts e;
    if (st.Step()) {
        e.Composite = st.ColumnInt(0) != 0;
        e.Exists = st.ColumnInt(1) != 0;
        if (e.Exists) {
            ColumnReader c(st);
            // Skips columns 0 and 1, which were already read by index above, so the reader starts
            // at Name.
            for (int skip = 0; skip < 2; ++skip) c.Int();
            ElementFlags& f = e.Flags;
            f.Name = c.Text();
            f.HasFalzLuft = c.Flag();
            f.HasFalzSize = c.Flag();
            f.HasFalzPos = c.Flag();
            f.CheckWeight = c.Flag();
            f.HasDornMass = c.Flag();
            f.CheckThickness = c.Flag();
            f.CheckProfWidth = c.Flag();
            f.HasProfSys = c.Flag();
            f.CheckStulpType = c.Flag();
            f.CheckDirect = c.Flag();
            f.HasColor = c.Flag();
            // Virtual and CommonGrp are the last two columns of kElementFields.
            e.Virtual = c.Flag();
            e.CommonGrp = c.Int();
        }
    }
    st.Use();
    return e;
}

bool ExpansionFacts::ReadHasArticles(const std::string& element) {
    static const LocatedField artId("FrnArt.DB", "ID");
    const FieldValue id = artId.Param(element);
    if (!hasArticlesSt_) hasArticlesSt_ = &core_.Prepare(hasArticlesSql_);
    Statement& st = hasArticlesSt_->Use();
    st.BindInPlace(1, id);
    // No row at all also counts as having no articles.
    const bool has = st.Step() && st.ColumnInt(0) != 0;
    st.Use();
    return has;
}

ArticleFacts ExpansionFacts::ReadArticle(const std::string& code) {
    static const LocatedField schlId("FrnSchl.DB", "CatalogID"), dopId("FrnDop.DB", "CatalogID"),
        abdId("FrnAbd.DB", "CatalogID"), articleId("Catalog.DB", "ID");
    const FieldValue schl = schlId.Param(code);
    const FieldValue dop = dopId.Param(code);
    const FieldValue abd = abdId.Param(code);
    const FieldValue article = articleId.Param(code);
    if (!articleSt_) articleSt_ = &core_.Prepare(articleSql_);
    Statement& st = articleSt_->Use();
    // The binding order follows articleSql_: FrnSchl, FrnDop, FrnAbd, then Catalog.
    st.BindInPlace(1, schl);
    st.BindInPlace(2, dop);
    st.BindInPlace(3, abd);
    st.BindInPlace(4, article);
    ArticleFacts a;
    if (st.Step()) {
        a.HasStrikePlates = st.ColumnInt(0) != 0;
        a.HasAccessories = st.ColumnInt(1) != 0;
        a.HasCovers = st.ColumnInt(2) != 0;
        // Only a Virtual value of exactly 1 counts, so the NULL for a missing article reads as not
        // virtual.
        a.Virtual = st.ColumnInt(3) == 1;
    }
    st.Use();
    return a;
}

ComplectFacts ExpansionFacts::ReadComplect(const std::string& code) {
    static const LocatedField complectId("FrnComp.DB", "ID");
    const FieldValue id = complectId.Param(code);
    if (!complectSt_) complectSt_ = &core_.Prepare(complectSql_);
    Statement& st = complectSt_->Use();
    st.BindInPlace(1, id);
    ComplectFacts c;
    // No matching row leaves Exists false and every field at its default.
    if (st.Step()) {
        ColumnReader read(st);
        c.Exists = true;
        c.Name = read.Text();
        c.TFlugelAvailable = read.Int();
        c.Direct = read.Int();
    }
    st.Use();
    return c;
}

std::vector<int64_t> ExpansionFacts::ReadPropertyValues(int32_t propKey) {
    // Locate's condition: PropKey 0 also finds rows without value.
    static const FieldDef& field = SchemaField("FrnProp.db", "PropKey");
    const SqlCondition where = EqualsToSql(field, FieldValue(propKey));
    // The SQL text depends on the condition built for this value, so it is prepared on each call
    // instead of being kept in a member.
    Statement& st = core_.Prepare("SELECT \"ID\" FROM \"FrnProp\" WHERE " + where.Sql);
    st.BindAll(where.Params);
    std::vector<int64_t> ids;
    while (st.Step()) ids.push_back(st.ColumnInt(0));
    st.Use();
    return ids;
}

std::shared_ptr<const std::vector<ComplectRule>> ExpansionFacts::ReadRules(
    const std::string& complectCode) {
    if (!rulesSt_) rulesSt_ = &core_.Prepare(rulesSql_);
    Statement& st = rulesSt_->Use();
    // As the filter "ID = '<code>'" binds its text: as written, not fitted to the field.
    const FieldValue code(complectCode);
    st.BindInPlace(1, code);
    // An unknown complect gives an empty vector, not a null pointer.
    auto rules = std::make_shared<std::vector<ComplectRule>>();
    while (st.Step()) rules->push_back(ReadRule(st));
    st.Use();
    return rules;
}

}  // namespace dvk
