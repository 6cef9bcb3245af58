/*
 * Tests BuildArticleFilter, which turns an element's flags and a request into query text: the
 * dimension clause chosen by the condition, then each flagged element clause, the element code
 * and, when the colour is flagged, a colour clause. Q carries the request's colour, Q0 is the same
 * filter with an empty colour, and Measured is the size the condition compares. Clauses after the
 * first take an "and" form, quotes in codes are doubled, and a flagged profile system with none in
 * the request raises an Error naming the owner.
 */
#include "engine/article_filter.h"

#include <gtest/gtest.h>

#include "common/error.h"

namespace dvk {
namespace {

// Every size gets its own value, so each clause shows which field it reads; the fractional lengths
// and angle show how each kind of number is rounded.
ArticleRequest Request(DimensionCondition condition = DimensionCondition::None) {
    ArticleRequest r;
    r.Element = "E1";
    r.OwnerName = "Комплект";
    r.Condition = condition;
    r.FFB = 700;
    r.FFH = 1200;
    r.Side1Length = 800.5;
    r.Side2Length = 650.25;
    r.Side1Radius = 500;
    r.Side2Radius = 612;
    r.Angle = 45.125;
    return r;
}

TEST(ArticleFilterTest, WritesTheExampleOfTheVendorCatalogs) {
    ElementFlags flags;
    flags.HasFalzLuft = flags.HasDornMass = flags.HasColor = true;
    // With three flags and the rebate-height condition the clauses come in a fixed order:
    // dimension, FalzLuft, DornMass, element code, colour. DornMass is written with two decimals
    // (37.5 gives 37.50) and FalzLuft as a whole number.
    ArticleRequest r = Request(DimensionCondition::RebateHeight);
    r.Params.FalzLuft = 12;
    r.Params.DornMass = 37.5f;
    r.Color = "W";
    const ArticleFilter f = BuildArticleFilter(flags, r);
    EXPECT_EQ(f.Q,
              "FFHMin <= 1200 and FFHMax >= 1200 and FalzLuft = 12 and DornMassMin <= 37.50 and "
              "DornMassMax >= 37.50 and ID='E1' and Color = 'W' ");
    // Q0 differs from Q only in the colour, which is left empty.
    EXPECT_EQ(f.Q0,
              "FFHMin <= 1200 and FFHMax >= 1200 and FalzLuft = 12 and DornMassMin <= 37.50 and "
              "DornMassMax >= 37.50 and ID='E1' and Color = '' ");
    EXPECT_EQ(f.Measured, 1200);
}

TEST(ArticleFilterTest, DimensionClauseByCondition) {
    using C = DimensionCondition;
    // Lengths are written as whole numbers (800.5 gives 801, 650.25 gives 650), the angle with two
    // decimals (45.125 gives 45.13) and radii as given; the cast value 11 yields no clause and a
    // Measured of 0.
    struct Case {
        DimensionCondition condition;
        const char* clause;
        double measured;
    } cases[] = {
        {C::None, "", 0},
        {C::RebateWidth, "FFBMin <= 700 and FFBMax >= 700 ", 700},
        {C::RebateHeight, "FFHMin <= 1200 and FFHMax >= 1200 ", 1200},
        {C::RebateSize, "FFBMin <= 700 and FFBMax >= 700 and FFHMin <= 1200 and FFHMax >= 1200 ",
         0},
        {C::Side1Length, "FFL1Min <= 801 and FFL1Max >= 801 ", 800.5},  // 800.5 is written as 801
        {C::Side2Length, "FFL2Min <= 650 and FFL2Max >= 650 ", 650.25},
        {C::SideLengths, "FFL1Min <= 801 and FFL1Max >= 801 and FFL2Min <= 650 and FFL2Max >= 650 ",
         800.5},
        {C::Angle, "FFAMin <= 45.13 and FFAMax >= 45.13 ", 0},
        {C::Side1Radius, "FFR1Min <= 500 and FFR1Max >= 500 ", 0},
        {C::Side2Radius, "FFR2Min <= 612 and FFR2Max >= 612 ", 0},
        {C::SideRadii, "FFR1Min <= 500 and FFR1Max >= 500 and FFR2Min <= 612 and FFR2Max >= 612 ",
         0},
        {static_cast<DimensionCondition>(11), "", 0},  // a number no condition names
    };
    for (const Case& c : cases) {
        const ArticleFilter f = BuildArticleFilter({}, Request(c.condition));
        // Without a dimension clause the element code opens the filter, so it has no leading
        // "and".
        const std::string element = c.clause[0] ? "and ID='E1' " : "ID='E1' ";
        EXPECT_EQ(f.Q, c.clause + element) << "condition " << static_cast<int>(c.condition);
        EXPECT_EQ(f.Measured, c.measured) << "condition " << static_cast<int>(c.condition);
    }
}

TEST(ArticleFilterTest, ElementClausesInTheirFirstAndAndForms) {
    ArticleRequest r = Request();
    // The expected clauses below show which of these values each flag reads: 12, 20, 9, 15 and 68
    // appear, the weight compares 0.00.
    r.Params = {70, 68, 12, 20, 9, 15, 0};
    r.ProfWidth = 100;
    r.ProfSys = "PVC";
    r.StulpType = 6;
    r.Direct = 2;
    // Each flag is set alone and checked twice: opening the filter under no condition, and after
    // the rebate-width clause, where its and-form is used.
    struct Case {
        bool ElementFlags::*flag;
        const char* first;  // the clause when it opens the filter
        const char* andForm;
    } cases[] = {
        {&ElementFlags::HasFalzLuft, "FalzLuft = 12 ", "and FalzLuft = 12 "},
        {&ElementFlags::HasFalzSize, "FalzSize = 20 ", "and FalzSize = 20 "},
        {&ElementFlags::HasFalzPos, "FalzPos = 9 ", "and FalzPos = 9 "},
        {&ElementFlags::CheckWeight, "WeightMin <= 0.00 and  WeightMax >= 0.00 ",
         "and WeightMin <= 0.00 and  WeightMax >= 0.00 "},
        {&ElementFlags::HasDornMass, "DornMassMin <= 15.00 and DornMassMax >= 15.00 ",
         "and DornMassMin <= 15.00 and DornMassMax >= 15.00 "},
        // These two and-forms open with a blank of their own.
        {&ElementFlags::CheckThickness, "ThicknessMin <= 68 and ThicknessMax >= 68 ",
         " and ThicknessMin <= 68 and ThicknessMax >= 68 "},
        {&ElementFlags::CheckProfWidth, "ProfWidthMin <= 100 and ProfWidthMax >= 100 ",
         " and ProfWidthMin <= 100 and ProfWidthMax >= 100 "},
        {&ElementFlags::HasProfSys, "ProfSys = 'PVC' ", "and ProfSys = 'PVC' "},
        {&ElementFlags::CheckStulpType, "StulpType = 6 ", "and StulpType = 6 "},
        {&ElementFlags::CheckDirect, "(Direct = 3 or Direct = 2) ",
         "and (Direct = 3 or Direct = 2) "},
    };
    for (const Case& c : cases) {
        ElementFlags flags;
        flags.*c.flag = true;
        r.Condition = DimensionCondition::None;
        EXPECT_EQ(BuildArticleFilter(flags, r).Q, std::string(c.first) + "and ID='E1' ");
        r.Condition = DimensionCondition::RebateWidth;
        EXPECT_EQ(BuildArticleFilter(flags, r).Q,
                  std::string("FFBMin <= 700 and FFBMax >= 700 ") + c.andForm + "and ID='E1' ");
    }
}

// A lone quote as the colour becomes four quotes: the doubled quote inside the surrounding pair.
TEST(ArticleFilterTest, QuotesInCodesAreDoubled) {
    ElementFlags flags;
    flags.HasProfSys = flags.HasColor = true;
    ArticleRequest r = Request();
    r.Element = "E'1";
    r.ProfSys = "P'S";
    r.Color = "'";
    const ArticleFilter f = BuildArticleFilter(flags, r);
    EXPECT_EQ(f.Q, "ProfSys = 'P''S' and ID='E''1' and Color = '''' ");
    EXPECT_EQ(f.Q0, "ProfSys = 'P''S' and ID='E''1' and Color = '' ");
}

TEST(ArticleFilterTest, AnEmptyColourIsComparedWithTheEmptyText) {
    ElementFlags flags;
    flags.HasColor = true;
    // A flagged colour is compared even when the request leaves it empty.
    EXPECT_EQ(BuildArticleFilter(flags, Request()).Q, "ID='E1' and Color = '' ");
}

TEST(ArticleFilterTest, StrikePlateSystemMustBeGiven) {
    ElementFlags flags;
    flags.HasProfSys = true;
    try {
        BuildArticleFilter(flags, Request());
        // Reached only if no Error is thrown, which fails the test.
        FAIL();
    } catch (const Error& e) {
        EXPECT_STREQ(e.what(),
                     "Для комплекта фурнитуры [Комплект]\r\nне указана система ответных планок!");
    }
}

}  // namespace
}  // namespace dvk
