/*
 * Checks the formula evaluator from the outside. EvalFormula turns an expression into a number,
 * while EvalExpression keeps the value, text included, for FormulaToText. Malformed input raises
 * Error, whose message quotes the whole expression and adds a position. FormulaHooks lets the
 * caller resolve unknown variables and functions; a function receives FormulaArgs, which evaluates
 * an argument only when asked. The later tests run the catalog's sash length formulas against a
 * built two-sash construction, list the names a formula uses, and run the catalog check that flags
 * unknown or Latin-spelled names.
 */
#include "model/formula.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>

#include "common/error.h"
#include "model/construction.h"
#include "model/sash_formula.h"

namespace dvk {
namespace {

using ::testing::HasSubstr;

// Every case passes empty hooks, so no name can resolve. The expected values pin precedence, left
// associativity, the sign and truncation of MOD, rounding of ties, and comparisons that yield 1 or
// 0. For example, in "7.9 mod 3" the 7.9 becomes 7, and 7 mod 3 gives 1.
TEST(EvalFormula, ArithmeticComparisonsAndBuiltIns) {
    struct Case {
        const char* text;
        double value;
    };
    const Case cases[] = {
        {"1 + 2 * 3", 7},
        {"(1 + 2) * 3", 9},
        {"10 - 4 - 3", 3},  // left to right
        {"10 / 4", 2.5},
        {"1.25*4", 5},
        {"-2 + 5", 3},
        {"- -3", 3},
        {"2 * -3", -6},
        {"7 mod 3", 1},
        {"-7 MOD 3", -1},                    // the sign of the dividend, as the integer operator
        {"7.9 mod 3", 1},                    // operands are truncated
        {"100000000000000000000 mod 7", 2},  // beyond any integer type
        {"INT(2.7)", 2},
        {"int(-2.7)", -2},
        {"FRAC(2.75)", 0.75},
        {"Frac(-2.75)", -0.75},
        {"ROUND(2.5)", 2},  // ties to even
        {"ROUND(3.5)", 4},
        {"round(-2.6)", -3},
        {"1 < 2", 1},
        {"2 <= 2", 1},
        {"3 <> 3", 0},
        {"3 >= 4", 0},
        {"2 = 2", 1},
        {"1 < 2 AND 2 < 3", 1},  // AND binds looser than comparisons
        {"1 > 2 or 3 = 3", 1},
        {"NOT 1 > 2", 1},
        {"not 0", 1},
        {"(1 < 2) * 10", 10},
        {"'abc' < 'abd'", 1},
        {"'а' < 'б'", 1},  // Cyrillic texts compare by their cp1251 bytes
        {"'Ё' < 'А'", 1},  // 0xA8 before 0xC0
        {"'2' * 3", 6},
        {"  12  ", 12},
    };
    // Streaming c.text into the assertion names the expression that failed.
    for (const Case& c : cases) EXPECT_DOUBLE_EQ(EvalFormula(c.text, {}), c.value) << c.text;
}

// A text result stays text, so '+' joins the two texts, and a doubled quote inside a literal gives
// one quote. Numbers print without trailing zeros and a true comparison prints as True.
TEST(EvalFormula, TextsJoinAndQuotesDouble) {
    EXPECT_EQ(FormulaToText(EvalExpression("'ab' + 'cd'", {})), "abcd");
    EXPECT_EQ(FormulaToText(EvalExpression("'it''s'", {})), "it's");
    EXPECT_EQ(FormulaToText(EvalExpression("'Окно: ' + 'арка'", {})), "Окно: арка");
    EXPECT_EQ(FormulaToText(EvalExpression("1 + 1.5", {})), "2.5");
    EXPECT_EQ(FormulaToText(EvalExpression("2 > 1", {})), "True");
    EXPECT_EQ(FormulaToText(EvalExpression("-4 mod 2", {})), "0");
}

// The position counts from 1. It points at the offending token, such as the divisor 0 at position
// 5 in "1 / 0" or the fourth argument at position 12 in "F(1, 2, 3, 4)". It can also point just
// past the end, as position 4 does in "1 +".
TEST(EvalFormula, MalformedExpressionsSayWhere) {
    struct Case {
        const char* text;
        const char* what;
    };
    const Case cases[] = {
        {"", "пустое выражение (позиция 1)"},
        {"1 +", "выражение оборвано, ожидается значение (позиция 4)"},
        {"1 + * 2", "ожидается число, текст, имя или \"(\" (позиция 5)"},
        {"(1 + 2", "не закрыта скобка (позиция 1)"},
        {"1 + 2)", "лишний текст после выражения (позиция 6)"},
        {"2 $ 3", "недопустимый символ \"$\" (позиция 3)"},
        {"'abc", "не закрыта кавычка текста (позиция 1)"},
        {"1 / 0", "деление на ноль (позиция 5)"},
        {"5 mod (2 - 2)", "деление на ноль (позиция 7)"},
        {"INT(1, 2)", "функция INT ожидает один аргумент (позиция 1)"},
        {"F(1, 2, 3, 4)", "у функции F больше трёх аргументов (позиция 12)"},
        {"Ширина * 2", "неизвестная переменная Ширина (позиция 1)"},
        {"1 + G(2)", "неизвестная функция G (позиция 5)"},
        {"'abc' * 2", "текст \"abc\" не является числом (позиция 1)"},
        {"NOT 'x'", "ожидается логическое значение, а не текст (позиция 5)"},
    };
    for (const Case& c : cases) {
        try {
            EvalFormula(c.text, {});
            // ADD_FAILURE, unlike FAIL, lets the loop go on to the remaining cases.
            ADD_FAILURE() << "no error for " << c.text;
        } catch (const Error& e) {
            EXPECT_EQ(std::string(e.what()),
                      "Ошибка в выражении \"" + std::string(c.text) + "\": " + c.what);
        }
    }
}

// Deep brackets, a long run of unary minuses and a long left-to-right chain of additions must each
// end in Error. A stack overflow would fail the test.
TEST(EvalFormula, DeepNestingIsRefusedNotOverflowed) {
    const std::string deep = std::string(100000, '(') + "1" + std::string(100000, ')');
    EXPECT_THROW(EvalFormula(deep, {}), Error);
    EXPECT_THROW(EvalFormula(std::string(100000, '-') + "1", {}), Error);
    std::string chain = "1";
    for (int i = 0; i < 100000; ++i) chain += "+1";
    EXPECT_THROW(EvalFormula(chain, {}), Error);
}

// The variable hook sees each name exactly as written, dots and Cyrillic included. The function
// hook gets the argument count, the trimmed source of each argument and, on demand, its value.
TEST(EvalFormula, HooksGetNamesAsWrittenAndArgumentsUnevaluated) {
    std::vector<std::string> seen;
    FormulaHooks hooks;
    hooks.variable = [&](const std::string& name) -> std::optional<FormulaValue> {
        seen.push_back(name);
        // This variable is a text; FormulaToNumber in Sum3 turns it into 7.
        if (name == "Таб.Поле") return std::string("7");
        if (name == "b") return 2.0;
        return std::nullopt;
    };
    hooks.function = [&](const std::string& name,
                         const FormulaArgs& args) -> std::optional<FormulaValue> {
        if (name != "Sum3") return std::nullopt;
        EXPECT_EQ(args.Source(1), "b+1");
        double sum = 0;
        for (size_t i = 0; i < args.Count(); ++i) sum += FormulaToNumber(args.Value(i));
        return sum;
    };
    // 1 + (2 + 1) + 7 gives 11.
    EXPECT_DOUBLE_EQ(EvalFormula("Sum3(1, b+1, Таб.Поле)", hooks), 11);
    // Names are looked up only when Sum3 asks for an argument's value, so they arrive in argument
    // order.
    EXPECT_EQ(seen, (std::vector<std::string>{"b", "Таб.Поле"}));
    // A hook that is never asked for an argument leaves it unevaluated.
    hooks.function = [](const std::string&,
                        const FormulaArgs& args) -> std::optional<FormulaValue> {
        return double(args.Count());
    };
    // Neither 1/0 nor the unknown x is evaluated, so nothing throws and the result is the count,
    // 2.
    EXPECT_DOUBLE_EQ(EvalFormula("F(1/0, x)", hooks), 2);
    std::string source;
    hooks.function = [&](const std::string&,
                         const FormulaArgs& args) -> std::optional<FormulaValue> {
        if (args.Count() > 0) source = args.Source(0);
        return 0.0;
    };
    EvalFormula("F( (a)+ (b) , 2)", hooks);
    // The spaces around the argument are dropped, but the inner spacing is kept.
    EXPECT_EQ(source, "(a)+ (b)");
    // With no arguments the hook skips Source and returns 0.
    EXPECT_DOUBLE_EQ(EvalFormula("F()", hooks), 0);
}

// Each right operand would divide by zero, so the absence of an error shows the right side is
// skipped.
TEST(EvalFormula, AndOrStopWhenTheResultIsKnown) {
    EXPECT_DOUBLE_EQ(EvalFormula("0 AND 1/0", {}), 0);
    EXPECT_DOUBLE_EQ(EvalFormula("1 OR 1/0", {}), 1);
}

// The catalog's length formulas in the context of a sash.
class SashFormula : public ::testing::Test {
protected:
    // Builds a 1200 x 1400 window split into two sashes at 500, with the left sash's width coming
    // out as 500. Formula sides count from 1, so the handle on the left sash's Lines[2] is what
    // FG(3) reads. The handle on the right sash's Lines[0] is what the left sash's FGA(1) reads.
    SashFormula() {
        pos.BuildContour(
            {.Width = 1200, .Height = 1400, .Kind = ShapeKind::TwoRightMain, .HX = 500, .HY = 700},
            0);
        left().Lines[2]->Handled = true;
        left().PlaceHandle(2, 650, 0);
        right().Lines[0]->Handled = true;
        right().PlaceHandle(0, 700, 0);
    }
    TdvkFlugel& left() { return *pos.Flugel1; }
    TdvkFlugel& right() { return *pos.Flugel2; }
    TdvkConstruction pos;
};

// Within a sash, unknown names and functions give 0 instead of throwing. For example, (FFН -
// FG(3)) / 2 is (1400 - 650) / 2 = 375.
TEST_F(SashFormula, SizesSidesAndHandles) {
    struct Case {
        const char* text;
        double value;
    };
    const Case cases[] = {
        {"FFН", 1400},  // Cyrillic En
        {"FН - 100", 1300},
        {"FRH", 1400},
        {"FFH", 1400},  // the Latin spelling means the same
        {"FFB", 500},
        {"FB + FRB", 1000},
        {"FL(2)", 500},
        {"ffl(1)", 1400},  // function names are upper-cased
        {"FG(3)", 650},
        {"FFG(1)", 0},
        {"FG(5)", 0},  // beyond the four sides
        {"FG(0)", 0},
        {"FG(259)", 0},
        {"FGA(1)", 700},
        {"FFGA(3)", 0},
        {"(FFН - FG(3)) / 2", 375},
        {"Unknown * 3 + 2", 2},  // other names are 0
        {"Other(1)", 0},
    };
    for (const Case& c : cases) EXPECT_DOUBLE_EQ(left().EvalFormula(c.text), c.value) << c.text;
    // FGA(3) on the right sash reads the left sash's handle, 650, and FFB is that sash's width,
    // 1200 - 500 = 700.
    EXPECT_DOUBLE_EQ(right().EvalFormula("FGA(3) + FFB"), 650 + 700);
}

// A one-sash position has no adjacent sash, so FGA gives 0, yet a broken formula still throws.
TEST_F(SashFormula, AdjacentSashOfASingleSashPositionIsEmpty) {
    TdvkConstruction single;
    single.BuildContour({.Width = 700, .Height = 1400}, 0);
    EXPECT_DOUBLE_EQ(single.Flugel1->EvalFormula("FGA(1)"), 0);
    EXPECT_THROW(single.Flugel1->EvalFormula("FFB +"), Error);
}

// Names come back in order of appearance with their case kept, each flagged as called or not. The
// built-ins ROUND and Int and the quoted 'FFB' are left out, and malformed input throws.
TEST(FormulaNames, NamesAsWrittenWithoutBuiltIns) {
    const auto names = FormulaNames("ROUND(FFН - fg(3)) * Int(x) + 'FFB'");
    ASSERT_EQ(names.size(), 3u);
    EXPECT_EQ(names[0].Name, "FFН");
    EXPECT_FALSE(names[0].Call);
    EXPECT_EQ(names[1].Name, "fg");
    EXPECT_TRUE(names[1].Call);
    EXPECT_EQ(names[2].Name, "x");
    EXPECT_THROW(FormulaNames("FFB +"), Error);
}

// What the catalog check says of a length formula: (formula, kinds of the faults in order,
// the names they concern joined by ",").
TEST(CheckSashFormula, FindsUnknownAndLatinNames) {
    struct Case {
        const char* formula;
        const char* kinds;
        const char* names;
    };
    const Case cases[] = {
        {"FFН - FG(3) - 350", "", ""},
        {"FL(2) + ffl(1) - FRH + FB * FFB / FRB + FGA(1) - FFGA(3)", "", ""},
        {"FFH - FG(3) - 350", "latinFormulaName", "FFH"},
        {"FH + FFH", "latinFormulaName,latinFormulaName", "FH,FFH"},
        {"ffb + Height(1)", "unknownFormulaName,unknownFormulaName", "ffb,Height"},
        {"FFB +", "badFormula", ""},
    };
    for (const Case& c : cases) {
        std::string kinds, names;
        for (const SashFormulaFault& f : CheckSashFormula(c.formula)) {
            kinds += (kinds.empty() ? "" : ",") + f.Kind;
            names += (names.empty() ? "" : ",") + f.Name;
            // HasSubstr("") always matches, so only the messages of name faults must quote the
            // formula.
            EXPECT_THAT(f.Message, HasSubstr(f.Kind == "badFormula" ? "" : c.formula));
        }
        EXPECT_EQ(kinds, c.kinds) << c.formula;
        EXPECT_EQ(names, c.names) << c.formula;
    }
    // A Latin spelling's message points to the Cyrillic one.
    EXPECT_THAT(CheckSashFormula("FFH")[0].Message, HasSubstr("Следует писать FFН"));
}

}  // namespace
}  // namespace dvk
