#pragma once
// Material rows: one priced row per fitting item of a sash (quantity in the article's sales
// unit), and the merged lists that orders and selections build from them for reports and
// exports. A list owns its rows; merging copies rows, it never shares them.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "common/money.h"

namespace dvk {

class ModelCatalog;
class Prompt;
class TSpecStream;
class TdvkFlugel;

class TdvkMatListItem {
public:
    std::string ID;      // article code
    float Quantity = 0;  // pieces or metres
    Money Price;         // unit price
    float ReservedFloat = 0;
    Money ReservedMoney;
    Money DiscPrice;  // unit price after discount: the same as Price
    Money Amount;     // Quantity x Price, rounded to money

    // The material row record of the order file (it has no version-dependent values).
    void Write(TSpecStream& s) const;
    void Read(TSpecStream& s);
};

using TdvkMatList = std::vector<std::unique_ptr<TdvkMatListItem>>;

// Copies every field through the value codec. A failure is shown with
// "Ошибка копирования материала!\r\n(%s)" and not passed on; target then keeps what could be
// read.
void CopyRow(TdvkMatListItem& target, const TdvkMatListItem& source, Prompt& prompt);

// The first row with exactly this article code, or nullptr.
[[nodiscard]] TdvkMatListItem* FindRowByID(const TdvkMatList& list, std::string_view id);

// Adds the sash's rows to list: a row whose article is already there adds Quantity x factor
// to that row's quantity (its price stays that of the first row); any other row is copied with
// its quantity multiplied by factor. Every touched row's Amount is then Price x Quantity.
void MergeRows(const TdvkFlugel& sash, TdvkMatList& list, double factor, Prompt& prompt);

// The two sort orders of material lists, by article code and by article name, both in
// cp1251 byte order; equal keys keep their order. Sorting by name throws the catalog's
// message for an article it does not know.
int CompareRowsByID(const TdvkMatListItem& a, const TdvkMatListItem& b);
void SortRowsByID(TdvkMatList& list);
void SortRowsByName(TdvkMatList& list, ModelCatalog& catalog);

}  // namespace dvk
