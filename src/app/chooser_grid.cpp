/*
 * Builds the read-only grid that chooser dialogs list their rows in, and wires its keys and double
 * clicks to the owning dialog. MakeChooserGrid sets up the view, installs a ChooserKeys filter and
 * connects double clicks to accept. SetGridRow and GridRow then set and read the current row,
 * which a dialog uses to preset its choice and to read the one that was confirmed.
 */
#include "app/chooser_grid.h"

#include <QDialog>
#include <QHeaderView>
#include <QKeyEvent>
#include <algorithm>

namespace dvk {
namespace {

// Key filter for one chooser grid; QObject(&grid) makes the grid its parent, so the grid deletes
// it, while the dialog is only referenced.
class ChooserKeys final : public QObject {
public:
    ChooserKeys(QTableView& grid, QDialog& dialog) : QObject(&grid), grid_(grid), dialog_(dialog) {}

    // Only key presses are handled. Returning true for Enter or F3 keeps the grid from also acting
    // on them; any other key returns false, so arrow and page keys still move the current row.
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::KeyPress) return QObject::eventFilter(watched, event);
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            dialog_.accept();
            return true;
        }
        if (key == Qt::Key_F3) {
            ToggleSelection();
            return true;
        }
        return false;
    }

private:
    void ToggleSelection() {
        // Example: while whole rows are selected, F3 switches to single cells and reselects only
        // the current cell; pressing it again restores row selection.
        const bool rows = grid_.selectionBehavior() == QAbstractItemView::SelectRows;
        grid_.setSelectionBehavior(rows ? QAbstractItemView::SelectItems
                                        : QAbstractItemView::SelectRows);
        // The selection follows the new behaviour at once, not only after the next move.
        QItemSelectionModel::SelectionFlags flags = QItemSelectionModel::ClearAndSelect;
        // The Rows flag is added only when switching back to row selection, so that the entire row
        // of the current cell is selected at once.
        if (!rows) flags |= QItemSelectionModel::Rows;
        grid_.selectionModel()->select(grid_.currentIndex(), flags);
    }

    QTableView& grid_;
    QDialog& dialog_;
};

}  // namespace

QTableView* MakeChooserGrid(QDialog& dialog, QAbstractItemModel* model) {
    auto* grid = new QTableView;
    grid->setObjectName("ChooserGrid");
    grid->setModel(model);
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid->setSelectionMode(QAbstractItemView::SingleSelection);
    grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid->setTabKeyNavigation(false);
    grid->setWordWrap(false);
    grid->setAlternatingRowColors(true);
    grid->verticalHeader()->hide();
    // Rows are sized to the font: its line height plus 6 pixels.
    grid->verticalHeader()->setDefaultSectionSize(grid->fontMetrics().height() + 6);
    grid->horizontalHeader()->setStretchLastSection(true);
    grid->horizontalHeader()->setHighlightSections(false);
    // The filter is parented to the grid, so it is removed together with the grid.
    grid->installEventFilter(new ChooserKeys(*grid, dialog));
    // The dialog is the connection's context, so the connection ends when the dialog is destroyed;
    // a double click that hits no cell gives an invalid index and is ignored.
    QObject::connect(grid, &QAbstractItemView::doubleClicked, &dialog,
                     [&dialog](const QModelIndex& index) {
                         if (index.isValid()) dialog.accept();
                     });
    return grid;
}

void SetGridRow(QTableView& grid, int row) {
    QAbstractItemModel* model = grid.model();
    // No model, or a row out of range (row 5 of a five-row model), leaves the current row
    // unchanged.
    if (!model || row < 0 || row >= model->rowCount()) return;
    // The current column is kept; with no current index, column() is -1 and std::max turns it into
    // column 0.
    const int column = std::max(0, grid.currentIndex().column());
    const QModelIndex index = model->index(row, column);
    grid.setCurrentIndex(index);
    grid.scrollTo(index, QAbstractItemView::PositionAtCenter);
}

int GridRow(const QTableView& grid) {
    const QModelIndex index = grid.currentIndex();
    return index.isValid() ? index.row() : -1;
}

}  // namespace dvk
