#pragma once
// The navigator bar of a maintenance grid: buttons for the steps a dialog offers, each with
// its hint (tooltip, status tip and accessible name), running on a TableGrid. Editing steps
// are disabled when the grid is read-only. GridPanel puts the bar above its grid, with the
// reason a read-only grid cannot be edited above both.
#include <QString>
#include <initializer_list>

class QToolBar;
class QWidget;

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

QString NavHint(NavStep step);  // "Первая", "Новая", "Обновить экран", ...

// The bar's actions carry the object name "Nav" followed by the step's index.
QToolBar* MakeNavigator(TableGrid& grid, std::initializer_list<NavStep> steps);

// The note (only when read-only), the navigator and the grid, one below the other.
QWidget* GridPanel(TableGrid& grid, std::initializer_list<NavStep> steps);

}  // namespace dvk
