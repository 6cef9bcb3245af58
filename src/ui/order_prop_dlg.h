#pragma once
// TOrderPropDlg: the order properties ("Заказ"): requisites, the technical defaults of the
// order's positions, its currencies and VAT, and notes. Confirming checks the number (not
// empty, not registered for another order, every text storable in the order file) and then
// writes everything into the order, tells whether a price-relevant value (the VAT rate or the
// order's currency; not a rate alone) changed, and makes the order's values the defaults of
// the next new order. Cancel leaves the order and the settings as they were.
#include <QDialog>
#include <string>

#include "app/app_context.h"

class QCheckBox;
class QComboBox;
class QDateEdit;
class QLineEdit;
class QPlainTextEdit;
class QTabWidget;

namespace dvk {

class CatalogChoice;
class NumberEdit;
class RatesList;
class TdvkOrder;

class TOrderPropDlg : public QDialog {
    Q_OBJECT
public:
    // ctx.workspace must exist (the catalog is open).
    TOrderPropDlg(AppContext& ctx, TdvkOrder& order, QWidget* parent = nullptr);

    // After OK: whether the VAT rate or the order's currency changed.
    bool PriceChanged() const { return priceChanged_; }

    void accept() override;
    // "Номер последнего заказа: " and the number saved last (F2 in the number field).
    void ShowLastNumber();
    // Takes every currency with its rate from the catalog again ("Установить текущий курс").
    void SetCurrentRates();

private:
    QWidget* MakeRequisitesPage();
    QWidget* MakeTechPage();
    QWidget* MakeCurrencyPage();
    QWidget* MakeNotesPage();
    void FillCurrencyChoice();
    [[nodiscard]] bool CheckTexts();
    [[nodiscard]] bool CheckNumber();
    void Apply();
    void ApplyDefaults();

    AppContext& ctx_;
    TdvkOrder& order_;
    std::string openedNumber_;  // the number the order had when the dialog opened
    bool priceChanged_ = false;

    QTabWidget* pages_;
    QLineEdit* number_ = nullptr;
    QCheckBox* dateSet_ = nullptr;
    QDateEdit* date_ = nullptr;
    QLineEdit* altNumber_ = nullptr;
    QLineEdit* customer_ = nullptr;
    QLineEdit* objectName_ = nullptr;
    QLineEdit* address_ = nullptr;
    QLineEdit* phones_ = nullptr;
    QLineEdit* remark_ = nullptr;
    CatalogChoice* profSys_ = nullptr;
    CatalogChoice* innerColor_ = nullptr;
    CatalogChoice* outerColor_ = nullptr;
    CatalogChoice* furnSys_ = nullptr;
    CatalogChoice* furnColor_ = nullptr;
    CatalogChoice* handle_ = nullptr;
    CatalogChoice* falzType_ = nullptr;
    CatalogChoice* dornType_ = nullptr;
    CatalogChoice* stulpType_ = nullptr;
    CatalogChoice* flugelType_ = nullptr;
    CatalogChoice* material_ = nullptr;
    QComboBox* currency_ = nullptr;
    RatesList* rates_ = nullptr;
    NumberEdit* vat_ = nullptr;
    QPlainTextEdit* notes_ = nullptr;
};

// Shows the dialog; true when confirmed, priceChanged then as PriceChanged(). Without an
// open catalog it says so and returns false.
bool RunOrderPropDlg(QWidget* parent, AppContext& ctx, TdvkOrder& order, bool& priceChanged);

}  // namespace dvk
