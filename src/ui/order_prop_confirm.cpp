// What OK of the order properties checks and then writes into the order and the settings.
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTabWidget>
#include <utility>
#include <vector>

#include "common/error.h"
#include "common/prompt.h"
#include "common/text.h"
#include "common/values.h"
#include "documents/order.h"
#include "documents/registry.h"
#include "ui/order_prop_choice.h"
#include "ui/order_prop_dlg.h"
#include "ui/order_prop_rates.h"
#include "ui/prop_form.h"
#include "ui/prop_number_edit.h"

namespace dvk {
namespace {

// The trimmed text is what Apply stores and what CheckNumber checks.
std::string Text(const QLineEdit* edit) { return Trim(edit->text().toStdString()); }

// The key text turned into the integer that the order's type fields hold.
int32_t KeyNumber(const CatalogChoice* box) { return StrToIntOrZero(box->Key()); }

// Switches to the tab holding the field, so a field on a hidden page becomes visible before the
// message.
void ShowField(QTabWidget* pages, QWidget* field) {
    for (int i = 0; i < pages->count(); ++i)
        if (pages->widget(i)->isAncestorOf(field)) pages->setCurrentIndex(i);
    field->setFocus();
}

}  // namespace

void TOrderPropDlg::accept() {
    // The editor is committed first, so the rates Apply reads include the one being typed.
    rates_->KeepOpenEdit();  // OK while a rate is typed: leaving the editor keeps the rate
    // Both checks run before Apply, so a refusal leaves the order untouched and the dialog open.
    if (!CheckTexts() || !CheckNumber()) return;
    Apply();
    QDialog::accept();
}

bool TOrderPropDlg::CheckTexts() {
    const std::vector<std::pair<QWidget*, QString>> fields = {
        {number_, number_->text()},     {altNumber_, altNumber_->text()},
        {customer_, customer_->text()}, {objectName_, objectName_->text()},
        {address_, address_->text()},   {phones_, phones_->text()},
        {remark_, remark_->text()},     {notes_, notes_->toPlainText()},
    };
    // Only the first field in the listed order that cannot be stored is reported and focused.
    for (const auto& [field, text] : fields) {
        if (const auto message = UnstorableText(field, text)) {
            ShowField(pages_, field);
            ctx_.prompt.ShowError(*message);
            return false;
        }
    }
    return true;
}

bool TOrderPropDlg::CheckNumber() {
    const std::string number = Text(number_);
    if (number.empty()) {
        ShowField(pages_, number_);
        ctx_.prompt.ShowWarning("Не указан номер заказа!");
        return false;
    }
    // A number left as it was when the dialog opened is accepted without asking the registry.
    if (number == openedNumber_) return true;
    std::optional<DateTime> registered;
    try {
        WaitCursor wait(ctx_.prompt);  // the registry's store may be busy with another program
        // The registry is opened only for this lookup and is released at the end of the block.
        OrderRegistry registry(*ctx_.workspace);
        registered = registry.FindRegisteredNumber(number);
    } catch (const std::exception& e) {
        // Without the registry the number cannot be checked; the user decides.
        return ctx_.prompt.AskConfirm(
            std::string("Не удалось проверить номер заказа по реестру заказов:\r\n") + e.what() +
            "\r\nПринять номер без проверки?");
    }
    // No registration date means no order holds this number.
    if (!registered) return true;
    ShowField(pages_, number_);
    ctx_.prompt.ShowWarning(DuplicateNumberText(number, *registered));
    return false;
}

void TOrderPropDlg::Apply() {
    order_.OrderNo = Text(number_);
    order_.AltOrderNo = Text(altNumber_);
    order_.Customer = Text(customer_);
    order_.ObjectName = Text(objectName_);
    order_.Address = Text(address_);
    order_.Phones = Text(phones_);
    order_.Remark = Text(remark_);
    const QDate date = date_->date();
    const DateTime picked = MakeDate(date.year(), date.month(), date.day());
    // An untouched date keeps the time of day the order was registered at.
    if (DatePart(picked) != DatePart(order_.RegDate)) order_.RegDate = picked;
    // The flag and RegDate are both written whether or not the date is checked.
    order_.RegDateSet = dateSet_->isChecked();
    order_.Notes = Lines(notes_);

    order_.ProfSys = profSys_->Key();
    order_.InnerProfColor = innerColor_->Key();
    order_.OuterProfColor = outerColor_->Key();
    order_.FurnSys = furnSys_->Key();
    order_.FurnColor = furnColor_->Key();
    order_.Handle = handle_->Key();
    order_.FalzType = KeyNumber(falzType_);
    order_.DornType = KeyNumber(dornType_);
    order_.StulpType = KeyNumber(stulpType_);
    order_.FlugelType = KeyNumber(flugelType_);
    order_.Material = KeyNumber(material_);

    // The VAT comparison is made in float, the same type as the order's field, so an unchanged
    // rate reads as unchanged.
    const auto vat = static_cast<float>(vat_->Value());
    priceChanged_ = vat != order_.NDSTax;
    order_.NDSTax = vat;

    order_.Currencies = rates_->Entries();

    // With no currency row selected, for instance when the rate list is empty, the order's
    // currency is kept.
    if (currency_->currentIndex() >= 0) {
        const int32_t code = currency_->currentData().toInt();
        // ORed so that a change of VAT already found is not cleared.
        priceChanged_ = priceChanged_ || code != order_.CurCurrency;
        order_.CurCurrency = code;
    }
    // Runs after the order is fully written, since the defaults are copied from it.
    ApplyDefaults();
}

void TOrderPropDlg::ApplyDefaults() {
    // Without settings only the order changes.
    if (!ctx_.setup) return;
    TdvkSetup& setup = *ctx_.setup;
    setup.NDSTax = order_.NDSTax;
    // The price group is copied as the order holds it; the dialog never edits it.
    setup.PriceGrpNo = order_.PriceGrpNo;
    setup.CurCurrency = order_.CurCurrency;
    setup.DefProfSys = order_.ProfSys;
    setup.DefInnerProfColor = order_.InnerProfColor;
    setup.DefOuterProfColor = order_.OuterProfColor;
    setup.DefFurnSys = order_.FurnSys;
    setup.DefFurnColor = order_.FurnColor;
    setup.DefHandle = order_.Handle;
    setup.DefFalzType = order_.FalzType;
    setup.DefDornType = order_.DornType;
    setup.DefStulpFalzType = order_.StulpType;
    setup.DefFlugelType = order_.FlugelType;
    setup.DefMaterial = order_.Material;
}

}  // namespace dvk
