#pragma once
// The expression language of the catalog's length formulas and of the report templates'
// [expressions]. One evaluator serves both, so a formula means the same thing everywhere.
//
//   value    := number ("12", "1.5") | text ('abc', '' inside is one quote)
//             | name | name "(" [expr {"," expr}] ")"   (at most three arguments)
//   operators, loosest first:  OR;  AND;  NOT;  = <> < > <= >=;  + -;  * / MOD;  unary - +
//
// Keywords and the built-in functions INT (truncation), FRAC (signed fraction) and ROUND
// (nearest whole number, ties to even) are case-insensitive. Every other name goes to the
// caller's hooks exactly as written: a bare name to the variable hook, a call to the function
// hook, which may evaluate the arguments it needs. A hook that returns nullopt leaves the name
// unknown. Names are letters (any non-ASCII letter too, so "FFН" with a Cyrillic En is a
// name), digits, "_" and inner dots; they start with a letter or "_".
//
// Comparisons of two texts use cp1251 byte order; "+" of two texts joins them; a text used
// as a number must hold a number ("" counts as 0). Comparisons, AND, OR and NOT give
// booleans; a boolean used as a number is 1 or 0, a number used as a boolean is true when
// not 0. AND and OR stop as soon as the result is known.
//
// A malformed expression, an unknown name, a division by zero or a value of the wrong kind
// throws ExpressionError whose text names the expression and the character position (1-based).
#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

#include "common/error.h"

namespace dvk {

// An error at a place of an expression: what() is the whole message; Problem the bare reason
// and Pos the byte offset it was found at, so that an editor can mark the place.
class ExpressionError : public Error {
public:
    ExpressionError(const std::string& message, std::string problem, size_t pos)
        : Error(message), Problem(std::move(problem)), Pos(pos) {}
    std::string Problem;
    size_t Pos = 0;
};

using FormulaValue = std::variant<double, bool, std::string>;

// The arguments of a call, handed to the function hook unevaluated.
class FormulaArgs {
public:
    virtual size_t Count() const = 0;
    // Evaluates argument i (0-based; throws like the whole expression would).
    virtual FormulaValue Value(size_t i) const = 0;
    // The argument as written in the expression.
    virtual std::string Source(size_t i) const = 0;

protected:
    ~FormulaArgs() = default;
};

struct FormulaHooks {
    std::function<std::optional<FormulaValue>(const std::string& name)> variable;
    std::function<std::optional<FormulaValue>(const std::string& name, const FormulaArgs& args)>
        function;
};

FormulaValue EvalExpression(std::string_view text, const FormulaHooks& hooks);
// The value of the expression as a number.
double EvalFormula(std::string_view text, const FormulaHooks& hooks);

// A name an expression uses: a variable, or a function it calls. Built-in functions are not
// names of the caller's and are left out; the names inside their arguments are not.
struct FormulaName {
    std::string Name;  // as written
    bool Call = false;
    size_t Pos = 0;  // byte offset in the expression
};
// The names of an expression in the order written, without evaluating it; throws dvk::Error
// for a malformed expression as EvalExpression would.
std::vector<FormulaName> FormulaNames(std::string_view text);

// Conversions with the rules above; FormulaToNumber throws dvk::Error for a text that holds
// no number. Numbers become texts in their shortest exact form with "." ("2.5", "3").
double FormulaToNumber(const FormulaValue& value);
bool FormulaToBool(const FormulaValue& value);
std::string FormulaToText(const FormulaValue& value);

}  // namespace dvk
