// The templates shipped in data/reports: each one listed in Report.csv loads, and lays out
// without data, over data that answers exactly the names the report provider knows (so a
// misspelt variable or function fails here rather than in front of a user), and with the real
// provider over the demo orders and selection.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>

#include "catalog/workspace.h"
#include "documents/demo_data.h"
#include "documents/order.h"
#include "documents/pricing.h"
#include "documents/selection.h"
#include "fake_report_data.h"
#include "reports/report_layout.h"
#include "reports/report_provider.h"
#include "reports/report_template.h"
#include "support/recording_prompt.h"

namespace dvk {
namespace {

// DVK_SOURCE_DIR is a macro, so the tests read the templates in the source tree itself.
const std::filesystem::path kReports = std::filesystem::path(DVK_SOURCE_DIR) / "data" / "reports";

// One catalog row reduced to the three columns the tests use: the title the template must carry,
// its file under kReports, and the group that decides which printing test uses it.
struct CatalogRow {
    std::string name, file, group;
};

// Reads Report.csv one line at a time and splits each line on every comma, with no quoting. A name
// containing a comma therefore gives extra fields and fails the seven-field check.
std::vector<CatalogRow> ReadReportCatalog() {
    std::ifstream in(kReports / "Report.csv");
    std::string line;
    std::getline(in, line);
    // The header fixes the column order, because fields 0, 1 and 4 are taken below as Name,
    // FileName and Group.
    EXPECT_EQ(line, "Name,FileName,Default,Copies,Group,SubGroup,Use");
    std::vector<CatalogRow> rows;
    while (std::getline(in, line)) {
        std::vector<std::string> fields;
        std::stringstream cells(line);
        for (std::string cell; std::getline(cells, cell, ',');) fields.push_back(cell);
        // A row with the wrong field count is reported with its text and then dropped, so the rest
        // of the catalog is still tested.
        EXPECT_EQ(fields.size(), 7u) << line;
        if (fields.size() == 7) rows.push_back({fields[0], fields[1], fields[4]});
    }
    return rows;
}

// The provider's names, with a value of the kind it gives (text unless listed).
void AnswerProviderNames(test::FakeReportData& data) {
    // Text-valued names. A template that asks for a variable not set up in this function gets no
    // answer from FakeReportData, so a misspelt name shows up here.
    const char* texts[] = {"_DVK_CONFIGNAME",
                           "_DVK_FIRMNAME",
                           "_DVK_ADDRESS",
                           "_DVK_JUSTADDRESS",
                           "_DVK_ZIPCODE",
                           "_DVK_PHONE_1",
                           "_DVK_PHONE_2",
                           "_DVK_PHONE_3",
                           "_DVK_FAX",
                           "_DVK_PHONES",
                           "_DVK_EMAIL",
                           "_DVK_INTERNET",
                           "_DVK_INN",
                           "_DVK_ACCOUNT",
                           "_DVK_DIRECTOR",
                           "_DVK_BOOKKEEPER",
                           "_ORDER_NO",
                           "_ORDER_ALTNO",
                           "_ORDER_CUSTOMER",
                           "_ORDER_OBJ",
                           "_ORDER_ADDRESS",
                           "_ORDER_PHONE",
                           "_ORDER_REMARK",
                           "_ORDER_FURNSYS",
                           "_ORDER_FURNCOLOR",
                           "_ORDER_PROFSYS",
                           "_ORDER_CURRENCY",
                           "_SEL_NO",
                           "_SEL_NAME",
                           "_SEL_NOTE",
                           "_SEL_ORDERLIST",
                           "_SEL_CURRENCY",
                           "_POS_ORDERNO",
                           "_POS_NO",
                           "_POS_NAME",
                           "_POS_NOTE",
                           "_POS_PROFSYS",
                           "_POS_FURNSYS",
                           "_POS_COLOR",
                           "_OMS_ID",
                           "_OMS_ARTICLE",
                           "_OMS_PRODARTICLE",
                           "_OMS_PRODARTICLE1",
                           "_OMS_PRODARTICLE2",
                           "_OMS_PRODARTICLE3",
                           "_OMS_NAME",
                           "_OMS_UNIT",
                           "_CFCS_FURNSYS",
                           "_CFCS_PROFSYS",
                           "_CFCS_FURNCOLOR",
                           "_CFCS_COMPLECTNAME",
                           "_CFCS_PROPERTY",
                           "_CFCS_ALLPROPERTY",
                           "_FCIS_ID",
                           "_FCIS_ARTICLE",
                           "_FCIS_PRODARTICLE",
                           "_FCIS_PRODARTICLE1",
                           "_FCIS_PRODARTICLE2",
                           "_FCIS_PRODARTICLE3",
                           "_FCIS_NAME",
                           "_FCIS_SHORTNAME",
                           "_FCIS_GOST",
                           "_FCIS_UNIT",
                           "_FCIS_PARENTCOMPLECT",
                           "_FCIS_PARENTCOMPLECT_NAME",
                           "_FCIS_HISTORY",
                           "_FCIS_COMMENT",
                           "_FCIS_PRINTABLE"};
    // Every text variable answers with the same placeholder text, produced afresh on each lookup.
    for (const char* name : texts) data.Variables[name] = [] { return test::Text("Текст"); };
    // Names whose kind matters get a value of that kind. The figures agree with each other:
    // _OMS_COST 1851.75 is _OMS_NUMBER 1.5 times _OMS_PRICE 1234.5.
    const std::pair<const char*, ReportValue> typed[] = {
        {"_ORDER_DATE", {ReportValueKind::Date, 45356.0}},
        {"_SEL_DATE", {ReportValueKind::Date, 45356.0}},
        {"_ORDER_PRICEGROUPNO", test::Int(1)},
        {"_SEL_PRICEGROUPNO", test::Int(1)},
        {"_ORDER_GETTOTALNDS", {ReportValueKind::Boolean, true}},
        {"_ORDER_SHOWINCLUDENDS", {ReportValueKind::Boolean, true}},
        {"_ORDER_NDSTAX", {ReportValueKind::Real, 20.0}},
        {"_SEL_NDSTAX", {ReportValueKind::Real, 20.0}},
        {"_POS_NUMBER", test::Int(2)},
        {"_POS_OBJECTTYPE", test::Int(0)},
        {"_OMS_NUMBER", {ReportValueKind::Real, 1.5}},
        {"_OMS_PRICE", test::MoneyValue(1234.5)},
        {"_OMS_COST", test::MoneyValue(1851.75)},
        {"_CFCS_FALZSIZE_WIDTH", test::Int(640)},
        {"_CFCS_FALZSIZE_HEIGHT", test::Int(1340)},
        {"_CFCS_HANDLEHEIGHT", test::Int(600)},
        {"_CFCS_PRINTABLE", {ReportValueKind::Boolean, true}},
        {"_FCIS_INDEX", test::Int(0)},
        {"_FCIS_SIDENO", test::Int(1)},
        {"_FCIS_LENGTH", {ReportValueKind::Real, 800.0}},
        {"_FCIS_COUNT", test::Int(2)},
    };
    // Each value is captured by copy, so the lambdas outlive the local array.
    for (const auto& [name, value] : typed) data.Variables[name] = [value] { return value; };
    // These functions ignore their results and return an empty value. They still ask each argument
    // for its value, so names used inside the arguments are looked up too.
    for (const char* fn : {"_INIT_ORDERMATLIST", "_INIT_SELMATLIST", "_LOADLOGO", "_REPLACESTR",
                           "_GETCATALOG_FIELDBYID", "_GETCATALOG_FIELDLISTBYID",
                           "_GETSYSPROP_FIELDLISTBYID", "_GETFURNITEM_FIELDBYID"})
        data.Functions[fn] = [](const FormulaArgs& args, ReportObjects&) {
            for (size_t i = 0; i < args.Count(); ++i) (void)args.Value(i);
            return std::optional<ReportValue>(ReportValue{});
        };
    // Only the first argument is read, and its text gets a suffix. This gives a template a text
    // wherever it expects an amount in words.
    data.Functions["_MONEYBYWORD_RUS"] = [](const FormulaArgs& args, ReportObjects&) {
        return std::optional<ReportValue>(test::Text(FormulaToText(args.Value(0)) + " прописью"));
    };
    // Each First on any of these sources yields three rows. Nested bands therefore repeat, and
    // layout is exercised across more than one row.
    for (const char* source : {"frdOrderPosSpec", "frdSelPosSpec", "frdFrameFurnCompSpec",
                               "frdFurnCompItemSpec", "frdOrderMatList"})
        data.AddSource(source, [] { return 3; });
}

// Every catalog row must be in group 11 or 12, and its template's title must equal the catalog
// name. The template must lay out both without data and with the fake provider, keeping each
// object within 10 mm of the right and bottom page edges. Every .xml file in the folder must also
// be listed in the catalog.
TEST(BundledTemplates, EveryListedTemplateLaysOutWithAndWithoutData) {
    const std::vector<CatalogRow> rows = ReadReportCatalog();
    ASSERT_FALSE(rows.empty());
    std::set<std::string> listed;
    for (const CatalogRow& row : rows) {
        SCOPED_TRACE(row.file);
        listed.insert(row.file);
        EXPECT_TRUE(row.group == "11" || row.group == "12");
        const ReportTemplate tpl = LoadReportTemplate((kReports / row.file).string());
        EXPECT_EQ(tpl.Title, row.name);
        // With null data, layout must still give at least one page.
        EXPECT_FALSE(LayoutReport(tpl, nullptr).Pages.empty());
        test::FakeReportData data;
        AnswerProviderNames(data);
        const ReportDocument doc = LayoutReport(tpl, &data);
        // An ASSERT inside the loop ends the whole test, not just this row, because the page walk
        // below needs pages.
        ASSERT_FALSE(doc.Pages.empty());
        for (const ReportPage& page : doc.Pages)
            for (const PageObject& o : page.Objects) {
                // The 1e-9 allowance absorbs rounding when an object ends exactly on the margin.
                // For example, on a 210 mm page an object may end at 200 mm.
                EXPECT_LE(o.RectMm.right(), page.SizeMm.width() - 10 + 1e-9) << o.Name;
                EXPECT_LE(o.RectMm.bottom(), page.SizeMm.height() - 10 + 1e-9) << o.Name;
            }
    }
    // The reverse check: any .xml file the catalog does not name fails. Files are matched by their
    // filename as the catalog writes it.
    for (const auto& entry : std::filesystem::directory_iterator(kReports)) {
        if (entry.path().extension() == ".xml") {
            EXPECT_TRUE(listed.count(entry.path().filename().string())) << entry.path();
        }
    }
}

// Only some firm fields are filled; the rest keep their defaults.
ReportFirmData DemoFirm() {
    ReportFirmData firm;
    firm.Name = "ООО «Окна и двери»";
    firm.Address = "603000, Нижний Новгород, ул. Заводская, 1";
    firm.Phone1 = "(831) 200-00-00";
    firm.INN = "5200000000";
    firm.Account = "40702810000000000000";
    firm.Director = "Иванов И. И.";
    return firm;
}

// Reads the catalog again on each call and returns the full paths of one group's templates, in
// catalog order.
std::vector<std::string> TemplatesOfGroup(const std::string& group) {
    std::vector<std::string> files;
    for (const CatalogRow& row : ReadReportCatalog())
        if (row.group == group) files.push_back((kReports / row.file).string());
    return files;
}

// Attaches the subject for one layout and detaches it on success and on a throw alike. A failing
// template therefore never leaves its document attached for the next print in the loop.
ReportDocument Print(TDM_Report& provider, const ReportSubject& subject, const std::string& file) {
    provider.AttachDocument(subject);
    try {
        ReportDocument doc = LayoutReport(LoadReportTemplate(file), &provider);
        provider.Detach();
        return doc;
    } catch (...) {
        provider.Detach();
        throw;
    }
}

// Texts of the data bands of a document, to see that rows were printed.
size_t DataRows(const ReportDocument& doc) {
    // Counts distinct data-band instances rather than objects, so a row made of many objects
    // counts once. For example, objects of instances 1, 1 and 2 give 2. A report that printed only
    // headers gives 0.
    std::set<int> rows;
    for (const ReportPage& page : doc.Pages)
        for (const PageObject& o : page.Objects)
            if (o.BandKind == "masterData" || o.BandKind == "detailData")
                rows.insert(o.BandInstance);
    return rows.size();
}

// Prints every demo order with each group 11 template, then the first demo selection with each
// group 12 template. Each print must yield a data row, and no prompt may be raised anywhere.
TEST(BundledTemplates, PrintTheDemoOrdersAndSelection) {
    RecordingPrompt prompt;
    // A fixed clock keeps any date computed while loading or printing the same on every run.
    FixedClock clock{MakeDate(2025, 4, 1)};
    Workspace ws{test::DemoCatalog(), prompt, clock};
    TDM_Report provider(ws, DemoFirm());
    for (const auto& file : test::DemoFiles(".dfo370")) {
        TdvkOrder order(ws);
        bool needConvert = false;
        // needConvert is only an out-parameter here; its value is not checked.
        ASSERT_TRUE(order.LoadFromFile(file, needConvert));
        // Pricing is set up for each order before its templates are printed.
        SetPricingContext(ws, order);
        for (const std::string& tpl : TemplatesOfGroup("11")) {
            SCOPED_TRACE(file.filename().string() + " " + tpl);
            // An Error is recorded with its message and the loop carries on, so one broken
            // template does not hide the others. Other exception types are not caught.
            try {
                EXPECT_GT(DataRows(Print(provider, &order, tpl)), 0u);
            } catch (const Error& e) {
                ADD_FAILURE() << e.what();
            }
        }
    }
    const auto selections = test::DemoFiles(".dfs370");
    ASSERT_FALSE(selections.empty());
    // The selection looks for its orders in the folder beside its own file.
    TdvkOrderSelection selection(prompt, clock, OrdersDirBeside(selections[0]));
    ASSERT_TRUE(selection.LoadFromFile(selections[0]));
    // As the selection window does while it is the active document: the material list is
    // repriced in its currency.
    SetPricingContext(ws, selection);
    for (const std::string& tpl : TemplatesOfGroup("12")) {
        SCOPED_TRACE(tpl);
        try {
            EXPECT_GT(DataRows(Print(provider, &selection, tpl)), 0u);
        } catch (const Error& e) {
            ADD_FAILURE() << e.what();
        }
    }
    // The prompt's events are joined into one text so that a failed Silent check shows what was
    // shown to the user.
    std::string events;
    for (const auto& e : prompt.events) events += e.text + "\n";
    EXPECT_TRUE(prompt.Silent()) << events;
}

}  // namespace
}  // namespace dvk
