/*
 * Checks that MoneyByWord spells a Money amount in Russian words, with a capitalised first word.
 * The whole part is followed by its unit form, and the fraction is written as digits followed by
 * the fractional unit form. TMoneyWordForms supplies those forms, a gender code and the number of
 * fraction digits. Rouble builds the rouble record and Amount turns text into Money. The cases
 * cover plurals, gender agreement, rounding that carries into the whole part, digit counts, empty
 * forms that are left out, and both ends of the 64-bit range.
 */
#include "common/money_words.h"

#include <gtest/gtest.h>

#include <limits>

namespace dvk {
namespace {

// Each unit has three forms, for one, for a few and for many, followed by a gender code. The tests
// vary that code: 0 for рубль, 1 for гривна and 2 for евро. The last field, dec, is the number of
// fraction digits written.
TMoneyWordForms Rouble(int dec = 2) {
    return {"рубль", "рубля", "рублей", 0, "копейка", "копейки", "копеек", dec};
}

// The parse result is dereferenced unchecked, so every text passed here must parse.
Money Amount(const char* text) { return *Money::Parse(text); }

TEST(MoneyByWord, WritesRoublesAndKopecks) {
    // The word form follows the last digits: 1, 21 and 101 take рубль; 2 to 4 take рубля; 0, 5 to
    // 20 and 111 take рублей. Kopecks agree the same way, as in 21 копейка and 03 копейки. With
    // two digits, 0.995 becomes 99.5 kopecks, which rounds half up to 100 and carries into one
    // rouble.
    struct Case {
        const char* amount;
        const char* text;
    } cases[] = {
        {"0", "Ноль рублей 00 копеек"},
        {"1", "Один рубль 00 копеек"},
        {"21.05", "Двадцать один рубль 05 копеек"},
        {"1234.56", "Одна тысяча двести тридцать четыре рубля 56 копеек"},
        {"12000", "Двенадцать тысяч рублей 00 копеек"},
        {"2000000", "Два миллиона рублей 00 копеек"},
        {"0.50", "Ноль рублей 50 копеек"},
        {"111", "Сто одиннадцать рублей 00 копеек"},
        {"101", "Сто один рубль 00 копеек"},
        {"14.21", "Четырнадцать рублей 21 копейка"},
        {"1000", "Одна тысяча рублей 00 копеек"},
        {"2000", "Две тысячи рублей 00 копеек"},
        {"5000", "Пять тысяч рублей 00 копеек"},
        {"21000", "Двадцать одна тысяча рублей 00 копеек"},
        {"1001000", "Один миллион одна тысяча рублей 00 копеек"},
        {"3000000000", "Три миллиарда рублей 00 копеек"},
        {"-1234.56", "Одна тысяча двести тридцать четыре рубля 56 копеек"},  // no sign word
        {"0.994", "Ноль рублей 99 копеек"},
        {"0.995", "Один рубль 00 копеек"},  // the fraction is rounded half up, and carried
        {"1.9999", "Два рубля 00 копеек"},
        {"999.999", "Одна тысяча рублей 00 копеек"},
        {"0.03", "Ноль рублей 03 копейки"},
    };
    // The amount is streamed on failure so that the failing case can be told apart.
    for (const auto& c : cases)
        EXPECT_EQ(MoneyByWord(Rouble(), Amount(c.amount)), c.text) << c.amount;
}

// Units agree with the gender code (одна/две for гривна, одно for евро), while тысяча keeps its
// own feminine forms whatever the unit is.
TEST(MoneyByWord, GenderOfTheUnitAndOfTheThousands) {
    // Empty fractional forms with dec 0 leave only the whole part in the text.
    TMoneyWordForms feminine = {"гривна", "гривны", "гривен", 1, "", "", "", 0};
    EXPECT_EQ(MoneyByWord(feminine, Amount("102")), "Сто две гривны");
    EXPECT_EQ(MoneyByWord(feminine, Amount("1")), "Одна гривна");
    // Neuter: одно for the units, but the thousands stay feminine.
    TMoneyWordForms neuter = {"евро", "евро", "евро", 2, "", "", "", 0};
    EXPECT_EQ(MoneyByWord(neuter, Amount("1001")), "Одна тысяча одно евро");
    EXPECT_EQ(MoneyByWord(neuter, Amount("2")), "Два евро");
}

// The fraction is rounded to dec digits. With dec 1, 12.25 holds 2.5 tenths, which rounds up to 3.
// With dec 3, 0.0005 holds 0.5 thousandths, which becomes 001.
TEST(MoneyByWord, FractionDigitsFollowDec) {
    struct Case {
        int dec;
        const char* amount;
        const char* text;
    } cases[] = {
        {0, "12.99", "Двенадцать рублей"},  // no digits and no fractional unit
        {1, "12.25", "Двенадцать рублей 3 копейки"},
        {3, "0.5", "Ноль рублей 500 копеек"},
        {3, "0.0005", "Ноль рублей 001 копейка"},
        {4, "0.0021", "Ноль рублей 0021 копейка"},
        {5, "0.5", "Ноль рублей 50000 копеек"},
        {5, "0", "Ноль рублей 00 копеек"},  // above four digits: at least two
    };
    for (const auto& c : cases)
        EXPECT_EQ(MoneyByWord(Rouble(c.dec), Amount(c.amount)), c.text) << c.dec << " " << c.amount;
}

// An empty fractional unit drops only the word, and the digits stay. A default record writes the
// number words alone.
TEST(MoneyByWord, EmptyFormsAreLeftOut) {
    const TMoneyWordForms noFractionUnit = {"рубль", "рубля", "рублей", 0, "", "", "", 2};
    EXPECT_EQ(MoneyByWord(noFractionUnit, Amount("1234.56")),
              "Одна тысяча двести тридцать четыре рубля 56");
    EXPECT_EQ(MoneyByWord(TMoneyWordForms{}, Amount("5")), "Пять");
}

TEST(MoneyByWord, WholeValueRange) {
    // 9223372036854775807 units are 922337203685477.5807 at four decimals. At two digits the 07
    // rounds down, which leaves 58 kopecks.
    const auto most = Money::FromUnits(std::numeric_limits<int64_t>::max());
    const char* text =
        "Девятьсот двадцать два триллиона триста тридцать семь миллиардов двести три миллиона "
        "шестьсот восемьдесят пять тысяч четыреста семьдесят семь рублей 58 копеек";
    EXPECT_EQ(MoneyByWord(Rouble(), most), text);
    // The most negative amount has no positive twin in 64 bits; it must still be written.
    const auto least = Money::FromUnits(std::numeric_limits<int64_t>::min());
    // The least value has magnitude ...5808. With dec 4 all four digits are written, and no sign
    // word appears.
    EXPECT_EQ(MoneyByWord(Rouble(4), least),
              "Девятьсот двадцать два триллиона триста тридцать семь миллиардов двести три "
              "миллиона шестьсот восемьдесят пять тысяч четыреста семьдесят семь рублей 5808 "
              "копеек");
}

}  // namespace
}  // namespace dvk
