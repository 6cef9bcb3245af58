// The designer's list of names against what the provider and the engine answer, and the check
// of a text object's content as it is typed.
#include "reports/report_names.h"

#include <set>

#include "fake_report_data.h"
#include "report_provider_fixture.h"
#include "reports/report_evaluator.h"
#include "reports/report_template.h"

namespace dvk::test {
namespace {

// Throws so that a missing group fails the test with the title in the message.
const ReportNameGroup& GroupTitled(const std::vector<ReportNameGroup>& groups,
                                   const std::string& title) {
    for (const ReportNameGroup& g : groups)
        if (g.Title == title) return g;
    throw Error("нет группы " + title);
}

TEST(ReportNames, EveryNameIsListedOnceWithAMeaningAndAnInsertText) {
    std::set<std::string> seen;
    for (const ReportNameGroup& group : ReportNameGroups()) {
        EXPECT_FALSE(group.Names.empty()) << group.Title;
        for (const ReportName& n : group.Names) {
            EXPECT_TRUE(seen.insert(n.Name).second) << n.Name;
            EXPECT_FALSE(n.Description.empty()) << n.Name;
            // A name's insert text must contain the name itself, e.g. "[_POS_ORDERNO]" for
            // _POS_ORDERNO.
            EXPECT_NE(n.Insert.find(n.Name), std::string::npos) << n.Name;
        }
    }
    const auto groups = ReportNameGroups();
    EXPECT_EQ(GroupTitled(groups, "Источники данных").Names.size(), 5u);
    EXPECT_EQ(GroupTitled(groups, "Переменные: Позиция").Names.front().Insert, "[_POS_ORDERNO]");
    EXPECT_EQ(GroupTitled(groups, "Функции").Names.front().Insert, "[_INIT_ORDERMATLIST('')]");
}

// Where the order report stands on its first position, complect, item and material row, every
// listed variable but the selection's has a value of its own, not the blank of a name whose
// record is missing; so a listed name without its branch in the provider shows here.
TEST_F(ReportProviderTest, EveryListedNameIsAnsweredByTheProvider) {
    // Moves each nested source to its first row, parent before child, so variables of every level
    // have a current record. The material list is walked only after the _INIT_ORDERMATLIST call
    // with an empty argument.
    provider.AttachDocument(&order);
    for (const char* source : {"frdOrderPosSpec", "frdFrameFurnCompSpec", "frdFurnCompItemSpec"})
        provider.First(source);
    const std::string none;
    (void)Call("_INIT_ORDERMATLIST", {none});
    provider.First("frdOrderMatList");
    // These names may be Empty here; for all other variables an Empty value means the provider did
    // not find the record behind the name.
    const std::set<std::string> blankInThisFixture = {
        "_POS_ORDERNO",  // selection reports only
        "_OMS_PRODARTICLE1",  "_OMS_PRODARTICLE2",  "_OMS_PRODARTICLE3",
        "_FCIS_PRODARTICLE1", "_FCIS_PRODARTICLE2", "_FCIS_PRODARTICLE3",
        "_FCIS_SHORTNAME",    "_FCIS_GOST",         "_FCIS_PRINTABLE"};
    const std::vector<ReportNameGroup> groups = ReportNameGroups();
    for (const ReportNameGroup& group : groups) {
        // The selection's variables and the non-variable groups are skipped.
        if (group.Title == "Переменные: Выборка" || !group.Title.starts_with("Переменные"))
            continue;
        for (const ReportName& n : group.Names) {
            // Var gives nullopt for a name the provider does not know, so that is a hard failure.
            const auto value = Var(n.Name);
            ASSERT_TRUE(value) << n.Name;
            if (!blankInThisFixture.contains(n.Name)) {
                EXPECT_NE(value->Kind, ReportValueKind::Empty) << n.Name;
            }
        }
    }
    for (const ReportName& n : GroupTitled(groups, "Функции").Names)
        EXPECT_TRUE(Call(n.Name, {none, none, none})) << n.Name;
    for (const ReportName& n : GroupTitled(groups, "Источники данных").Names)
        EXPECT_TRUE(provider.HasSource(n.Insert)) << n.Name;
}

class NoObjects final : public ReportObjects {
public:
    bool HasObject(const std::string&) const override { return false; }
    void LoadPicture(const std::string&, const std::string&) override {}
};

// Data that knows no name: every listed engine name must be the engine's own to evaluate.
TEST(ReportNames, EngineNamesAreTheEnginesOwn) {
    FakeReportData data;
    NoObjects objects;
    ReportEvaluator eval(&data, objects);
    ReportScope scope;
    // Returning an empty value for any aggregate lets SUM, COUNT and the like evaluate outside a
    // footer.
    scope.Aggregate = [](const std::string&, const std::string&, const std::string&) {
        return ReportValue{};
    };
    for (const ReportName& n : ReportEngineNames()) {
        // Drops the surrounding brackets: "[PAGE]" becomes "PAGE".
        const std::string expr = n.Insert.substr(1, n.Insert.size() - 2);
        EXPECT_NO_THROW((void)eval.Evaluate(expr, false, scope)) << expr;
    }
}

TEST(ReportNames, CheckReportTextFindsTheFirstFaultAndWhere) {
    const auto data = ReportBandKind::MasterData;
    const auto footer = ReportBandKind::Footer;
    const struct {
        const char* text;
        ReportBandKind band;
        const char* problem;  // "" for none
        size_t offset;
    } cases[] = {
        {"", data, "", 0},
        {"Заказ № [_ORDER_NO] от [_order_date]", data, "", 0},
        {"[[буквально] и [PAGE] из [TOTALPAGES]", data, "", 0},
        {"[IIF(_POS_NUMBER > 1, 'шт', '')] [FORMATNUMBER(_OMS_COST, 2)]", data, "", 0},
        {"[_REPLACESTR('a]b', ']', '')]", data, "", 0},
        {"Итого: [SUM(_OMS_COST)] из [COUNT('Items')]", footer, "", 0},
        {"[SUM(_OMS_COST)]", ReportBandKind::ReportSummary, "", 0},
        {"Заказ [_ORDER_NO", data, "не закрыта скобка выражения", 11},
        {"[_ORDER_NO] [1 +]", data, "выражение оборвано, ожидается значение", 16},
        {"[]", data, "пустое выражение", 1},
        {"№ [_ORDER_NUM]", data, "неизвестная переменная _ORDER_NUM", 5},
        {"[_ORDER_NO + _LOADLOGO]", data, "неизвестная переменная _LOADLOGO", 13},
        {"[_NO_SUCH('')]", data, "неизвестная функция _NO_SUCH", 1},
        {"[PAGE()]", data, "неизвестная функция PAGE", 1},
        {"[frdOrderPosSpec]", data, "неизвестная переменная frdOrderPosSpec", 1},
        {"Итого: [SUM(_OMS_COST)]", data, "функция SUM допустима только в footer или reportSummary",
         13},
        {"[1 + count()]", ReportBandKind::PageFooter,
         "функция COUNT допустима только в footer или reportSummary", 5},
        {"[SUM(_OMS_COST, _ORDER_NO)]", footer,
         "аргумент _ORDER_NO функции SUM должен быть именем бэнда в кавычках", 1},
    };
    for (const auto& c : cases) {
        const auto problem = CheckReportText(c.text, c.band);
        if (!*c.problem) {
            EXPECT_FALSE(problem) << c.text << ": " << problem->Message;
            continue;
        }
        ASSERT_TRUE(problem) << c.text;
        EXPECT_EQ(problem->Message, c.problem) << c.text;
        EXPECT_EQ(problem->Offset, c.offset) << c.text;
    }
}

}  // namespace
}  // namespace dvk::test
