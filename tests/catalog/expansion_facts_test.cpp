// ExpansionFacts: the answers are those of the tables' lookups, and what is kept of them is
// dropped when this connection writes a table they came from or another connection changes the
// store.
#include "catalog/lookup/expansion_facts.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "catalog/store/read_transaction.h"
#include "support/fixture_catalog.h"

namespace dvk {
namespace {

// The rows below are written into f's tables before any lookup, and facts is a reference into f's
// catalog, so it has to be declared after f to be bound once f exists.
class ExpansionFactsTest : public ::testing::Test {
protected:
    ExpansionFactsTest() {
        // Two rows of E1 (no key: the first in file order answers), E2 only in FrnArt.DB.
        f.Add("FrnItem.DB", {{"ID", "E1"},
                             {"Name", "Первый"},
                             {"HasColor", 1},
                             {"Virtual", 1},
                             {"CommonGrp", 1200}});
        // A second E1 row with another name: Element("E1") is expected to give "Первый", the row
        // that comes first in file order.
        f.Add("FrnItem.DB", {{"ID", "E1"}, {"Name", "Второй"}});
        // E3 gets a FrnItoI row below, which is what makes it Composite, and no FrnArt row, so
        // HasArticles is false for it.
        f.Add("FrnItem.DB", {{"ID", "E3"}, {"Name", "Составной"}, {"CheckDirect", 1}});
        f.Add("FrnArt.DB", {{"ID", "E1"}, {"CatalogID", "A1"}});
        // E2 appears only in FrnArt: HasArticles is true while Exists stays false, since Exists
        // follows FrnItem.
        f.Add("FrnArt.DB", {{"ID", "E2"}, {"CatalogID", "A2"}});
        f.Add("FrnItoI.DB", {{"ID", "E3"}, {"Item", "E1"}});
        f.Add("Catalog.DB", {{"ID", "A1"}, {"Virtual", 1}});
        f.Add("Catalog.DB", {{"ID", "A2"}, {"Virtual", 0}});
        // A1's FrnSchl and FrnAbd rows give it strike plates and covers; A2's FrnDop row gives it
        // accessories.
        f.Add("FrnSchl.DB", {{"CatalogID", "A1"}, {"Item", "E1"}});
        f.Add("FrnDop.DB", {{"CatalogID", "A2"}, {"AccessoryID", "A1"}});
        f.Add("FrnAbd.DB", {{"CatalogID", "A1"}, {"AccessoryID", "A2"}});
        f.Add("FrnComp.DB",
              {{"ID", "K1"}, {"Name", "Комплект"}, {"TFlugelAvailable", 1}, {"Direct", 2}});
        // A quote inside the code checks that lookups of "O'K" select only its own rules.
        f.Add("FrnComp.DB", {{"ID", "O'K"}, {"Name", "С кавычкой"}});
        f.Add("FrnSet.DB", {{"ID", "K1"}, {"Item", "E3"}, {"Key", 1}, {"FFAMin", 12.5}});
        // Item E1 with Key 2 still comes before E3 with Key 1: rules are ordered by Item before
        // Key, since both share ID K1.
        f.Add("FrnSet.DB", {{"ID", "K1"},
                            {"Item", "E1"},
                            {"Key", 2},
                            {"Required", 1},
                            {"LenFormula", "L1-10"},
                            {"ItemSideNo", 3}});
        f.Add("FrnSet.DB", {{"ID", "O'K"}, {"Item", "E2"}, {"Key", 1}});
        f.Add("FrnProp.db", {{"PropKey", 5}, {"ID", 21}});
        // A row without ID is expected to be reported as value 0 for PropKey 5, giving {0, 21}.
        f.Add("FrnProp.db", {{"PropKey", 5}});  // ID without value
        // A row without PropKey is found when asking for PropKey 0.
        f.Add("FrnProp.db", {{"ID", 31}});      // PropKey without value: found for 0
    }

    test::FixtureCatalog f;
    ExpansionFacts& facts = f.Get().Facts;
};

TEST_F(ExpansionFactsTest, AnswersAsTheTablesLookupsDo) {
    // Answers may be kept only while a ReadTransaction is open; each test opens one before asking.
    ReadTransaction reading(f.Get().Db());
    struct ElementCase {
        const char* code;
        bool exists, articles, composite, isVirtual;
        const char* name;
    };
    const ElementCase elements[] = {
        {"E1", true, true, false, true, "Первый"},
        {"E2", false, true, false, false, ""},
        {"E3", true, false, true, false, "Составной"},
        {"e1", false, false, false, false, ""},  // codes compare exactly
    };
    for (const auto& c : elements) {
        const ElementFacts& e = facts.Element(c.code);
        EXPECT_EQ(e.Exists, c.exists) << c.code;
        EXPECT_EQ(facts.HasArticles(c.code), c.articles) << c.code;
        EXPECT_EQ(e.Composite, c.composite) << c.code;
        EXPECT_EQ(e.Virtual, c.isVirtual) << c.code;
        EXPECT_EQ(e.Flags.Name, c.name) << c.code;
    }
    EXPECT_TRUE(facts.Element("E1").Flags.HasColor);
    EXPECT_FALSE(facts.Element("E1").Flags.CheckDirect);
    EXPECT_TRUE(facts.Element("E3").Flags.CheckDirect);
    EXPECT_EQ(facts.Element("E1").CommonGrp, 1200);

    struct ArticleCase {
        const char* code;
        bool isVirtual, strikePlates, accessories, covers;
    };
    const ArticleCase articles[] = {
        {"A1", true, true, false, true},
        {"A2", false, false, true, false},
        {"A9", false, false, false, false},
    };
    for (const auto& c : articles) {
        const ArticleFacts& a = facts.Article(c.code);
        EXPECT_EQ(a.Virtual, c.isVirtual) << c.code;
        EXPECT_EQ(a.HasStrikePlates, c.strikePlates) << c.code;
        EXPECT_EQ(a.HasAccessories, c.accessories) << c.code;
        EXPECT_EQ(a.HasCovers, c.covers) << c.code;
    }

    const ComplectFacts& k1 = facts.Complect("K1");
    EXPECT_TRUE(k1.Exists);
    EXPECT_EQ(k1.Name, "Комплект");
    EXPECT_EQ(k1.TFlugelAvailable, 1);
    EXPECT_EQ(k1.Direct, 2);
    EXPECT_FALSE(facts.Complect("K9").Exists);

    // Rules in the order of ID, Item and Key; a code with a quote selects its own rules.
    const auto rules = facts.Rules("K1");
    ASSERT_EQ(rules->size(), 2u);
    EXPECT_EQ((*rules)[0].Item, "E1");
    EXPECT_TRUE((*rules)[0].Required);
    EXPECT_EQ((*rules)[0].LenFormula, "L1-10");
    EXPECT_EQ((*rules)[0].ItemSideNo, 3);
    EXPECT_EQ((*rules)[1].Item, "E3");
    EXPECT_DOUBLE_EQ((*rules)[1].FFAMin, 12.5);
    ASSERT_EQ(facts.Rules("O'K")->size(), 1u);
    EXPECT_TRUE(facts.Rules("K9")->empty());

    std::vector<int64_t> values = facts.PropertyValues(5);
    // Sorted first so that the check does not depend on the order the values come back in.
    std::sort(values.begin(), values.end());
    EXPECT_EQ(values, (std::vector<int64_t>{0, 21}));
    EXPECT_EQ(facts.PropertyValues(0), std::vector<int64_t>{31});
    EXPECT_TRUE(facts.PropertyValues(9).empty());
}

TEST_F(ExpansionFactsTest, KeptOnlyWhileTheStoreStaysAsItIs) {
    Catalog& cat = f.Get();
    const auto setVirtual = [](Database& db, int value) {
        Table& t = db.OpenTable("Catalog.DB");
        ASSERT_TRUE(t.Locate("ID", FieldValue("A1")));
        t.Edit();
        t.SetField("Virtual", FieldValue(value));
        t.Post();
    };
    // Each call opens a fresh transaction, so a kept answer from the previous call is reused only
    // if nothing has invalidated it.
    const auto virtualNow = [&] {
        ReadTransaction reading(cat.Db());
        return facts.Article("A1").Virtual;
    };
    EXPECT_TRUE(virtualNow());
    // A write through the same connection to Catalog.DB must drop the kept answer before the next
    // read.
    setVirtual(cat.Db(), 0);  // this connection writes the table
    EXPECT_FALSE(virtualNow());
    // A second connection on the same store file; its writes are invisible to this connection's
    // bookkeeping of its own writes, so only a check for store changes can catch them.
    auto other = Database::OpenStoreFile(cat.Db().StoreFile());
    setVirtual(*other, 1);  // another connection changes the store
    EXPECT_TRUE(virtualNow());
    setVirtual(*other, 0);
    // With no transaction open the answer is read from the table each time.
    EXPECT_FALSE(facts.Article("A1").Virtual);  // outside a transaction: always read

    // Each kind of answer follows the writes to its own tables.
    {
        // Within this block E9 and K1 are looked up so that answers for both kinds are kept before
        // the writes below.
        ReadTransaction reading(cat.Db());
        EXPECT_FALSE(facts.Element("E9").Exists);
        EXPECT_EQ(facts.Complect("K1").Name, "Комплект");
    }
    // One write to FrnItem and one to FrnComp: the new transaction must see both, showing each
    // kind of answer drops on writes to its own table.
    f.Add("FrnItem.DB", {{"ID", "E9"}});
    Table& comp = cat.Db().OpenTable("FrnComp.DB");
    ASSERT_TRUE(comp.Locate("ID", FieldValue("K1")));
    comp.Edit();
    comp.SetField("Name", FieldValue("Новое имя"));
    comp.Post();
    ReadTransaction reading(cat.Db());
    EXPECT_TRUE(facts.Element("E9").Exists);
    EXPECT_EQ(facts.Complect("K1").Name, "Новое имя");
}

}  // namespace
}  // namespace dvk
