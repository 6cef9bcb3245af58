/*
 * Checks template texts against the names a template may use, and lists those names for the
 * designer. The known names are gathered once from the variable groups, the user functions and the
 * engine names. They go into upper-case sets split by whether their insert text is a call.
 * CheckReportText splits a text into parts and checks each expression with CheckExpression.
 * CheckExpression rejects unknown names and aggregates outside footers and summaries, then lets
 * FindAggregates check the aggregate calls. Problem offsets are moved from the expression to the
 * whole text.
 */
#include "reports/report_names.h"

#include <set>

#include "common/text.h"
#include "model/formula.h"
#include "reports/report_aggregates.h"
#include "reports/report_expr_text.h"
#include "reports/report_functions.h"
#include "reports/report_sources.h"
#include "reports/report_template.h"
#include "reports/report_variables.h"

namespace dvk {
namespace {

// Upper-case names, split into what may stand bare and what may be called.
struct KnownNames {
    std::set<std::string> variables;
    std::set<std::string> functions;
};

// "[PAGE]" makes a variable and "[SUM(0)]" a function.
bool IsCall(const ReportName& name) { return name.Insert.find('(') != std::string::npos; }

const KnownNames& Known() {
    // Built on first use. A static local's initialization runs once, even when several threads
    // call at the same time.
    static const KnownNames known = [] {
        KnownNames k;
        const auto add = [&k](const std::vector<ReportName>& names) {
            for (const ReportName& name : names)
                (IsCall(name) ? k.functions : k.variables).insert(UpperCase(name.Name));
        };
        for (const ReportNameGroup& group : ReportVariableGroups()) add(group.Names);
        add(ReportFunctionNames());
        add(ReportEngineNames());
        return k;
    }();
    return known;
}

bool AggregatesAllowed(ReportBandKind kind) {
    return kind == ReportBandKind::Footer || kind == ReportBandKind::ReportSummary;
}

std::optional<ReportTextProblem> CheckExpression(std::string_view expr, ReportBandKind kind) {
    std::vector<FormulaName> names;
    try {
        names = FormulaNames(expr);
    } catch (const ExpressionError& e) {
        // The position is relative to the expression, and CheckReportText adds the part's offset.
        return ReportTextProblem{e.Problem, e.Pos};
    }
    std::optional<size_t> firstAggregate;
    for (const FormulaName& name : names) {
        const std::string upper = UpperCase(name.Name);
        // Aggregates are checked first, so their band rule gives a clearer message than an
        // unknown-name message would.
        if (name.Call && IsAggregateFunction(upper)) {
            if (!AggregatesAllowed(kind))
                return ReportTextProblem{
                    "функция " + upper + " допустима только в footer или reportSummary", name.Pos};
            // FindAggregates errors carry no position, so they are reported at the first
            // aggregate.
            if (!firstAggregate) firstAggregate = name.Pos;
            continue;
        }
        // A name used bare must be a variable and a called name a function: "PAGE()" is reported
        // as an unknown function.
        const std::set<std::string>& known = name.Call ? Known().functions : Known().variables;
        if (!known.contains(upper))
            return ReportTextProblem{
                (name.Call ? "неизвестная функция " : "неизвестная переменная ") + name.Name,
                name.Pos};
    }
    if (firstAggregate) {
        // Only its throwing matters here; the aggregates it finds are not used.
        try {
            (void)FindAggregates(expr);
        } catch (const Error& e) {
            return ReportTextProblem{e.what(), *firstAggregate};
        }
    }
    return std::nullopt;
}

}  // namespace

std::vector<ReportName> ReportEngineNames() {
    return {
        {"PAGE", "Номер страницы", "[PAGE]"},
        {"TOTALPAGES", "Число страниц отчёта", "[TOTALPAGES]"},
        {"DATE", "Сегодняшняя дата", "[DATE]"},
        {"TIME", "Текущее время (чч:мм)", "[TIME]"},
        {"LINE", "Номер строки в бэнде данных", "[LINE]"},
        {"SUM", "Сумма по строкам бэнда (в footer и reportSummary)", "[SUM(0)]"},
        {"AVG", "Среднее по строкам бэнда (в footer и reportSummary)", "[AVG(0)]"},
        {"MIN", "Наименьшее по строкам бэнда (в footer и reportSummary)", "[MIN(0)]"},
        {"MAX", "Наибольшее по строкам бэнда (в footer и reportSummary)", "[MAX(0)]"},
        {"COUNT", "Число строк бэнда (в footer и reportSummary)", "[COUNT()]"},
        {"IIF", "Значение по условию (условие, если да, если нет)", "[IIF(1 = 1, '', '')]"},
        {"FORMATNUMBER", "Число с заданным числом знаков (число, знаков)", "[FORMATNUMBER(0, 2)]"},
        {"FORMATDATE", "Дата в виде дд.мм.гггг", "[FORMATDATE(DATE)]"},
        {"INT", "Целая часть числа", "[INT(0)]"},
        {"FRAC", "Дробная часть числа", "[FRAC(0)]"},
        {"ROUND", "Число, округлённое до целого", "[ROUND(0)]"},
    };
}

std::vector<ReportNameGroup> ReportNameGroups() {
    // Data sources come first, then the variable groups with their titles prefixed, then the
    // functions and engine names.
    std::vector<ReportNameGroup> groups{{"Источники данных", ReportSourceNames()}};
    for (ReportNameGroup& group : ReportVariableGroups()) {
        group.Title = "Переменные: " + group.Title;
        groups.push_back(std::move(group));
    }
    groups.push_back({"Функции", ReportFunctionNames()});
    groups.push_back({"Встроенные имена", ReportEngineNames()});
    return groups;
}

std::optional<ReportTextProblem> CheckReportText(std::string_view text, ReportBandKind bandKind) {
    std::vector<ReportTextPart> parts;
    try {
        parts = SplitReportText(text);
    } catch (const ExpressionError& e) {
        return ReportTextProblem{e.Problem, e.Pos};
    }
    for (const ReportTextPart& part : parts) {
        if (!part.Expression) continue;
        if (std::optional<ReportTextProblem> problem = CheckExpression(part.Text, bandKind)) {
            // In "Total: [FOO]" the expression starts at offset 8, so a problem at 0 in it is
            // reported at 8.
            problem->Offset += part.Offset;
            // Only the first problem in the text is reported.
            return problem;
        }
    }
    return std::nullopt;
}

}  // namespace dvk
