/*
 * Converts a parsed filter into SQL text and bound parameters by walking the tree once with a
 * Builder. Node writes the groups, and Compare sorts each comparison by where its fields stand.
 * LiteralFor converts a literal to the field's kind, and Comparison adds an IS NULL branch when
 * AdmitsNoValue finds that 0 op v holds. EqualsToSql reuses Comparison for equality on a single
 * field.
 */
#include "catalog/store/filter_sql.h"

#include "catalog/store/stored_columns.h"
#include "common/error.h"
#include "common/text.h"

namespace dvk {
namespace {

const char* OpText(CompareOp op) {
    switch (op) {
        case CompareOp::Equal:
            return "=";
        case CompareOp::NotEqual:
            return "<>";
        case CompareOp::Less:
            return "<";
        case CompareOp::LessEqual:
            return "<=";
        case CompareOp::Greater:
            return ">";
        case CompareOp::GreaterEqual:
            return ">=";
    }
    return "=";
}

// "v op F" read as "F op' v".
CompareOp Mirror(CompareOp op) {
    switch (op) {
        case CompareOp::Less:
            return CompareOp::Greater;
        case CompareOp::LessEqual:
            return CompareOp::GreaterEqual;
        case CompareOp::Greater:
            return CompareOp::Less;
        case CompareOp::GreaterEqual:
            return CompareOp::LessEqual;
        default:
            return op;
    }
}

// Evaluates op in C++ on two values, to decide before any SQL runs whether a field without value
// passes.
template <class T>
bool Holds(const T& a, CompareOp op, const T& b) {
    switch (op) {
        case CompareOp::Equal:
            return a == b;
        case CompareOp::NotEqual:
            return a != b;
        case CompareOp::Less:
            return a < b;
        case CompareOp::LessEqual:
            return a <= b;
        case CompareOp::Greater:
            return a > b;
        case CompareOp::GreaterEqual:
            return a >= b;
    }
    return false;
}

bool IsText(const FieldDef& f) { return f.Type == FieldType::Text; }

// One Builder serves one filter: Node appends to out_, and Take moves it out.
class Builder {
public:
    Builder(const FilterExpr& filter, const std::vector<FieldDef>& fields, const std::string& table)
        : filter_(filter), fields_(fields), table_(table) {}

    // Every And, Or and Not is put in parentheses, so the grouping of the tree holds whatever
    // SQL's precedence: Or(a, And(b, c)) becomes (A OR (B AND C)).
    void Node(const FilterNode& n) {
        switch (n.NodeKind) {
            case FilterNode::Kind::And:
            case FilterNode::Kind::Or: {
                out_.Sql += "(";
                for (size_t i = 0; i < n.Children.size(); ++i) {
                    if (i) out_.Sql += n.NodeKind == FilterNode::Kind::And ? " AND " : " OR ";
                    Node(*n.Children[i]);
                }
                out_.Sql += ")";
                return;
            }
            case FilterNode::Kind::Not:
                out_.Sql += "(NOT ";
                Node(*n.Children[0]);
                out_.Sql += ")";
                return;
            case FilterNode::Kind::Compare:
                Compare(n);
                return;
        }
    }

    SqlCondition Take() { return std::move(out_); }

private:
    [[noreturn]] void Fail(const std::string& reason) const {
        throw Error("Ошибка в выражении фильтра таблицы [" + table_ + "]: " + reason +
                    "\r\nФильтр: " + filter_.Text);
    }

    // A name not among the table's fields stops the whole conversion with an error naming the
    // table and the filter.
    const FieldDef& FieldOf(const FilterOperand& o) const {
        const FieldDef* f = FindFieldIn(fields_, o.Field);
        if (!f) Fail("поле [" + o.Field + "] не найдено");
        return *f;
    }

    // A literal as the field stores it. A text against a numeric field is read as a number
    // (a date for a date field; '' is no value, i.e. 0); a number against a text field is a
    // type error, as it is for the vendor's tools.
    FieldValue LiteralFor(const FieldDef& f, const FilterOperand& lit) const {
        if (IsText(f)) {
            if (lit.OperandKind != FilterOperand::Kind::Text)
                Fail("текстовое поле [" + f.Name + "] сравнивается с числом " +
                     lit.Value.AsString());
            return lit.Value;
        }
        FieldValue v = lit.Value;
        if (lit.OperandKind == FilterOperand::Kind::Text) {
            // A blank text means no value and becomes zero of the field's kind, so Qty = '' is
            // built as Qty = 0, which then also admits NULL rows.
            if (Trim(v.AsString()).empty()) return ZeroOf(f);
            try {
                if (f.Type == FieldType::Date) return FieldValue(v.AsDate());
                v = FieldValue(v.AsFloat());
            } catch (const Error&) {
                Fail("поле [" + f.Name + "] сравнивается со значением '" + lit.Value.AsString() +
                     "', которое не является " + (f.Type == FieldType::Date ? "датой" : "числом"));
            }
        }
        // Numbers are then brought to the field's kind: Money for money fields, a DateTime built
        // from the number for date fields, and 1/0 for true/false.
        if (f.Type == FieldType::Money) return FieldValue(v.AsMoney());
        if (f.Type == FieldType::Date) return FieldValue(DateTime{v.AsFloat()});
        if (v.GetKind() == FieldValue::Kind::Logical) return FieldValue(v.AsInteger());
        return v;
    }

    static FieldValue ZeroOf(const FieldDef& f) {
        return f.Type == FieldType::Money ? FieldValue(Money()) : FieldValue(0);
    }

    void Compare(const FilterNode& n) {
        using K = FilterOperand::Kind;
        const bool leftField = n.Left.OperandKind == K::Field;
        const bool rightField = n.Right.OperandKind == K::Field;
        // A field on the right is turned around by Mirror so that the field comes first: 5 < Qty
        // is built as Qty > 5. Two literals are bound as they stand, with no conversion.
        if (leftField && rightField) return FieldWithField(FieldOf(n.Left), n.Op, FieldOf(n.Right));
        if (leftField)
            return FieldWithValue(FieldOf(n.Left), n.Op, LiteralFor(FieldOf(n.Left), n.Right));
        if (rightField)
            return FieldWithValue(FieldOf(n.Right), Mirror(n.Op),
                                  LiteralFor(FieldOf(n.Right), n.Left));
        out_.Sql += "(? " + std::string(OpText(n.Op)) + " ?)";
        out_.Params.push_back(n.Left.Value);
        out_.Params.push_back(n.Right.Value);
    }

    void FieldWithValue(const FieldDef& f, CompareOp op, const FieldValue& v) {
        const SqlCondition c = Comparison(f, op, v);
        out_.Sql += c.Sql;
        out_.Params.insert(out_.Params.end(), c.Params.begin(), c.Params.end());
    }

    void FieldWithField(const FieldDef& a, CompareOp op, const FieldDef& b) {
        // Only text against non-text is refused. Numeric sides are wrapped in IFNULL(..., 0) so a
        // field without value compares as 0, while text sides are compared bare.
        if (IsText(a) != IsText(b)) Fail("поля [" + a.Name + "] и [" + b.Name + "] разных типов");
        const auto side = [](const FieldDef& f) {
            return IsText(f) ? QuoteName(f.Name) : "IFNULL(" + QuoteName(f.Name) + ", 0)";
        };
        out_.Sql += "(" + side(a) + " " + OpText(op) + " " + side(b) + ")";
    }

    const FilterExpr& filter_;
    const std::vector<FieldDef>& fields_;
    const std::string& table_;
    SqlCondition out_;

public:
    // Texts are stored as '' when empty; other fields keep NULL, which compares as 0.
    static bool AdmitsNoValue(const FieldDef& f, CompareOp op, const FieldValue& v) {
        if (IsText(f)) return false;
        // Money compares its units with 0, and other values compare their float value. For Qty <
        // 5, 0 < 5 holds and NULL rows are admitted; for Qty > 5 they are not.
        return v.GetKind() == FieldValue::Kind::Money ? Holds(int64_t{0}, op, v.AsMoney().Units())
                                                      : Holds(0.0, op, v.AsFloat());
    }

    static SqlCondition Comparison(const FieldDef& f, CompareOp op, const FieldValue& v) {
        SqlCondition c;
        const std::string col = QuoteName(f.Name);
        // The value is bound once even when the IS NULL branch is added, giving (col < ? OR col IS
        // NULL) with one parameter.
        c.Sql = "(" + col + " " + OpText(op) + " ?";
        c.Params.push_back(v);
        if (AdmitsNoValue(f, op, v)) c.Sql += " OR " + col + " IS NULL";
        c.Sql += ")";
        return c;
    }
};

}  // namespace

// The first match wins when names differ only in case.
const FieldDef* FindFieldIn(const std::vector<FieldDef>& fields, std::string_view name) {
    for (const FieldDef& f : fields)
        if (SameTextCI(f.Name, name)) return &f;
    return nullptr;
}

SqlCondition FilterToSql(const FilterExpr& filter, const std::vector<FieldDef>& fields,
                         const std::string& tableName) {
    // With no root the result is empty Sql and no parameters, i.e. every row.
    if (!filter.Root) return {};
    Builder b(filter, fields, tableName);
    b.Node(*filter.Root);
    return b.Take();
}

FieldValue EqualsParam(const FieldDef& field, const FieldValue& value) {
    FieldValue v = NormalizeForField(field, value);
    // For a non-text field, no value becomes zero of its kind; a date is then bound as its number
    // from AsFloat.
    if (!IsText(field) && v.IsNull())
        v = field.Type == FieldType::Money ? FieldValue(Money()) : FieldValue(0);
    if (field.Type == FieldType::Date) v = FieldValue(v.AsFloat());
    return v;
}

bool EqualsAdmitsNoValue(const FieldDef& field, const FieldValue& param) {
    return Builder::AdmitsNoValue(field, CompareOp::Equal, param);
}

SqlCondition EqualsToSql(const FieldDef& field, const FieldValue& value) {
    return Builder::Comparison(field, CompareOp::Equal, EqualsParam(field, value));
}

}  // namespace dvk
