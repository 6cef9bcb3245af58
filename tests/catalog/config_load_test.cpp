/*
 * Tests LoadConfiguration, which lists the configurations under kConfigKey, shows a chooser, and
 * fills a PathSet with trimmed and derived paths. It also creates a numbered scratch folder below
 * the given base. ReadLastTempDir, SaveLastTempDir and RemovePreviousTempDir carry that folder
 * from one run to the next. The fixture writes configurations and registry-server values, records
 * every prompt, and collects the rows each chooser offered.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "catalog/config/configuration.h"
#include "catalog/config/key_store.h"
#include "common/file_io.h"
#include "support/recording_prompt.h"
#include "support/temp_folder.h"

namespace dvk {
namespace {
namespace fs = std::filesystem;
using Kind = RecordingPrompt::Kind;

const std::string kNoPaths =
    "В системе не установлены пути доступа к базам данных!\r\nИнсталлируйте заново программу!";

class ConfigTest : public ::testing::Test {
protected:
    // The catalog path is written with a trailing "/ " so the test can see it trimmed to
    // root/catalog. An empty temp value asks for a numbered folder under the cache base.
    void AddConfig(const std::string& name, const std::string& server,
                   const std::string& temp = "") {
        const std::string key = std::string(kConfigKey) + "\\" + name;
        keys.WriteString(key, "DVKCatalogDir", root.Str() + "/catalog/ ");
        keys.WriteString(key, "DVKServerName", server);
        keys.WriteString(key, "DVKReportDir", root.Str() + "/reports");
        keys.WriteString(key, "DVKTempDir", temp);
        fs::create_directories(root.Path() / "catalog");
    }
    // Stored in the same subkey as the configuration's paths, so it belongs to that configuration.
    void AddRegistryServer(const std::string& name, const std::string& conninfo,
                           const std::string& password) {
        const std::string key = std::string(kConfigKey) + "\\" + name;
        keys.WriteString(key, "RegistryServer", conninfo);
        keys.WriteString(key, "RegistryPassword", password);
    }
    bool Load() { return LoadConfiguration(keys, prompt, random, root.Path() / "cache", paths); }
    // Gathers the first column of every row of every Choose event. Repeated choosers therefore add
    // up, as in Gone, Kept, Kept below.
    std::vector<std::string> Offered() const {
        std::vector<std::string> names;
        for (const auto& e : prompt.events)
            if (e.kind == Kind::Choose)
                for (const auto& row : e.rows) names.push_back(row.at(0));
        return names;
    }

    test::TempFolder root;
    KeyStore keys{root.Path() / "config"};
    RecordingPrompt prompt;
    std::mt19937 random{42};
    PathSet paths;
};

// DefaultConfig is stored in lower case and does not stop choice 0 picking Main. Trailing slashes
// and blanks are removed, and Orders, Registry and Export are derived from the server folder.
TEST_F(ConfigTest, ChosenConfigurationGivesThePathSet) {
    AddConfig("Main", root.Str() + "/data/");
    AddConfig("Second", "/elsewhere", root.Str() + "/tmp");
    keys.WriteString(kConfigKey, "DefaultConfig", "second");
    prompt.choices = {0};  // not the preselected "Second"

    ASSERT_TRUE(Load());
    EXPECT_EQ(Offered(), (std::vector<std::string>{"Main", "Second"}));
    EXPECT_EQ(prompt.Texts(Kind::Choose), std::vector<std::string>{"Конфигурация"});
    EXPECT_EQ(paths.ConfigName, "Main");
    EXPECT_EQ(paths.CatalogDir, root.Str() + "/catalog");
    EXPECT_EQ(paths.SettingsFile, root.Str() + "/catalog/DORovadirud.ini");
    EXPECT_EQ(paths.ServerDir, root.Str() + "/data");
    EXPECT_EQ(paths.OrdersDir, root.Str() + "/data/Orders");
    EXPECT_EQ(paths.RegistryDir, root.Str() + "/data/Registry");
    EXPECT_EQ(paths.ExportDir, root.Str() + "/data/Export");
    EXPECT_EQ(paths.ReportDir, root.Str() + "/reports");
    EXPECT_EQ(paths.RegistryServer, "");  // the local registry in RegistryDir
    // No DVKTempDir: a numbered folder below the default base, made now.
    EXPECT_EQ(fs::path(paths.TempDir).parent_path(), root.Path() / "cache");
    EXPECT_TRUE(fs::is_directory(paths.TempDir));
    EXPECT_EQ(paths.LastTempDir, paths.TempDir);
    EXPECT_EQ(prompt.Texts(Kind::Error), std::vector<std::string>{});

    // A configuration whose registry lives on a server: the connection string trimmed, the
    // password kept as it is.
    AddRegistryServer("Second", " host=db1 dbname=dorvani\t", " пароль ");
    prompt.choices = {1};
    ASSERT_TRUE(Load());
    EXPECT_EQ(paths.ConfigName, "Second");
    EXPECT_EQ(paths.RegistryServer, "host=db1 dbname=dorvani");
    EXPECT_EQ(paths.RegistryPassword, " пароль ");
}

TEST_F(ConfigTest, PreselectionFollowsDefaultConfigWithoutRegardToCase) {
    struct Case {
        std::string defaultConfig;
        std::string preselected;
    };
    // Empty or unknown names preselect the first name in sorted order (Alpha). Matching ignores
    // case, Cyrillic included.
    const Case cases[] = {
        {"", "Alpha"},
        {"nobody", "Alpha"},
        {"ГАММА", "Гамма"},
        {"beta", "Beta"},
    };
    // Added out of order; the chooser still offers them sorted.
    for (const auto& name : {"Beta", "Гамма", "Alpha"}) AddConfig(name, root.Str() + "/d");
    for (const auto& c : cases) {
        keys.WriteString(kConfigKey, "DefaultConfig", c.defaultConfig);
        prompt.events.clear();
        ASSERT_TRUE(Load()) << c.defaultConfig;  // OK on the row the chooser opened on
        EXPECT_EQ(Offered(), (std::vector<std::string>{"Alpha", "Beta", "Гамма"}));
        EXPECT_EQ(paths.ConfigName, c.preselected) << c.defaultConfig;
    }
}

TEST_F(ConfigTest, FailuresAndTheirMessages) {
    // Nothing installed.
    EXPECT_FALSE(Load());
    EXPECT_EQ(prompt.Texts(Kind::Error), std::vector<std::string>{kNoPaths});
    EXPECT_TRUE(Offered().empty());

    // A key without configurations.
    prompt.events.clear();
    // A key that exists but has no subkeys gets the same message as no key at all.
    keys.CreateKey(kConfigKey);
    EXPECT_FALSE(Load());
    EXPECT_EQ(prompt.Texts(Kind::Error), std::vector<std::string>{kNoPaths});

    // Cancel: nothing shown, even for a single configuration the chooser is shown.
    AddConfig("Only", root.Str() + "/d");
    prompt.events.clear();
    prompt.choices = {-1};
    EXPECT_FALSE(Load());
    EXPECT_EQ(Offered(), std::vector<std::string>{"Only"});
    EXPECT_TRUE(prompt.Texts(Kind::Error).empty());
    EXPECT_EQ(paths.ConfigName, "");

    // A value of the wrong kind.
    prompt.events.clear();
    // An integer stored where a string path is expected gives a data-type error naming the value.
    keys.WriteInt(std::string(kConfigKey) + "\\Only", "DVKServerName", 5);
    EXPECT_FALSE(Load());
    EXPECT_EQ(
        prompt.Texts(Kind::Error),
        std::vector<std::string>{
            "Ошибка чтения системного реестра!\r\n(Неверный тип данных для [DVKServerName])"});
}

// A configuration whose catalog folder was removed is named and the others are offered; when
// none is left the load ends without the "reinstall" message.
TEST_F(ConfigTest, AConfigurationWhoseCatalogVanishedIsNamedAndTheOthersOffered) {
    AddConfig("Gone", root.Str() + "/d");
    AddConfig("Kept", root.Str() + "/d");
    const std::string gone = root.Str() + "/gone";
    // Points Gone at a folder that does not exist, while Kept still uses the real catalog.
    keys.WriteString(std::string(kConfigKey) + "\\Gone", "DVKCatalogDir", gone);
    const std::string named = "Папка каталога конфигурации Gone не найдена:\r\n" + gone +
                              "\r\nВыберите другую конфигурацию.";

    // The first choice picks Gone, which is reported, and the chooser opens again with only Kept,
    // where the second choice 0 picks it.
    prompt.choices = {0, 0};
    ASSERT_TRUE(Load());
    EXPECT_EQ(paths.ConfigName, "Kept");
    EXPECT_EQ(Offered(), (std::vector<std::string>{"Gone", "Kept", "Kept"}));
    EXPECT_EQ(prompt.Texts(Kind::Error), std::vector<std::string>{named});

    keys.DeleteKey(std::string(kConfigKey) + "\\Kept");
    prompt.events.clear();
    prompt.choices = {0};
    // With Kept deleted, choosing Gone fails with only its own message, not kNoPaths.
    EXPECT_FALSE(Load());
    EXPECT_EQ(prompt.Texts(Kind::Error), std::vector<std::string>{named});

    // Named directly (the configuration just made at a first start): no chooser at all.
    prompt.events.clear();
    // Naming a configuration skips the chooser, so its missing catalog fails with the one error.
    EXPECT_FALSE(LoadConfiguration(keys, prompt, random, root.Path() / "cache", paths, "Gone"));
    EXPECT_TRUE(Offered().empty());
    EXPECT_EQ(prompt.Texts(Kind::Error).size(), 1u);
}

TEST_F(ConfigTest, LastTempDirLivesFromOneRunToTheNext) {
    AddConfig("Main", root.Str() + "/d", root.Str() + "/scratch");
    EXPECT_EQ(ReadLastTempDir(keys, prompt), "");
    ASSERT_TRUE(Load());
    const std::string first = paths.TempDir;
    // A file inside makes the folder non-empty, so the removal must delete its contents too.
    std::ofstream(first + "/table.tmp") << "x";
    SaveLastTempDir(keys, paths, prompt);

    // The next start removes the first run's folder and makes another.
    const std::string last = ReadLastTempDir(keys, prompt);
    EXPECT_EQ(last, first);
    EXPECT_TRUE(RemovePreviousTempDir(last, prompt));
    EXPECT_FALSE(fs::exists(first));
    ASSERT_TRUE(Load());
    EXPECT_NE(paths.TempDir, first);
    EXPECT_TRUE(fs::is_directory(paths.TempDir));
    EXPECT_TRUE(prompt.Texts(Kind::Error).empty());
}

// A folder that is not a run folder is refused and kept. An empty value and an already-removed
// numbered folder both count as success, and none of these cases shows a prompt.
TEST_F(ConfigTest, AStoredValueThatIsNoRunFolderIsNeverRemoved) {
    const fs::path precious = root.Path() / "home" / "documents";
    fs::create_directories(precious);
    EXPECT_FALSE(RemovePreviousTempDir(precious.string(), prompt));
    EXPECT_TRUE(fs::exists(precious));
    EXPECT_TRUE(RemovePreviousTempDir("", prompt));
    EXPECT_TRUE(RemovePreviousTempDir((root.Path() / "123").string(), prompt));  // gone already
    EXPECT_TRUE(prompt.Silent());
}

// A garbage store gives "" for the last temp folder. Two errors are recorded: the bare line error,
// then the same text wrapped in the registry-read message. waitDepth ends at 0.
TEST_F(ConfigTest, AnUnreadableStoreIsReported) {
    fs::create_directories(keys.File().parent_path());
    WriteFileAtomically(keys.File(), "garbage\n");
    EXPECT_EQ(ReadLastTempDir(keys, prompt), "");
    EXPECT_FALSE(Load());
    const std::string why = "Ошибка в строке 1 файла [" + keys.File().string() + "]";
    EXPECT_EQ(
        prompt.Texts(Kind::Error),
        (std::vector<std::string>{why, "Ошибка чтения системного реестра!\r\n(" + why + ")"}));
    EXPECT_EQ(prompt.waitDepth, 0);
}

}  // namespace
}  // namespace dvk
