#pragma once
// TCurrencyDlg: the currency rates of the catalog (Currency.DB), names and rates edited in
// place. Every edit is written to the table when the cell is left, and a cell still being
// edited is written when the dialog closes, so edits stay also after Cancel; the caller
// records the day's confirmation only after OK.
#include <QDialog>

class QTableWidget;
class QTableWidgetItem;

namespace dvk {

class Table;
class Prompt;

class TCurrencyDlg : public QDialog {
    Q_OBJECT
public:
    TCurrencyDlg(Table& currency, Prompt& prompt, const QString& title, QWidget* parent = nullptr);
    void done(int result) override;

private:
    void Fill();
    void Store(QTableWidgetItem* item);

    Table& currency_;
    Prompt& prompt_;
    QTableWidget* grid_;
    bool filling_ = false;
};

}  // namespace dvk
