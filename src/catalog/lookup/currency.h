#pragma once
// Currencies (Currency.DB, found by ID), rate lists and price groups (PriceGrp.DB, found by
// GroupID).
#include <cstdint>
#include <string>

#include "catalog/currency_item.h"

namespace dvk {

class Catalog;
struct TMoneyWordForms;

std::string GetCurrencyName(Catalog& catalog, int32_t id);  // "" when missing
int32_t GetCurrencyDec(Catalog& catalog, int32_t id);       // 2 when missing
// Fills Nominative, Genitive, GenitivePlural, Gender and Dec of forms (the fractional unit's
// forms are left alone); a missing currency leaves forms as it was and gives false.
[[nodiscard]] bool GetCurrencyWords(Catalog& catalog, int32_t id, TMoneyWordForms& forms);

// Replaces the list with one entry per Currency.DB row, in table order: ID and Value.
void LoadRates(Catalog& catalog, TdvkCurrencyList& list);
// The rate of the first entry with the code; -1.0 when none has it, 0 when there is no list.
[[nodiscard]] double GetRate(const TdvkCurrencyList* list, int32_t id);
// The position of the first entry with the code; -1 when none has it or there is no list.
[[nodiscard]] int GetRateIndex(const TdvkCurrencyList* list, int32_t id);

// Field "Reduce_<column + 1>" (column 0 to 9) of the price group; a missing group raises
// "В каталоге ценовых групп отсутствуют данные для группы [<group>]!".
float GetPriceGroupReduce(Catalog& catalog, int32_t group, int column);

}  // namespace dvk
