#include "reports/report_evaluator.h"

#include <gtest/gtest.h>

#include "fake_report_data.h"
#include "reports/report_display.h"
#include "reports/report_expr_text.h"
#include "support/error_text.h"

namespace dvk {
namespace {

class NoObjects final : public ReportObjects {
public:
    // Reports that no template object exists and ignores picture loads, so no function here can
    // reach an object.
    bool HasObject(const std::string&) const override { return false; }
    void LoadPicture(const std::string&, const std::string&) override {}
};

TEST(ReportEvaluator, EngineNamesComeFirstAndOneNameKeepsItsKind) {
    test::FakeReportData data;
    data.Variables["M"] = [] { return test::MoneyValue(1234.5); };
    // The engine's LINE takes precedence, so this lambda is never called; the text only shows if
    // it ever were.
    data.Variables["LINE"] = [] { return test::Text("never asked"); };
    data.Functions["TWICE"] = [](const FormulaArgs& args, ReportObjects&) {
        return std::optional<ReportValue>(test::MoneyValue(2 * FormulaToNumber(args.Value(0))));
    };
    NoObjects objects;
    ReportEvaluator eval(&data, objects);
    ReportScope scope;
    scope.Line = 7;
    scope.Page = 2;
    const struct {
        const char* expr;
        const char* shown;
    } cases[] = {
        {"M", "1 234,50"},
        {"M * 1", "1234,5"},  // arithmetic gives a plain number
        {"TWICE(M)", "2 469,00"},
        {"TWICE(LINE) + 0", "14"},
        {"line", "7"},
        {"Page", "2"},
        {"IIF(M > 1000, 'много', 1 / 0)", "много"},  // the other branch is never evaluated
        {"FORMATNUMBER(M * 1000, 1)", "1 234 500,0"},
        {"FORMATDATE(45356)", "05.03.2024"},
        {"M > 1", "Да"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(DisplayValue(eval.Evaluate(c.expr, IsSingleTerm(c.expr), scope), ""), c.shown)
            << c.expr;

    EXPECT_NE(test::ErrorText([&] {
                  (void)eval.Evaluate("NOPE", true, scope);
              }).find("неизвестная переменная NOPE"),
              std::string::npos);
    EXPECT_NE(test::ErrorText([&] {
                  (void)eval.Evaluate("NOPE(1)", true, scope);
              }).find("неизвестная функция NOPE"),
              std::string::npos);
    // The scope sets no Aggregate, so SUM is refused here, and the message points to the footer.
    EXPECT_NE(test::ErrorText([&] { (void)eval.Evaluate("SUM(M)", true, scope); }).find("footer"),
              std::string::npos);

    ReportEvaluator designer(nullptr, objects);
    // With null data the unknown variable NOPE and the unknown function F both become empty text,
    // leaving only "№" after concatenation.
    EXPECT_EQ(DisplayValue(designer.Evaluate("'№' + NOPE + F(1)", false, scope), ""), "№");
}

}  // namespace
}  // namespace dvk
