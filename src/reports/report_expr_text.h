#pragma once
// Reading the text of templates without evaluating it: a text object's content split into
// literal pieces and [expressions], and the shape of an expression (one name or call, the
// arguments of a call as written). Quoted texts ('a]b', 'it''s') are skipped as the evaluator
// reads them, so a bracket or a comma inside one never ends anything.
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace dvk {

// One piece of a text object's content: literal text or an [expression].
struct ReportTextPart {
    bool Expression = false;
    std::string Text;
    // Filled in by the template reader for expressions: the expression is one name or call,
    // and it names PAGE or TOTALPAGES (so it waits until the pages are known).
    bool SingleTerm = false;
    bool PageNumbers = false;
    size_t Offset = 0;  // byte offset of Text in the whole content, for marking a fault there
};

// "[[" is a literal "["; an expression runs to the first "]" outside a quoted text. Throws
// ExpressionError (model/formula.h) at the "[" of an expression that is not closed.
[[nodiscard]] std::vector<ReportTextPart> SplitReportText(std::string_view text);

// The expression without the blanks outside its quoted texts: two spellings of one expression
// give one key.
[[nodiscard]] std::string CompactExpression(std::string_view expr);

// The call whose name starts at namePos: its arguments as written (trimmed; none for "F()")
// and the offset one past its closing parenthesis. Expects a well-formed expression.
struct CallText {
    std::vector<std::string> Args;
    size_t End = 0;
};
[[nodiscard]] CallText ReadCallText(std::string_view expr, size_t namePos);

// Whether the whole expression is one name or one call of a name other than a built-in
// (so its value is that name's value, with the kind the name gave it). Expects a well-formed
// expression.
[[nodiscard]] bool IsSingleTerm(std::string_view expr);

}  // namespace dvk
