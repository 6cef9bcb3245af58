// Variables of an order report and a selection report: each group answers with its values
// while what it reads exists, names are taken in any letter case, and the three values that
// cannot be given stop the report with the catalog's message.
#include <filesystem>

#include "catalog/paths.h"
#include "common/ini_file.h"
#include "common/text.h"
#include "documents/selection.h"
#include "documents/selection_fixture.h"
#include "report_provider_fixture.h"
#include "reports/report_firm_data.h"
#include "support/error_text.h"

namespace dvk::test {
namespace {

// The kind defaults to Text, so only rows for other kinds name one.
struct Expected {
    const char* name;
    std::string text;  // "<unset>": no such name; "<empty>": no value at the moment
    ReportValueKind kind = ReportValueKind::Text;
};

// Reads each variable by name. Rows marked "<empty>" need a value that exists and has kind Empty.
// All other rows compare text, and the kind is checked only when a value came back, so a "<unset>"
// row is judged by its text alone.
void ExpectValues(TDM_Report& provider, const std::vector<Expected>& table) {
    for (const auto& e : table) {
        const auto v = provider.Variable(e.name);
        if (e.text == "<empty>") {
            EXPECT_TRUE(v && v->Kind == ReportValueKind::Empty) << e.name << ": " << Text(v);
            continue;
        }
        EXPECT_EQ(Text(v), e.text) << e.name;
        if (v) {
            EXPECT_EQ(v->Kind, e.kind) << e.name;
        }
    }
}

// Before any source moves, order and firm values answer. Position, selection, material and
// complect variables are known names but give Empty. The date is compared as its day number in
// text form.
TEST_F(ReportProviderTest, OrderReportVariablesFollowTheSourcesPlaces) {
    provider.AttachDocument(&order);
    ExpectValues(provider, {
                               {"_dvk_firmname", "Фирма"},
                               {"_DVK_CONFIGNAME", "Демо"},
                               {"_DVK_PHONES", "123456 555-01"},
                               {"_order_no", "З-17"},
                               {"_ORDER_CUSTOMER", "ООО «Окна»"},
                               {"_ORDER_DATE", std::to_string(DatePart(MakeDate(2024, 5, 6))),
                                ReportValueKind::Date},
                               {"_ORDER_FURNSYS", "Система 100"},
                               {"_ORDER_FURNCOLOR", ""},
                               {"_ORDER_CURRENCY", "руб"},
                               {"_ORDER_NDSTAX", "20", ReportValueKind::Real},
                               {"_ORDER_GETTOTALNDS", "True", ReportValueKind::Boolean},
                               {"_POS_NO", "<empty>"},
                               {"_SEL_NO", "<empty>"},
                               {"_OMS_ID", "<empty>"},
                               {"_CFCS_FURNSYS", "<empty>"},
                               {"_NO_SUCH_NAME", "<unset>"},
                           });

    // With position 001 and its first complect current, _POS_ORDERNO stays Empty because an order
    // report has no per-position order number. The item variables already read the complect's
    // first item before the item source moves.
    provider.First("frdOrderPosSpec");
    provider.First("frdFrameFurnCompSpec");
    ExpectValues(provider, {
                               {"_POS_NO", "001"},
                               {"_pos_name", "Окно"},
                               {"_POS_NUMBER", "2", ReportValueKind::Integer},
                               {"_POS_OBJECTTYPE", "0", ReportValueKind::Integer},
                               {"_POS_NOTE", "левое\r\nправое\r\n"},
                               {"_POS_PROFSYS", "Профиль 1"},
                               {"_POS_COLOR", ""},
                               {"_POS_ORDERNO", "<empty>"},
                               {"_CFCS_FALZSIZE_WIDTH", "700", ReportValueKind::Integer},
                               {"_CFCS_FALZSIZE_HEIGHT", "1400", ReportValueKind::Integer},
                               {"_CFCS_HANDLEHEIGHT", "0", ReportValueKind::Integer},
                               {"_CFCS_FURNSYS", "Система 100"},
                               {"_CFCS_PROFSYS", "Профиль 1"},
                               {"_CFCS_FURNCOLOR", "Серебро"},
                               {"_CFCS_COMPLECTNAME", "Поворотный"},
                               {"_CFCS_PRINTABLE", "True", ReportValueKind::Boolean},
                               // 26 is not printable, 999 is no property, 25 comes twice
                               {"_CFCS_PROPERTY", "25;31"},
                               {"_CFCS_ALLPROPERTY", "25;26;31"},
                               {"_FCIS_ID", "A1"},
                           });

    // Items are counted from zero, so the second item has index 1.
    provider.First("frdFurnCompItemSpec");
    provider.Next("frdFurnCompItemSpec");
    ExpectValues(provider, {
                               {"_FCIS_INDEX", "1", ReportValueKind::Integer},
                               {"_FCIS_ID", "B2"},
                               {"_FCIS_ARTICLE", "ART-B"},
                               {"_FCIS_NAME", "Арка"},
                               {"_FCIS_PRODARTICLE", ""},
                               {"_FCIS_PRODARTICLE1", ""},  // no such catalog field
                               {"_FCIS_COUNT", "2", ReportValueKind::Integer},
                               {"_FCIS_PARENTCOMPLECT_NAME", "Основной"},
                           });
}

// Numbers from the catalog keep their own kinds: the quantity is Real and the price and cost are
// Money. The cost is the quantity times the price, for example 3 x 4 = 12 for B2.
TEST_F(ReportProviderTest, MaterialRowsGiveCatalogValuesOfTheirOwnKind) {
    provider.AttachDocument(&order);
    // _INIT_ORDERMATLIST prints nothing, so a template can place the call in a text object.
    EXPECT_EQ(Text(Call("_INIT_ORDERMATLIST", {std::string("SORT_BY_NAME")})), "");
    provider.First("frdOrderMatList");
    ExpectValues(provider, {
                               {"_OMS_ID", "B2"},
                               {"_OMS_NAME", "Арка"},
                               {"_OMS_UNIT", "м"},
                               {"_OMS_ARTICLE", "ART-B"},
                               {"_OMS_NUMBER", "3", ReportValueKind::Real},  // 1.5 x 2 pieces
                               {"_OMS_PRICE", "4", ReportValueKind::Money},
                               {"_OMS_COST", "12", ReportValueKind::Money},
                           });
    provider.Next("frdOrderMatList");
    ExpectValues(provider, {
                               {"_OMS_ID", "A1"},
                               {"_OMS_NUMBER", "5", ReportValueKind::Real},  // 2 x 2 and 1
                               {"_OMS_PRICE", "25", ReportValueKind::Money},
                           });
    // A direct catalog look-up also keeps the field's kind: Coef comes back as Real 1.5, not text.
    const auto coef = Call("_GETCATALOG_FIELDBYID", {std::string("A1"), std::string("Coef")});
    EXPECT_EQ(coef->Kind, ReportValueKind::Real);
    EXPECT_EQ(Text(coef), "1.5");
    provider.Next("frdOrderMatList");
    // Past the last row, the source is at Eof and the row variables give empty text.
    EXPECT_TRUE(provider.Eof("frdOrderMatList"));
    EXPECT_EQ(Text(Var("_OMS_ID")), "");
}

TEST_F(ReportProviderTest, ValuesThatCannotBeGivenStopTheReportWithTheCatalogsMessage) {
    // One material ID is missing from the catalog, and one item points to a complect that does not
    // exist.
    order.Items(0).Flugel1->MatList[0]->ID = "GHOST";
    order.Items(0).Flugel1->FurnComp->Items[0]->ParentComplect = "NOCOMP";
    provider.AttachDocument(&order);
    (void)Call("_INIT_ORDERMATLIST", {std::string("")});
    provider.First("frdOrderMatList");
    ASSERT_EQ(Text(Var("_OMS_ID")), "A1");
    provider.Next("frdOrderMatList");
    ASSERT_EQ(Text(Var("_OMS_ID")), "GHOST");
    EXPECT_EQ(Text(Var("_OMS_ARTICLE")), "");  // catalog values stay quiet
    provider.First("frdOrderPosSpec");
    provider.First("frdFrameFurnCompSpec");
    provider.First("frdFurnCompItemSpec");
    const struct {
        const char* name;
        const char* message;
    } cases[] = {
        {"_OMS_NAME",
         "В каталоге отсутствуют данные для [GHOST]!\r\n(Поиск [Наименование] через [Код])"},
        {"_OMS_UNIT", "В каталоге отсутствуют данные для [GHOST]!\r\n(Поиск [Ед.изм] через [Код])"},
        {"_FCIS_PARENTCOMPLECT_NAME",
         "В БД комплектов фурнитур отсутствуют\r\nданные для комплекта [NOCOMP]"},
    };
    // Each read throws. ErrorText catches the message, and it must match the catalog's wording
    // exactly, line break included.
    for (const auto& c : cases) EXPECT_EQ(ErrorText([&] { (void)Var(c.name); }), c.message);
}

// The line is the zip code, then a space and the non-empty numbers joined by commas. With no
// number at all the line is empty, even when a zip code is set. For example, Phone2 alone gives "
// 2".
TEST(ReportFirmDataTest, PhoneLineLeavesOutEmptyNumbers) {
    const struct {
        ReportFirmData firm;
        const char* line;
    } cases[] = {
        {{.ZipCode = "123456", .Fax = "555-01"}, "123456 555-01"},
        {{.ZipCode = "123456", .Phone1 = "1", .Phone3 = "3", .Fax = "4"}, "123456 1,3,4"},
        {{.Phone2 = "2"}, " 2"},
        {{.ZipCode = "123456"}, ""},
    };
    for (const auto& c : cases) EXPECT_EQ(c.firm.PhoneLine(), c.line);
}

TEST(ReportFirmDataTest, ReadFromTheSettingsFile) {
    // The text is encoded to CP1251 before parsing. ReportLogo comes from the Logo key of
    // [Report], not from the one in [Firm].
    const IniFile ini =
        IniFile::Parse(ToCp1251("[Firm]\r\nName=Фирма\r\nLogo=firm.bmp\r\nDirector=Иванов\r\n["
                                "Report]\r\nLogo=Logo\\big.bmp\r\n"));
    const ReportFirmData firm = ReadReportFirmData(ini);
    EXPECT_EQ(firm.Name, "Фирма");
    EXPECT_EQ(firm.Director, "Иванов");
    EXPECT_EQ(firm.ReportLogo, "Logo\\big.bmp");
    // A settings file that does not exist gives default firm data with an empty name.
    EXPECT_EQ(LoadReportFirmData("/no/such/DORovadirud.ini").Name, "");
}

class SelectionReportTest : public ReportProviderTest {
protected:
    // One order file holds two positions. The selection has four items: an included one from that
    // file, an included one whose file is missing, an excluded one, and an included second
    // position. Each item's path starts with "%\" and is written in upper case, yet the walk below
    // reaches the saved file A.dfo370.
    SelectionReportTest() {
        orders.SaveOrder("A.dfo370", "З-1",
                         {{.posNo = "001", .name = "Окно А", .rows = {{"A1", 2}}},
                          {.posNo = "002", .name = "Дверь А", .rows = {{"B2", 1}}}});
        selection.SelNo = "В-5";
        selection.Notes = {"для склада"};
        AddItem("З-1", "001", "%\\A.DFO370", true);
        AddItem("З-9", "001", "%\\MISSING.DFO370", true);
        AddItem("З-1", "002", "%\\A.DFO370", false);
        AddItem("З-1", "002", "%\\A.DFO370", true);
    }
    void AddItem(const char* orderNo, const char* posNo, const char* file, bool selected) {
        TdvkOrderSelectionItem& item = selection.Add();
        item.OrderNo = orderNo;
        item.PosNo = posNo;
        item.OrderFile = file;
        item.Selected = selected;
    }
    OrdersFolder orders;
    // Members are built in the order they are declared, so orders exists and its Dir() is ready
    // before selection uses it.
    TdvkOrderSelection selection{prompt, clock, orders.Dir()};
};

TEST_F(SelectionReportTest, PositionsComeFromTheOrderFilesOfTheIncludedItems) {
    provider.AttachDocument(&selection);
    // Selection values answer before the positions move. Note lines end with CRLF, and order-only
    // values stay Empty.
    ExpectValues(provider, {{"_SEL_NO", "В-5"},
                            {"_SEL_NOTE", "для склада\r\n"},
                            {"_ORDER_NO", "<empty>"},
                            {"_POS_ORDERNO", "<empty>"}});
    provider.First("frdSelPosSpec");
    ExpectValues(provider, {{"_POS_ORDERNO", "З-1"}, {"_POS_NO", "001"}, {"_POS_NAME", "Окно А"}});
    // An item whose file is missing is still a row. Its order number comes from the item itself,
    // but position values are Empty and there is no sketch.
    provider.Next("frdSelPosSpec");  // the order file is missing
    EXPECT_FALSE(provider.Eof("frdSelPosSpec"));
    ExpectValues(provider, {{"_POS_ORDERNO", "З-9"}, {"_POS_NO", "<empty>"}});
    EXPECT_FALSE(provider.BindSketch());
    provider.Next("frdSelPosSpec");  // the third item is not included
    ExpectValues(provider, {{"_POS_ORDERNO", "З-1"}, {"_POS_NAME", "Дверь А"}});
    provider.Next("frdSelPosSpec");
    EXPECT_TRUE(provider.Eof("frdSelPosSpec"));
    // Removing the item whose file is missing leaves three items, all from order "З-1".
    selection.Delete(1);
    EXPECT_EQ(Text(Var("_SEL_ORDERLIST")), "З-1");  // one run of one file
}

}  // namespace
}  // namespace dvk::test
