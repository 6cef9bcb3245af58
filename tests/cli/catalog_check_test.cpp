/*
 * Tests the `catalog check` command by writing a CSV catalog that contains known faults, running
 * the tool, and comparing the findings it reports against an expected list. The comparison uses a
 * multiset of (kind, table, field, value), so the order of findings does not matter but every
 * fault must appear exactly as often as expected. Further tests cover length-formula names, show
 * that the shipped demo catalog yields no findings, and check the exit codes for a missing folder,
 * a folder without tables, and a missing argument.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <set>
#include <tuple>

#include "cli/catalog_fixture.h"
#include "cli/run_cli.h"

namespace dvk {
namespace {

using Finding = std::tuple<std::string, std::string, std::string, std::string>;

// kind, table, field and the faulty value (as text) of every finding.
std::multiset<Finding> Findings(const nlohmann::json& out) {
    // A multiset, not a set, so a fault reported twice shows up as a mismatch.
    std::multiset<Finding> found;
    for (const auto& f : out.at("findings")) {
        const auto& v = f.at("value");
        // Non-string values are compared as their JSON text, so a numeric 7 and the string "7"
        // both become "7".
        found.insert({f.at("kind"), f.at("table"), f.at("field"),
                      v.is_string() ? v.get<std::string>() : v.dump()});
    }
    return found;
}

TEST(CatalogCheckCli, ReportsEveryFaultOnce) {
    test::TempFolder dir;
    // Each table holds faults next to near-misses that must not be reported. A2 names currency 7,
    // which is absent, while its PriceGrp 0 gives nothing. FrnSet key 1 names side 5 with zero
    // limits and is silent, but key 3 does the same with a maximum of 800 and is reported. Key 6,
    // with scale condition 1 and step 0, gives zeroScaleStep, while key 7, with condition 2 and a
    // scheme, does not.
    test::WriteCsvCatalog(
        dir.Path(),
        {{"Currency", "ID,Name,Value\n1,руб.,1\n"},
         {"PriceGrp", "GroupID,Name\n5,Группа\n"},
         {"Catalog",
          "ID,Name,Currency,PriceGrp\n"
          "A1,Петля,1,5\n"
          "A2,Ручка,7,0\n"
          "A3,Запор,1,9\n"
          ",Без кода,1,0\n"},
         {"FrnComp",
          "ID,Name,Group\nK1,Окно,10\nK2,Без сторон,11\nK3,Кривой,12\n"
          "K4,Ручка,30\n"},
         {"FrnSide",
          "ID,Side,OpenMode,RotSide\n"
          "K1,1,0,0\nK1,2,1,4\nK1,3,0,0\nK1,4,1,5\n"
          "K3,1,0,0\nK3,2,0,0\nK3,5,0,0\n"
          "K9,1,0,0\n"},
         {"FrnItem", "ID,Name\nE1,Петля\nE2,Ручка\n"},
         {"FrnSet",
          "ID,Item,Key,FFL1No,FFL1Min,FFL1Max,FFANo,FFAMin,FFAMax,Condition,Side2No,"
          "ScaleCondition,ScaleStep,ScaleScheme,UseIfArt\n"
          "K1,E1,1,5,0,0,0,0,0,0,0,0,0,,\n"  // FFL1No unused without limits
          "K1,E9,2,0,0,0,0,0,0,0,0,0,0,,\n"
          "K1,E1,3,5,0,800,0,0,0,0,0,0,0,,\n"
          "K1,E1,4,0,0,0,0,0,90,0,0,0,0,,\n"
          "K1,E1,5,0,0,0,0,0,0,6,3,0,0,,\n"
          "K1,E2,6,0,0,0,0,0,0,0,0,1,0,,\n"
          "K1,E2,7,0,0,0,0,0,0,0,0,2,0,600;900,\n"
          "K8,E1,8,0,0,0,0,0,0,0,0,0,0,,\n"
          "K1,E2,9,0,0,0,0,0,0,0,0,0,0,,A9\n"
          "K1,,10,0,0,0,0,0,0,0,0,0,0,,\n"
          "K2,E1,11,3,0,800,0,0,0,0,0,0,0,,\n"},  // K2 has no sides: said once
         {"FrnArt", "ID,CatalogID,Key\nE1,A1,1\nE1,A404,2\nE2,,3\nE5,A1,4\n"},
         {"FrnItoI", "ID,Item\nE1,E7\n"},
         {"FrnSchl", "CatalogID,Item,Key,ItemComplectID\nA1,E1,1,\nA1,E1,2,K7\nA5,E6,3,\n"},
         {"FrnDop", "CatalogID,AccessoryID,Key,ItemComplectID\nA1,A8,1,K1\n"},
         {"FrnAbd", "CatalogID,Color,AccessoryID\nA1,W,A1\nA1,,A6\n"}});

    const auto r = RunCli({"catalog", "check", dir.Str()});
    // Exit code 1 means findings were reported, and the JSON report still goes to stdout.
    ASSERT_EQ(r.exitCode, 1) << r.err;
    const auto out = nlohmann::json::parse(r.out);
    const std::multiset<Finding> expected = {
        {"missingCurrency", "Catalog.DB", "Currency", "7"},
        {"missingPriceGroup", "Catalog.DB", "PriceGrp", "9"},
        {"emptyArticleCode", "Catalog.DB", "ID", ""},
        {"complectWithoutSides", "FrnComp.DB", "ID", "K2"},
        {"sideOutOfRange", "FrnSide.DB", "RotSide", "5"},
        {"sideOutOfRange", "FrnSide.DB", "Side", "5"},
        {"missingComplect", "FrnSide.DB", "ID", "K9"},
        {"missingElement", "FrnSet.DB", "Item", "E9"},
        {"sideOutOfRange", "FrnSet.DB", "FFL1No", "5"},
        {"sideOutOfRange", "FrnSet.DB", "FFANo", "0"},
        {"sideOutOfRange", "FrnSet.DB", "Side1No", "0"},  // condition 6 uses both sides
        {"zeroScaleStep", "FrnSet.DB", "ScaleStep", "0"},
        {"missingComplect", "FrnSet.DB", "ID", "K8"},
        {"missingArticle", "FrnSet.DB", "UseIfArt", "A9"},
        {"emptyElement", "FrnSet.DB", "Item", ""},
        {"missingArticle", "FrnArt.DB", "CatalogID", "A404"},
        {"emptyArticleCode", "FrnArt.DB", "CatalogID", ""},
        {"missingElement", "FrnArt.DB", "ID", "E5"},
        {"missingElement", "FrnItoI.DB", "Item", "E7"},
        {"missingComplect", "FrnSchl.DB", "ItemComplectID", "K7"},
        {"missingArticle", "FrnSchl.DB", "CatalogID", "A5"},
        {"missingElement", "FrnSchl.DB", "Item", "E6"},
        {"missingArticle", "FrnDop.DB", "AccessoryID", "A8"},
        {"missingArticle", "FrnAbd.DB", "AccessoryID", "A6"},
    };
    EXPECT_EQ(Findings(out), expected) << r.out;
    // The count field must equal the number of findings, which is 24 here.
    EXPECT_EQ(out.at("count"), expected.size());

    // A finding names its row and says what is wrong in words.
    for (const auto& f : out.at("findings")) {
        // Only the FFL1No finding, from rule key 3, is checked in detail. Its row is identified by
        // ID, Item and a numeric Key.
        if (f.at("field") != "FFL1No") continue;
        EXPECT_EQ(f.at("row"), (nlohmann::json{{"ID", "K1"}, {"Item", "E1"}, {"Key", 3}}));
        EXPECT_EQ(f.at("message"),
                  "Правило комплекта [K1] с элементом [E1]: номер стороны 5 (поле FFL1No) вне "
                  "сторон комплекта [K1] (их 4)");
    }
}

// Length formulas: a name the evaluator does not know, and the Latin FFH that the Windows
// edition reads as 0, are reported with the rule's key and the name.
TEST(CatalogCheckCli, ReportsLengthFormulaNames) {
    test::TempFolder dir;
    // Rule 1 spells FFН with the Cyrillic letter, as the expected message recommends, and gives no
    // finding. Rule 4 is an incomplete expression, so it is reported as badFormula. Rule 5 has
    // UseLen 0 and an empty formula and is not reported.
    test::WriteCsvCatalog(
        dir.Path(),
        {{"Currency", "ID,Name,Value\n1,руб.,1\n"},
         {"FrnComp", "ID,Name,Group\nK1,Окно,10\n"},
         {"FrnSide", "ID,Side,OpenMode,RotSide\nK1,1,0,0\nK1,2,0,0\nK1,3,0,0\nK1,4,0,0\n"},
         {"FrnItem", "ID,Name\nE1,Тяга\n"},
         {"FrnSet",
          "ID,Item,Key,UseLen,LenFormula\n"
          "K1,E1,1,1,FFН - FG(3) - 350\n"
          "K1,E1,2,1,FFH - 100\n"
          "K1,E1,3,1,Высота + ffl(1)\n"
          "K1,E1,4,1,FFB +\n"
          "K1,E1,5,0,\n"}});
    const auto r = RunCli({"catalog", "check", dir.Str()});
    ASSERT_EQ(r.exitCode, 1) << r.err;
    const auto out = nlohmann::json::parse(r.out);
    const std::multiset<Finding> expected = {
        {"latinFormulaName", "FrnSet.DB", "LenFormula", "FFH - 100"},
        {"unknownFormulaName", "FrnSet.DB", "LenFormula", "Высота + ffl(1)"},
        {"badFormula", "FrnSet.DB", "LenFormula", "FFB +"},
    };
    EXPECT_EQ(Findings(out), expected) << r.out;
    for (const auto& f : out.at("findings")) {
        if (f.at("kind") == "latinFormulaName") {
            EXPECT_EQ(f.at("row"), (nlohmann::json{{"ID", "K1"}, {"Item", "E1"}, {"Key", 2}}));
            EXPECT_EQ(f.at("message"),
                      "Правило комплекта [K1] с элементом [E1]: Формула \"FFH - 100\": имя FFH "
                      "написано с латинской буквой H; программа для Windows считает его равным "
                      "0. Следует писать FFН (с русской буквой Н)");
        }
        if (f.at("kind") == "unknownFormulaName") {
            // Only the part of the message that names the unknown name is checked.
            EXPECT_NE(f.at("message").get<std::string>().find("неизвестное имя Высота"),
                      std::string::npos);
        }
    }
}

// The demo catalog is copied into a temporary folder, and the check must exit 0 with a count of 0.
TEST(CatalogCheckCli, TheDemoCatalogIsClean) {
    test::TempFolder dir;
    test::CopyDemoCatalog(dir.Path());
    const auto r = RunCli({"catalog", "check", dir.Str()});
    EXPECT_EQ(r.exitCode, 0) << r.out << r.err;
    EXPECT_EQ(nlohmann::json::parse(r.out).at("count"), 0);
}

TEST(CatalogCheckCli, AFolderThatIsNoCatalog) {
    test::TempFolder dir;
    // A folder that does not exist gives exit code 1, nothing on stdout, and the reason on stderr.
    const auto missing = RunCli({"catalog", "check", dir.Str() + "/nothing"});
    EXPECT_EQ(missing.exitCode, 1);
    EXPECT_EQ(missing.out, "");
    EXPECT_FALSE(missing.err.empty());

    const auto incomplete = RunCli({"catalog", "check", dir.Str()});  // no tables at all
    EXPECT_EQ(incomplete.exitCode, 1);
    // The error for an empty folder names COLORSET.DB.
    EXPECT_NE(incomplete.err.find("Ошибка открытия файла [COLORSET.DB]"), std::string::npos)
        << incomplete.err;

    // A missing folder argument is a usage error with exit code 2, which is distinct from the 1
    // used for findings or an unreadable catalog.
    EXPECT_EQ(RunCli({"catalog", "check"}).exitCode, 2);
}

}  // namespace
}  // namespace dvk
