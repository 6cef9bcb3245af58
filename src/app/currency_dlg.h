#pragma once
// TCurrencyDlg: the currency rates of the catalog (Currency.DB), names and rates edited in
// place. Every edit is written to the table when the cell is left, and a cell still being
// edited is written when the dialog closes, so edits stay also after Cancel; the caller
// records the day's confirmation only after OK.
//
// Edits are written to the catalog's table file as well as to its store (write_back.h), so
// that they survive the store's next rebuild and reach other workstations. When the table
// cannot be written, the dialog says so as it opens and shows the rates read-only.
#include <QDialog>

class QTableWidget;
class QTableWidgetItem;

namespace dvk {

class Database;
class Table;
class Prompt;

class TCurrencyDlg : public QDialog {
    Q_OBJECT
public:
    // currency is the table of catalog; the prompt shows why an edit was refused.
    TCurrencyDlg(Database& catalog, Table& currency, Prompt& prompt, const QString& title,
                 QWidget* parent = nullptr);
    void done(int result) override;

private:
    void Fill();
    void Store(QTableWidgetItem* item);

    Database& catalog_;
    Table& currency_;
    Prompt& prompt_;
    QTableWidget* grid_;
    bool filling_ = false;
};

}  // namespace dvk
