// The seeds of selection_fuzz: the sample selection of tests/support in the current version
// and in an older one (read after the conversion question), and the demo selections shipped in
// data/demo-orders.
#include <filesystem>

#include "common/file_io.h"
#include "fuzz/fuzz_seeds.h"
#include "support/sample_selection_file.h"

namespace dvk::test {

std::vector<FuzzSeed> FuzzSeeds() {
    std::vector<FuzzSeed> seeds = {{"sample-current.dfs370", SampleSelectionFile("06.10.2015")},
                                   {"sample-older.dfs370", SampleSelectionFile("01.02.2010")}};
    const std::filesystem::path demo = std::filesystem::path(DVK_SOURCE_DIR) / "data/demo-orders";
    for (const auto& entry : std::filesystem::directory_iterator(demo))
        if (entry.path().extension() == ".dfs370")
            seeds.push_back(
                {"demo-" + entry.path().filename().string(), ReadWholeFile(entry.path())});
    return seeds;
}

}  // namespace dvk::test
