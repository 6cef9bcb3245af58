/*
 * Exercises SelectArticle, which takes the workspace and an ArticleRequest and returns an
 * ArticleChoice with Found, Article and HandleHeight. A request names the element and the owner
 * quoted in messages, and says whether a match is required. It also carries rebate sizes and
 * optional colour, side length, direction and handle settings. A required miss throws an Error
 * whose text is checked word for word, while an optional miss returns Found false. Several
 * candidates go to the recording prompt, whose scripted choices pick a row, and the article and
 * element tables must not stay filtered afterwards.
 */
#include "engine/select_article.h"

#include <gtest/gtest.h>

#include "support/engine_fixture.h"

namespace dvk::test {
namespace {

class SelectArticleTest : public ::testing::Test {
protected:
    // The baseline request uses an odd FFH of 1401, so that half of it, 700.5, shows how a handle
    // height is rounded.
    ArticleRequest Request(const std::string& element) {
        ArticleRequest r;
        r.Element = element;
        r.OwnerName = "Комплект К";
        r.Required = true;
        r.FFB = 700;
        r.FFH = 1401;
        return r;
    }
    ArticleChoice Select(const ArticleRequest& r) { return SelectArticle(f.ws, r); }
    // Returns the thrown message, or "(no error)" when the call returns, so outcomes compare as
    // text.
    std::string SelectError(const ArticleRequest& r) {
        try {
            Select(r);
        } catch (const Error& e) {
            return e.what();
        }
        return "(no error)";
    }
    // Both lookup tables must be unfiltered after a selection, including one that threw.
    void ExpectUnfiltered() {
        EXPECT_FALSE(f.Cat().FrnArt.Filtered());
        EXPECT_FALSE(f.Cat().FrnItem.Filtered());
    }

    EngineFixture f;
};

TEST_F(SelectArticleTest, ElementWithoutArticlesIsNotFoundSilentlyEvenWhenRequired) {
    // Nothing else about such an element is a failure: not its absence from FrnItem.DB, not a
    // missing strike-plate system, not a colour nothing has.
    f.AddElement("E");
    f.AddElement("SYS", {{"HasProfSys", 1}});
    f.AddElement("COLOR", {{"HasColor", 1}});
    // The only article belongs to another element, so the table is not empty but has nothing for
    // the four codes asked for.
    f.AddArt("OTHER", "A");
    for (const char* element : {"E", "NOWHERE", "SYS", "COLOR"}) {
        ArticleRequest r = Request(element);
        r.Color = "W";
        EXPECT_EQ(SelectError(r), "(no error)") << element;
        EXPECT_FALSE(Select(r).Found) << element;
    }
    EXPECT_TRUE(f.prompt.Silent());
    ExpectUnfiltered();
}

TEST_F(SelectArticleTest, Messages) {
    f.AddElement("E", {{"HasColor", 1}});
    f.AddArt("E", "A", {{"Color", "B"}});
    f.AddArt("X", "AX");  // articles of an element FrnItem.DB does not know
    f.AddElement("EMPTY");
    f.AddArt("EMPTY", "");
    f.AddElement("SYS", {{"HasProfSys", 1}});
    f.AddArt("SYS", "AS", {{"ProfSys", "P"}});

    ArticleRequest wanted = Request("E");
    wanted.Color = "W";
    EXPECT_EQ(SelectError(wanted),
              "В БД артикулов фурнитуры не найден подходящий\r\nартикул для элемента фурнитуры "
              "[Элемент E]!\r\n\r\nИскомый запрос:\r\nID='E' and Color = 'W' ");  // Q, not Q0
    // A non-empty AlertText replaces the whole message.
    wanted.AlertText = "Нет ручки нужного цвета";
    EXPECT_EQ(SelectError(wanted), "Нет ручки нужного цвета");
    // X has articles but no FrnItem.DB row, which is an error, unlike an element that has neither.
    EXPECT_EQ(SelectError(Request("X")), "Элемент фурнитуры [X] не найден в документации!");
    EXPECT_EQ(SelectError(Request("EMPTY")),
              "В БД артикулов фурнитуры найден пустой\r\nартикул для элемента фурнитуры [Элемент "
              "EMPTY]!");
    EXPECT_EQ(SelectError(Request("SYS")),
              "Для комплекта фурнитуры [Комплект К]\r\nне указана система ответных планок!");
    ExpectUnfiltered();

    // The same colour miss returns Found false once the request is not required.
    wanted.Required = false;
    EXPECT_FALSE(Select(wanted).Found);
}

TEST_F(SelectArticleTest, ColourlessArticlesAreTheFallback) {
    f.AddElement("E", {{"HasColor", 1}});
    f.AddArt("E", "A-W", {{"Color", "W"}});
    f.AddArt("E", "A-ANY", {{"Color", ""}});
    ArticleRequest r = Request("E");
    r.Color = "W";
    EXPECT_EQ(Select(r).Article, "A-W");
    r.Color = "B";
    EXPECT_EQ(Select(r).Article, "A-ANY");
    EXPECT_TRUE(f.prompt.Silent());
    ExpectUnfiltered();
}

TEST_F(SelectArticleTest, WithoutColourCheckEveryColourCompetesInTheChooser) {
    f.AddElement("E");
    f.AddArticle("A-W", {{"Name", "Ручка белая"}});
    f.AddArticle("A-B",
                 {{"Name", "Ручка коричневая с очень длинным названием, которое не помещается"}});
    f.AddArt("E", "A-W", {{"Color", "W"}});
    f.AddArt("E", "A-B", {{"Color", "B"}});
    ArticleRequest r = Request("E");
    r.Color = "W";

    // The first call takes row 1, A-W, and the second call cancels with -1.
    f.prompt.choices = {1, -1};
    EXPECT_EQ(Select(r).Article, "A-W");  // rows in key order: A-B, A-W
    ASSERT_EQ(f.prompt.events.size(), 1u);
    const auto& e = f.prompt.events[0];
    EXPECT_EQ(e.kind, RecordingPrompt::Kind::Choose);
    EXPECT_EQ(e.text, "Список артикулов");
    EXPECT_EQ(e.detail,
              "В документации присутствует несколько альтернативных вариантов. Выберите нужный "
              "элемент.");
    // Names are cut to the 50 characters of the chooser's lookup column.
    const std::vector<std::vector<std::string>> offered = {
        {"A-B", "Ручка коричневая с очень длинным названием, которо"}, {"A-W", "Ручка белая"}};
    EXPECT_EQ(e.rows, offered);
    // A cancelled choice takes the row under the cursor: the first.
    EXPECT_EQ(Select(r).Article, "A-B");
    ExpectUnfiltered();
}

TEST_F(SelectArticleTest, HandleHeight) {
    const Fields anySize = {{"FFBMin", 0}, {"FFBMax", 3000}, {"FFHMin", 0}, {"FFHMax", 3000}};
    f.AddElement("E");
    f.AddArt("E", "A", anySize);
    f.AddElement("FIX");
    Fields fixed = anySize;
    fixed.emplace_back("HandleHeight", 1050);
    f.AddArt("FIX", "AF", fixed);
    struct Case {
        const char* element;
        DimensionCondition condition;
        bool define;
        int32_t height;
    } cases[] = {
        {"E", DimensionCondition::RebateHeight, true, 701},  // half of FFH 1401, rounded away
        {"E", DimensionCondition::RebateWidth, true, 350},
        {"E", DimensionCondition::RebateSize, true, 0},  // nothing measured
        {"E", DimensionCondition::RebateHeight, false, 0},
        {"FIX", DimensionCondition::RebateHeight, true, 1050},
        {"FIX", DimensionCondition::RebateHeight, false, 0},
    };
    for (const Case& c : cases) {
        ArticleRequest r = Request(c.element);
        r.Condition = c.condition;
        r.DefineHandle = c.define;
        EXPECT_EQ(Select(r).HandleHeight, c.height)
            << c.element << " condition " << static_cast<int>(c.condition);
    }
}

TEST_F(SelectArticleTest, RangesDirectionAndWeight) {
    f.AddElement("L");
    f.AddArt("L", "L800", {{"FFL1Min", 0}, {"FFL1Max", 800}});
    f.AddArt("L", "L900", {{"FFL1Min", 801}, {"FFL1Max", 900}});
    ArticleRequest side = Request("L");
    side.Condition = DimensionCondition::Side1Length;
    side.Side1Length = 800.5;  // written as 801
    // 801 falls outside L800's range of 0 to 800 and inside L900's range of 801 to 900.
    EXPECT_EQ(Select(side).Article, "L900");

    f.AddElement("D", {{"CheckDirect", 1}});
    f.AddArt("D", "D1", {{"Direct", 1}});
    f.AddArt("D", "D2", {{"Direct", 2}});
    f.AddArt("D", "D3", {{"Direct", 3}});
    ArticleRequest dir = Request("D");
    dir.Direct = 2;
    // With the direction check on, a request for direction 2 leaves D1 out and offers only D2 and
    // D3.
    f.prompt.choices = {1};
    Select(dir);
    ASSERT_EQ(f.prompt.events.size(), 1u);
    EXPECT_EQ(f.prompt.events[0].rows.size(), 2u);
    EXPECT_EQ(f.prompt.events[0].rows[0][0], "D2");
    EXPECT_EQ(f.prompt.events[0].rows[1][0], "D3");

    f.AddElement("G", {{"CheckWeight", 1}});
    f.AddArt("G", "G-HEAVY", {{"WeightMin", 10.0}, {"WeightMax", 100.0}});
    f.AddArt("G", "G-ANY", {{"WeightMin", 0.0}, {"WeightMax", 100.0}});
    // The request sets no weight, so only G-ANY, whose range starts at 0, fits. G-HEAVY needs at
    // least 10.
    EXPECT_EQ(Select(Request("G")).Article, "G-ANY");
}

// The quote stays part of the element code. E'1 finds QUOTED only, not PLAIN of element E, and not
// TRICK, whose element code itself contains a quote and an or-clause. No chooser appears because a
// single row matched.
TEST_F(SelectArticleTest, QuoteInACodeSelectsOnlyItsOwnRows) {
    f.AddElement("E'1");
    f.AddArt("E'1", "QUOTED");
    f.AddElement("E");
    f.AddArt("E", "PLAIN");
    f.AddArt("E'1 or ID='E", "TRICK");
    EXPECT_EQ(Select(Request("E'1")).Article, "QUOTED");
    EXPECT_TRUE(f.prompt.Silent());
    ExpectUnfiltered();
}

}  // namespace
}  // namespace dvk::test
