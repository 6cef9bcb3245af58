#pragma once
// Evaluates the [expressions] of a report run. The engine's own names come first (PAGE,
// TOTALPAGES, DATE, TIME, LINE, the aggregates, IIF, FORMATNUMBER, FORMATDATE), then the
// data's variables and user functions. An expression that is one name or call keeps the kind
// that name gave its value, so a bare money variable prints as money.
//
// With no data (the designer) a name the engine does not know is Empty; with data, a name the
// data does not answer is an error of the evaluator ("неизвестная переменная ..."). Errors are
// dvk::Error with the evaluator's or the data's own text; the layout adds where they happened.
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "reports/report_data.h"

namespace dvk {

// What the engine's names mean where an expression stands.
struct ReportScope {
    int Line = 0;        // LINE
    int Page = 0;        // PAGE (0 while the pages are not known)
    int TotalPages = 0;  // TOTALPAGES
    // The value of an aggregate call: the function (upper case), the compacted argument and the
    // band named by the call ("" when none). Unset outside footers and the summary.
    std::function<ReportValue(const std::string& function, const std::string& key,
                              const std::string& band)>
        Aggregate;
};

class ReportEvaluator {
public:
    ReportEvaluator(ReportData* data, ReportObjects& objects) : data_(data), objects_(objects) {}

    // singleTerm: the expression is one name or call (IsSingleTerm), so its kind is kept.
    [[nodiscard]] ReportValue Evaluate(std::string_view expr, bool singleTerm,
                                       const ReportScope& scope);

private:
    std::optional<FormulaValue> Variable(const std::string& name, const ReportScope& scope);
    std::optional<FormulaValue> Function(const std::string& name, const FormulaArgs& args,
                                         const ReportScope& scope);
    std::optional<ReportValue> EngineVariable(const std::string& upper, const ReportScope& scope);
    std::optional<ReportValue> EngineFunction(const std::string& upper, const FormulaArgs& args,
                                              const ReportScope& scope);
    // Keeps the kind of the outermost name's value.
    FormulaValue Note(const ReportValue& value);

    ReportData* data_;
    ReportObjects& objects_;
    int depth_ = 0;
    ReportValueKind topKind_ = ReportValueKind::Empty;
};

}  // namespace dvk
