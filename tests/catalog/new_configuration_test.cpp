// The configurations the program makes at a first start: the Demo from the shipped data, and
// one over a vendor's folder, which must never leave a half-made configuration behind.
#include "catalog/config/new_configuration.h"

#include <gtest/gtest.h>

#include "catalog/catalog.h"
#include "catalog/config/configuration.h"
#include "catalog/config/key_store.h"
#include "common/error.h"
#include "common/file_io.h"
#include "support/error_text.h"
#include "support/table_files.h"
#include "support/temp_folder.h"

namespace dvk {
namespace {
namespace fs = std::filesystem;

const fs::path kShipped = fs::path(DVK_SOURCE_DIR) / "data";

class NewConfigurationTest : public ::testing::Test {
protected:
    std::string Value(const std::string& name, const std::string& value) const {
        return keys.ReadString(std::string(kConfigKey) + "\\" + name, value);
    }
    std::string Failure(const std::string& name, const fs::path& folder) {
        try {
            CreateConfiguration(keys,
                                PlanFolderConfiguration(keys, name, folder, kShipped, data.Path()),
                                NoProgress());
        } catch (const std::exception& e) {
            return e.what();
        }
        return {};
    }

    test::TempFolder root;
    test::TempFolder data;
    KeyStore keys{root.Path()};
};

TEST_F(NewConfigurationTest, DemoGetsCatalogSettingsReportsOrdersAndSelection) {
    const fs::path home = data.Path() / "dorvani" / "Demo";
    // An older Demo whose settings the user changed keeps them.
    fs::create_directories(home / "Catalog");
    test::WriteText(home / "Catalog" / "DORovadirud.ini", "[Firm]\r\nName=Мой\r\n");
    CreateConfiguration(keys, PlanDemoConfiguration(kShipped, data.Path()), NoProgress());

    EXPECT_EQ(Value("Demo", "DVKCatalogDir"), (home / "Catalog").string());
    EXPECT_EQ(Value("Demo", "DVKServerName"), (home / "Data").string());
    EXPECT_EQ(Value("Demo", "DVKReportDir"), (home / "Reports").string());
    EXPECT_EQ(ReadWholeFile(home / "Catalog" / "DORovadirud.ini"), "[Firm]\r\nName=Мой\r\n");
    EXPECT_TRUE(fs::exists(home / "Catalog" / kStoreFileName));
    EXPECT_TRUE(fs::exists(home / "Reports" / "Report.csv"));
    EXPECT_TRUE(fs::exists(home / "Reports" / "order_positions.xml"));
    // The selection names its orders relative to the orders folder.
    EXPECT_TRUE(fs::exists(home / "Data" / "Orders" / "1412_25.dfo370"));
    EXPECT_TRUE(fs::exists(home / "Data" / "Orders" / "1418_25.dfo370"));
    EXPECT_TRUE(fs::exists(home / "Data" / "Selection" / "25_03.dfs370"));
    EXPECT_FALSE(fs::exists(home / "Data" / "Orders" / "25_03.dfs370"));
}

TEST_F(NewConfigurationTest, FolderConfigurationUsesTheFolderAndGetsASettingsFile) {
    test::TempFolder vendor;
    test::WriteEmptyTables(vendor.Path(), RequiredCatalogTables());
    ASSERT_EQ(Failure("Поставщик", vendor.Path()), "");
    EXPECT_EQ(Value("Поставщик", "DVKCatalogDir"), vendor.Path().string());
    EXPECT_EQ(Value("Поставщик", "DVKServerName"),
              (data.Path() / "dorvani" / "Поставщик" / "Data").string());
    EXPECT_TRUE(fs::exists(vendor.Path() / "DORovadirud.ini"));
    EXPECT_TRUE(fs::exists(data.Path() / "dorvani" / "Поставщик" / "Reports" / "Report.csv"));
}

TEST_F(NewConfigurationTest, BadInputMakesNoConfiguration) {
    test::TempFolder vendor;
    test::WriteEmptyTables(vendor.Path(), RequiredCatalogTables());
    keys.CreateKey(std::string(kConfigKey) + "\\Есть");
    struct Case {
        std::string name;
        fs::path folder;
        std::string message;
    } cases[] = {
        {"", vendor.Path(), "Название конфигурации не может быть пустым"},
        {"a\\b", vendor.Path(), "не может содержать знаков \\ и /"},
        {"есть", vendor.Path(), "Конфигурация есть уже есть"},
        {"Новая", vendor.Path() / "нет", "не найдена"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_NE(Failure(c.name, c.folder).find(c.message), std::string::npos);
    }

    // Tables missing: every one is named.
    fs::remove(vendor.Path() / "FrnArt.csv");
    fs::remove(vendor.Path() / "COLORSET.csv");
    EXPECT_EQ(Failure("Новая", vendor.Path()), "В папке [" + vendor.Path().string() +
                                                   "] нет таблиц каталога: COLORSET.DB, FrnArt.DB");

    // A table the import refuses: the folders made for it go again.
    test::WriteEmptyTables(vendor.Path(), {"FrnArt.DB", "COLORSET.DB"});
    test::WriteText(vendor.Path() / "Currency.csv", "NoSuchField\r\n1\r\n");
    EXPECT_NE(Failure("Новая", vendor.Path()), "");
    EXPECT_FALSE(fs::exists(data.Path() / "dorvani" / "Новая"));
    EXPECT_FALSE(fs::exists(vendor.Path() / "DORovadirud.ini"));
    EXPECT_EQ(keys.SubKeys(kConfigKey), std::vector<std::string>{"Есть"});
}

// Shipped data that cannot be copied whole leaves no Demo folder, so that the next try starts
// afresh instead of keeping what the failed copy left as the user's own files.
TEST_F(NewConfigurationTest, ADemoThatCannotBeCopiedWholeLeavesNoFolder) {
    test::TempFolder shipped;
    fs::copy(kShipped / "demo-catalog", shipped.Path() / "demo-catalog");
    fs::copy(kShipped / "demo-config", shipped.Path() / "demo-config");  // no reports
    EXPECT_THROW(PlanDemoConfiguration(shipped.Path(), data.Path()), Error);
    EXPECT_FALSE(fs::exists(data.Path() / "dorvani" / "Demo"));
}

}  // namespace
}  // namespace dvk
