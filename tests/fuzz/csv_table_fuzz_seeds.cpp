// The seeds of csv_table_fuzz: every table of the demo catalog as shipped, and a few files of
// the import tests' kind (quoted cells with commas, quotes and line breaks, either line end).
#include <filesystem>

#include "common/file_io.h"
#include "fuzz/fuzz_seeds.h"
#include "fuzz/table_fuzz.h"

namespace dvk::test {

std::vector<FuzzSeed> FuzzSeeds() {
    const TableDef& orders = *FindTableDef("OrderLst.DB");
    std::vector<FuzzSeed> seeds = {
        {"quoting.csv", TableInput(orders,
                                   "\xEF\xBB\xBF"
                                   "Currency,No,RegDate,Customer,Cost\r\n"
                                   "1,2024-7,05.03.2024,\"ООО \"\"Ёлка\"\", склад\",1234.5\r\n"
                                   ",2024-10,1999-12-31,O'Neil,-0.0001\n"
                                   "0,\"2024\n1\",,,\r\n\r\n")},
    };
    const std::filesystem::path demo = std::filesystem::path(DVK_SOURCE_DIR) / "data/demo-catalog";
    for (const auto& entry : std::filesystem::directory_iterator(demo))
        if (const TableDef* def = FindTableDef(entry.path().stem().string());
            def && entry.path().extension() == ".csv")
            seeds.push_back(
                {entry.path().filename().string(), TableInput(*def, ReadWholeFile(entry.path()))});
    return seeds;
}

}  // namespace dvk::test
