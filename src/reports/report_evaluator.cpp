/*
 * Evaluates report expressions by giving the formula evaluator hooks that resolve names first
 * against the engine's own variables and functions, then against the report data. Each hook call
 * runs under a DepthGuard, and Note records a value's kind only at depth 1. As a result, an
 * expression that is one name or call reports that name's kind, while names met while its
 * arguments are evaluated are ignored. Evaluate saves and clears depth_ and topKind_ for its run
 * and restores them on return or exception, so a nested evaluation from a hook leaves the outer
 * one intact.
 */
#include "reports/report_evaluator.h"

#include <cmath>
#include <utility>

#include "common/datetime.h"
#include "common/error.h"
#include "common/text.h"
#include "reports/report_aggregates.h"
#include "reports/report_display.h"
#include "reports/report_expr_text.h"

namespace dvk {
namespace {

ReportValueKind KindOf(const FormulaValue& v) {
    // A computed result is only ever Real, Boolean or Text; Integer, Money and Date survive only
    // through a single term.
    if (std::holds_alternative<double>(v)) return ReportValueKind::Real;
    if (std::holds_alternative<bool>(v)) return ReportValueKind::Boolean;
    return ReportValueKind::Text;
}

std::string TimeOfDay(DateTime now) {
    const std::string full = FormatDateTime(now);  // dd.mm.yyyy hh:mm:ss
    // The five characters from index 11 of that form are the hours and minutes.
    return full.substr(11, 5);
}

// Counts the hooks under way, so that only the outermost name's kind is kept.
class DepthGuard {
public:
    explicit DepthGuard(int& depth) : depth_(depth) { ++depth_; }
    ~DepthGuard() { --depth_; }
    DepthGuard(const DepthGuard&) = delete;
    DepthGuard& operator=(const DepthGuard&) = delete;

private:
    int& depth_;
};

}  // namespace

ReportValue ReportEvaluator::Evaluate(std::string_view expr, bool singleTerm,
                                      const ReportScope& scope) {
    FormulaHooks hooks;
    hooks.variable = [&](const std::string& name) { return Variable(name, scope); };
    hooks.function = [&](const std::string& name, const FormulaArgs& args) {
        return Function(name, args, scope);
    };
    // Kept over a nested evaluation, should a hook evaluate another expression.
    const int outerDepth = std::exchange(depth_, 0);
    const ReportValueKind outerKind = std::exchange(topKind_, ReportValueKind::Empty);
    const auto restore = [&] {
        depth_ = outerDepth;
        topKind_ = outerKind;
    };
    FormulaValue value;
    try {
        value = EvalExpression(expr, hooks);
    } catch (...) {
        restore();
        throw;
    }
    const ReportValueKind kind = singleTerm ? topKind_ : KindOf(value);
    restore();
    return {kind, std::move(value)};
}

FormulaValue ReportEvaluator::Note(const ReportValue& value) {
    // Names reached while a function evaluates its arguments come in at depth 2 or more, so only
    // the outermost call's own result sets the kind.
    if (depth_ == 1) topKind_ = value.Kind;
    return value.Value;
}

std::optional<FormulaValue> ReportEvaluator::Variable(const std::string& name,
                                                      const ReportScope& scope) {
    const DepthGuard guard(depth_);
    if (std::optional<ReportValue> own = EngineVariable(UpperCase(name), scope)) return Note(*own);
    // Without data, a name the engine does not know becomes Empty; with data, an unanswered name
    // returns nullopt for the formula evaluator to report.
    if (!data_) return Note({});
    if (std::optional<ReportValue> v = data_->Variable(name)) return Note(*v);
    return std::nullopt;
}

std::optional<FormulaValue> ReportEvaluator::Function(const std::string& name,
                                                      const FormulaArgs& args,
                                                      const ReportScope& scope) {
    const DepthGuard guard(depth_);
    if (std::optional<ReportValue> own = EngineFunction(UpperCase(name), args, scope))
        return Note(*own);
    if (!data_) return Note({});
    if (std::optional<ReportValue> v = data_->Function(name, args, objects_)) return Note(*v);
    return std::nullopt;
}

std::optional<ReportValue> ReportEvaluator::EngineVariable(const std::string& upper,
                                                           const ReportScope& scope) {
    if (upper == "PAGE") return ReportValue{ReportValueKind::Integer, double(scope.Page)};
    if (upper == "TOTALPAGES")
        return ReportValue{ReportValueKind::Integer, double(scope.TotalPages)};
    if (upper == "LINE") return ReportValue{ReportValueKind::Integer, double(scope.Line)};
    if (upper == "DATE")
        return ReportValue{ReportValueKind::Date, double(DatePart(SystemClock().Now()))};
    if (upper == "TIME") return ReportValue{ReportValueKind::Text, TimeOfDay(SystemClock().Now())};
    return std::nullopt;
}

std::optional<ReportValue> ReportEvaluator::EngineFunction(const std::string& upper,
                                                           const FormulaArgs& args,
                                                           const ReportScope& scope) {
    if (IsAggregateFunction(upper)) {
        if (!scope.Aggregate)
            throw Error("функция " + upper + " допустима только в footer или reportSummary");
        const bool count = upper == "COUNT";
        const size_t bandArg = count ? 0 : 1;
        // COUNT's only argument is the band; the other aggregates take the expression first and
        // the band second. The key is the compacted source text, so "SUM(Qty * Price, 'Data')" and
        // "SUM(Qty*Price,'Data')" both ask for key "Qty*Price" and band "Data".
        const std::string key = count || args.Count() == 0 ? "" : CompactExpression(args.Source(0));
        const std::string band = args.Count() > bandArg ? FormulaToText(args.Value(bandArg)) : "";
        return scope.Aggregate(upper, key, band);
    }
    if (upper == "IIF") {
        if (args.Count() != 3) throw Error("функции IIF нужны три аргумента");
        // Only the chosen branch is asked for its value, and its kind comes from the result, so
        // IIF over a money variable yields Real.
        FormulaValue v = args.Value(FormulaToBool(args.Value(0)) ? 1 : 2);
        const ReportValueKind kind = KindOf(v);
        return ReportValue{kind, std::move(v)};
    }
    if (upper == "FORMATNUMBER") {
        if (args.Count() != 2) throw Error("функции FORMATNUMBER нужны два аргумента");
        const double decimals = FormulaToNumber(args.Value(1));
        // The count is cut to an int after the range check: 2.7 gives two decimals.
        if (decimals < 0 || decimals > 10) throw Error("FORMATNUMBER: число знаков от 0 до 10");
        return ReportValue{
            ReportValueKind::Text,
            FormatReportNumber(FormulaToNumber(args.Value(0)), static_cast<int>(decimals), true)};
    }
    if (upper == "FORMATDATE") {
        if (args.Count() != 1) throw Error("функции FORMATDATE нужен один аргумент");
        return ReportValue{ReportValueKind::Text,
                           FormatDate(DateTime{FormulaToNumber(args.Value(0))})};
    }
    return std::nullopt;
}

}  // namespace dvk
