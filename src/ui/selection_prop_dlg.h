#pragma once
// TSelectionPropDlg: the selection's requisites (number, date, name, VAT, rounding mode,
// currency and rates) and its notes. OK is refused while the number is empty; on OK the
// selection takes the values, number and name trimmed, the rate list as the list shows it and
// the chosen currency (kept as it was when nothing is chosen). Needs an open catalog.
#include <QDialog>

#include "app/app_context.h"

class QComboBox;
class QDateEdit;
class QLineEdit;
class QPlainTextEdit;
class QTabWidget;

namespace dvk {

class NumberEdit;
class RatesList;
class TdvkOrderSelection;

class TSelectionPropDlg : public QDialog {
    Q_OBJECT
public:
    TSelectionPropDlg(AppContext& ctx, TdvkOrderSelection& selection, QWidget* parent = nullptr);

    void accept() override;
    // Replaces the rate list by the catalog's current rates, keeping the opened currency.
    void SetCurrentRates();

private:
    QWidget* MakeMainPage();
    QWidget* MakeNotesPage();
    void FillCurrencyChoice();
    void Apply();

    AppContext& ctx_;
    TdvkOrderSelection& selection_;
    int32_t openedCurrency_;
    QTabWidget* pages_;
    QLineEdit* number_ = nullptr;
    QDateEdit* date_ = nullptr;
    QLineEdit* name_ = nullptr;
    NumberEdit* vat_ = nullptr;
    QComboBox* rounding_ = nullptr;
    QComboBox* currency_ = nullptr;
    RatesList* rates_ = nullptr;
    QPlainTextEdit* notes_ = nullptr;
};

// Runs the dialog; true when confirmed (the selection then holds the new values).
bool RunSelectionPropDlg(QWidget* parent, AppContext& ctx, TdvkOrderSelection& selection);

}  // namespace dvk
