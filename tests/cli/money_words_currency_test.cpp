/*
 * These tests run money-words with --catalog and --currency, taking the word forms from the
 * Currency table of a CSV catalog written to a temporary folder. An unknown currency code is a
 * data error with exit 1 and an exact message. Missing, non-integer or conflicting options are
 * usage errors with exit 2.
 */
#include <gtest/gtest.h>

#include "cli/catalog_fixture.h"
#include "cli/run_cli.h"

namespace dvk {
namespace {

TEST(MoneyWordsCurrencyCli, FormsComeFromTheCatalogsCurrencyTable) {
    test::TempFolder dir;
    // Currency 1 has two decimals and full fractional forms. Currency 4 has Dec 0 and empty
    // fractional forms.
    test::WriteCsvCatalog(dir.Path(), {{"Currency",
                                        "ID,Name,Nominative,Genitive,GenitivePlural,Gender,Dec,"
                                        "DecNominative,DecGenitive,DecGenitivePlural\n"
                                        "1,руб.,рубль,рубля,рублей,0,2,копейка,копейки,копеек\n"
                                        "4,грн,гривна,гривны,гривен,1,0,,,\n"}});
    struct Case {
        std::string amount, currency, expected;
    } cases[] = {
        // The fractional unit's forms are not taken: the digits end the text.
        {"1234.56", "1", "Одна тысяча двести тридцать четыре рубля 56\n"},
        {"21.7", "4", "Двадцать одна гривна\n"},  // Dec 0 prints no fraction
    };
    for (const auto& c : cases) {
        const auto r =
            RunCli({"money-words", c.amount, "--catalog", dir.Str(), "--currency", c.currency});
        EXPECT_EQ(r.exitCode, 0) << r.err;
        EXPECT_EQ(r.out, c.expected);
    }

    // Code 9 is absent from the table, so nothing reaches stdout and stderr names the code.
    const auto missing = RunCli({"money-words", "5", "--catalog", dir.Str(), "--currency", "9"});
    EXPECT_EQ(missing.exitCode, 1);
    EXPECT_EQ(missing.out, "");
    EXPECT_EQ(missing.err, "В справочнике валют каталога отсутствует валюта с кодом [9]\n");
}

TEST(MoneyWordsCurrencyCli, BadUsage) {
    struct Case {
        std::vector<std::string> args;
        std::string messagePart;
    } cases[] = {
        {{"--currency", "1"}, "--catalog DIR"},
        {{"--catalog", "/tmp"}, "--currency ID"},
        {{"--catalog", "/tmp", "--currency", "руб"}, "целым числом"},
        {{"--catalog", "/tmp", "--currency", "1", "--forms", "a,b,c,0,2"}, "не оба"},
    };
    for (const auto& c : cases) {
        // Every case runs after the fixed amount 5, so only the options vary.
        std::vector<std::string> args = {"money-words", "5"};
        args.insert(args.end(), c.args.begin(), c.args.end());
        const auto r = RunCli(args);
        EXPECT_EQ(r.exitCode, 2) << c.messagePart;
        EXPECT_NE(r.err.find(c.messagePart), std::string::npos) << r.err;
    }
}

}  // namespace
}  // namespace dvk
