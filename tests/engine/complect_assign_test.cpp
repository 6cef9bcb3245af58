// Confirming a fittings choice on a position: the main sash is expanded first, the passive
// sash follows the main one's fittings system, a failed sash loses only what the call created,
// and a failed position is restored byte for byte.
#include "engine/complect_assign.h"

#include <gtest/gtest.h>

#include <map>

#include "model/price_source.h"
#include "support/engine_fixture.h"
#include "support/sample_position.h"

namespace dvk::test {
namespace {

using Items = std::vector<std::string>;

// Every article costs 10.0000 except those listed; "NOPRICE" has none.
class FakePrices final : public PriceSource {
public:
    // Throws for "NOPRICE" before the map is consulted, so a map entry for that id is never used.
    // Every other id takes its map entry or, when it has none, 10. The PRICELESS cases below rely
    // on this throw to make the pricing step fail after the sashes were already expanded.
    Money ArticlePrice(const std::string& id) override {
        if (id == "NOPRICE") throw Error("В каталоге отсутствуют данные для [NOPRICE]!");
        const auto it = prices.find(id);
        return it == prices.end() ? Money::FromInt(10) : it->second;
    }
    std::map<std::string, Money> prices;
};

// Only the main complect code and DornType 201 are set. Every other field keeps its default, so
// tests change the returned copy when they need handle heights, properties or another DornType.
SashSet Set(const std::string& main) {
    SashSet set;
    set.Codes.Main = main;
    set.DornType = 201;
    return set;
}

// Returns the message of a thrown Error, or an empty string when the action finishes. A test that
// expects a message therefore fails visibly when nothing is thrown. Exceptions of other types are
// not caught and fail the test on their own.
std::string ErrorOf(const std::function<void()>& action) {
    try {
        action();
    } catch (const Error& e) {
        return e.what();
    }
    return {};
}

class ComplectAssignTest : public ::testing::Test {
protected:
    // The catalog gets four sides for MAIN with only side 3 handled, so MAIN's gear makes that
    // side the handle side. PASSIVE's only rule depends on LOCK next to it. PRICELESS yields
    // NOPRICE, whose price lookup throws. The choice's first field is the fittings system "1201",
    // which the assertions compare against FurnSys.
    void SetUp() override {
        f.AddComplect("MAIN", {{"Image", 1}});
        for (int side = 1; side <= 4; ++side)
            f.Add("FrnSide.DB", {{"ID", "MAIN"}, {"Side", side}, {"Handled", side == 3 ? 1 : 0}});
        f.AddSimple("MAIN", "GEAR", "LOCK");
        // Applies only next to a sash that already has LOCK.
        f.AddComplect("PASSIVE");
        f.AddSimple("PASSIVE", "E-LOCKED", "KEEP", {{"UseIfArt", "LOCK"}});
        f.AddComplect("PRICELESS");
        f.AddSimple("PRICELESS", "E-NP", "NOPRICE");
        choice = {"1201", "SP", "W", 101, 301, 401, 70, 68};
    }
    // A rectangle is one sash; the two-sash kinds get a 500 and a 700 mm wide sash.
    void Shape(ShapeKind kind) {
        // The rectangle is 700 wide, so its single sash matches the 700 x 1400 sash of the
        // expansion tests.
        if (kind == ShapeKind::Rectangle)
            f.Build({.Width = 700, .Height = 1400});
        else
            f.Build({.Width = 1200, .Height = 1400, .Kind = kind, .HX = 500, .HY = 700});
    }
    // Assigns both sets to the whole position with the fixture's prices. Errors propagate, and
    // nothing is restored.
    void Apply(const SashSet& left, const SashSet& right) {
        SetComplect(f.ws, f.pos, choice, left, right, f.colors, prices);
    }
    // Goes through SetComplectRestoring instead of SetComplect. It returns the error message, or
    // an empty string if the assignment succeeded.
    std::string ApplyError(const SashSet& left, const SashSet& right) {
        return ErrorOf(
            [&] { SetComplectRestoring(f.ws, f.pos, choice, left, right, f.colors, prices); });
    }

    // Holds the catalog, the workspace, the colours and the position that every call above works
    // on.
    EngineFixture f;
    // Its map stays empty in these tests, so every article except NOPRICE is priced at 10.
    FakePrices prices;
    // Filled in SetUp. Tests change FurnSys or ProfWidth before applying to see those values reach
    // the position or fail it.
    ConstructionChoice choice;
};

// leftMain says which of Sash1 and Sash2 receives MAIN; the other sash receives PASSIVE.
struct MainFirstCase {
    const char* name;
    ShapeKind kind;
    bool leftMain;
};
// Cases print by name, so the test list stays readable.
void PrintTo(const MainFirstCase& c, std::ostream* os) { *os << c.name; }

class MainSashFirstTest : public ComplectAssignTest,
                          public ::testing::WithParamInterface<MainFirstCase> {};

// Whichever side is the main one, PASSIVE only yields KEEP if the MAIN sash already has LOCK. So
// this passes in both modes only if the main sash is expanded first, even when it is the right
// one.
TEST_P(MainSashFirstTest, PassiveSashSeesTheMainSashItems) {
    const MainFirstCase& c = GetParam();
    Shape(c.kind);
    const SashSet main = Set("MAIN"), passive = Set("PASSIVE");
    Apply(c.leftMain ? main : passive, c.leftMain ? passive : main);
    TdvkFlugel& mainSash = c.leftMain ? f.Sash1() : f.Sash2();
    TdvkFlugel& passiveSash = c.leftMain ? f.Sash2() : f.Sash1();
    EXPECT_EQ(f.Items(mainSash), Items{"LOCK x1 s0 [MAIN]"});
    EXPECT_EQ(f.Items(passiveSash), Items{"KEEP x1 s0 [PASSIVE]"});
    // Lines[2] is the third side, the one FrnSide.DB marks as handled for MAIN.
    EXPECT_TRUE(mainSash.Lines[2]->Handled);
    EXPECT_EQ(passiveSash.FurnComp->FurnSys, "1201");
    EXPECT_EQ(passiveSash.FurnComp->Color, "W");
    // 20.0000 is LOCK plus KEEP, each at the default price of 10.
    EXPECT_EQ(f.pos.Price.ToString(), "20.0000");
    ASSERT_EQ(passiveSash.MatList.size(), 1u);
    EXPECT_EQ(passiveSash.MatList[0]->Amount.ToString(), "10.0000");
}

INSTANTIATE_TEST_SUITE_P(
    Modes, MainSashFirstTest,
    ::testing::Values(MainFirstCase{"Mode0LeftMain", ShapeKind::TwoLeftMain, true},
                      MainFirstCase{"Mode1RightMain", ShapeKind::TwoRightMain, false}),
    [](const ::testing::TestParamInfo<MainFirstCase>& p) { return std::string(p.param.name); });

// Sash2 is given a complect beforehand so the test can show that assigning to a one-sash rectangle
// removes it. The right-hand set is ignored, which is why the price counts only Sash1's LOCK at
// 10.
TEST_F(ComplectAssignTest, PositionTakesTheChoiceAndSingleSashFreesTheSecondSash) {
    Shape(ShapeKind::Rectangle);
    f.Sash2().FurnComp = std::make_unique<TdvkFurnComp>(&f.Sash2());
    SashSet set = Set("MAIN");
    set.DornType = 202;
    set.Codes.HandleHeight = 1050;
    set.Codes.UseHandleHeight = true;
    set.Properties = {"0=5"};
    choice.ProfWidth = 82;
    // Without a parameter row for DornType 202 the expansion would fail with the missing-code
    // message seen in SashMessages.
    f.AddParam(202, {{"DornMass", 35.0}});
    Apply(set, Set("MAIN"));
    EXPECT_EQ(f.pos.FurnSys, "1201");
    EXPECT_EQ(f.pos.ProfWidth, 82);
    EXPECT_EQ(f.Sash1().DornType, 202);
    EXPECT_EQ(f.Sash1().FurnComp->Properties, std::vector<std::string>{"0=5"});
    EXPECT_EQ(f.Sash1().Lines[2]->HandlePos, 1050);
    EXPECT_FALSE(f.Sash2().FurnComp);
    EXPECT_EQ(f.pos.Price.ToString(), "10.0000");
}

// The first assignment puts the handle at 700, half of the 1400 height. Removing the complect then
// clears items, the handled flag and RotSide, and brings the price to zero, but leaves HandlePos
// at 700.
TEST_F(ComplectAssignTest, EmptySetRemovesTheComplectButKeepsTheHandlePosition) {
    Shape(ShapeKind::Rectangle);
    Apply(Set("MAIN"), {});
    ASSERT_EQ(f.Sash1().Lines[2]->HandlePos, 700);
    Apply({}, {});
    EXPECT_FALSE(f.Sash1().FurnComp);
    EXPECT_TRUE(f.Sash1().MatList.empty());
    EXPECT_FALSE(f.Sash1().Lines[2]->Handled);
    EXPECT_EQ(f.Sash1().Lines[2]->RotSide, -1);
    EXPECT_EQ(f.Sash1().Lines[2]->HandlePos, 700);
    EXPECT_EQ(f.pos.Price.ToString(), "0.0000");
}

// otherKeeps is whether the untouched sash still has a complect after the single-sash assignment.
struct PassiveRuleCase {
    const char* name;
    bool setMain;         // the set goes to the main sash (else to the passive one)
    std::string furnSys;  // fittings system of the set; the other sash has 1201
    bool otherKeeps;
};
// Cases print by name, so the test list stays readable.
void PrintTo(const PassiveRuleCase& c, std::ostream* os) { *os << c.name; }

class PassiveSashRuleTest : public ComplectAssignTest,
                            public ::testing::WithParamInterface<PassiveRuleCase> {};

// A single-sash assignment on the main sash keeps the passive complect only for an exactly equal
// fittings system. A trailing space counts as a different system. A new system on the passive sash
// never clears the main one.
TEST_P(PassiveSashRuleTest, OnlyTheMainSashDecidesForThePassiveOne) {
    const PassiveRuleCase& c = GetParam();
    Shape(ShapeKind::TwoLeftMain);
    Apply(Set("MAIN"), Set("PASSIVE"));
    TdvkFlugel& target = c.setMain ? f.Sash1() : f.Sash2();
    TdvkFlugel& other = c.setMain ? f.Sash2() : f.Sash1();
    // This overload takes one sash, a three-field choice, one set and the colours, with no price
    // source.
    SetComplect(f.ws, target, {c.furnSys, "SP", "W"}, Set("MAIN"), f.colors);
    EXPECT_EQ(other.FurnComp != nullptr, c.otherKeeps);
    if (!c.otherKeeps) {
        EXPECT_EQ(other.Lines[2]->RotSide, -1);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PassiveSashRuleTest,
    ::testing::Values(PassiveRuleCase{"MainSameSystem", true, "1201", true},
                      PassiveRuleCase{"MainOtherSystem", true, "1300", false},
                      PassiveRuleCase{"SystemsCompareExactly", true, "1201 ", false},
                      PassiveRuleCase{"PassiveOtherSystem", false, "1300", true}),
    [](const ::testing::TestParamInfo<PassiveRuleCase>& p) { return std::string(p.param.name); });

// ClearComplect on the main Sash2 also removes the passive Sash1's complect. ClearFlugelComplect
// on an already empty sash must not throw. Freeing sash 2 through ClearFlugelComplect leaves the
// passive one in place.
TEST_F(ComplectAssignTest, ClearingTheMainSashClearsThePassiveOne) {
    Shape(ShapeKind::TwoRightMain);
    Apply(Set("PASSIVE"), Set("MAIN"));
    ClearComplect(f.Sash2());
    EXPECT_FALSE(f.Sash1().FurnComp);
    ClearFlugelComplect(f.pos, 1);  // nothing left to free
    Apply(Set("PASSIVE"), Set("MAIN"));
    ClearFlugelComplect(f.pos, 2);
    EXPECT_TRUE(f.Sash1().FurnComp)
        << "freeing the second sash's complect is not its ClearComplect";
}

// In the first call the sash had no complect, so the one the call created is removed on failure.
// In the second call the sash already had a complect. It survives the failure, keeping the failing
// set's main code but no items.
TEST_F(ComplectAssignTest, FailedSashLosesOnlyTheComplectTheCallCreated) {
    Shape(ShapeKind::Rectangle);
    const std::string notFound = "Комплект фурнитуры [NONE] не найден в документации!";
    EXPECT_EQ(ErrorOf([&] { SetComplect(f.ws, f.Sash1(), {"1201"}, Set("NONE"), f.colors); }),
              notFound);
    EXPECT_FALSE(f.Sash1().FurnComp);

    SetComplect(f.ws, f.Sash1(), {"1201"}, Set("MAIN"), f.colors);
    SashSet broken = Set("NONE");
    broken.Codes.Handle = "H";
    EXPECT_EQ(ErrorOf([&] { SetComplect(f.ws, f.Sash1(), {"1201"}, broken, f.colors); }), notFound);
    ASSERT_TRUE(f.Sash1().FurnComp);
    EXPECT_EQ(f.Sash1().FurnComp->MainComplect, "NONE");
    EXPECT_TRUE(f.Items().empty());
}

// Holds the shape, the two sets given to the position, and the message the restoring call must
// raise.
struct RestoreCase {
    const char* name;
    ShapeKind kind;
    SashSet left, right;
    std::string message;
};
// Cases print by name, so the test list stays readable.
void PrintTo(const RestoreCase& c, std::ostream* os) { *os << c.name; }

class RestoreTest : public ComplectAssignTest, public ::testing::WithParamInterface<RestoreCase> {};

// Changing Lines[0]->HandlePos to 123 puts a value into the snapshot that no re-run assignment
// would recreate, so only a byte copy of the earlier state passes. FurnSys is changed to 1300 so
// any part of the failed call that stuck would show up in the comparison.
TEST_P(RestoreTest, FailedPositionIsLeftByteForByteAsItWas) {
    const RestoreCase& c = GetParam();
    Shape(c.kind);
    Apply(Set("MAIN"), Set("PASSIVE"));
    f.Sash1().Lines[0]->HandlePos = 123;  // something no assignment would produce
    const std::string before = BytesOf(f.pos);
    choice.FurnSys = "1300";
    EXPECT_EQ(ApplyError(c.left, c.right), c.message);
    EXPECT_EQ(BytesOf(f.pos), before);
}

// In SecondSashFails this makes the main sash succeed with a changed handle height of 900 before
// the second sash fails. The restore must then undo a change that did happen.
SashSet WithUserHandle(SashSet set) {
    set.Codes.HandleHeight = 900;
    set.Codes.UseHandleHeight = true;
    return set;
}

// The cases fail at different points: on the second sash after the main one succeeded, on the main
// sash first, in pricing after both sashes expanded, and on a single rectangle sash with an empty
// right-hand set.
INSTANTIATE_TEST_SUITE_P(
    Failures, RestoreTest,
    ::testing::Values(RestoreCase{"SecondSashFails", ShapeKind::TwoLeftMain,
                                  WithUserHandle(Set("MAIN")), Set("NONE"),
                                  "Комплект фурнитуры [NONE] не найден в документации!"},
                      RestoreCase{"MainSashFails", ShapeKind::TwoLeftMain, Set("NONE"),
                                  Set("PASSIVE"),
                                  "Комплект фурнитуры [NONE] не найден в документации!"},
                      RestoreCase{"PriceFails", ShapeKind::TwoLeftMain, Set("MAIN"),
                                  Set("PRICELESS"), "В каталоге отсутствуют данные для [NOPRICE]!"},
                      RestoreCase{"SingleSashFails",
                                  ShapeKind::Rectangle,
                                  Set("PRICELESS"),
                                  {},
                                  "В каталоге отсутствуют данные для [NOPRICE]!"}),
    [](const ::testing::TestParamInfo<RestoreCase>& p) { return std::string(p.param.name); });

}  // namespace
}  // namespace dvk::test
