// Expansion of a single sash of 700 x 1400: messages, lengths, handle, colours, merging and
// debug mode, ordering.
#include <gtest/gtest.h>

#include "support/engine_fixture.h"

namespace dvk::test {
namespace {

// This is the shared opening of the per-element messages, naming complect K and element E. Each
// case appends its own reason, and because the comparison is exact, the \r\n breaks must match.
const std::string kOwning =
    "В БД наборов фурнитуры в комплекте [Комплект K]\r\nсодержится элемент фурнитуры [Элемент "
    "E],\r\n";

// rule holds the extra fields of element E's rule in complect K; message is the complete text the
// expansion must raise.
struct MessageCase {
    const char* name;
    Fields rule;
    std::string message;
};
// Cases print by name, so the test list stays readable.
void PrintTo(const MessageCase& c, std::ostream* os) { *os << c.name; }

class RuleMessageTest : public ::testing::TestWithParam<MessageCase> {};

// The OK rule runs first, so an empty item list shows that the failure also discards items already
// made. FrnSet and FrnArt must also be left unfiltered after the error.
TEST_P(RuleMessageTest, EndsTheExpansionWithNoItems) {
    const MessageCase& c = GetParam();
    EngineFixture f;
    f.AddComplect("K");
    f.AddSimple("K", "OK", "A-OK");  // expanded before the failing rule
    f.AddSimple("K", "E", "A", c.rule);
    f.Choose("K");
    EXPECT_EQ(f.ExpandError(), c.message);
    EXPECT_TRUE(f.Items().empty());
    EXPECT_FALSE(f.Cat().FrnSet.Filtered());
    EXPECT_FALSE(f.Cat().FrnArt.Filtered());
}

// Each reason fragment below sits between kOwning and a final sentence that names which side or
// angle number was wrong.
const std::string kLengthSide =
    "для которого определены условия установки, зависящие от\r\nдлины стороны, на которую он "
    "устанавливается.\r\n";
const std::string kRadiusSide =
    "для которого определены условия установки, зависящие от\r\nрадиуса стороны, на которую он "
    "устанавливается.\r\n";
const std::string kAdjacent =
    "для которого определены условия установки, зависящие от\r\nдлины стороны смежной створки.\r\n";
const std::string kCalcSide =
    "который использует принцип расчета, зависящий от\r\nпараметров стороны, на которую он "
    "устанавливается.\r\n";

// Side numbers 5 and -1 lie outside the four sides of the sash. A Min or Max given without a side
// number (M7SideZero, M10) fails the same way. M18's length is FFB - 800.25, shown rounded to one
// decimal with a decimal comma as -100,3 against MinLen 100. AlertText shows that a rule's own
// alert replaces the whole message, with no kOwning prefix.
INSTANTIATE_TEST_SUITE_P(
    Messages, RuleMessageTest,
    ::testing::Values(
        MessageCase{
            "M6AdjacentArticleWithoutAdjacentSash",
            {{"UseIfArt", "X"}},
            "В БД наборов фурнитуры в комплекте [Комплект K]\r\nсодержится элемент фурнитуры "
            "[Элемент E],\r\nдля которого определена ссылка на артикул смежной штульповой "
            "створки.\r\nКомплект для смежной створки еще не определен. Установите сначала "
            "комплект на соседнюю створку!"},
        MessageCase{
            "M7",
            {{"FFL1No", 5}, {"FFL1Min", 1}},
            kOwning + kLengthSide + "Номер 1-ой расчетной стороны в условиях определен неверно!"},
        MessageCase{
            "M7SideZero",
            {{"FFL1Max", 1}},
            kOwning + kLengthSide + "Номер 1-ой расчетной стороны в условиях определен неверно!"},
        MessageCase{
            "M8",
            {{"FFL2No", -1}, {"FFL2Max", 1}},
            kOwning + kLengthSide + "Номер 2-ой расчетной стороны в условиях определен неверно!"},
        MessageCase{
            "M9",
            {{"FFR1No", 5}, {"FFR1Type", 2}},
            kOwning + kRadiusSide + "Номер 1-ой расчетной стороны в условиях определен неверно!"},
        MessageCase{
            "M10",
            {{"FFR2Max", 10}},
            kOwning + kRadiusSide + "Номер 2-ой расчетной стороны в условиях определен неверно!"},
        MessageCase{
            "M11",
            {{"FFANo", 5}, {"FFAMin", 1.0}},
            kOwning +
                "для которого определены условия установки, зависящие от\r\nпараметров угла, на "
                "который он устанавливается.\r\nНомер расчетного угла в условиях определен "
                "неверно!"},
        MessageCase{
            "M13",
            {{"FFL21No", 1}, {"FFL21Min", 1}},
            kOwning + kAdjacent + "Смежная створка не установлена. Установите сначала створку."},
        MessageCase{
            "M13SecondCondition",
            {{"FFL22No", 1}, {"FFL22Max", 1}},
            kOwning + kAdjacent + "Смежная створка не установлена. Установите сначала створку."},
        MessageCase{"M14",
                    {{"Condition", 4}},
                    kOwning + kCalcSide + "Номер 1-ой расчетной стороны определен неверно!"},
        // The side is checked before the scheme is read.
        MessageCase{"M14ByScaling",
                    {{"ScaleCondition", 3}, {"ScaleScheme", "100"}, {"Side1No", 9}},
                    kOwning + kCalcSide + "Номер 1-ой расчетной стороны определен неверно!"},
        MessageCase{"M15",
                    {{"Condition", 10}, {"Side1No", 1}, {"Side2No", 5}},
                    kOwning + kCalcSide + "Номер 2-ой расчетной стороны определен неверно!"},
        MessageCase{"M16",
                    {{"Condition", 7}},
                    kOwning +
                        "который использует принцип расчета, зависящий от\r\nугла, на котором он "
                        "устанавливается.\r\nНомер расчетного угла определен неверно!"},
        MessageCase{"M17",
                    {{"ScaleCondition", 2}, {"ScaleStep", 0}},
                    kOwning + "имеющий масштабирование и шаг равный нулю!"},
        MessageCase{
            "M18",
            {{"UseLen", 1}, {"LenFormula", "FFB - 800.25"}, {"MinLen", 100}},
            kOwning +
                "имеющий недопустимое расчетное значение длины -100,3 (Мин. допустимая "
                "длина = 100)!\r\n(Одна из возможных причин - установлена недопустимая высота "
                "ручки при расчете тяги)"},
        MessageCase{
            "AlertText",
            {{"Required", 1}, {"Condition", 1}, {"AlertIfNoArt", "Нет подходящего привода"}},
            "Нет подходящего привода"}),
    [](const auto& p) { return std::string(p.param.name); });

// Carries only an EngineFixture; each test adds its own catalog rows before choosing a complect.
class ExpansionTest : public ::testing::Test {
protected:
    EngineFixture f;
};

// Rows for DornType 202 with DornMass 0 and rebate 102 are added once for all cases. The rebate
// message "12/20-0" is built from that row's FalzLuft, FalzSize and FalzPos. Codes 199, 0 and 499
// have no rows at all. Each setUp lambda uses the comma operator to choose a complect and then
// change one field.
TEST_F(ExpansionTest, SashMessages) {
    f.AddComplect("K");
    f.AddComplect("T", {{"TFlugelAvailable", 0}});
    f.AddParam(202, {{"DornMass", 0.0}});
    f.AddParam(102, {{"FalzLuft", 12}, {"FalzSize", 20}, {"FalzPos", 0}});
    struct Case {
        const char* name;
        std::function<void()> setUp;
        std::string message;
    } cases[] = {
        {"main complect missing", [&] { f.Choose("NONE"); },
         "Комплект фурнитуры [NONE] не найден в документации!"},
        {"main complect empty", [&] { f.Choose("").HandleComplect = "K"; },
         "Комплект фурнитуры [] не найден в документации!"},
        {"handle complect missing", [&] { f.Choose("K").HandleComplect = "H?"; },
         "Комплект фурнитуры [H?] не найден в документации!"},
        {"T-shaped sash", [&] { f.Choose("T"), f.pos.FlugelType = 403; },
         "Не допускается установка комплекта [T] на T-образную створку!"},
        {"no backset", [&] { f.Choose("K"), f.Sash1().DornType = 202; },
         "Не определена величина 'Дормасс'!"},
        {"no rebate position", [&] { f.Choose("K"), f.pos.FalzType = 102; },
         "В документации не установлены\r\nпараметры фальца 12/20-0!"},
        {"rebate kind missing", [&] { f.Choose("K"), f.pos.FalzType = 199; },
         "В БД параметров фальца отсутствуют данные для кода [199]!"},
        {"backset missing", [&] { f.Choose("K"), f.Sash1().DornType = 0; },
         "В БД параметров дорнмасса отсутствуют данные для кода [0]!"},
        {"opening type missing", [&] { f.Choose("K"), f.pos.FlugelType = 499; },
         "В БД типов открываний створок отсутствуют данные для кода [499]!"},
    };
    // Each case rebuilds the 700 x 1400 sash before its setUp runs; the case name labels any
    // failing comparison.
    for (const Case& c : cases) {
        f.Build({.Width = 700, .Height = 1400});
        c.setUp();
        EXPECT_EQ(f.ExpandError(), c.message) << c.name;
    }
}

// A rule whose element is an empty string has its own message, with the line break placed before
// the complect name rather than after it.
TEST_F(ExpansionTest, RuleWithoutElement) {
    f.AddComplect("K");
    f.AddRule("K", "");
    f.Choose("K");
    EXPECT_EQ(f.ExpandError(),
              "В БД наборов фурнитуры в комплекте\r\n[Комплект K] содержится пустой элемент!");
}

// A tilt-turn gear on the handle side (3) sets the handle height; a rod rule after it (rules
// run in element order) reads that height with FG.
class HandleTest : public ExpansionTest {
protected:
    // G has no handle height of its own, while G9 gives 900. The rod length is 1400 minus the
    // handle height on side 3 minus 350, and it must be at least 100. Each test adds its gear rule
    // after ROD's, so the gear runs first only because of element order.
    void SetUp() override {
        f.AddComplect("K", {{"Image", 1}});
        for (int side = 1; side <= 4; ++side)
            f.Add("FrnSide.DB", {{"ID", "K"}, {"Side", side}, {"Handled", side == 3 ? 1 : 0}});
        f.AddElement("GEAR");
        f.AddArt("GEAR", "G", {{"FFHMin", 0}, {"FFHMax", 2400}});
        f.AddElement("GEAR-900");
        f.AddArt("GEAR-900", "G9", {{"FFHMax", 2400}, {"HandleHeight", 900}});
        f.AddSimple("K", "ROD", "R",
                    {{"UseLen", 1}, {"LenFormula", "FFН - FG(3) - 350"}, {"MinLen", 100}});
    }
    // Adds a gear rule to K that defines the handle height, reading the handle side from
    // HandleSideNo.
    void GearRule(const char* element, int32_t handleSide) {
        f.AddRule("K", element,
                  {{"DefineHandleHeight", 1}, {"Condition", 2}, {"HandleSideNo", handleSide}});
    }
    // Lines[2] is side 3, the only side SetUp marks as handled.
    int32_t HandlePos() { return f.Sash1().Lines[2]->HandlePos; }
};

// The rod length is 1400 - 700 - 350 = 350.
TEST_F(HandleTest, ArticleSetsTheHandleOfItsSide) {
    GearRule("GEAR", 3);
    f.Choose("K");
    f.Expand();
    EXPECT_EQ(HandlePos(), 700);  // half of FFH
    EXPECT_EQ(f.Items(), (std::vector<std::string>{"G x1 s0 [K]", "R x1 s0 [K] L350"}));
}

// Side 7 does not exist on a four-sided sash, so the handled side 3 is used. G9 puts the handle at
// 900, and the rod length is 1400 - 900 - 350 = 150.
TEST_F(HandleTest, WithoutASideOfTheSashTheFirstHandledSideIsTaken) {
    GearRule("GEAR-900", 7);
    f.Choose("K");
    f.Expand();
    EXPECT_EQ(HandlePos(), 900);
    EXPECT_EQ(f.Items(), (std::vector<std::string>{"G9 x1 s0 [K]", "R x1 s0 [K] L150"}));
}

// The user's 900 overrides the 700 the gear would set, so the rod length is 1400 - 900 - 350 =
// 150.
TEST_F(HandleTest, AHandleHeightOfTheUserStays) {
    GearRule("GEAR", 3);
    TdvkFurnComp& comp = f.Choose("K");
    comp.UseUserHandleHeight = true;
    comp.UserHandleHeight = 900;
    f.Expand();
    EXPECT_EQ(HandlePos(), 900);
    EXPECT_EQ(f.Items(), (std::vector<std::string>{"G x1 s0 [K]", "R x1 s0 [K] L150"}));
}

// 1400 - 1100 - 350 = -50, which is below MinLen 100. The length is written -50,0, and the items
// made before the rod are dropped as well.
TEST_F(HandleTest, ARodTooShortForTheHandleStopsTheExpansion) {
    f.AddElement("GEAR-1100");
    f.AddArt("GEAR-1100", "G11", {{"FFHMax", 2400}, {"HandleHeight", 1100}});
    GearRule("GEAR-1100", 3);
    f.Choose("K");
    EXPECT_EQ(
        f.ExpandError(),
        "В БД наборов фурнитуры в комплекте [Комплект K]\r\nсодержится элемент фурнитуры "
        "[Элемент ROD],\r\nимеющий недопустимое расчетное значение длины -50,0 (Мин. допустимая "
        "длина = 100)!\r\n(Одна из возможных причин - установлена недопустимая высота ручки при "
        "расчете тяги)");
    EXPECT_TRUE(f.Items().empty());
}

// Each case keeps a single rule for E and picks one of three coloured articles. ColorCondition 1
// takes A-OUT and 2 takes A-INN. Condition 3 depends on the opening code, while 0 and 7 both end
// on A-W.
TEST_F(ExpansionTest, ElementColourByRule) {
    f.AddComplect("K");
    f.AddElement("E", {{"HasColor", 1}});
    for (const char* color : {"OUT", "INN", "W"})
        f.AddArt("E", std::string("A-") + color, {{"Color", color}});
    struct Case {
        int32_t colorCondition;
        int32_t openingCode;
        const char* article;
    } cases[] = {
        {1, 401, "A-OUT"}, {2, 401, "A-INN"},
        {3, 401, "A-INN"}, {3, 404, "A-OUT"},  // an outward-opening sash takes the outer colour
        {0, 401, "A-W"},   {7, 401, "A-W"},
    };
    for (const Case& c : cases) {
        // Removes the previous case's rule, so K holds only this case's rule when it expands.
        f.Cat().FrnSet.Empty();
        f.AddRule("K", "E", {{"ColorCondition", c.colorCondition}});
        f.pos.FlugelType = c.openingCode;
        f.Choose("K");
        f.Expand();
        EXPECT_EQ(f.Items(), std::vector<std::string>{std::string(c.article) + " x1 s0 [K]"})
            << "colour condition " << c.colorCondition;
    }
}

// The two rules with note "верх" on side 2 merge into x3. The "низ" rule differs only by note and
// stays separate. Debug mode keeps every rule's item apart, each with its trail, in rule order.
TEST_F(ExpansionTest, EqualItemsMergeUnlessInDebugMode) {
    f.AddComplect("K");
    f.AddSimple("K", "E", "A", {{"Note", "верх"}, {"ItemSideNo", 2}});
    f.AddRule("K", "E", {{"Number", 2}, {"Note", "верх"}, {"ItemSideNo", 2}});
    f.AddRule("K", "E", {{"Note", "низ"}, {"ItemSideNo", 2}});
    f.Choose("K");
    f.Expand();
    EXPECT_EQ(f.Items(), (std::vector<std::string>{"A x3 s2 [K] 'верх'", "A x1 s2 [K] 'низ'"}));

    // ClearItems runs first so the second expansion does not add to the items of the first.
    f.ws.DebugMode = true;
    f.Sash1().FurnComp->ClearItems();
    f.Expand();
    const std::string trail = " {Комплект:K -> Элемент:E -> Артикул:A}";
    EXPECT_EQ(f.Items(),
              (std::vector<std::string>{"A x1 s2 [K] 'верх'" + trail, "A x2 s2 [K] 'верх'" + trail,
                                        "A x1 s2 [K] 'низ'" + trail}));
}

// In K, B's counts 2 and -2 merge to 0 and the item is dropped. H's -2 stays as its own item, so
// only a zero count removes an item. Negative counts are kept. Latin codes sort before Cyrillic
// ones.
TEST_F(ExpansionTest, ItemsOfCountZeroGoAndTheRestIsSortedByCp1251Code) {
    f.AddComplect("K");
    f.AddComplect("H");
    f.AddSimple("K", "E1", "я1");
    f.AddSimple("K", "E2", "ё1");  // before "я" in cp1251, after it in UTF-8
    f.AddSimple("K", "E3", "B", {{"Number", 2}});
    f.AddSimple("K", "E4", "A");
    f.AddRule("H", "E3", {{"Number", -2}});  // another complect: a separate item
    f.AddRule("K", "E3", {{"Number", -2}});  // merges into B of K: count 0
    TdvkFurnComp& comp = f.Choose("K");
    comp.HandleComplect = "H";
    f.Expand();
    EXPECT_EQ(f.Items(), (std::vector<std::string>{"A x1 s0 [K]", "B x-2 s0 [H]", "ё1 x1 s0 [K]",
                                                   "я1 x1 s0 [K]"}));
}

// V and its article AV make no item. V's linked element SUB yields AS, whose count 2 matches the
// rule's Number 2 times the link's Number 1. E's article VIRT is itself virtual and adds nothing.
TEST_F(ExpansionTest, VirtualElementsAndArticlesGiveNoItemOfTheirOwn) {
    f.AddComplect("K");
    f.AddElement("V", {{"Virtual", 1}});
    f.AddArt("V", "AV");
    f.AddRule("K", "V", {{"Number", 2}});
    f.AddElement("SUB");
    f.AddArt("SUB", "AS");
    f.Add("FrnItoI.DB", {{"ID", "V"}, {"Item", "SUB"}, {"Number", 1}});
    f.AddSimple("K", "E", "VIRT");
    f.AddArticle("VIRT", {{"Virtual", 1}});
    f.Choose("K");
    f.Expand();
    EXPECT_EQ(f.Items(), std::vector<std::string>{"AS x2 s0 [K]"});
}

// Each complect has one rule tied to PropKey 141, which property 41 uses. HANDLE and CLOSER, the
// two slots whose property value changed, are the only complects that yield no item. The empty
// first entry of ExtraComplects is skipped without the not-found error an empty main complect
// raises.
TEST_F(ExpansionTest, SlotsExpandInOrderWithTheirOwnPropertyChoices) {
    f.Add("FrnProp.db", {{"ID", 41}, {"PropKey", 141}});
    for (const char* code : {"MAIN", "HANDLE", "HINGE", "LOCK", "CYL", "CLOSER", "BOLT", "EXTRA"}) {
        f.AddComplect(code);
        f.AddSimple(code, std::string("E-") + code, std::string("A-") + code, {{"PropKey", 141}});
    }
    TdvkFurnComp& comp = f.Choose("MAIN");
    comp.HandleComplect = "HANDLE";
    comp.HingeComplect = "HINGE";
    comp.LockComplect = "LOCK";
    comp.CylinderComplect = "CYL";
    comp.DriveComplect = "CLOSER";
    comp.LatchComplect = "BOLT";
    comp.ExtraComplects = {"", "EXTRA"};
    comp.Properties = {"1=42", "5=42"};  // handle and closer chose another value
    f.ws.DebugMode = true;
    f.Expand();
    std::vector<std::string> complects;
    for (const auto& item : comp.Items) complects.push_back(item->ParentComplect);
    EXPECT_EQ(complects,
              (std::vector<std::string>{"BOLT", "CYL", "EXTRA", "HINGE", "LOCK", "MAIN"}));
}

}  // namespace
}  // namespace dvk::test
