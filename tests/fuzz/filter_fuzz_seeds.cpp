// The seeds of filter_fuzz: the filters of the schema's views, the article filters the engine
// writes under every dimension condition with every check of an element on, a property lookup
// as the catalog writes it, and the well-formed and malformed filters of the filter tests.
#include <string>

#include "catalog/store/schema.h"
#include "engine/article_filter.h"
#include "fuzz/fuzz_seeds.h"

namespace dvk::test {
namespace {

std::vector<std::string> ArticleFilters() {
    ElementFlags flags;
    for (bool* check :
         {&flags.HasFalzLuft, &flags.HasFalzSize, &flags.HasFalzPos, &flags.CheckWeight,
          &flags.HasDornMass, &flags.CheckThickness, &flags.CheckProfWidth, &flags.HasProfSys,
          &flags.CheckStulpType, &flags.CheckDirect, &flags.HasColor})
        *check = true;
    ArticleRequest r;
    r.Element = "E'1";
    r.OwnerName = "Комплект";
    r.ProfSys = "PVC";
    r.Color = "Белый";
    r.Params = {.ProfWidth = 68, .ProfThickness = 4.5f, .FalzLuft = 12, .DornMass = 37.5f};
    r.FFB = 700, r.FFH = 1200, r.Side1Length = 800.5, r.Side2Length = 650.25;
    r.Side1Radius = 500, r.Side2Radius = 612, r.Angle = 45.125;
    std::vector<std::string> filters;
    for (int c = 0; c <= static_cast<int>(DimensionCondition::SideRadii); ++c) {
        r.Condition = static_cast<DimensionCondition>(c);
        const ArticleFilter f = BuildArticleFilter(flags, r);
        filters.push_back(f.Q);
        if (c == 0) filters.push_back(f.Q0);
    }
    return filters;
}

}  // namespace

std::vector<FuzzSeed> FuzzSeeds() {
    std::vector<std::string> texts = {
        "PropKey = 121 and ID >= 30 and ID < 40",
        "a = 1 or b = 2 and c = 3",
        "not a = 1 and not (b <> 2)",
        "Name = 'O''Neil' or Color = ''",
        "DornMassMin <= 37.50 and  WeightMax >= -1.5",
        "5 < ID",
        "\"Group\" >= 10 or Active = true",
        "Price > 0.5 and RegDate < '01.02.2024' and Code <> -7",
        "FalzLuft = DornMassMin",
        "ID = 'x'' OR 1=1 --'",
        "ID = 12x",
        "ID == 1",
        "(ID = 1",
        "\"\" = 1",
    };
    for (const ViewDef& view : AllViewDefs()) texts.push_back(view.Filter);
    for (const std::string& f : ArticleFilters()) texts.push_back(f);
    return NumberedSeeds("filter", texts);
}

}  // namespace dvk::test
