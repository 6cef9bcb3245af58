#pragma once
// The navigator bar of a maintenance grid: buttons for the steps a dialog offers, each with
// its hint (tooltip, status tip and accessible name), running on a TableGrid. Editing steps
// are disabled when the grid is read-only.
#include <QString>
#include <initializer_list>

class QToolBar;

namespace dvk {

class TableGrid;

enum class NavStep {
    First,
    PriorPage,
    Prior,
    Next,
    NextPage,
    Last,
    Insert,
    Edit,
    Post,
    Cancel,
    Refresh
};

struct NavButton {
    NavStep step;
    QString hint;
};

// The bar's actions carry the object name "Nav" followed by the step's index.
QToolBar* MakeNavigator(TableGrid& grid, std::initializer_list<NavButton> buttons);

}  // namespace dvk
