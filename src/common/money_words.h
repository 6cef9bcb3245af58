#pragma once
// The amount of an invoice in Russian words: "Одна тысяча двести тридцать четыре рубля 56 копеек".
// The whole part is spelled out with the gender and number forms Russian requires, followed by
// the currency's unit name; the fraction follows as Dec digits and the fractional unit's name.
// Only the absolute value is written (no sign word). The fraction is rounded half up to Dec
// digits; when that rounding reaches a whole unit it is carried into the whole part
// (1.9999 with Dec 2 is "Два рубля 00 копеек"). Empty forms are left out. Never fails.
#include <string>

#include "common/money.h"

namespace dvk {

struct TMoneyWordForms {
    std::string Nominative;      // after a number ending in one: рубль
    std::string Genitive;        // after two, three, four: рубля
    std::string GenitivePlural;  // after zero, five to twenty and the teens: рублей
    int Gender = 0;              // of the unit: 0 masculine, 1 feminine, any other neuter
    std::string DecNominative;   // the same three forms of the fractional unit; may be empty
    std::string DecGenitive;
    std::string DecGenitivePlural;
    int Dec = 0;  // fractional digits to print; 0 (or less) prints no fractional part
};

std::string MoneyByWord(const TMoneyWordForms& forms, Money amount);

}  // namespace dvk
