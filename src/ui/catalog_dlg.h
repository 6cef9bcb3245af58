#pragma once
// TCatalogDlg: the parts catalog (Catalog.DB) for the developer: article numbers, price, its
// currency and price group (chosen from drop-downs of the catalog's currencies and price
// groups), name, unit and the virtual mark, edited in place with a navigator that steps by
// row and by page. Edits reach the table file as they are posted (TableGrid). The dialog
// covers the main window's client area less a margin of 50 on every side.
#include <QDialog>

namespace dvk {

class Catalog;
class Database;
class Prompt;
class Table;
class TableGrid;
struct DisplayFormats;

class TCatalogDlg : public QDialog {
    Q_OBJECT
public:
    // articles is Catalog.DB of db; currencies and priceGroups give the drop-downs' names.
    // formats: the program's, whose currency text the dialog clears.
    TCatalogDlg(Database& db, Table& articles, Table& currencies, Table& priceGroups,
                Prompt& prompt, DisplayFormats& formats, QWidget* parent = nullptr);
    void done(int result) override;

    TableGrid& Grid() const { return *grid_; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    DisplayFormats& formats_;
    TableGrid* grid_;
};

void RunCatalogDlg(QWidget* parent, Catalog& catalog, Prompt& prompt, DisplayFormats& formats);

}  // namespace dvk
