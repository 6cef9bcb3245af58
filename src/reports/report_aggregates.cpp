/*
 * Finds the aggregate calls SUM, AVG, MIN, MAX and COUNT in a report expression and keeps their
 * running totals. FindAggregates walks the names FormulaNames reports and reads each aggregate
 * call's text with ReadCallText. ReadAggregate then checks the call's arguments and band name and
 * turns it into a ReportAggregate. AggregateTotal keeps a sum, minimum, maximum, row count and the
 * value kind seen, and Result derives each function's value and kind from them.
 */
#include "reports/report_aggregates.h"

#include <algorithm>

#include "common/error.h"
#include "common/text.h"
#include "model/formula.h"
#include "reports/report_expr_text.h"

namespace dvk {
namespace {

// 'Items' -> Items; anything but one quoted text is refused.
std::string BandArgument(const std::string& function, const std::string& arg) {
    // The text must start and end with a quote, with no other quote between. 'Items' gives Items;
    // 'A'B' fails because its second quote is at 2, not 4; 'Items fails. '' passes and gives an
    // empty name.
    const bool quoted = arg.size() >= 2 && arg.front() == '\'' && arg.back() == '\'';
    if (!quoted || arg.find('\'', 1) != arg.size() - 1)
        throw Error("аргумент " + arg + " функции " + function +
                    " должен быть именем бэнда в кавычках");
    return arg.substr(1, arg.size() - 2);
}

ReportAggregate ReadAggregate(const std::string& function, const CallText& call) {
    ReportAggregate agg;
    agg.Function = function;
    const bool count = function == "COUNT";
    // COUNT's band is its first argument, the others' their second. COUNT('Items') gives Band
    // Items; SUM(x,'Items') gives Argument x and Band Items; SUM(x) leaves Band empty.
    const size_t bandArg = count ? 0 : 1;
    if (!count) {
        if (call.Args.empty() || call.Args[0].empty())
            throw Error("функции " + function + " нужно выражение");
        agg.Argument = call.Args[0];
        agg.Key = CompactExpression(agg.Argument);
    }
    // COUNT with two arguments or SUM with three throws here.
    if (call.Args.size() > bandArg + 1) throw Error("лишние аргументы функции " + function);
    if (call.Args.size() == bandArg + 1) agg.Band = BandArgument(function, call.Args[bandArg]);
    return agg;
}

}  // namespace

bool IsAggregateFunction(const std::string& upperName) {
    return upperName == "SUM" || upperName == "AVG" || upperName == "MIN" || upperName == "MAX" ||
           upperName == "COUNT";
}

std::vector<ReportAggregate> FindAggregates(std::string_view expr) {
    std::vector<ReportAggregate> found;
    size_t end = 0;
    for (const FormulaName& name : FormulaNames(expr)) {
        const std::string upper = UpperCase(name.Name);
        // end is where the last aggregate call read ends, so names inside it, such as a nested
        // SUM, are skipped; only outermost calls are returned. The name is compared in upper case,
        // so sum( counts too.
        if (!name.Call || name.Pos < end || !IsAggregateFunction(upper)) continue;
        const CallText call = ReadCallText(expr, name.Pos);
        found.push_back(ReadAggregate(upper, call));
        end = call.End;
    }
    return found;
}

void AggregateTotal::Add(const ReportValue& value) {
    // An Empty value counts as 0 for every function and still counts as a row.
    const double x = value.Kind == ReportValueKind::Empty ? 0 : FormulaToNumber(value.Value);
    // The first row sets the minimum and maximum whatever the starting zeros are.
    if (count_ == 0 || x < min_) min_ = x;
    if (count_ == 0 || x > max_) max_ = x;
    sum_ += x;
    ++count_;
    // An Empty first row leaves the kind open, so Empty then Integer gives Integer. Once a kind is
    // set, any other, Empty included, makes the total mixed.
    if (kind_ == ReportValueKind::Empty)
        kind_ = value.Kind;
    else if (kind_ != value.Kind)
        mixed_ = true;
}

ReportValue AggregateTotal::Result(const std::string& function) const {
    // COUNT counts rows from Add and AddRow alike.
    if (function == "COUNT") return {ReportValueKind::Integer, static_cast<double>(count_)};
    // AVG of Integer rows 1 and 2 gives Real 1.5, while Money keeps its kind for every function.
    const bool keep = !mixed_ && (kind_ == ReportValueKind::Money ||
                                  (kind_ == ReportValueKind::Integer && function != "AVG"));
    const ReportValueKind kind = keep ? kind_ : ReportValueKind::Real;
    if (function == "SUM") return {kind, sum_};
    if (function == "MIN") return {kind, min_};
    if (function == "MAX") return {kind, max_};
    // Any function name other than those above gets the average.
    return {kind, count_ ? sum_ / static_cast<double>(count_) : 0.0};
}

}  // namespace dvk
