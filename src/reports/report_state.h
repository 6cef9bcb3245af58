#pragma once
// What the report provider knows during a print run: the document, where each record source
// stands and the material list a template built. The document belongs to its window; the
// order the selection source loaded to reach its position, and the material list, belong to
// the run.
#include <memory>

#include "documents/order.h"
#include "documents/selection.h"
#include "model/mat_list.h"

namespace dvk {

struct ReportState {
    TdvkOrder* order = nullptr;
    TdvkOrderSelection* selection = nullptr;

    TdvkConstruction* position = nullptr;
    int posIndex = -1;
    TdvkOrderSelectionItem* selItem = nullptr;
    int selIndex = -1;
    std::unique_ptr<TdvkOrder> loadedOrder;  // holds the selection item's position

    TdvkFurnComp* complect = nullptr;  // belongs to the current position
    int itemIndex = 0;

    std::unique_ptr<TdvkMatList> matList;
    int matIndex = 0;

    // The complect source starts over with each position: a complect of the one before may
    // live in an order already released.
    void SetPosition(TdvkConstruction* pos) {
        position = pos;
        complect = nullptr;
        itemIndex = 0;
    }
};

}  // namespace dvk
