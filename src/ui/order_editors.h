#pragma once
// OrderEditors: the three modal dialogs an order window opens on its order and positions. The
// window calls them through this table, so that it can be tested with scripted answers; the
// desktop program fills it with the real dialogs (ui_services.cpp).
#include <functional>

class QWidget;

namespace dvk {

class TdvkConstruction;
class TdvkOrder;

struct OrderEditors {
    // The order properties dialog. True when confirmed; priceChanged then tells whether the
    // VAT rate or the order's currency changed (a changed rate alone does not count).
    std::function<bool(QWidget* parent, TdvkOrder& order, bool& priceChanged)> orderProperties;
    // The new-position dialog on a new, empty construction of the order. True when confirmed;
    // the construction is then filled and shaped. On false it is as it was.
    std::function<bool(QWidget* parent, TdvkOrder& order, TdvkConstruction& construction)>
        newPosition;
    // The fittings dialog. True when confirmed and the construction was expanded and priced.
    std::function<bool(QWidget* parent, TdvkOrder& order, TdvkConstruction& construction)> fittings;
};

}  // namespace dvk
