// The filter grammar: what parses into what, which rows each filter shows, and the errors a
// malformed or ill-typed filter gives.
#include "catalog/store/filter.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "catalog/store/filter_guard.h"
#include "catalog_fixture.h"
#include "common/error.h"

namespace dvk {
namespace {

using ::testing::ElementsAreArray;
using ::testing::HasSubstr;

// A compact picture of a tree: (a=1 or (b=2 and c=3)).
std::string Show(const FilterNode& n) {
    // Show indexes this table with the numeric value of n.Op, so its order has to follow that of
    // the operator values.
    static const char* ops[] = {"=", "<>", "<", "<=", ">", ">="};
    // Text operands are put in single quotes without doubling inner ones, which is why 'O''Neil'
    // shows as 'O'Neil'; numbers and booleans print through AsString, so 37.50 shows as 37.5 and
    // true as True.
    const auto operand = [](const FilterOperand& o) {
        if (o.OperandKind == FilterOperand::Kind::Field) return o.Field;
        if (o.OperandKind == FilterOperand::Kind::Text) return "'" + o.Value.AsString() + "'";
        return o.Value.AsString();
    };
    switch (n.NodeKind) {
        case FilterNode::Kind::Compare:
            return operand(n.Left) + ops[static_cast<int>(n.Op)] + operand(n.Right);
        case FilterNode::Kind::Not:
            return "not " + Show(*n.Children[0]);
        // And and Or nodes: children joined by " and " or " or " and wrapped in parentheses; a
        // chain of three ANDs is one node with three children, printing "(a=1 and b=2 and c=3)".
        default: {
            std::string s = "(";
            for (size_t i = 0; i < n.Children.size(); ++i)
                s += (i ? (n.NodeKind == FilterNode::Kind::And ? " and " : " or ") : "") +
                     Show(*n.Children[i]);
            return s + ")";
        }
    }
}

// Operator words match in any case, a value may stand on the left ("5<ID"), and a double-quoted
// name is a field, so "Group" stays a field rather than a word.
TEST(FilterParse, Trees) {
    const struct {
        const char* text;
        const char* tree;
    } cases[] = {
        {"ID='E1'", "ID='E1'"},
        {"a = 1 or b = 2 and c = 3", "(a=1 or (b=2 and c=3))"},  // and binds tighter
        {"(a = 1 or b = 2) and c = 3", "((a=1 or b=2) and c=3)"},
        {"a=1 AND b=2 And c=3", "(a=1 and b=2 and c=3)"},
        {"not a = 1 and not (b <> 2)", "(not a=1 and not b<>2)"},
        {"Name = 'O''Neil'", "Name='O'Neil'"},
        {"Color = '' ", "Color=''"},
        {"DornMassMin <= 37.50 and  WeightMax >= -1.5", "(DornMassMin<=37.5 and WeightMax>=-1.5)"},
        {"5 < ID", "5<ID"},
        {"\"Group\" >= 10", "Group>=10"},
        {"Use = true", "Use=True"},
        {"Name='Дверь ''Б'''", "Name='Дверь 'Б''"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const FilterExpr e = ParseFilter(c.text);
        ASSERT_TRUE(e.Root);
        EXPECT_EQ(Show(*e.Root), c.tree);
    }
    // A filter of blanks alone parses to no root instead of an error.
    EXPECT_FALSE(ParseFilter("   ").Root);
}

// Positions count from 1: "ID = " is five characters, so its end is reported as position 6; each
// message carries the fixed prefix and ends with a line break and the filter text.
TEST(FilterParse, MalformedFiltersSayWhatAndWhere) {
    const struct {
        const char* text;
        const char* message;
    } cases[] = {
        {"ID = ", "ожидается поле или значение, а выражение кончилось (позиция 6)"},
        {"ID = 'abc", "не закрыта кавычка (позиция 6)"},
        {"(ID = 1", "нет закрывающей скобки к скобке в позиции 1"},
        {"ID = 1)", "лишний текст \")\" (позиция 7)"},
        {"ID 1", "ожидается сравнение вместо \"1\" (позиция 4)"},
        {"and ID = 1", "ожидается поле или значение вместо \"and\" (позиция 1)"},
        {"ID = 1 and", "а выражение кончилось"},
        {"ID = 12x", "неверное число \"12x\""},
        {"ID = 5 # 3", "недопустимый символ \"#\" (позиция 8)"},
        {"ID == 1", "ожидается поле или значение вместо \"=\""},
        {"\"\" = 1", "пустое имя поля"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        try {
            (void)ParseFilter(c.text);  // only its error is looked at
            ADD_FAILURE() << "parsed";
        } catch (const Error& e) {
            EXPECT_THAT(e.what(), HasSubstr("Ошибка в выражении фильтра: "));
            EXPECT_THAT(e.what(), HasSubstr(c.message));
            EXPECT_THAT(e.what(), HasSubstr(std::string("\r\nФильтр: ") + c.text));
        }
    }
}

// StoreFixture provides T, which opens a table of the fixture store, and Column, which lists a
// field over the visible rows.
class FilterRows : public ::testing::Test, public test::StoreFixture {};

// ParamList.DB holds six rows; only 150 has a FalzLuft value, so every test against 0 or '' picks
// the other five, and the final count of 6 shows each guard put the table back when it went out of
// scope.
TEST_F(FilterRows, EachFilterShowsItsRowsInKeyOrder) {
    const struct {
        const char* filter;
        std::vector<std::string> ids;
    } cases[] = {
        {"ID >= 100 and ID <= 199", {"100", "150"}},
        {"Name = 'O''Neil'", {"100"}},
        {"Name = ''", {"200"}},  // an empty text equals ''
        {"Name <> ''", {"100", "150", "210", "399", "500"}},
        {"FalzLuft = 0", {"100", "200", "210", "399", "500"}},   // no value compares as 0
        {"FalzLuft = ''", {"100", "200", "210", "399", "500"}},  // '' is no value for a number too
        {"FalzLuft <> 0", {"150"}},
        {"FalzLuft > -1 and FalzLuft < 1", {"100", "200", "210", "399", "500"}},
        {"not (ID < 200)", {"200", "210", "399", "500"}},
        {"(ID = 100 or ID = 200) and Name <> ''", {"100"}},
        {"DornMass = 37.5", {"200"}},
        {"DornMass >= 35.00 and  DornMass <= 37.50", {"200", "210"}},
        {"id = 150 AND name = 'Фальц 12'", {"150"}},  // words and fields in any case
        {"Name < 'Б'", {"100", "200"}},               // '' and Latin before Cyrillic
        {"Name >= 'Ш'", {"399"}},
        {"Group = 2", {"200", "210"}},
        {"\"Group\" = 3 or 500 = ID", {"399", "500"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.filter);
        Table& t = T("ParamList.DB");
        FilterGuard guard(t, c.filter);
        EXPECT_THAT(Column(t, "ID"), ElementsAreArray(c.ids));
        // RecordCount must agree with the filtered rows, not with the whole table.
        EXPECT_EQ(t.RecordCount(), static_cast<long long>(c.ids.size()));
    }
    EXPECT_EQ(T("ParamList.DB").RecordCount(), 6) << "every guard removed its filter";
}

TEST_F(FilterRows, ValuesNeverBecomeSql) {
    Table& t = T("ParamList.DB");
    // The whole quoted text, quote pair and all, is one value compared against Name; no row has
    // that name, so none is shown.
    FilterGuard guard(t, "Name = 'x'' OR 1=1 --'");
    EXPECT_EQ(t.RecordCount(), 0);
}

TEST_F(FilterRows, IllTypedFiltersAreRefusedAndTheOldFilterStays) {
    Table& t = T("ParamList.DB");
    // A working filter set first, so that each refused filter below can be checked to have left it
    // in place.
    t.SetFilter("ID = 150");
    const struct {
        const char* filter;
        const char* message;
    } cases[] = {
        {"Nope = 1", "поле [Nope] не найдено"},
        {"Name = 5", "текстовое поле [Name] сравнивается с числом 5"},
        {"ID = 'abc'", "поле [ID] сравнивается со значением 'abc', которое не является числом"},
        {"Name = ID", "поля [Name] и [ID] разных типов"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.filter);
        try {
            t.SetFilter(c.filter);
            ADD_FAILURE() << "accepted";
        } catch (const Error& e) {
            EXPECT_THAT(e.what(), HasSubstr("Ошибка в выражении фильтра таблицы [ParamList.DB]: "));
            EXPECT_THAT(e.what(), HasSubstr(c.message));
        }
        // After a refusal the previous filter text and its single row remain.
        EXPECT_EQ(t.Filter(), "ID = 150");
        EXPECT_EQ(t.RecordCount(), 1);
    }
    // No guard owns this filter, so it is removed by hand to leave the table unfiltered.
    t.ClearFilter();
}

TEST_F(FilterRows, FieldToFieldAndTextNumbers) {
    Table& t = T("ParamList.DB");
    {
        // Rows where both fields lack a value compare as 0 = 0 and are shown: 100, 399 and 500.
        FilterGuard g(t, "FalzLuft = DornMass");  // both without value: 0 = 0
        EXPECT_THAT(Column(t, "ID"), ElementsAreArray({"100", "399", "500"}));
    }
    // A quoted text that reads as a number is accepted against a number field, while 'abc' is
    // refused in the test above.
    FilterGuard g(t, "ID = '150'");  // a quoted number against a number field
    EXPECT_THAT(Column(t, "ID"), ElementsAreArray({"150"}));
}

}  // namespace
}  // namespace dvk
