// dump and convert of order files, run through the built tool.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "common/file_io.h"
#include "run_cli.h"
#include "support/sample_order_file.h"
#include "support/temp_folder.h"

namespace dvk {
namespace {

using nlohmann::json;
using ::testing::HasSubstr;
namespace fs = std::filesystem;

// Put writes the bytes in binary mode into the test folder and returns the path. Path only builds
// a path in that folder.
class OrderFileCliTest : public ::testing::Test {
protected:
    std::string Put(const char* name, const std::string& bytes) {
        const fs::path path = folder.Path() / name;
        std::ofstream(path, std::ios::binary) << bytes;
        return path.string();
    }
    std::string Path(const char* name) const { return (folder.Path() / name).string(); }

    test::TempFolder folder;
};

TEST_F(OrderFileCliTest, DumpNamesEveryStoredValue) {
    const auto r =
        RunCli({"dump", Put("a.dfo370", test::SampleOrderFile(test::CurrentOrderLayout()))});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    const json order = json::parse(r.out);
    EXPECT_EQ(order["Signature"], "Dorvani Furniture Order File");
    EXPECT_EQ(order["Version"], "26.12.2019");
    EXPECT_EQ(order["HeaderInt2"], -3);
    EXPECT_NEAR(order["Stamp1"].get<double>(), 43591.297326, 1e-6);  // 06.05.2019 07:08:09
    EXPECT_EQ(order["Customer"], "ООО «Окна»");
    EXPECT_EQ(order["RegDate"], 43591);
    EXPECT_EQ(order["RegDateSet"], false);
    EXPECT_EQ(order["DornType"], 201);
    EXPECT_EQ(order["NDSTax"], 18.5);
    EXPECT_EQ(order["CurCurrency"], 978);
    EXPECT_EQ(order["Currencies"],
              json::parse(R"([{"ID":643,"Rate":1.0},{"ID":978,"Rate":91.25}])"));
    EXPECT_EQ(order["Notes"], json::parse(R"(["первая","вторая"])"));
    // Material is not among the values the file stores, so dump leaves it out.
    EXPECT_FALSE(order.contains("Material"));  // not stored in the file

    ASSERT_EQ(order["Positions"].size(), 1u);
    const json& pos = order["Positions"][0];
    EXPECT_EQ(pos["PosNo"], "001a");
    EXPECT_EQ(pos["ObjectType"], 1);
    // The float is printed in its shortest form, so it equals JSON 0.1 rather than its widened
    // double value.
    EXPECT_EQ(pos["ProfThickness"], 0.1);  // the float's shortest form
    // Money values are strings with four decimals.
    EXPECT_EQ(pos["Price"], "123.4567");
    EXPECT_EQ(pos["Note"], json::array());
    EXPECT_EQ(pos["FlugelMode"], 2);
    const json& sash = pos["Flugel1"];
    EXPECT_EQ(sash["Points"][1], json::parse(R"({"X":0,"Y":0})"));
    EXPECT_EQ(sash["Lines"][2],
              json::parse(R"({"R1":0.0,"R2":0.0,"CenterX":0.0,"CenterY":0.0,"OpenMode":true,
                              "RotSide":0,"Handled":true,"Banded":false,"Drived":false,
                              "HandlePos":700,"HandleMarkX":6990,"HandleMarkY":7000})"));
    EXPECT_EQ(sash["DornType"], 201);
    EXPECT_EQ(sash["FurnComp"]["UserHandleHeight"], 1050);
    EXPECT_EQ(sash["FurnComp"]["ReservedImage"], -1);
    EXPECT_EQ(sash["FurnComp"]["Properties"], json::parse(R"(["0=25","1=31"])"));
    EXPECT_EQ(sash["FurnComp"]["Items"][0],
              json::parse(R"({"ID":"ROD-1","Length":1250.5,"Count":3,"History":"правило 7",
                              "Comment":"комментарий","SideNo":3,"Reserved1":0,"Reserved2":9,
                              "Reserved3":0,"ParentComplect":"MAIN-1"})"));
    EXPECT_EQ(sash["MatList"][0], json::parse(R"({"ID":"ROD-1","Quantity":3.75,"Price":"1.2345",
                              "ReservedFloat":0.0,"ReservedMoney":"0.0000",
                              "DiscPrice":"1.2345","Amount":"4.6294"})"));
    // A sash without a complect dumps FurnComp as null.
    EXPECT_EQ(pos["Flugel2"]["FurnComp"], nullptr);
    EXPECT_EQ(pos["Flugel2"]["DornType"], 202);
}

TEST_F(OrderFileCliTest, DumpOfAnOlderFileShowsItsVersionAndConvertedValues) {
    // OrderLayouts()[0] is the oldest layout. It still loads with exit 0, and the notice goes to
    // stderr.
    const auto r = RunCli({"dump", Put("old.dfo", test::SampleOrderFile(test::OrderLayouts()[0]))});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    const json order = json::parse(r.out);
    EXPECT_EQ(order["Version"], "09.12.2009");
    EXPECT_EQ(order["Positions"][0]["Flugel2"]["DornType"], 203);
    EXPECT_EQ(order["Positions"][0]["Flugel1"]["FurnComp"]["Items"][0]["History"], "");
    EXPECT_THAT(r.err, HasSubstr("Необходимо конвертировать файл заказа!"));
}

TEST_F(OrderFileCliTest, ConvertWritesTheCurrentLayoutOfEveryGeneration) {
    // Every layout, the current one included, is converted. The output must equal the sample
    // written in the current layout from the values the older layout carries.
    for (const test::OrderLayout& l : test::OrderLayouts()) {
        SCOPED_TRACE(l.version);
        const auto r =
            RunCli({"convert", Put("in.dfo", test::SampleOrderFile(l)), Path("out.dfo370")});
        ASSERT_EQ(r.exitCode, 0) << r.err;
        EXPECT_EQ(ReadWholeFile(Path("out.dfo370")),
                  test::SampleOrderFile(test::CurrentOrderLayout(), l));
    }
}

TEST_F(OrderFileCliTest, FilesThatDoNotLoadExitWithTheLoadMessage) {
    const std::string file = test::SampleOrderFile(test::CurrentOrderLayout());
    const auto WithVersion = [](const char* version) {
        test::OrderLayout layout = test::CurrentOrderLayout();
        layout.version = version;
        return test::SampleOrderFile(layout);
    };
    struct Case {
        const char* name;
        std::string bytes;
        const char* message;
    };
    // Each message ends with a closing parenthesis because the reader's reason is wrapped after
    // the file name.
    const Case cases[] = {
        {"cut short", file.substr(0, file.size() - 5), "Неожиданный конец потока данных)\n"},
        {"newer version", WithVersion("01.01.2030"),
         "Версия файла заказа 01.01.2030 новее версий, которые умеет "
         "читать программа)\n"},
        {"next year's first day", WithVersion("01.01.2020"),
         "Версия файла заказа 01.01.2020 новее версий, которые умеет "
         "читать программа)\n"},
        {"zero-led year", WithVersion("26.12.02019"),
         "Версия файла заказа 26.12.02019 новее версий, которые умеет "
         "читать программа)\n"},
        {"not an order at all", "hello", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string in = Put("bad.dfo370", c.bytes);
        for (const std::vector<std::string>& args :
             {std::vector<std::string>{"dump", in}, {"convert", in, Path("out.dfo370")}}) {
            const auto r = RunCli(args);
            EXPECT_EQ(r.exitCode, 1);
            EXPECT_EQ(r.out, "");
            // The reader's reason follows the name of the file it concerns.
            EXPECT_THAT(r.err,
                        HasSubstr("Ошибка загрузки заказа!\n(Файл \"" + in + "\": " + c.message));
            // A failed load never creates the output file.
            EXPECT_FALSE(fs::exists(Path("out.dfo370")));
        }
    }
    const auto missing = RunCli({"dump", Path("none.dfo370")});
    EXPECT_EQ(missing.exitCode, 1);
    // For a missing file, the message is followed by the system's reason inside the parentheses.
    EXPECT_THAT(missing.err, HasSubstr("Ошибка загрузки заказа!\n(Не удалось открыть файл \"" +
                                       Path("none.dfo370") + "\" ("));
}

TEST_F(OrderFileCliTest, ConvertThatCannotSaveExitsWithTheSaveMessage) {
    const std::string in = Put("in.dfo", test::SampleOrderFile(test::OrderLayouts()[1]));
    // A directory at the output path makes the save fail, and the directory is left in place.
    fs::create_directory(Path("folder.dfo370"));
    const auto r = RunCli({"convert", in, Path("folder.dfo370")});
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_THAT(r.err, HasSubstr("Ошибка сохранения заказа!\n("));
    EXPECT_TRUE(fs::is_directory(Path("folder.dfo370")));
}

TEST_F(OrderFileCliTest, MissingArgumentsAreBadUsage) {
    EXPECT_EQ(RunCli({"dump"}).exitCode, 2);
    // convert needs both an input and an output path.
    EXPECT_EQ(RunCli({"convert", Path("a.dfo370")}).exitCode, 2);
}

}  // namespace
}  // namespace dvk
