/*
 * These tests run money-words, which turns an amount into Russian words. The forms come from
 * --forms as five or eight comma-separated values, or from the default roubles and kopecks. Bad
 * amounts and malformed forms are usage errors with exit 2, an empty stdout and a Russian message.
 */
#include <gtest/gtest.h>

#include "cli/run_cli.h"

namespace dvk {
namespace {

// There are eight values: three forms of the unit, the gender, the digit count, then three forms
// of the fractional unit.
const std::string kRouble = "рубль,рубля,рублей,0,2,копейка,копейки,копеек";

TEST(MoneyWordsCli, PrintsTheAmountInWords) {
    struct Case {
        std::string amount, forms, expected;
    } cases[] = {
        {"1234.56", kRouble, "Одна тысяча двести тридцать четыре рубля 56 копеек\n"},
        {"1234,56", kRouble, "Одна тысяча двести тридцать четыре рубля 56 копеек\n"},
        // The report function passes no fractional unit: the digits end the text.
        {"1234.56", "рубль,рубля,рублей,0,2", "Одна тысяча двести тридцать четыре рубля 56\n"},
        {"-21", "гривна,гривны,гривен,1,0", "Двадцать одна гривна\n"},
        // Without forms an invoice's roubles and kopecks.
        {"1234.56", "", "Одна тысяча двести тридцать четыре рубля 56 копеек\n"},
        {"5", "", "Пять рублей 00 копеек\n"},
        {"0.999", "", "Один рубль 00 копеек\n"},
    };
    for (const auto& c : cases) {
        std::vector<std::string> args = {"money-words", c.amount};
        if (!c.forms.empty()) args.insert(args.end(), {"--forms", c.forms});
        const auto r = RunCli(args);
        EXPECT_EQ(r.exitCode, 0) << c.amount << ": " << r.err;
        EXPECT_EQ(r.out, c.expected);
        EXPECT_EQ(r.err, "");
    }
}

TEST(MoneyWordsCli, BadInputIsUsageErrorWithRussianMessage) {
    struct Case {
        std::vector<std::string> args;
        std::string messagePart;
    } cases[] = {
        {{"money-words", "12.3.4", "--forms", kRouble}, "Неверная сумма \"12.3.4\""},
        {{"money-words", "1.23456", "--forms", kRouble}, "Неверная сумма"},
        {{"money-words", "5", "--forms", "рубль,рубля,рублей,0"}, "нужно 5 или 8 значений"},
        {{"money-words", "5", "--forms", "рубль,рубля,рублей,м,2"}, "род GENDER"},
        {{"money-words", "5", "--forms", "рубль,рубля,рублей,0,-1"}, "число знаков"},
    };
    for (const auto& c : cases) {
        const auto r = RunCli(c.args);
        EXPECT_EQ(r.exitCode, 2) << c.args[1];
        EXPECT_EQ(r.out, "");
        EXPECT_NE(r.err.find(c.messagePart), std::string::npos) << r.err;
    }
}

}  // namespace
}  // namespace dvk
