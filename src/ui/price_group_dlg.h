#pragma once
// TPriceGroupDlg: the price (discount) groups of the catalog (PriceGrp.DB), edited in place:
// group number, name and the first discount column, with a navigator that moves, inserts,
// edits, posts, cancels and reads again (rows are not deleted here). Edits reach the table
// file as they are posted; a row still being edited is posted when the dialog closes. A
// table that cannot be written is said so as the dialog opens and shown read-only.
#include <QDialog>

class QTabWidget;

namespace dvk {

class Database;
class Prompt;
class Table;
class TableGrid;

class TPriceGroupDlg : public QDialog {
    Q_OBJECT
public:
    TPriceGroupDlg(Database& catalog, Table& priceGroups, Prompt& prompt,
                   QWidget* parent = nullptr);
    void done(int result) override;

    TableGrid& Grid() const { return *grid_; }

private:
    TableGrid* grid_;
    QTabWidget* pages_;
};

void RunPriceGroupDlg(QWidget* parent, Database& catalog, Table& priceGroups, Prompt& prompt);

}  // namespace dvk
