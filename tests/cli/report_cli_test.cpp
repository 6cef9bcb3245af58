// report: a template laid out over an order or a selection and written in the format of the
// output's extension; the firm's details from the catalog folder's settings file; errors of the
// data exit 1 with the message, usage errors 2.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>

#include "cli_order.h"
#include "common/text.h"
#include "documents/selection.h"
#include "run_cli.h"
#include "support/command_output.h"
#include "support/temp_folder.h"

namespace dvk {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;
using ::testing::HasSubstr;

const char* const kTemplate = R"(<?xml version="1.0" encoding="UTF-8"?>
<report title="Спецификация">
  <reportTitle height="12">
    <text name="Caption" left="0" top="0" width="180" height="6">Заказ [_ORDER_NO] [_SEL_NO]</text>
    <text name="Firm" left="0" top="6" width="180" height="6">[_DVK_FIRMNAME]</text>
    <text name="Init" left="0" top="0" width="1" height="1">[IIF(_SEL_NO = '', _INIT_ORDERMATLIST('SORT_BY_NAME'), _INIT_SELMATLIST(''))]</text>
  </reportTitle>
  <masterData name="Positions" source="frdOrderPosSpec" height="40">
    <text name="PosNo" left="0" top="0" width="30" height="6">Позиция [_POS_NO]</text>
    <sketch name="Sketch" left="40" top="0" width="60" height="40"/>
  </masterData>
  <masterData name="Items" source="frdSelPosSpec" height="6">
    <text name="SelPos" left="0" top="0" width="60" height="6">Из заказа [_POS_ORDERNO]</text>
  </masterData>
  <masterData name="Materials" source="frdOrderMatList" height="6">
    <text name="Name" left="0" top="0" width="60" height="6">[_OMS_NAME]</text>
    <text name="Cost" left="60" top="0" width="30" height="6">[_OMS_COST]</text>
  </masterData>
</report>
)";

class ReportCliTest : public ::testing::Test {
protected:
    void SetUp() override {
        fs::create_directories(Catalog());
        test::WriteAssignCatalog(Catalog());
        std::ofstream(Catalog() / "DORovadirud.ini", std::ios::binary)
            << ToCp1251("[Firm]\r\nName=ООО Фурнитура\r\n");
        TdvkConstruction& pos = o.Position("001", {.Width = 700, .Height = 1400});
        test::CliOrder::AddRow(*pos.Flugel1, "A-ROD", 1.5f, 4);
        test::CliOrder::AddRow(*pos.Flugel1, "A-GEAR", 2, 25);
        o.order.OrderNo = "З-5";
        fs::create_directories(folder.Path() / "Orders");
        orderFile = o.Save(folder.Path() / "Orders" / "z5.dfo370");
        templateFile = Write("spec.xml", kTemplate);
    }
    fs::path Catalog() const { return folder.Path() / "Catalog"; }
    std::string Write(const std::string& name, const std::string& text) const {
        const fs::path file = folder.Path() / name;
        std::ofstream(file) << text;
        return file.string();
    }
    CliResult Report(const std::string& out, std::vector<std::string> document) const {
        std::vector<std::string> args = {
            "report", "--catalog", Catalog().string(), "--template", templateFile, "--out", out};
        args.insert(args.end(), document.begin(), document.end());
        return RunCli(args);
    }

    test::TempFolder folder;
    test::CliOrder o;
    std::string orderFile;
    std::string templateFile;
};

TEST_F(ReportCliTest, OrderReportInEveryFormatHoldsItsTexts) {
    const struct {
        const char* ext;
        bool pdf;
    } cases[] = {{".pdf", true}, {".csv", false}, {".txt", false}};
    for (const auto& c : cases) {
        const std::string out = (folder.Path() / (std::string("spec") + c.ext)).string();
        const CliResult r = Report(out, {"--order", orderFile});
        ASSERT_EQ(r.exitCode, 0) << c.ext << r.err;
        EXPECT_EQ(json::parse(r.out), json({{"files", {out}}, {"pages", 1}})) << c.ext;
        const std::string text = c.pdf ? test::CommandOutput("pdftotext '" + out + "' -")
                                       : test::CommandOutput("cat '" + out + "'");
        for (const char* expected :
             {"Заказ З-5", "ООО Фурнитура", "Позиция 001", "Привод", "Тяга", "50,00"})
            EXPECT_THAT(text, HasSubstr(expected)) << c.ext;
    }
}

TEST_F(ReportCliTest, SelectionReportReadsItsPositionsFromTheOrdersFolder) {
    TdvkOrderSelection selection(o.prompt, o.clock, "");
    selection.SelNo = "В-7";
    selection.Currencies = {{1, 1.0f}, {2, 2.5f}};
    selection.CurCurrency = 1;
    TdvkOrderSelectionItem& item = selection.Add();
    item.OrderNo = "З-5";
    item.PosNo = "001";
    item.OrderFile = "%Z5.DFO370";
    const std::string file = (folder.Path() / "s.dfs370").string();
    ASSERT_TRUE(selection.SaveToFile(file));
    const std::string out = (folder.Path() / "sel.txt").string();
    const CliResult r =
        Report(out, {"--selection", file, "--orders-dir", (folder.Path() / "Orders").string()});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    const std::string text = test::CommandOutput("cat '" + out + "'");
    // Repriced from the catalog: the rod 1.5 m at 4.00, the drive 2 at 10 EUR x 2.5.
    for (const char* expected : {"В-7", "Из заказа З-5", "Тяга", "6,00", "50,00"})
        EXPECT_THAT(text, HasSubstr(expected));
}

// The printed bars must be what a scanner reads back: expressions evaluated, and the order's
// Cyrillic number in a QR code.
TEST_F(ReportCliTest, BarCodesOnThePageScanBackToTheirData) {
    templateFile = Write("codes.xml", R"(<report><reportTitle height="60">
      <barcode name="Linear" left="0" top="0" width="90" height="25">ORDER-[2 * 21]</barcode>
      <barcode name="Square" left="100" top="0" width="40" height="40" type="qr">Заказ [_ORDER_NO]</barcode>
    </reportTitle></report>)");
    const std::string out = (folder.Path() / "codes.png").string();
    const CliResult r = Report(out, {"--order", orderFile});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    const std::string scanned =
        test::CommandOutput("zbarimg -q --nodbus '" + out + "' 2>/dev/null | sort");
    EXPECT_EQ(scanned, "CODE-128:ORDER-42\nQR-Code:Заказ З-5\n");
}

TEST_F(ReportCliTest, ErrorsOfTheDataAndOfUsage) {
    o.order.Items(0).Flugel1->MatList[0]->ID = "GHOST";
    const std::string ghostOrder = o.Save(folder.Path() / "ghost.dfo370");
    const std::string bad = Write("bad.xml", "<report><masterData/></report>");
    const std::string out = (folder.Path() / "out.pdf").string();
    const std::string cat = Catalog().string();
    const struct {
        std::vector<std::string> args;
        int exitCode;
        const char* message;
    } cases[] = {
        {{"--template", templateFile, "--order", ghostOrder, "--out", out},
         1,
         "В каталоге отсутствуют данные для [GHOST]!"},
        {{"--template", templateFile + ".none", "--order", orderFile, "--out", out},
         1,
         "Ошибка в шаблоне отчёта"},
        {{"--template", bad, "--order", orderFile, "--out", out}, 1, "Ошибка в шаблоне отчёта"},
        {{"--template", templateFile, "--order", orderFile + ".none", "--out", out},
         1,
         "Ошибка загрузки заказа!"},
        {{"--template", templateFile, "--out", out}, 2, "--order"},
        {{"--template", templateFile, "--order", orderFile, "--out", out + ".doc"}, 2, ".doc"},
        {{"--template", templateFile, "--order", orderFile, "--orders-dir", "x", "--out", out},
         2,
         "--orders-dir"},
    };
    for (const auto& c : cases) {
        std::vector<std::string> args = {"report", "--catalog", cat};
        args.insert(args.end(), c.args.begin(), c.args.end());
        const CliResult r = RunCli(args);
        EXPECT_EQ(r.exitCode, c.exitCode) << c.message << "\n" << r.err;
        EXPECT_THAT(r.err, HasSubstr(c.message));
        EXPECT_EQ(r.out, "") << c.message;
    }
    EXPECT_FALSE(fs::exists(out));

    // A list that cannot be sorted by name is reported and the report written without order;
    // the run still fails, as its rows may be incomplete.
    templateFile = Write("codes.xml", R"(<report>
  <reportTitle height="6"><text width="50" height="6">[_INIT_ORDERMATLIST('SORT_BY_NAME')]</text></reportTitle>
  <masterData source="frdOrderMatList" height="6"><text width="50" height="6">[_OMS_ID]</text></masterData>
</report>)");
    const std::string txt = (folder.Path() / "codes.txt").string();
    const CliResult r = Report(txt, {"--order", ghostOrder});
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_THAT(r.err, HasSubstr("В каталоге отсутствуют данные для [GHOST]!"));
    EXPECT_EQ(json::parse(r.out)["files"], json({txt}));
    EXPECT_THAT(test::CommandOutput("cat '" + txt + "'"), HasSubstr("GHOST"));
}

}  // namespace
}  // namespace dvk
