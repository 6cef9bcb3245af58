/*
 * Checks the configuration helpers against fixed expectations: how NormalizeDirValue trims a
 * folder value, how DeriveWorkingPaths and CreateWorkingFolders fill and create the working
 * folders of a PathSet, and how ReadCommandLine and FindOption match options inside parameters.
 * Each test makes its own temporary folder, so no disk state passes between tests.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "catalog/config/command_line.h"
#include "catalog/config/path_set.h"
#include "support/temp_folder.h"

namespace dvk {
namespace {
namespace fs = std::filesystem;

TEST(ConfigPaths, FolderValuesLoseBlanksAndOneSeparator) {
    struct Case {
        const char* value;
        const char* normalized;
    };
    // Blanks, tabs and line ends are trimmed first, then at most one trailing separator is
    // dropped: "/srv/data//" keeps one slash, and a lone "/" stays "/" rather than becoming empty.
    const Case cases[] = {
        {" /srv/data/ ", "/srv/data"},
        {"/srv/data//", "/srv/data/"},  // only one separator goes
        {"D:\\Data\\", "D:\\Data"},
        {"D:\\Data\\\\", "D:\\Data\\"},
        {"\t/srv/data\r\n", "/srv/data"},
        {"/", "/"},
        {"", ""},
    };
    // Streaming the input names the failing case in the report.
    for (const auto& c : cases) EXPECT_EQ(NormalizeDirValue(c.value), c.normalized) << c.value;
}

TEST(ConfigPaths, WorkingFoldersAreCreatedButNeverTheCatalogOrRegistry) {
    test::TempFolder root;
    PathSet paths;
    paths.CatalogDir = root.Str() + "/catalog";
    paths.ServerDir = root.Str() + "/server";
    paths.ReportDir = root.Str() + "/reports";
    // The working folders other than Server and Report are never set here, so DeriveWorkingPaths
    // has to fill them before CreateWorkingFolders runs.
    DeriveWorkingPaths(paths);
    EXPECT_TRUE(CreateWorkingFolders(paths));
    for (const auto* dir :
         {&paths.ServerDir, &paths.OrdersDir, &paths.RecycledDir, &paths.ArchiveDir,
          &paths.SelectionDir, &paths.ReportDir, &paths.ExportDir})
        EXPECT_TRUE(fs::is_directory(*dir)) << *dir;
    // CatalogDir and RegistryDir are expected to stay absent: creation touches only the working
    // folders.
    EXPECT_FALSE(fs::exists(paths.CatalogDir));
    EXPECT_FALSE(fs::exists(paths.RegistryDir));

    // A regular file now sits where a parent folder of ExportDir must go, so creation fails and
    // the function is expected to return false rather than throw.
    paths.ExportDir = root.Str() + "/catalog-file/Export";
    std::ofstream(root.Str() + "/catalog-file") << "a file where a folder should be";
    EXPECT_FALSE(CreateWorkingFolders(paths));
}

TEST(ConfigOptions, OptionsMatchInsideParametersWithoutRegardToCase) {
    test::TempFolder root;
    const std::string developerFolder = root.Str() + "/developer";
    // The folder must exist: the last case expects an existing path ending in "/developer" not to
    // count as the option.
    fs::create_directories(developerFolder);
    struct Case {
        std::vector<std::string> params;
        bool developer;
        bool presentation;
    };
    // Matching ignores case and takes the option anywhere inside a parameter ("x/DEVELOPERy"
    // counts), after a slash or a double dash, but not after a single dash; presentation stays on
    // unless "nopresentation" appears.
    const Case cases[] = {
        {{}, false, true},
        {{"/Developer"}, true, true},
        {{"x/DEVELOPERy", "/nopresentationX"}, true, false},
        {{"--developer", "--NoPresentation"}, true, false},
        {{"-developer"}, false, true},
        // A document in a folder called "developer" is no option.
        {{developerFolder}, false, true},
    };
    for (const auto& c : cases) {
        const auto options = ReadCommandLine(c.params);
        EXPECT_EQ(options.DeveloperMode, c.developer) << ::testing::PrintToString(c.params);
        EXPECT_EQ(options.PresentationEnabled, c.presentation)
            << ::testing::PrintToString(c.params);
    }
    // Positions are counted from 1: "/DEVELOPER" is the third parameter, so 3; no match gives -1.
    EXPECT_EQ(FindOption({"a.dfo370", "b", "/DEVELOPER"}, "/developer"), 3);
    EXPECT_EQ(FindOption({"a.dfo370"}, "/developer"), -1);
}

}  // namespace
}  // namespace dvk
