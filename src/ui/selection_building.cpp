/*
 * Merges the positions of orders into a selection. AddOrderFiles checks and loads each file, then
 * AddOrderPositions writes every position into the existing item for the same order and position
 * number, or into a newly appended one. Both return the index of the last item written.
 */
#include "ui/selection_building.h"

#include <filesystem>

#include "catalog/paths.h"
#include "common/prompt.h"
#include "documents/order.h"
#include "documents/selection.h"
#include "model/construction.h"

namespace dvk {

int AddOrderPositions(TdvkOrderSelection& selection, const TdvkOrder& order,
                      const std::string& orderFile) {
    // Converted once per order through ToStoredPath against the selection's orders folder and
    // written into each item of this order.
    const std::string stored = ToStoredPath(selection.OrdersDir(), orderFile);
    int last = -1;
    for (int i = 0; i < order.Count(); ++i) {
        const TdvkConstruction& position = order.Items(i);
        // A known order and position number reuses its item, so only the fields below are
        // rewritten; an unknown one is appended and takes the last index.
        int index = selection.FindItem(order.OrderNo, position.PosNo);
        if (index < 0) {
            selection.Add();
            index = selection.Count() - 1;
        }
        TdvkOrderSelectionItem& item = selection.Items(index);
        const SizeMm size = position.GetSize();
        item.OrderNo = order.OrderNo;
        item.PosNo = position.PosNo;
        item.Width = static_cast<float>(size.Width);
        item.Height = static_cast<float>(size.Height);
        item.Number = position.Number;
        item.Name = position.Name;
        item.OrderFile = stored;
        last = index;
    }
    return last;
}

int AddOrderFiles(TdvkOrderSelection& selection, const std::vector<std::string>& files) {
    int last = -1;
    for (const std::string& file : files) {
        // The error_code overload does not throw: a filesystem error reads as a missing file and
        // is reported the same way.
        std::error_code ec;
        if (!std::filesystem::exists(file, ec)) {
            selection.GetPrompt().ShowError("Невозможно найти файл заказа!\r\nФайл: " + file + ".");
            continue;
        }
        TdvkOrder order(selection.GetPrompt(), selection.GetClock());
        if (!order.LoadFromFile(file)) continue;
        const int index = AddOrderPositions(selection, order, file);
        // An order without positions returns -1 and leaves last as it was.
        if (index >= 0) last = index;
    }
    return last;
}

}  // namespace dvk
