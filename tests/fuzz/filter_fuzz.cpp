// Fuzz target for the filter grammar of the table store (catalog/store/filter.h) and its SQL
// (filter_sql.h); built and run as order_reader_fuzz.cpp tells, with filter_fuzz and
// filter_fuzz_seeds in place of the order's two programs and -max_len=4096. Other builds link
// it with fuzz_replay.cpp and run that as a test.
//
// The input is the filter text. The seeds are the filters the program writes (the views of
// the schema, the article filter of the engine, the property lookup) and those of the filter
// tests. An input the fuzzer reports is kept as a named row of the malformed-filter table in
// tests/catalog/filter_test.cpp.
//
// What must hold for any text: ParseFilter either throws dvk::Error or gives a tree; the tree
// written back in the grammar parses to the same tree. Checked against a stored table with a
// field of every type, the tree either gives dvk::Error or a condition with one parameter per
// "?" that SQLite prepares and runs over the table's rows without a failure.
#include <charconv>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "catalog/store/database_core.h"
#include "catalog/store/filter.h"
#include "catalog/store/filter_sql.h"
#include "catalog/store/schema.h"
#include "catalog/store/statement.h"
#include "catalog/store/stored_columns.h"
#include "common/error.h"

namespace {

using dvk::FieldType;
using dvk::FieldValue;
using dvk::FilterNode;
using dvk::FilterOperand;

// The article table the engine filters most, with the types it lacks added.
const dvk::TableDef& FuzzTable() {
    static const dvk::TableDef def = [] {
        dvk::TableDef d = *dvk::FindTableDef("FrnArt.DB");
        d.FileName = "Fuzz.DB";
        d.Fields.push_back({"Code", FieldType::Int32, 0});
        d.Fields.push_back({"Price", FieldType::Money, 0});
        d.Fields.push_back({"RegDate", FieldType::Date, 0});
        d.Fields.push_back({"Active", FieldType::Logical, 0});
        return d;
    }();
    return def;
}

// An in-memory store holding the table with one row of values and one without any.
dvk::DatabaseCore& Store() {
    static dvk::DatabaseCore* core = [] {
        auto* db = new dvk::DatabaseCore(":memory:", true);
        const dvk::TableDef& def = FuzzTable();
        db->Exec(dvk::CreateTableSql(def, def.Fields)[0]);
        db->Exec("INSERT INTO \"Fuzz\" (\"ID\") VALUES ('')");
        db->Exec(
            "INSERT INTO \"Fuzz\" (\"ID\", \"CatalogID\", \"Key\", \"FalzLuft\", "
            "\"DornMassMin\", \"Color\", \"Code\", \"Price\", \"RegDate\", \"Active\") "
            "VALUES ('E1', 'A-1', 7, 12, 37.5, 'Белый', -5, 12345000, 45000, 1)");
        return db;
    }();
    return *core;
}

std::string Quoted(const std::string& text, char quote) {
    std::string s(1, quote);
    for (char c : text) {
        if (c == quote) s += quote;
        s += c;
    }
    return s + quote;
}

std::string Operand(const FilterOperand& o) {
    switch (o.OperandKind) {
        case FilterOperand::Kind::Field:
            return "\"" + o.Field + "\"";  // a field name never holds a double quote
        case FilterOperand::Kind::Text:
            return Quoted(o.Value.AsString(), '\'');
        case FilterOperand::Kind::Logical:
            return o.Value.AsBool() ? "true" : "false";
        case FilterOperand::Kind::Number:
            break;
    }
    if (o.Value.GetKind() == FieldValue::Kind::Integer) return std::to_string(o.Value.AsInteger());
    char buf[512];
    const auto r =
        std::to_chars(buf, buf + sizeof buf, o.Value.AsFloat(), std::chars_format::fixed);
    std::string s(buf, r.ptr);
    return s.find('.') == std::string::npos ? s + ".0" : s;  // stays a float when read again
}

// The tree in the grammar, every group in brackets.
std::string Written(const FilterNode& n) {
    static const char* ops[] = {"=", "<>", "<", "<=", ">", ">="};
    switch (n.NodeKind) {
        case FilterNode::Kind::Not:
            return "not (" + Written(*n.Children[0]) + ")";
        case FilterNode::Kind::And:
        case FilterNode::Kind::Or: {
            std::string s;
            for (const auto& child : n.Children)
                s += (s.empty()                             ? "("
                      : n.NodeKind == FilterNode::Kind::And ? " and ("
                                                            : " or (") +
                     Written(*child) + ")";
            return s;
        }
        case FilterNode::Kind::Compare:
            break;
    }
    return Operand(n.Left) + " " + ops[static_cast<int>(n.Op)] + " " + Operand(n.Right);
}

bool Same(const FilterOperand& a, const FilterOperand& b) {
    return a.OperandKind == b.OperandKind && a.Field == b.Field && a.Value == b.Value;
}

bool Same(const FilterNode& a, const FilterNode& b) {
    if (a.NodeKind != b.NodeKind || a.Children.size() != b.Children.size()) return false;
    for (size_t i = 0; i < a.Children.size(); ++i)
        if (!Same(*a.Children[i], *b.Children[i])) return false;
    return a.NodeKind != FilterNode::Kind::Compare ||
           (a.Op == b.Op && Same(a.Left, b.Left) && Same(a.Right, b.Right));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    dvk::FilterExpr filter;
    try {
        filter = dvk::ParseFilter(text);
    } catch (const dvk::Error&) {
        return 0;
    }
    if (!filter.Root) return 0;
    const dvk::FilterExpr again = dvk::ParseFilter(Written(*filter.Root));
    if (!again.Root || !Same(*filter.Root, *again.Root)) std::abort();

    dvk::SqlCondition condition;
    try {
        condition = dvk::FilterToSql(filter, FuzzTable().Fields, FuzzTable().FileName);
    } catch (const dvk::Error&) {
        return 0;
    }
    size_t marks = 0;
    for (char c : condition.Sql) marks += c == '?';
    if (marks != condition.Params.size()) std::abort();
    // Not the store's statement cache: every shape of filter would stay in it.
    dvk::Statement query(Store().Handle(), "SELECT COUNT(*) FROM \"Fuzz\" WHERE " + condition.Sql);
    query.BindAll(condition.Params);
    if (!query.Step()) std::abort();
    return 0;
}
