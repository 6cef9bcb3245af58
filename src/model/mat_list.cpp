/*
 * Material rows are serialised by Write and Read in one fixed order, and CopyRow copies a row by a
 * round trip through a memory stream. MergeRows folds a sash's rows into a list: it finds rows
 * with FindRowByID, copies new ones with CopyRow, scales quantities by a factor and recomputes
 * amounts. The two sorts reorder the owned pointers stably.
 */
#include "model/mat_list.h"

#include <algorithm>
#include <exception>

#include "common/memory_stream.h"
#include "common/prompt.h"
#include "common/text.h"
#include "common/value_codec.h"
#include "model/flugel.h"
#include "model/model_catalog.h"

namespace dvk {

void TdvkMatListItem::Write(TSpecStream& s) const {
    WriteString(s, ID);
    WriteFloat(s, Quantity);
    WriteMoney(s, Price);
    WriteFloat(s, ReservedFloat);
    WriteMoney(s, ReservedMoney);
    WriteMoney(s, DiscPrice);
    WriteMoney(s, Amount);
}

void TdvkMatListItem::Read(TSpecStream& s) {
    ID = ReadString(s);
    Quantity = ReadFloat(s);
    Price = ReadMoney(s);
    ReservedFloat = ReadFloat(s);
    ReservedMoney = ReadMoney(s);
    DiscPrice = ReadMoney(s);
    Amount = ReadMoney(s);
}

void CopyRow(TdvkMatListItem& target, const TdvkMatListItem& source, Prompt& prompt) {
    try {
        TSpecStream stream;
        source.Write(stream);
        // The stream must be rewound so that Read starts at the first byte Write produced.
        stream.Seek(0);
        target.Read(stream);
    } catch (const std::exception& e) {
        // The error is shown, not rethrown, so the caller carries on with whatever fields target
        // received.
        prompt.ShowError(std::string("Ошибка копирования материала!\r\n(") + e.what() + ")");
    }
}

TdvkMatListItem* FindRowByID(const TdvkMatList& list, std::string_view id) {
    // This is a linear search that stops at the first match, so rows merged into the list always
    // add to the first of any rows with the same code.
    for (const auto& row : list)
        if (row->ID == id) return row.get();
    return nullptr;
}

void MergeRows(const TdvkFlugel& sash, TdvkMatList& list, double factor, Prompt& prompt) {
    for (const auto& r : sash.MatList) {
        TdvkMatListItem* t = FindRowByID(list, r->ID);
        if (t) {
            // The sum is taken in double and narrowed to float. For example, an existing 2 plus a
            // sash row of 1.5 at factor 3 gives 2 + 4.5 = 6.5.
            t->Quantity = static_cast<float>(double(t->Quantity) + double(r->Quantity) * factor);
        } else {
            auto row = std::make_unique<TdvkMatListItem>();
            CopyRow(*row, *r, prompt);
            // The copied quantity is replaced after the copy; for example, 1.5 at factor 2 becomes
            // 3.
            row->Quantity = static_cast<float>(factor * double(r->Quantity));
            // emplace_back returns the stored unique_ptr, so t points at the row now owned by the
            // list.
            t = list.emplace_back(std::move(row)).get();
        }
        // The merged row keeps the first row's price, but its amount must follow its quantity:
        // a list of a 3-piece position or of two sashes would otherwise total one sash's worth.
        t->Amount = t->Price * double(t->Quantity);
    }
}

int CompareRowsByID(const TdvkMatListItem& a, const TdvkMatListItem& b) {
    return CompareCp1251(a.ID, b.ID);
}

void SortRowsByID(TdvkMatList& list) {
    // stable_sort keeps rows with equal codes in their previous order.
    std::stable_sort(list.begin(), list.end(),
                     [](const auto& a, const auto& b) { return CompareRowsByID(*a, *b) < 0; });
}

void SortRowsByName(TdvkMatList& list, ModelCatalog& catalog) {
    // One lookup per row, all made before the list is touched, so a missing article leaves
    // the list as it was.
    std::vector<std::pair<std::string, std::unique_ptr<TdvkMatListItem>*>> keyed;
    keyed.reserve(list.size());
    for (auto& row : list) keyed.emplace_back(catalog.GetArticleName(row->ID, false), &row);
    std::stable_sort(keyed.begin(), keyed.end(), [](const auto& a, const auto& b) {
        return CompareCp1251(a.first, b.first) < 0;
    });
    TdvkMatList sorted;
    sorted.reserve(list.size());
    // Each move empties an entry of list, which stays that way only until list is replaced on the
    // next line.
    for (auto& [name, row] : keyed) sorted.push_back(std::move(*row));
    list = std::move(sorted);
}

}  // namespace dvk
