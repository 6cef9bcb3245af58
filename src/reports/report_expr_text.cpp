/*
 * Scans report text and expression source without evaluating it. Single-quoted strings, with '' as
 * an escaped quote, are skipped whole, so brackets, commas and blanks inside them are kept.
 * SplitReportText cuts a text into literal and [expression] parts with their source offsets, and
 * CompactExpression strips blanks to make comparable keys. ReadCallText and IsSingleTerm find a
 * call's arguments and whether an expression is one name or call.
 */
#include "reports/report_expr_text.h"

#include "common/error.h"
#include "common/text.h"
#include "model/formula.h"

namespace dvk {
namespace {

// The offset one past the quoted text that opens at pos ('' inside is one quote); the end of
// expr when it is not closed (the evaluator reports that one).
size_t SkipQuoted(std::string_view expr, size_t pos) {
    // pos is the opening quote: from 0 in "'it''s'x" the doubled quote is stepped over and 7 is
    // returned.
    for (size_t i = pos + 1; i < expr.size(); ++i) {
        if (expr[i] != '\'') continue;
        if (i + 1 < expr.size() && expr[i + 1] == '\'') {
            ++i;
            continue;
        }
        return i + 1;
    }
    return expr.size();
}

size_t FirstNonBlank(std::string_view s) {
    size_t i = 0;
    while (i < s.size() && static_cast<unsigned char>(s[i]) <= ' ') ++i;
    return i;
}

size_t EndOfNonBlank(std::string_view s) {
    size_t i = s.size();
    while (i > 0 && static_cast<unsigned char>(s[i - 1]) <= ' ') --i;
    return i;
}

}  // namespace

std::vector<ReportTextPart> SplitReportText(std::string_view text) {
    std::vector<ReportTextPart> parts;
    std::string literal;
    size_t start = 0;  // where the literal under way began
    size_t i = 0;
    while (i < text.size()) {
        if (text[i] != '[') {
            literal += text[i++];
            continue;
        }
        // "[[" writes one literal "[" and a lone "]" stays literal: "a[[b] [x]" gives the literal
        // "a[b] " at offset 0 and the expression "x" at offset 7.
        if (i + 1 < text.size() && text[i + 1] == '[') {
            literal += '[';
            i += 2;
            continue;
        }
        size_t j = i + 1;
        while (j < text.size() && text[j] != ']') j = text[j] == '\'' ? SkipQuoted(text, j) : j + 1;
        if (j >= text.size()) {
            const std::string problem = "не закрыта скобка выражения";
            throw ExpressionError(problem + ": " + std::string(text.substr(i)), problem, i);
        }
        if (!literal.empty()) parts.push_back({false, std::move(literal), false, false, start});
        literal.clear();
        parts.push_back({true, std::string(text.substr(i + 1, j - i - 1)), false, false, i + 1});
        start = j + 1;
        i = j + 1;
    }
    if (!literal.empty()) parts.push_back({false, std::move(literal), false, false, start});
    return parts;
}

std::string CompactExpression(std::string_view expr) {
    std::string out;
    size_t i = 0;
    while (i < expr.size()) {
        if (expr[i] == '\'') {
            const size_t end = SkipQuoted(expr, i);
            out.append(expr.substr(i, end - i));
            i = end;
        } else {
            if (static_cast<unsigned char>(expr[i]) > ' ') out += expr[i];
            ++i;
        }
    }
    return out;
}

CallText ReadCallText(std::string_view expr, size_t namePos) {
    CallText call;
    size_t i = expr.find('(', namePos);
    if (i == std::string_view::npos) return {{}, expr.size()};
    size_t argStart = ++i;
    int depth = 0;
    while (i < expr.size()) {
        const char c = expr[i];
        if (c == '\'') {
            i = SkipQuoted(expr, i);
            continue;
        }
        // "(" is counted before the test and ")" after it, so only a ")" at depth 0 closes the
        // call, and commas inside nested parentheses do not split.
        if (c == '(') ++depth;
        if ((c == ',' || c == ')') && depth == 0) {
            std::string arg = Trim(expr.substr(argStart, i - argStart));
            // An empty argument is kept except as the only one: "F()" has no arguments, "F(,)" has
            // two empty ones, and "F(a,)" has "a" and an empty one.
            if (!arg.empty() || c == ',' || !call.Args.empty()) call.Args.push_back(std::move(arg));
            argStart = i + 1;
            if (c == ')') {
                call.End = i + 1;
                return call;
            }
        }
        if (c == ')') --depth;
        ++i;
    }
    call.End = expr.size();
    return call;
}

bool IsSingleTerm(std::string_view expr) {
    const std::vector<FormulaName> names = FormulaNames(expr);
    const size_t begin = FirstNonBlank(expr);
    const size_t end = EndOfNonBlank(expr);
    // The first name must start at the first non-blank character, and the name or its whole call
    // must reach the last one: "Price" and "SUM(Qty)" qualify, while "Price * 2" and "(Price)" do
    // not.
    if (names.empty() || names.front().Pos != begin) return false;
    const FormulaName& first = names.front();
    if (!first.Call) return begin + first.Name.size() == end;
    return ReadCallText(expr, first.Pos).End == end;
}

}  // namespace dvk
