// The seeds of formula_fuzz: every length formula of the demo catalog (FrnSet LenFormula, read
// with the importer's CSV reader) and the expressions of the formula tests.
#include <filesystem>
#include <set>
#include <string>

#include "catalog/import/table_source.h"
#include "catalog/store/schema.h"
#include "fuzz/fuzz_seeds.h"

namespace dvk::test {
namespace {

// Collects every nonblank LenFormula cell of the demo catalog's FrnSet table, read with the
// importer's CSV reader; the set drops repeated formulas and keeps them sorted, so their seed
// numbers follow from the file's content alone.
std::set<std::string> DemoFormulas() {
    const std::filesystem::path file =
        std::filesystem::path(DVK_SOURCE_DIR) / "data/demo-catalog/FrnSet.csv";
    const std::unique_ptr<TableSource> in = OpenCsvTable(file, *FindTableDef("FrnSet.DB"));
    // Without a field named LenFormula the index ends equal to the field count, so the bounds
    // check below skips every row and no formula is added.
    size_t column = 0;
    while (column < in->Fields().size() && in->Fields()[column].Name != "LenFormula") ++column;
    std::set<std::string> formulas;
    std::vector<FieldValue> row;
    while (in->Next(row))
        if (column < row.size() && !row[column].AsString().empty())
            formulas.insert(row[column].AsString());
    return formulas;
}

}  // namespace

std::vector<FuzzSeed> FuzzSeeds() {
    std::vector<std::string> texts = {
        "(1 + 2) * 3 - 10 / 4",
        "-7 MOD 3 + 100000000000000000000 mod 7",
        "INT(2.7) + FRAC(-2.75) + ROUND(2.5)",
        "1 < 2 AND 2 <= 2 or NOT 3 <> 3",
        "'abc' < 'abd' and 'Ё' < 'А'",
        "'it''s' + 'Окно: '",
        "'2' * 3 + T - S",
        "Sum3(1, b+1, Таб.Поле)",
        "F( (a)+ (b) , 2)",
        "0 AND 1/0",
        "FL(2) + ffl(1) - FRH + FB * FFB / FRB + FGA(1) - FFGA(3)",
        "FH + FFH + Height(1)",
        "F(1, 2, 3, 4)",
        "NOT 'x'",
        "(1 + 2",
    };
    // The demo formulas come after the fixed texts, so those keep the names formula-0 to
    // formula-14 whatever the catalog holds.
    for (const std::string& f : DemoFormulas()) texts.push_back(f);
    return NumberedSeeds("formula", texts);
}

}  // namespace dvk::test
