// Composite elements and the strike-plate, cover and accessory passes on a single sash.
#include "engine/derived_passes.h"

#include <gtest/gtest.h>

#include <tuple>

#include "support/engine_fixture.h"

namespace dvk::test {
namespace {

using Items = std::vector<std::string>;

// Complect K uses composite C three times on side 3, with a note. C's five sub-rows cover count
// products, a side override, a property, a stulp type, and a required sub-element that has no
// article.
class CompositeTest : public ::testing::Test {
protected:
    // S5 is the only sub-element without an article row, so the Required flag on its row never
    // meets an article.
    void SetUp() override {
        f.AddComplect("K");
        f.AddElement("C");
        f.AddRule("K", "C", {{"Number", 3}, {"ItemSideNo", 3}, {"Note", "низ"}});
        f.Add("FrnProp.db", {{"ID", 11}, {"PropKey", 111}});
        for (const char* sub : {"S1", "S2", "S3", "S4", "S5"}) f.AddElement(sub);
        for (const char* sub : {"S1", "S2", "S3", "S4"}) f.AddArt(sub, std::string("A") + sub);
        f.Add("FrnItoI.DB", {{"ID", "C"}, {"Item", "S1"}, {"Number", 2}, {"Note", "n1"}});
        f.Add("FrnItoI.DB", {{"ID", "C"}, {"Item", "S2"}, {"Number", 1}, {"ItemSideNo", 4}});
        f.Add("FrnItoI.DB", {{"ID", "C"}, {"Item", "S3"}, {"Number", 1}, {"PropKey", 111}});
        f.Add("FrnItoI.DB", {{"ID", "C"}, {"Item", "S4"}, {"Number", 1}, {"StulpType", 4}});
        f.Add("FrnItoI.DB", {{"ID", "C"}, {"Item", "S5"}, {"Number", 1}, {"Required", 1}});
    }
    EngineFixture f;
};

// Each AS1 line is 3 rule pieces times 2 sub pieces, so 6 pieces on the rule's side 3, with the
// sub-row's note n1. AS2 takes side 4 from its own row and counts 3 × 1 = 3. Neither item carries
// the rule's note. S3 drops out under property 12, and S5 adds nothing and raises no error. Debug
// mode appends the trail from the complect through the composite and the sub-element to the
// article.
TEST_F(CompositeTest, SubElementsTakeTheirArticlesPerComposite) {
    f.Choose("K").Properties = {
        "0=12"};  // S3 needs 11; S4 only an aluminium stulp; S5 has no article
    f.ws.DebugMode = true;
    f.Expand();
    EXPECT_EQ(f.Items(),
              (Items{"AS1 x6 s3 [K] 'n1' {Комплект:K -> Элемент:C -> Элемент:S1 -> Артикул:AS1}",
                     "AS2 x3 s4 [K] {Комплект:K -> Элемент:C -> Элемент:S2 -> Артикул:AS2}"}));
}

// With the complect's rules cleared, a single rule of count 0 on the composite expands none of its
// sub-elements.
TEST_F(CompositeTest, ACountOfZeroAddsNothing) {
    f.Cat().FrnSet.Empty();
    f.AddRule("K", "C", {{"Number", 0}});
    f.Choose("K");
    f.Expand();
    EXPECT_EQ(f.Items(), Items{});
}

// A sub-row with an empty Item stops the expansion with an error that names the composite.
TEST_F(CompositeTest, Messages) {
    f.Add("FrnItoI.DB", {{"ID", "C"}, {"Item", ""}, {"Number", 1}});
    f.Choose("K");
    EXPECT_EQ(f.ExpandError(),
              "В составе составного элемента [Элемент C] содержится пустой элемент!");

    // After the rules are cleared, a rule pointing at LOST fails on the element lookup. LOST has
    // sub-rows but was never added as an element.
    f.Cat().FrnSet.Empty();
    f.AddRule("K", "LOST");
    f.Add("FrnItoI.DB", {{"ID", "LOST"}, {"Item", "S1"}, {"Number", 1}});
    EXPECT_EQ(f.ExpandError(), "Элемент фурнитуры [LOST] не найден в документации!");
    // The composite table's filter is released even though the expansion threw.
    EXPECT_FALSE(f.Cat().FrnItoI.Filtered());
}

// Strike plates: articles A1 and A2 of complect K (side 3), each with a strike-plate row.
class StrikePlateTest : public ::testing::Test {
protected:
    void SetUp() override {
        f.AddComplect("K");
        f.AddComplect("L");
        f.AddSimple("K", "E1", "A1", {{"Number", 2}, {"ItemSideNo", 3}});
        f.AddSimple("K", "E2", "A2", {{"Number", 2}, {"ItemSideNo", 3}});
        StrikeElement("SE", "SP", 0);
    }
    // Registers a strike element that needs a profile system, with one article in system SP. The
    // group is written as CommonGrp, which the system-family case compares against the complect's
    // FurnSys.
    void StrikeElement(const std::string& element, const std::string& article, int32_t group) {
        f.AddElement(element, {{"CommonGrp", group}, {"HasProfSys", 1}});
        f.AddArt(element, article, {{"ProfSys", "SP"}});
    }
    // Adds a FrnSchl row giving three pieces of the element for each piece of the article. The
    // extra fields go after the defaults, and the expected counts show that a later Number is the
    // one that takes effect.
    void StrikeRow(const std::string& article, const std::string& element, Fields extra = {}) {
        Fields row = {{"CatalogID", article}, {"Item", element}, {"Number", 3}};
        row.insert(row.end(), extra.begin(), extra.end());
        f.Add("FrnSchl.DB", row);
    }
    EngineFixture f;
};

// A1 and A2 each give 2 × 3 = 6 pieces of SP. They share the article, complect and side, so they
// merge into one item of 12.
TEST_F(StrikePlateTest, CountsMultiplyAndMerge) {
    StrikeRow("A1", "SE");
    StrikeRow("A2", "SE");
    f.Choose("K");
    f.Expand();
    EXPECT_EQ(f.Items(), (Items{"A1 x2 s3 [K]", "A2 x2 s3 [K]", "SP x12 s3 [K]"}));
}

// Only two of the six rows apply to A1: stulp type 6 and side 3, each giving 2 × 3 = 6. Four rows
// give nothing: stulp type 1, side 2, the property row under the chosen value 21, and the K-only
// row on AL, which comes from handle complect L.
TEST_F(StrikePlateTest, RowsApplyByStulpTypeSideComplectAndProperty) {
    f.AddSimple("L", "EL", "AL", {{"ItemSideNo", 3}});
    f.Add("FrnProp.db", {{"ID", 22}, {"PropKey", 122}});
    StrikeElement("S-STULP6", "P-STULP6", 0);
    StrikeElement("S-STULP1", "P-STULP1", 0);
    StrikeElement("S-SIDE3", "P-SIDE3", 0);
    StrikeElement("S-SIDE2", "P-SIDE2", 0);
    StrikeElement("S-K", "P-K", 0);
    StrikeElement("S-PROP", "P-PROP", 0);
    StrikeRow("A1", "S-STULP6", {{"StulpType", 6}});
    StrikeRow("A1", "S-STULP1", {{"StulpType", 1}});
    StrikeRow("A1", "S-SIDE3", {{"ItemSideNo", 3}});
    StrikeRow("A1", "S-SIDE2", {{"ItemSideNo", 2}});
    StrikeRow("AL", "S-K", {{"ItemComplectID", "K"}});  // AL comes from complect L
    StrikeRow("A1", "S-PROP", {{"PropKey", 122}});
    TdvkFurnComp& comp = f.Choose("K");
    // Handle complect L brings AL into the items under [L], one piece on side 3.
    comp.HandleComplect = "L";
    comp.Properties = {"0=21"};
    f.Expand();
    EXPECT_EQ(f.Items(), (Items{"A1 x2 s3 [K]", "A2 x2 s3 [K]", "AL x1 s3 [L]", "P-SIDE3 x6 s3 [K]",
                                "P-STULP6 x6 s3 [K]"}));
}

TEST_F(StrikePlateTest, ElementsOfAnotherSystemAreLeftOut) {
    struct Case {
        const char* furnSys;
        Items plates;
    } cases[] = {
        {"1203", {"P1200 x6 s3 [K]", "P1203 x6 s3 [K]"}},
        {"Комфорт", {"P1100 x6 s3 [K]", "P1200 x6 s3 [K]", "P1203 x6 s3 [K]", "P1205 x6 s3 [K]"}},
    };
    // One strike element per CommonGrp, each tied to A1, so each plate that is kept counts 2 × 3 =
    // 6.
    for (int32_t group : {1200, 1203, 1205, 1100}) {
        const std::string g = std::to_string(group);
        StrikeElement("S" + g, "P" + g, group);
        StrikeRow("A1", "S" + g);
    }
    // FurnSys 1203 keeps only the plates of groups 1200 and 1203. The named system keeps all four
    // groups.
    for (const Case& c : cases) {
        f.Choose("K").FurnSys = c.furnSys;
        f.Expand();
        Items expected = {"A1 x2 s3 [K]", "A2 x2 s3 [K]"};
        expected.insert(expected.end(), c.plates.begin(), c.plates.end());
        EXPECT_EQ(f.Items(), expected) << c.furnSys;
    }
    // Group 0 is accepted under system 1100 as well.
    EXPECT_TRUE(SystemFamilyAccepts(0, "1100"));
}

TEST_F(StrikePlateTest, AStrikePlateWithoutMatchingArticleStopsTheExpansion) {
    StrikeRow("A1", "SE");
    // With no profile system on the complect, the pass fails and names itself as the owner in the
    // message.
    f.Choose("K").ProfSys = "";
    EXPECT_EQ(
        f.ExpandError(),
        "Для комплекта фурнитуры [Подбор ответных планок]\r\nне указана система ответных планок!");
    // With a system that no SP article carries, the failure quotes the query built from ProfSys
    // and the element code.
    f.Choose("K").ProfSys = "OTHER";
    EXPECT_EQ(f.ExpandError(),
              "В БД артикулов фурнитуры не найден подходящий\r\nартикул для элемента фурнитуры "
              "[Элемент SE]!\r\n\r\nИскомый запрос:\r\nProfSys = 'OTHER' and ID='SE' ");
    // A failed expansion leaves no items, and the strike-plate table is not left filtered.
    EXPECT_TRUE(f.Items().empty());
    EXPECT_FALSE(f.Cat().FrnSchl.Filtered());
}

TEST_F(StrikePlateTest, ItemsAddedByThePassAreNotVisitedButCountsAreReadOnVisit) {
    // A1's strike plate is the article A2 (same complect, side, comment): it merges into A2
    // before A2 is visited, so A2's own strike plates count 2 + 6 pieces. SP, appended by
    // the pass, would need a strike plate of its own, but is not visited.
    f.AddElement("S-A2", {{"HasProfSys", 1}});
    f.AddArt("S-A2", "A2", {{"ProfSys", "SP"}});
    StrikeRow("A1", "S-A2");
    // Number 1 makes SP follow A2's merged count: 8 × 1 = 8.
    StrikeRow("A2", "SE", {{"Number", 1}});
    StrikeRow("SP", "SE");
    f.Choose("K");
    f.Expand();
    EXPECT_EQ(f.Items(), (Items{"A1 x2 s3 [K]", "A2 x8 s3 [K]", "SP x8 s3 [K]"}));
}

// SP's colourless cover CAP counts 6 × 1, and CAP's accessory SCREW counts 6 × 2 = 12. Each trail
// extends its parent's trail by the element and articles passed on the way.
TEST_F(StrikePlateTest, TrailsInDebugMode) {
    StrikeRow("A1", "SE");
    f.Add("FrnAbd.DB", {{"CatalogID", "SP"}, {"Color", ""}, {"AccessoryID", "CAP"}, {"Number", 1}});
    f.Add("FrnDop.DB", {{"CatalogID", "CAP"}, {"AccessoryID", "SCREW"}, {"Number", 2}});
    f.ws.DebugMode = true;
    f.Choose("K");
    f.Expand();
    const std::string rule = "Комплект:K -> Элемент:E1 -> Артикул:A1";
    EXPECT_EQ(f.Items(),
              (Items{"A1 x2 s3 [K] {" + rule + "}",
                     "A2 x2 s3 [K] {Комплект:K -> Элемент:E2 -> Артикул:A2}",
                     "CAP x6 s3 [K] {" + rule + " -> Элемент:SE -> Артикул:SP -> Артикул:CAP}",
                     "SCREW x12 s3 [K] {" + rule +
                         " -> Элемент:SE -> Артикул:SP -> Артикул:CAP -> Артикул:SCREW}",
                     "SP x6 s3 [K] {" + rule + " -> Элемент:SE -> Артикул:SP}"}));
}

// The profile width clause is written with 100 for rules and composites and with 0 for strike
// plates, whatever the construction's profile width (70 here): the values catalogs rely on.
TEST_F(StrikePlateTest, ProfileWidthClause) {
    // Registers an element checked by profile width, with three SP articles: one for width 0, one
    // for 1 to 99 and one for 100 to 120.
    const auto widthElement = [&](const std::string& element) {
        f.AddElement(element, {{"CheckProfWidth", 1}, {"HasProfSys", 1}});
        for (const auto& [article, min, max] :
             {std::tuple{"-0", 0, 0}, std::tuple{"-70", 1, 99}, std::tuple{"-100", 100, 120}})
            f.AddArt(element, element + article,
                     {{"ProfWidthMin", min}, {"ProfWidthMax", max}, {"ProfSys", "SP"}});
    };
    widthElement("W");
    widthElement("SW");
    f.AddElement("C");
    f.Add("FrnItoI.DB", {{"ID", "C"}, {"Item", "W"}, {"Number", 1}});
    f.AddRule("K", "W");
    f.AddRule("K", "C");
    StrikeRow("A1", "SW", {{"Number", 1}});
    f.Choose("K");
    f.Expand();
    // W is reached twice, once as a rule and once inside composite C, so W-100 merges into 2
    // pieces on side 0. SW comes from A1's strike row, 2 × 1.
    EXPECT_EQ(f.Items(),
              (Items{"A1 x2 s3 [K]", "A2 x2 s3 [K]", "SW-0 x2 s3 [K]", "W-100 x2 s0 [K]"}));
}

// A1 gets three covers: COVER-W in colour W on any side, COVER-W2 in colour W on side 2 only, and
// the colourless COVER-ANY at 2 per piece.
class CoverTest : public StrikePlateTest {
protected:
    void SetUp() override {
        StrikePlateTest::SetUp();
        f.Add("FrnAbd.DB",
              {{"CatalogID", "A1"}, {"Color", "W"}, {"AccessoryID", "COVER-W"}, {"Number", 1}});
        f.Add("FrnAbd.DB", {{"CatalogID", "A1"},
                            {"Color", "W"},
                            {"AccessoryID", "COVER-W2"},
                            {"Number", 1},
                            {"ItemSideNo", 2}});
        f.Add("FrnAbd.DB",
              {{"CatalogID", "A1"}, {"Color", ""}, {"AccessoryID", "COVER-ANY"}, {"Number", 2}});
    }
};

// The first expansion picks COVER-W, so the colourless cover is not added beside it. COVER-W2
// drops out because A1 lies on side 3. In colour B only COVER-ANY matches, giving 2 × 2 = 4.
TEST_F(CoverTest, CoversOfTheFittingsColourElseColourless) {
    f.Choose("K");
    f.Expand();
    EXPECT_EQ(f.Items(), (Items{"A1 x2 s3 [K]", "A2 x2 s3 [K]", "COVER-W x2 s3 [K]"}));
    f.Choose("K").Color = "B";
    f.Expand();
    EXPECT_EQ(f.Items(), (Items{"A1 x2 s3 [K]", "A2 x2 s3 [K]", "COVER-ANY x4 s3 [K]"}));
}

// The FrnSchl row on COVER-W adds no second SP, so SP stays at A2's 2 × 1. SP still gets its cover
// and COVER-W still gets PIN, 2 × 1 each.
TEST_F(CoverTest, StrikePlatesGetCoversAndCoversGetAccessoriesButNoStrikePlates) {
    StrikeRow("A2", "SE", {{"Number", 1}});
    f.Add("FrnAbd.DB",
          {{"CatalogID", "SP"}, {"Color", "W"}, {"AccessoryID", "SP-COVER"}, {"Number", 1}});
    f.Add("FrnSchl.DB", {{"CatalogID", "COVER-W"}, {"Item", "SE"}, {"Number", 1}});
    f.Add("FrnDop.DB", {{"CatalogID", "COVER-W"}, {"AccessoryID", "PIN"}, {"Number", 1}});
    f.Choose("K");
    f.Expand();
    EXPECT_EQ(f.Items(), (Items{"A1 x2 s3 [K]", "A2 x2 s3 [K]", "COVER-W x2 s3 [K]",
                                "PIN x2 s3 [K]", "SP x2 s3 [K]", "SP-COVER x2 s3 [K]"}));
}

// Under property 32, BLOCKER (tied to key 131) and PLUG (stulp type 1) drop out. CAP, limited to
// complect K, stays, and the A2 cover has no condition.
TEST_F(CoverTest, AccessoriesRespectPropertiesCoversDoNot) {
    f.Add("FrnProp.db", {{"ID", 31}, {"PropKey", 131}});
    f.Add("FrnAbd.DB",
          {{"CatalogID", "A2"}, {"Color", "W"}, {"AccessoryID", "COVER-A2"}, {"Number", 1}});
    f.Add("FrnDop.DB",
          {{"CatalogID", "A2"}, {"AccessoryID", "BLOCKER"}, {"Number", 1}, {"PropKey", 131}});
    f.Add("FrnDop.DB",
          {{"CatalogID", "A2"}, {"AccessoryID", "PLUG"}, {"Number", 1}, {"StulpType", 1}});
    f.Add("FrnDop.DB",
          {{"CatalogID", "A2"}, {"AccessoryID", "CAP"}, {"Number", 1}, {"ItemComplectID", "K"}});
    f.Choose("K").Properties = {"0=32"};
    f.Expand();
    EXPECT_EQ(f.Items(), (Items{"A1 x2 s3 [K]", "A2 x2 s3 [K]", "CAP x2 s3 [K]",
                                "COVER-A2 x2 s3 [K]", "COVER-W x2 s3 [K]"}));
    // Choosing property 31 adds BLOCKER as the sixth item.
    f.Choose("K").Properties = {"0=31"};
    f.Expand();
    EXPECT_EQ(f.Items().size(), 6u);
}

}  // namespace
}  // namespace dvk::test
