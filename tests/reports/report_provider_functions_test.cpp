// User functions: catalog look-ups by ID, text replacement, money in words, the material list
// and the logo, with their arguments as a template hands them over.
#include <fstream>

#include "documents/selection.h"
#include "report_provider_fixture.h"

namespace dvk::test {
namespace {

using Args = std::vector<std::optional<FormulaValue>>;

// One call of a user function: its name, the arguments as a template passes them (std::nullopt for
// an argument that failed to evaluate), and the text expected from the result.
struct Case {
    const char* function;
    Args args;
    std::string text;
};

TEST_F(ReportProviderTest, LookupFunctionsByID) {
    provider.AttachDocument(&order);
    // A named empty string, so an empty text argument is written differently from std::nullopt,
    // which stands for a failed one.
    const std::string s;  // an empty text argument
    // The list functions split IDs and fields at ';' and trim spaces. A field of "-" is copied as
    // a literal. An empty separator joins rows with CRLF, and an unknown ID leaves an empty row.
    // _REPLACESTR replaces every match from left to right, so "aaa" becomes "aa", and it is
    // case-sensitive. A number is first turned into text, so 2.5 becomes "2.5" and then "2,5".
    const Case cases[] = {
        {"_GETCATALOG_FIELDBYID", {"A1", "Name"}, "Петля"},
        {"_getcatalog_fieldbyid", {"A1", "Price"}, "25"},
        {"_GETCATALOG_FIELDBYID", {"A1", "NoField"}, "???"},
        {"_GETCATALOG_FIELDBYID", {"ZZ", "Name"}, "???"},
        {"_GETCATALOG_FIELDBYID", {"A1", s}, "???"},
        {"_GETCATALOG_FIELDBYID", {std::nullopt, "Name"}, "???"},
        // a failed argument empties the ones after it too
        {"_GETCATALOG_FIELDBYID", {"A1", std::nullopt}, "???"},
        {"_GETCATALOG_FIELDLISTBYID", {"A1; B2", "Article;-;Name", s}, "ART-A-Петля\r\nART-B-Арка"},
        {"_GETCATALOG_FIELDLISTBYID", {"A1;ZZ", "Article;-;Name", s}, "ART-A-Петля\r\n"},
        {"_GETCATALOG_FIELDLISTBYID", {"A1;B2", "Unit", ", "}, "шт, м"},
        {"_GETCATALOG_FIELDLISTBYID", {"A1", " Article ; Unit ", "|"}, "ART-Aшт"},
        {"_GETCATALOG_FIELDLISTBYID", {s, "Name", ";"}, "???"},
        {"_GETCATALOG_FIELDLISTBYID", {"A1", std::nullopt, ";"}, "???"},
        {"_GETSYSPROP_FIELDLISTBYID", {"25;31;26", "ValueName", ";"}, "Белый;Серый"},
        {"_GETSYSPROP_FIELDLISTBYID",
         {"25;31", "GroupName;ValueName", s},
         "Цвет\r\nБелый\r\nЗамок"},
        {"_GETSYSPROP_FIELDLISTBYID", {"999;abc;25", "-;ValueName", ";"}, "-;Белый"},
        {"_GETSYSPROP_FIELDLISTBYID", {"25", s, ";"}, "???"},
        {"_GETFURNITEM_FIELDBYID", {"A1", "Name"}, "Петля в FrnItem"},
        {"_GETFURNITEM_FIELDBYID", {"A1", "CommonGrp"}, "7"},
        {"_GETFURNITEM_FIELDBYID", {"B2", "Name"}, ""},  // in the catalog, not in FrnItem
        {"_GETFURNITEM_FIELDBYID", {"A1", "NoField"}, "???"},
        {"_GETFURNITEM_FIELDBYID", {"ZZ", "Name"}, "???"},
        {"_REPLACESTR", {"a-b-c", "-", "+-"}, "a+-b+-c"},
        {"_REPLACESTR", {"aaa", "aa", "a"}, "aa"},
        {"_REPLACESTR", {"abc", "abc", "x"}, "x"},
        {"_REPLACESTR", {"Abc", "a", "x"}, "Abc"},
        {"_REPLACESTR", {"abc", s, "x"}, ""},
        {"_REPLACESTR", {s, "a", "x"}, ""},
        {"_REPLACESTR", {"a1a", "a", std::nullopt}, "1"},
        {"_REPLACESTR", {2.5, ".", ","}, "2,5"},
    };
    // Streaming the function and the expected text names the failing row.
    for (const auto& c : cases)
        EXPECT_EQ(Text(Call(c.function, c.args)), c.text) << c.function << " " << c.text;
    // An unknown function gives a result that tests false. A known function that fails still gives
    // a value.
    EXPECT_FALSE(Call("_NO_SUCH_FUNCTION"));
    // A name that only shares the _INIT_ prefix still gets an Empty value back, not the false
    // result above.
    EXPECT_EQ(Call("_INIT_SOMETHING", {"SORT_BY_NAME"})->Kind, ReportValueKind::Empty);
}

// The whole amount is written in words, followed by the kopecks as two digits: 1234.5 ends in
// "50". Text that parses as a number works like the number itself, while a failed or non-numeric
// argument counts as zero.
TEST_F(ReportProviderTest, MoneyInWordsUsesTheOrdersCurrency) {
    provider.AttachDocument(&order);
    const Case cases[] = {
        {"_MONEYBYWORD_RUS", {1234.5}, "Одна тысяча двести тридцать четыре рубля 50"},
        {"_MONEYBYWORD_RUS", {"21"}, "Двадцать один рубль 00"},
        {"_MONEYBYWORD_RUS", {std::nullopt}, "Ноль рублей 00"},
        {"_MONEYBYWORD_RUS", {"не число"}, "Ноль рублей 00"},
    };
    for (const auto& c : cases) EXPECT_EQ(Text(Call(c.function, c.args)), c.text) << c.text;

    TdvkOrderSelection selection(prompt, clock, "");
    provider.AttachDocument(&selection);
    // With a selection attached instead of an order, the same call gives an Empty value.
    EXPECT_EQ(Call("_MONEYBYWORD_RUS", {100.0})->Kind, ReportValueKind::Empty);
}

TEST_F(ReportProviderTest, MaterialListIsBuiltAgainAndSortedByNameOnlyOnTheExactWord) {
    provider.AttachDocument(&order);
    // Collects _OMS_ID from First to Eof. It moves the source's one shared cursor, so afterwards
    // the list stands at Eof.
    const auto ids = [&] {
        std::vector<std::string> out;
        for (provider.First("frdOrderMatList"); !provider.Eof("frdOrderMatList");
             provider.Next("frdOrderMatList"))
            out.push_back(Text(Var("_OMS_ID")));
        return out;
    };
    EXPECT_TRUE(provider.Eof("frdOrderMatList"));  // no list before the function
    // The cases run in order, and each call rebuilds the list. Only the exact upper-case word
    // sorts by name. Lower case, no argument and a failed argument all keep the catalog order A1,
    // B2.
    const struct {
        Args args;
        std::vector<std::string> ids;
    } cases[] = {
        {{"SORT_BY_NAME"}, {"B2", "A1"}},  // Арка, Петля
        {{"sort_by_name"}, {"A1", "B2"}}, {{}, {"A1", "B2"}},
        {{std::nullopt}, {"A1", "B2"}},   {{"SORT_BY_NAME"}, {"B2", "A1"}},
    };
    for (const auto& c : cases) {
        (void)Call("_INIT_ORDERMATLIST", c.args);
        EXPECT_EQ(ids(), c.ids);
    }
    // Calling it again rebuilt the list: A1 has 2 x 2 from the first and 1 from the third.
    provider.First("frdOrderMatList");
    // The last case sorted by name, so the second row is A1.
    provider.Next("frdOrderMatList");
    EXPECT_EQ(Text(Var("_OMS_NUMBER")), "5");
    // Prior steps back to the first row.
    provider.Prior("frdOrderMatList");
    EXPECT_EQ(Text(Var("_OMS_ID")), "B2");

    (void)Call("_INIT_SELMATLIST", {"SORT_BY_NAME"});  // no selection: an empty list
    // No selection is attached, so the selection list has no rows.
    EXPECT_EQ(ids(), std::vector<std::string>{});
    // Building an empty list shows no message.
    EXPECT_TRUE(prompt.Silent());
}

TEST_F(ReportProviderTest, FailureWhileBuildingTheListIsShownAndTheReportGoesOn) {
    // An ID missing from the catalog makes the name look-up used for sorting fail.
    order.Items(0).Flugel1->MatList[0]->ID = "GHOST";
    provider.AttachDocument(&order);
    // The failure does not reach the template: the call still answers Empty.
    EXPECT_EQ(Call("_INIT_ORDERMATLIST", {"SORT_BY_NAME"})->Kind, ReportValueKind::Empty);
    // The message goes to the prompt exactly once, as an error. It names the ID, the field
    // searched and the key used.
    EXPECT_EQ(
        prompt.Texts(RecordingPrompt::Kind::Error),
        std::vector<std::string>{
            "В каталоге отсутствуют данные для [GHOST]!\r\n(Поиск [Наименование] через [Код])"});
    provider.First("frdOrderMatList");
    EXPECT_FALSE(provider.Eof("frdOrderMatList"));  // the rows gathered stay
}

TEST_F(ReportProviderTest, LogoIsLoadedOnlyIntoTheLogoObjectFromAnExistingFile) {
    std::filesystem::create_directories(catalogFolder.Path() / "Logo");
    std::ofstream(catalogFolder.Path() / "Logo" / "firm.png") << "png";
    const std::string file = (catalogFolder.Path() / "Logo" / "firm.png").string();
    // The setting is a path below the catalog folder, written with backslashes and matched in any
    // letter case. An empty setting, a missing file or no LogoPicture object loads nothing.
    const struct {
        bool hasObject;
        const char* setting;
        size_t loads;
    } cases[] = {
        {true, "Logo\\firm.png", 1},
        {true, "LOGO\\FIRM.PNG", 1},  // as a Windows user writes it
        {true, "", 0},
        {true, "Logo\\none.png", 0},
        {false, "Logo\\firm.png", 0},
    };
    for (const auto& c : cases) {
        // Reset for each case, so the load count covers only this call.
        objects = {};
        if (c.hasObject) objects.names = {"LogoPicture"};
        // The firm data is copied, changed and set back, because only ReportLogo differs between
        // cases.
        ReportFirmData firm = provider.Firm();
        firm.ReportLogo = c.setting;
        provider.SetFirm(firm);
        EXPECT_EQ(Call("_LOADLOGO")->Kind, ReportValueKind::Empty);
        ASSERT_EQ(objects.loads.size(), c.loads) << c.setting;
        if (c.loads) {
            // The file loaded is the real one on disk, in its own spelling, not the spelling of
            // the setting.
            EXPECT_EQ(objects.loads[0], std::make_pair(std::string("LogoPicture"), file));
        }
    }
}

}  // namespace
}  // namespace dvk::test
