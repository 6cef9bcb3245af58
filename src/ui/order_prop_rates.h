#pragma once
// RatesList: the order's currency entries as a table of name and rate, edited in a working
// copy. Enter or a double click opens a number editor over the rate of the current row;
// Enter keeps the typed rate, Escape drops it, leaving the editor any other way keeps it.
// A kept rate is rounded to four decimals. The order itself is touched only by whoever
// takes Entries() after the dialog was confirmed.
#include <QTableWidget>

#include "catalog/currency_item.h"

namespace dvk {

class Catalog;

class RatesList : public QTableWidget {
    Q_OBJECT
public:
    RatesList(Catalog& catalog, QWidget* parent = nullptr);

    void SetEntries(const TdvkCurrencyList& entries);
    const TdvkCurrencyList& Entries() const { return entries_; }
    // Opens the rate editor of a row.
    void EditRate(int row);
    // Keeps what an editor still open holds, as leaving it would.
    void KeepOpenEdit();

    // The rate as the list shows it: four decimals, a decimal comma.
    static QString RateText(double rate);

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    friend class RateDelegate;
    void KeepRate(int row, double rate);

    Catalog& catalog_;
    TdvkCurrencyList entries_;
};

}  // namespace dvk
