#pragma once
// The grid every chooser dialog shows its rows in: read-only, one current row, whole rows
// selected. Enter or a double click confirms the dialog; F3 switches between whole-row and
// single-cell selection, for reading a long cell on its own.
#include <QTableView>

class QDialog;
class QAbstractItemModel;

namespace dvk {

// A grid over model that accepts dialog on Enter or a double click on a row.
QTableView* MakeChooserGrid(QDialog& dialog, QAbstractItemModel* model);
// Makes row the current (and selected) row of the grid and shows it; nothing without rows.
void SetGridRow(QTableView& grid, int row);
// The current row, or -1.
int GridRow(const QTableView& grid);

}  // namespace dvk
