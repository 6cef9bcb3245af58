#include <gtest/gtest.h>

#include "catalog/lookup/properties.h"
#include "support/error_text.h"
#include "support/fixture_catalog.h"

namespace dvk {
namespace {

TEST(PropKeyMatches, ARuleAppliesUnlessItNamesOtherValuesOfAChosenProperty) {
    test::FixtureCatalog fixture;
    Catalog& cat = fixture.Get();
    const std::pair<int, int> rows[] = {{1, 21}, {1, 22}, {2, 21}, {2, 25}, {3, 31}, {3, 32}};
    for (const auto& [key, id] : rows) fixture.Add("FrnProp.db", {{"PropKey", key}, {"ID", id}});
    const std::vector<std::string> choices = {"0=25", "1=31"};

    constexpr ComplectSlot kMain = ComplectSlot::Main, kHandle = ComplectSlot::Handle;
    struct Case {
        int propKey;
        ComplectSlot slot;
        bool matches;
    };
    const Case cases[] = {
        {1, kMain, false},   // names 21 and 22 of the 20s, not the chosen 25
        {2, kMain, true},    // names the chosen 25
        {3, kMain, true},    // main chose nothing of the 30s; the 20s are not mentioned
        {3, kHandle, true},  // handle chose 31, which the list names
        {1, kHandle, true},  // handle chose nothing of the 20s
        {0, kMain, true},    // no list 0
        {9, kMain, true},    // no such list
    };
    for (const auto& c : cases) {
        EXPECT_EQ(PropKeyMatches(cat, c.propKey, choices, c.slot), c.matches)
            << c.propKey << " slot " << static_cast<int>(c.slot);
        EXPECT_FALSE(cat.FrnProp.Filtered());
    }
    EXPECT_FALSE(PropKeyMatches(cat, 3, {"1=35"}, kHandle));
    EXPECT_TRUE(PropKeyMatches(cat, 3, {}, kHandle));
    EXPECT_TRUE(PropKeyMatches(cat, 3, {"", "x", "0=zz"}, kHandle));  // other slots are not read
    EXPECT_EQ(test::ErrorText([&] { PropKeyMatches(cat, 3, {"1=3x"}, kHandle); }),
              "'3x' не является целым числом");
}

}  // namespace
}  // namespace dvk
