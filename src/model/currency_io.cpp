/*
 * Writes and reads one currency record, ID as an integer and then Rate as a float; both functions
 * must keep this order.
 */
#include "model/currency_io.h"

#include "common/value_codec.h"

namespace dvk {

void WriteCurrencyItem(TSpecStream& s, const TdvkCurrencyItem& item) {
    WriteInt(s, item.ID);
    WriteFloat(s, item.Rate);
}

TdvkCurrencyItem ReadCurrencyItem(TSpecStream& s) {
    TdvkCurrencyItem item;
    item.ID = ReadInt(s);
    item.Rate = ReadFloat(s);
    return item;
}

}  // namespace dvk
