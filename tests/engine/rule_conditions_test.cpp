// Each condition of a complect rule, passing and failing, on a sash of 700 x 1400 (sides 1
// left 1400, 2 top 700, 3 right 1400, 4 bottom 700; corners of 90 degrees) unless a case
// builds another shape.
#include "engine/rule_conditions.h"

#include <gtest/gtest.h>

#include "support/engine_fixture.h"

namespace dvk::test {
namespace {

const TdvkShape kRect{.Width = 700, .Height = 1400};
// The top side a half circle.
const TdvkShape kSemicircle{
    .Width = 1000, .Height = 1500, .Kind = ShapeKind::Arch, .HX = 500, .R1 = 500, .R2 = 500};
// A chord of 1000 with a rise of 300 gives a radius of (500² + 300²) / (2 × 300) = 566.67, which
// R1 and R2 carry as 566.7.
const TdvkShape kSegment{
    .Width = 1000, .Height = 1500, .Kind = ShapeKind::Arch, .HX = 300, .R1 = 566.7f, .R2 = 566.7f};
// Radii 600 and 700 differ, which by the cases below is the arch the ellipse bit matches.
const TdvkShape kEllipse{
    .Width = 1000, .Height = 1500, .Kind = ShapeKind::Arch, .HX = 300, .R1 = 600, .R2 = 700};

// One parameter row holds the rule's condition fields and whether article A should appear. It also
// holds the shape and the chosen properties, which default to the rectangle and none.
struct ConditionCase {
    const char* name;
    Fields rule;
    bool applies;
    TdvkShape shape = kRect;
    std::vector<std::string> properties = {};
};
// Cases print by name, so the test list stays readable.
void PrintTo(const ConditionCase& c, std::ostream* os) { *os << c.name; }

class RuleConditionTest : public ::testing::TestWithParam<ConditionCase> {};

// Each case builds its shape and complect K with one simple rule. Properties 11 and 12 map to keys
// 111 and 112, so a case can pick a matching or a different value. A rule that applies yields
// exactly A x1 on side 0, and no case may prompt.
TEST_P(RuleConditionTest, AppliesOrNot) {
    const ConditionCase& c = GetParam();
    EngineFixture f;
    f.Build(c.shape);
    f.AddComplect("K");
    f.AddSimple("K", "E", "A", c.rule);
    f.Add("FrnProp.db", {{"ID", 11}, {"PropKey", 111}});
    f.Add("FrnProp.db", {{"ID", 12}, {"PropKey", 112}});
    f.Choose("K").Properties = c.properties;
    f.Expand();
    EXPECT_EQ(f.Items(),
              c.applies ? std::vector<std::string>{"A x1 s0 [K]"} : std::vector<std::string>{});
    EXPECT_TRUE(f.prompt.Silent());
}

// Limits are inclusive: FFBMin 700 and FFBMax 700 both pass on the 700 mm width. By the cases,
// FFR1Type is a bit mask with 2 for a semicircle, 4 for a segment and 8 for an ellipse, so 6 takes
// the segment. The radius 566.7 passes a minimum of 567 but fails a maximum of 566, so it is
// compared as 567. StulpType is a mask too: 64 is bit 6, the single sash, and 14 covers types 1 to
// 3. Key 111 fails under 0=12 but passes when 12 is in another slot or when 25 is chosen, which
// FrnProp.db lacks.
INSTANTIATE_TEST_SUITE_P(
    Kinds, RuleConditionTest,
    ::testing::Values(
        ConditionCase{"NoLimits", {}, true},
        ConditionCase{"FFBMinReached", {{"FFBMin", 700}}, true},
        ConditionCase{"FFBMinMissed", {{"FFBMin", 701}}, false},
        ConditionCase{"FFBMaxReached", {{"FFBMax", 700}}, true},
        ConditionCase{"FFBMaxExceeded", {{"FFBMax", 699}}, false},
        ConditionCase{"FFHMinMissed", {{"FFHMin", 1401}}, false},
        ConditionCase{"FFHMaxExceeded", {{"FFHMax", 1399}}, false},
        ConditionCase{"FFHInRange", {{"FFHMin", 1400}, {"FFHMax", 1400}}, true},
        ConditionCase{"L1InRange", {{"FFL1No", 2}, {"FFL1Max", 700}}, true},
        ConditionCase{"L1AboveMax", {{"FFL1No", 2}, {"FFL1Max", 699}}, false},
        ConditionCase{"L1BelowMin", {{"FFL1No", 1}, {"FFL1Min", 1401}}, false},
        ConditionCase{"L2InRange", {{"FFL2No", 1}, {"FFL2Min", 1400}, {"FFL2Max", 2000}}, true},
        ConditionCase{"L2AboveMax", {{"FFL2No", 1}, {"FFL2Max", 1000}}, false},
        // Only the arc mask "any side" and no limits: the condition is off.
        ConditionCase{"R1AnySideWithoutLimits", {{"FFR1Type", 1}}, true},
        ConditionCase{"R1SemicircleOnRectangle", {{"FFR1No", 2}, {"FFR1Type", 2}}, false},
        ConditionCase{
            "R1SemicircleOnSemicircle", {{"FFR1No", 2}, {"FFR1Type", 2}}, true, kSemicircle},
        ConditionCase{
            "R1SegmentOnSemicircle", {{"FFR1No", 2}, {"FFR1Type", 4}}, false, kSemicircle},
        ConditionCase{"R1SegmentMaskOnSegment", {{"FFR1No", 2}, {"FFR1Type", 6}}, true, kSegment},
        ConditionCase{"R1EllipseOnSegment", {{"FFR1No", 2}, {"FFR1Type", 8}}, false, kSegment},
        ConditionCase{"R1EllipseOnEllipse", {{"FFR1No", 2}, {"FFR1Type", 8}}, true, kEllipse},
        ConditionCase{"R1RadiusInRange",
                      {{"FFR1No", 2}, {"FFR1Min", 567}, {"FFR1Max", 3000}},
                      true,
                      kSegment},
        ConditionCase{"R1RadiusAboveMax", {{"FFR1No", 2}, {"FFR1Max", 566}}, false, kSegment},
        ConditionCase{"R1AnyKindWithLimits",
                      {{"FFR1No", 2}, {"FFR1Min", 500}, {"FFR1Type", 1}},
                      true,
                      kSegment},
        ConditionCase{"R1StraightSideHasRadiusZero", {{"FFR1No", 1}, {"FFR1Min", 1}}, false},
        ConditionCase{
            "R2InRange", {{"FFR2No", 2}, {"FFR2Min", 500}, {"FFR2Max", 500}}, true, kSemicircle},
        ConditionCase{"R2BelowMin", {{"FFR2No", 2}, {"FFR2Min", 501}}, false, kSemicircle},
        ConditionCase{"AngleInRange", {{"FFANo", 1}, {"FFAMin", 90.0}, {"FFAMax", 90.0}}, true},
        ConditionCase{"AngleAboveMax", {{"FFANo", 4}, {"FFAMax", 89.99}}, false},
        ConditionCase{"AngleBelowMin", {{"FFANo", 2}, {"FFAMin", 90.01}}, false},
        ConditionCase{"StulpAny", {{"StulpType", 1}}, true},
        ConditionCase{"StulpSingleSashIsType6", {{"StulpType", 64}}, true},
        ConditionCase{"StulpTypes1To3", {{"StulpType", 14}}, false},
        ConditionCase{"PropertyChosen", {{"PropKey", 111}}, true, kRect, {"0=11"}},
        ConditionCase{"PropertyOtherValueChosen", {{"PropKey", 111}}, false, kRect, {"0=12"}},
        ConditionCase{"PropertyChosenForAnotherSlot", {{"PropKey", 111}}, true, kRect, {"1=12"}},
        ConditionCase{"PropertyNotMentioned", {{"PropKey", 111}}, true, kRect, {"0=25"}}),
    [](const auto& p) { return std::string(p.param.name); });

TEST(RuleConditionEdgeTest, SideLengthIsComparedUnrounded) {
    // A top side of 800.4 mm: FFL1Max 800 rejects it.
    for (const auto& [max, applies] : {std::pair{800, false}, std::pair{801, true}}) {
        EngineFixture f;
        f.Sash1().ClearContour();
        // Polygon coordinates are in tenths of a millimetre, so 8004 is the 800.4 mm top side.
        // Rounding it to 800 would let FFL1Max 800 pass.
        f.Sash1().BuildPolygon({{0, 14000}, {0, 0}, {8004, 0}, {8004, 14000}}, -1, 0, 0);
        f.AddComplect("K");
        f.AddSimple("K", "E", "A", {{"FFL1No", 2}, {"FFL1Max", max}});
        f.Choose("K");
        f.Expand();
        EXPECT_EQ(f.Items().size(), applies ? 1u : 0u) << max;
    }
}

TEST(ScaledCountEdgeTest, StepBySideRoundsTheDifferenceHalfAway) {
    // A top side of 800.5 mm: D = 800.5 - start, rounded half away from zero, not truncated;
    // a start beyond the side (compared unrounded) keeps Number.
    struct Case {
        // Scale start, step, and the count expected for A.
        int32_t start, step, count;
    };
    // Number 1 is inside the product: (D div step + 1 + 1) x 1; a truncated D would give 2.
    for (const Case& c : {Case{0, 801, 3}, Case{100, 701, 3}, Case{800, 1, 3}, Case{801, 1, 1}}) {
        EngineFixture f;
        f.Sash1().ClearContour();
        f.Sash1().BuildPolygon({{0, 14000}, {0, 0}, {8005, 0}, {8005, 14000}}, -1, 0, 0);
        f.AddComplect("K");
        // Worked: start 0 with step 801 gives D = 800.5, rounded to 801. Then 801 div 801 = 1, and
        // 1 + 1 + 1 = 3. Start 800 with step 1 gives D = 0.5, rounded to 1, which again gives 3.
        // Start 801 lies beyond 800.5, so the count stays at Number 1.
        f.AddSimple("K", "E", "A",
                    {{"Number", 1},
                     {"ScaleCondition", 3},
                     {"Side1No", 2},
                     {"ScaleStart", c.start},
                     {"ScaleStep", c.step},
                     {"ScaleNum", 1}});
        f.Choose("K");
        f.Expand();
        EXPECT_EQ(f.Items(), std::vector<std::string>{"A x" + std::to_string(c.count) + " s0 [K]"})
            << c.start << "/" << c.step;
    }
}

// Counts the semicolon-separated thresholds at or below the value. Spaces around a number are
// dropped and 0 counts. 700.5 is not reached by 700, and 1400 is not reached by 1399.9.
TEST(ScaleSchemeTest, CountsThresholdsReached) {
    EXPECT_EQ(SchemeThresholdsReached("600;900;1200", 900), 2);
    EXPECT_EQ(SchemeThresholdsReached("600;x;900", 1000), 2);  // a letter is ignored
    EXPECT_EQ(SchemeThresholdsReached("-1;600;-1", 700), 1);   // so is -1
    EXPECT_EQ(SchemeThresholdsReached(";;", 700), 0);
    EXPECT_EQ(SchemeThresholdsReached("", 700), 0);
    EXPECT_EQ(SchemeThresholdsReached("0; 700 ;700.5", 700), 2);
    EXPECT_EQ(SchemeThresholdsReached("1400", 1399.9), 0);
}

// One parameter row: the expected count, where 0 means no item, and the width, which defaults to
// 700. The height is always 1400.
struct CountCase {
    const char* name;
    Fields rule;
    int32_t count;
    int32_t width = 700;
};
// Cases print by name, so the test list stays readable.
void PrintTo(const CountCase& c, std::ostream* os) { *os << c.name; }

class ScaledCountTest : public ::testing::TestWithParam<CountCase> {};

TEST_P(ScaledCountTest, Count) {
    const CountCase& c = GetParam();
    EngineFixture f;
    f.Build({.Width = c.width, .Height = 1400});
    f.AddComplect("K");
    f.AddSimple("K", "E", "A", c.rule);
    f.Choose("K");
    f.Expand();
    const auto items = f.Items();
    if (c.count == 0) {
        EXPECT_TRUE(items.empty());
    } else {
        ASSERT_EQ(items.size(), 1u);
        EXPECT_EQ(items[0], "A x" + std::to_string(c.count) + " s0 [K]");
    }
}

// For the step cases, D = measure − ScaleStart. StepByHeight gives (1000 div 300 + 1 + 1) × 1 = 5.
// StepBySide1 on the 700 mm top gives 600 div 250 + 2 = 4. StepBySide2 on the 1400 mm left gives
// 1400 div 1000 + 2 = 3. The scheme counts fit reached × ScaleNum + Number: at height 1400, three
// thresholds give 3 × 2 + 2 = 8, and at width 900, two give 2 + 2 = 4. ScaleStep is not read when
// there is a scheme.
INSTANTIATE_TEST_SUITE_P(
    Kinds, ScaledCountTest,
    ::testing::Values(
        CountCase{"None", {{"Number", 3}}, 3},
        // Number is inside the product: (600 div 300 + 1 + 1) x 1.
        CountCase{"StepByWidth",
                  {{"ScaleCondition", 1}, {"ScaleStart", 400}, {"ScaleStep", 300}, {"ScaleNum", 1}},
                  4,
                  1000},
        CountCase{"StepTimesNum",
                  {{"ScaleCondition", 1}, {"ScaleStart", 400}, {"ScaleStep", 300}, {"ScaleNum", 2}},
                  8,
                  1000},
        CountCase{"StepNotStarted",
                  {{"Number", 2},
                   {"ScaleCondition", 1},
                   {"ScaleStart", 1001},
                   {"ScaleStep", 300},
                   {"ScaleNum", 1}},
                  2,
                  1000},
        CountCase{"StepByHeight",
                  {{"ScaleCondition", 2}, {"ScaleStart", 400}, {"ScaleStep", 300}, {"ScaleNum", 1}},
                  5},
        CountCase{"StepBySide1",
                  {{"ScaleCondition", 3},
                   {"Side1No", 2},
                   {"ScaleStart", 100},
                   {"ScaleStep", 250},
                   {"ScaleNum", 1}},
                  4},
        CountCase{"StepBySide2",
                  {{"ScaleCondition", 4},
                   {"Side2No", 1},
                   {"ScaleStart", 0},
                   {"ScaleStep", 1000},
                   {"ScaleNum", 1}},
                  3},
        CountCase{"SchemeByWidth",
                  {{"Number", 2},
                   {"ScaleCondition", 1},
                   {"ScaleScheme", "600;900;1200"},
                   {"ScaleNum", 1}},
                  4,
                  900},
        CountCase{"SchemeByHeight",
                  {{"Number", 2},
                   {"ScaleCondition", 2},
                   {"ScaleScheme", "600;900;1200"},
                   {"ScaleNum", 2}},
                  8},
        CountCase{"SchemeBySide2",
                  {{"ScaleCondition", 4}, {"Side2No", 1}, {"ScaleScheme", "1400"}, {"ScaleNum", 1}},
                  2},
        CountCase{
            "SchemeIgnoresStep",
            {{"ScaleCondition", 1}, {"ScaleScheme", "100"}, {"ScaleStep", 0}, {"ScaleNum", 1}},
            2},
        CountCase{"ZeroAddsNothing", {{"Number", 0}}, 0}),
    [](const auto& p) { return std::string(p.param.name); });

}  // namespace
}  // namespace dvk::test
