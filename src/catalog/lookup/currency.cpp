/*
 * Reads currency names, decimal places and word forms from Currency by ID, builds and searches
 * rate lists, and reads price-group reductions from PriceGrp. Each Currency lookup seeks the ID
 * with FindCurrency and then reads the found row. LoadRates walks the whole table from its first
 * row, which moves the table's current row.
 */
#include "catalog/lookup/currency.h"

#include "catalog/catalog.h"
#include "common/error.h"
#include "common/money_words.h"

namespace dvk {
namespace {

bool FindCurrency(Catalog& catalog, int32_t id) {
    return catalog.Currency.Locate("ID", FieldValue(id));
}

}  // namespace

std::string GetCurrencyName(Catalog& catalog, int32_t id) {
    return FindCurrency(catalog, id) ? catalog.Currency.FieldAsString("Name") : std::string();
}

int32_t GetCurrencyDec(Catalog& catalog, int32_t id) {
    // A missing currency is given 2 decimal places.
    return FindCurrency(catalog, id) ? static_cast<int32_t>(catalog.Currency.FieldAsInteger("Dec"))
                                     : 2;
}

bool GetCurrencyWords(Catalog& catalog, int32_t id, TMoneyWordForms& forms) {
    if (!FindCurrency(catalog, id)) return false;
    const Table& t = catalog.Currency;
    forms.Nominative = t.FieldAsString("Nominative");
    forms.Genitive = t.FieldAsString("Genitive");
    forms.GenitivePlural = t.FieldAsString("GenitivePlural");
    forms.Gender = static_cast<uint8_t>(t.FieldAsInteger("Gender"));
    forms.Dec = static_cast<int>(t.FieldAsInteger("Dec"));
    return true;
}

void LoadRates(Catalog& catalog, TdvkCurrencyList& list) {
    list.clear();
    Table& t = catalog.Currency;
    // First and Next give false once there are no more rows, so an empty table leaves an empty
    // list.
    for (bool row = t.First(); row; row = t.Next())
        list.push_back({static_cast<int32_t>(t.FieldAsInteger("ID")),
                        static_cast<float>(t.FieldAsFloat("Value"))});
}

double GetRate(const TdvkCurrencyList* list, int32_t id) {
    if (!list) return 0;
    const int index = GetRateIndex(list, id);
    // A null list gives 0, which differs from -1.0 for a code the list lacks.
    return index < 0 ? -1.0 : static_cast<double>((*list)[static_cast<size_t>(index)].Rate);
}

int GetRateIndex(const TdvkCurrencyList* list, int32_t id) {
    if (!list) return -1;
    // A linear scan in list order, so the first entry with the ID wins over any duplicates.
    for (size_t i = 0; i < list->size(); ++i)
        if ((*list)[i].ID == id) return static_cast<int>(i);
    return -1;
}

float GetPriceGroupReduce(Catalog& catalog, int32_t group, int column) {
    if (!catalog.PriceGrp.Locate("GroupID", FieldValue(group)))
        throw Error("В каталоге ценовых групп отсутствуют данные для группы [" +
                    std::to_string(group) + "]!");
    // column is 0-based, while the field suffix is 1-based: column 0 reads Reduce_1, and column 9
    // reads Reduce_10.
    return static_cast<float>(
        catalog.PriceGrp.FieldAsFloat("Reduce_" + std::to_string(column + 1)));
}

}  // namespace dvk
