/*
 * Checks article lookups on Catalog.DB through a fixture catalog. The lookups cover picking a
 * producer article number, fetching names, units and any field with its value kind, and the
 * virtual flag. Several lookups take a flag: true makes a missing article return empty defaults,
 * and false raises an error whose exact text is compared through ErrorText.
 */
#include <gtest/gtest.h>

#include "catalog/lookup/articles.h"
#include "support/error_text.h"
#include "support/fixture_catalog.h"

namespace dvk {
namespace {
using test::ErrorText;

// Before each test, fills Catalog.DB with three articles. A1 has every field, A2 a few, and A3
// only its two producer numbers, so absent fields can be checked too.
class ArticleLookups : public ::testing::Test {
protected:
    void SetUp() override {
        fixture.Add("Catalog.DB", {{"ID", "A1"},
                                   {"ProdArticle", "P-1"},
                                   {"ProdArticle2", "P-2"},
                                   {"UseArticle", 2},
                                   {"Name", "Петля"},
                                   {"Unit", "шт"},
                                   {"Price", Money::FromUnits(123456)},
                                   {"Weight", 1.25},
                                   {"Virtual", 1}});
        fixture.Add("Catalog.DB", {{"ID", "A2"},
                                   {"ProdArticle", "Q-1"},
                                   {"ProdArticle2", "Q-2"},
                                   {"UseArticle", 1},
                                   {"Virtual", 0}});
        fixture.Add("Catalog.DB", {{"ID", "A3"}, {"ProdArticle", "R-1"}, {"ProdArticle2", "R-2"}});
    }
    test::FixtureCatalog fixture;
    // cat is declared after fixture, so fixture is built first and Get() can be called while
    // initialising cat.
    Catalog& cat = fixture.Get();
};

TEST_F(ArticleLookups, ProducerArticleFollowsTheChoiceAndUseArticle) {
    struct Case {
        const char* code;
        int choice;
        const char* expected;
    };
    // Choice 0 defers to UseArticle, with 2 picking ProdArticle2 and anything else the first
    // number. Choices 1 and 2 pick directly, and 3 or -1 give "". Worked case: A1 with choice 0
    // has UseArticle 2, so P-2.
    const Case cases[] = {
        {"A1", 0, "P-2"},                    // UseArticle 2 picks the second number
        {"A2", 0, "Q-1"}, {"A3", 0, "R-1"},  // UseArticle without value counts as 0
        {"A1", 1, "P-1"}, {"A2", 2, "Q-2"}, {"A1", 3, ""}, {"A1", -1, ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(GetProdArticle(cat, c.code, c.choice, false), c.expected) << c.code << c.choice;
}

TEST_F(ArticleLookups, MissingArticlesGiveDefaultsOrTheirMessages) {
    const std::string a =
        "В каталоге отсутствуют данные для [a1]!\r\n"
        "(Поиск [Артикул производителя] через [Код])";
    const std::string u = "В каталоге отсутствуют данные для [a1]!\r\n(Поиск [Ед.изм] через [Код])";
    const std::string n =
        "В каталоге отсутствуют данные для [a1]!\r\n(Поиск [Наименование] через [Код])";
    // Codes are compared exactly: "a1" is not "A1".
    EXPECT_EQ(GetProdArticle(cat, "a1", 0, true), "");
    // With the flag false a missing code raises. The message names the looked-up field and the key
    // field in brackets.
    EXPECT_EQ(ErrorText([&] { GetProdArticle(cat, "a1", 0, false); }), a);
    // GetArticleInfo reports the same message as the producer-article lookup.
    EXPECT_EQ(ErrorText([&] { GetArticleInfo(cat, "a1", false); }), a);
    // GetArticleUnit has no flag and raises for a missing code.
    EXPECT_EQ(ErrorText([&] { GetArticleUnit(cat, "a1"); }), u);
    EXPECT_EQ(GetArticleName(cat, "a1", true), "");
    EXPECT_EQ(ErrorText([&] { GetArticleName(cat, "a1", false); }), n);
    // GetArticleField uses its own message for a missing code, not the field-lookup form.
    EXPECT_EQ(ErrorText([&] { GetArticleField(cat, "a1", "Name", false); }),
              "В каталоге не найден материал с кодом [a1]!");
    EXPECT_EQ(GetArticleField(cat, "a1", "Name", true), FieldValue(""));

    // With the flag true a missing article gives all four text fields empty.
    const ArticleInfo none = GetArticleInfo(cat, "a1", true);
    EXPECT_EQ(none.ProdArticle + none.ProdArticle2 + none.Name + none.Unit, "");
    const ArticleInfo info = GetArticleInfo(cat, "A1", false);
    EXPECT_EQ(info.ProdArticle, "P-1");
    EXPECT_EQ(info.ProdArticle2, "P-2");
    EXPECT_EQ(info.Name, "Петля");
    EXPECT_EQ(info.Unit, "шт");
    EXPECT_EQ(GetArticleUnit(cat, "A1"), "шт");
}

TEST_F(ArticleLookups, AnyFieldComesThroughWithItsKind) {
    EXPECT_EQ(GetArticleField(cat, "A1", "Name", false), FieldValue("Петля"));
    // A lower-case field name still finds Price, and the result keeps its money kind rather than
    // becoming text.
    EXPECT_EQ(GetArticleField(cat, "A1", "price", false), FieldValue(Money::FromUnits(123456)));
    EXPECT_EQ(GetArticleField(cat, "A1", "Weight", false).AsFloat(), 1.25);
    EXPECT_EQ(GetArticleField(cat, "A1", "UseArticle", false).AsInteger(), 2);
    // No field, no code, no field name: the empty text, never an error.
    EXPECT_EQ(GetArticleField(cat, "A1", "NoSuchField", false), FieldValue(""));
    EXPECT_EQ(GetArticleField(cat, "", "Name", false), FieldValue(""));
    EXPECT_EQ(GetArticleField(cat, "A1", "", false), FieldValue(""));
}

TEST_F(ArticleLookups, VirtualArticles) {
    // Only Virtual 1 counts. 0, an absent field, an unknown code or an empty code all give false
    // without raising.
    EXPECT_TRUE(IsVirtualArticle(cat, "A1"));
    EXPECT_FALSE(IsVirtualArticle(cat, "A2"));
    EXPECT_FALSE(IsVirtualArticle(cat, "A3"));
    EXPECT_FALSE(IsVirtualArticle(cat, "nope"));
    EXPECT_FALSE(IsVirtualArticle(cat, ""));
}

}  // namespace
}  // namespace dvk
