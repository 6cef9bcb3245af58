/*
 * Tests PrepareRun, which reads the configuration from the key store, loads the settings, applies
 * the run parameters and creates a scratch folder for the run. On every failure it returns false,
 * leaves ctx.setup null and reports through the prompt, except for a cancelled chooser, which
 * reports nothing. The fixture writes one configuration's four paths under kConfigKey, and the
 * settings file in its catalog folder. A fixed-seed generator keeps each run repeatable.
 */
#include "app/startup.h"

#include <gtest/gtest.h>

#include "catalog/config/configuration.h"
#include "catalog/config/key_store.h"
#include "common/file_io.h"
#include "support/recording_prompt.h"
#include "support/temp_folder.h"

namespace dvk {
namespace {
namespace fs = std::filesystem;
using Kind = RecordingPrompt::Kind;

class StartupTest : public ::testing::Test {
protected:
    // Each configuration is a subkey of kConfigKey named after it, holding the catalog, server,
    // report and temp paths. The catalog folder is created because loading checks that it exists.
    void AddConfig(const std::string& name) {
        const std::string key = std::string(kConfigKey) + "\\" + name;
        keys.WriteString(key, "DVKCatalogDir", root.Str() + "/catalog");
        keys.WriteString(key, "DVKServerName", root.Str() + "/data");
        keys.WriteString(key, "DVKReportDir", root.Str() + "/reports");
        keys.WriteString(key, "DVKTempDir", root.Str() + "/tmp");
        fs::create_directories(root.Path() / "catalog");
    }
    void WriteSettings(const std::string& bytes) {
        WriteFileAtomically(root.Path() / "catalog" / "DORovadirud.ini", bytes);
    }
    bool Prepare(std::vector<std::string> params = {}) {
        return PrepareRun(ctx, params, random, root.Path() / "scratch");
    }

    test::TempFolder root;
    KeyStore keys{root.Path() / "config"};
    RecordingPrompt prompt;
    FixedClock clock{MakeDate(2026, 12, 9)};
    // Declared after prompt, clock and keys because it is built from references to them, and
    // members are initialised in declaration order.
    AppContext ctx{prompt, clock, keys};
    std::mt19937 random{7};
};

TEST_F(StartupTest, NoConfigurationEndsWithItsMessage) {
    EXPECT_FALSE(Prepare());
    EXPECT_EQ(prompt.Texts(Kind::Error),
              std::vector<std::string>{"В системе не установлены пути доступа к базам "
                                       "данных!\r\nИнсталлируйте заново программу!"});
    EXPECT_EQ(ctx.setup, nullptr);
}

TEST_F(StartupTest, CancelledChooserEndsSilently) {
    AddConfig("Main");
    WriteSettings("[Firm]\r\nName=x\r\n");
    // -1 is taken as cancelling the chooser, so the chooser is the only recorded event.
    prompt.choices = {-1};
    EXPECT_FALSE(Prepare());
    ASSERT_EQ(prompt.events.size(), 1u);
    EXPECT_EQ(prompt.events[0].kind, Kind::Choose);
    EXPECT_EQ(ctx.setup, nullptr);
}

TEST_F(StartupTest, MissingSettingsFileEndsWithItsWarning) {
    AddConfig("Main");
    EXPECT_FALSE(Prepare());
    EXPECT_EQ(prompt.Texts(Kind::Warning), std::vector<std::string>{kNoSettingsFile});
    EXPECT_EQ(ctx.setup, nullptr);
    // The settings are checked before any working folder is created.
    EXPECT_FALSE(fs::exists(root.Path() / "data" / "Orders"));  // nothing was set up
}

TEST_F(StartupTest, BadVatRateEndsWithAnError) {
    AddConfig("Main");
    WriteSettings("[Tax]\r\nNDSTax=x\r\n");
    EXPECT_FALSE(Prepare());
    ASSERT_EQ(prompt.Texts(Kind::Error).size(), 1u);
    EXPECT_EQ(ctx.setup, nullptr);
}

// "/developer" turns on DeveloperMode. SaveLastTempDir records this run's folder, and the second
// PrepareRun deletes it and makes a new one, without any error.
TEST_F(StartupTest, SecondStartRemovesTheFirstRunsScratchFolder) {
    AddConfig("Main");
    WriteSettings("[Firm]\r\nName=x\r\n");
    ASSERT_TRUE(Prepare({"/developer"}));
    EXPECT_TRUE(ctx.options.DeveloperMode);
    EXPECT_EQ(ctx.paths.ConfigName, "Main");
    EXPECT_EQ(ctx.setup->Name, "x");
    const std::string firstTemp = ctx.paths.TempDir;
    ASSERT_TRUE(fs::is_directory(firstTemp));
    SaveLastTempDir(keys, ctx.paths, prompt);

    AppContext second{prompt, clock, keys};
    ASSERT_TRUE(PrepareRun(second, {}, random, root.Path() / "scratch"));
    EXPECT_FALSE(fs::exists(firstTemp));
    EXPECT_NE(second.paths.TempDir, firstTemp);
    EXPECT_TRUE(prompt.Texts(Kind::Error).empty());
}

}  // namespace
}  // namespace dvk
