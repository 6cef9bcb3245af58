/*
 * Builds the selection's requisites dialog from the selection's current values: two tabs above the
 * OK and Cancel buttons, with the values written back only on an accepted OK. The main page fills
 * the rate list from the selection's currencies first. It then builds the currency choice from
 * that list, so the choice offers exactly the listed currencies. SetCurrentRates swaps in the
 * catalog's rates and rebuilds the choice the same way. accept refuses an empty number; otherwise
 * Apply copies every control into the selection before the dialog closes.
 */
#include "ui/selection_prop_dlg.h"

#include <QComboBox>
#include <QDateEdit>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

#include "catalog/lookup/currency.h"
#include "common/prompt.h"
#include "common/text.h"
#include "documents/selection.h"
#include "ui/child_form_parts.h"
#include "ui/order_prop_rates.h"
#include "ui/prop_form.h"
#include "ui/prop_number_edit.h"

namespace dvk {
namespace {

QString Q(const std::string& text) { return QString::fromStdString(text); }
std::string Text(const QLineEdit* edit) { return Trim(edit->text().toStdString()); }

}  // namespace

TSelectionPropDlg::TSelectionPropDlg(AppContext& ctx, TdvkOrderSelection& selection,
                                     QWidget* parent)
    : QDialog(parent),
      ctx_(ctx),
      selection_(selection),
      openedCurrency_(selection.CurCurrency),
      pages_(new QTabWidget) {
    setWindowTitle("Выборка");
    setObjectName("selectionPropDlg");
    pages_->addTab(MakeMainPage(), "Реквизиты");
    pages_->addTab(MakeNotesPage(), "Примечания");
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(pages_, 1);
    layout->addWidget(OkCancelButtons(this));
    // Focus starts on the number, the one field that OK requires.
    number_->setFocus();
}

QWidget* TSelectionPropDlg::MakeMainPage() {
    auto* page = new QWidget;
    auto* layout = new QVBoxLayout(page);
    auto* form = new QFormLayout;
    number_ = new QLineEdit(Q(selection_.SelNo));
    AddLabelledRow(form, "Выборка №", number_, "selNo");
    date_ = new QDateEdit(ToQDate(selection_.SelDate));
    date_->setCalendarPopup(true);
    date_->setDisplayFormat("dd.MM.yyyy");
    AddLabelledRow(form, "От", date_, "selDate");
    name_ = new QLineEdit(Q(selection_.Name));
    name_->setMinimumWidth(260);
    name_->setCursorPosition(0);
    AddLabelledRow(form, "Наименование", name_, "name");
    vat_ = new NumberEdit(5, 2);
    vat_->SetValue(selection_.NDSTax);
    vat_->setMaximumWidth(100);
    AddLabelledRow(form, "Ставка НДС, %", vat_, "ndsTax");
    rounding_ = new QComboBox;
    rounding_->addItems({"Нет", "До мин. торговой величины"});
    // The index and QuantityRounding are cast into each other here and in Apply, so these items
    // must stay in the enum's value order.
    rounding_->setCurrentIndex(static_cast<int>(selection_.RoundMode));
    AddLabelledRow(form, "Режим округления", rounding_, "roundMode");
    currency_ = new QComboBox;
    AddLabelledRow(form, "Валюта", currency_, "currency");
    layout->addLayout(form);

    rates_ = new RatesList(ctx_.workspace->catalog);
    rates_->setObjectName("rates");
    rates_->setAccessibleName("Курсы валют");
    auto* ratesLabel = new QLabel("Курсы валют");
    ratesLabel->setBuddy(rates_);
    layout->addWidget(ratesLabel);
    layout->addWidget(rates_, 1);
    auto* reload = new QPushButton("Установить текущий курс");
    reload->setObjectName("setCurrentRates");
    reload->setAutoDefault(false);
    connect(reload, &QPushButton::clicked, this, &TSelectionPropDlg::SetCurrentRates);
    layout->addWidget(reload, 0, Qt::AlignLeft);
    // The list must be filled before FillCurrencyChoice, which builds its items from the list's
    // entries.
    rates_->SetEntries(selection_.Currencies);
    FillCurrencyChoice();
    return page;
}

// Qualified with dvk:: because the unqualified name would find this member itself and recurse; the
// shared helper is handed notes_, which Apply later reads.
QWidget* TSelectionPropDlg::MakeNotesPage() { return dvk::MakeNotesPage(selection_.Notes, notes_); }

void TSelectionPropDlg::FillCurrencyChoice() {
    // Cleared first so that a refill after SetCurrentRates replaces the old items instead of
    // appending to them; each item carries its currency ID as data for Apply.
    currency_->clear();
    for (const auto& entry : rates_->Entries())
        currency_->addItem(Q(GetCurrencyName(ctx_.workspace->catalog, entry.ID)), entry.ID);
    currency_->setCurrentIndex(GetRateIndex(&rates_->Entries(), openedCurrency_));
}

void TSelectionPropDlg::SetCurrentRates() {
    try {
        TdvkCurrencyList list;
        // Loaded into a local list, so a failing load leaves the shown rates and currency choice
        // untouched and only reports the error.
        LoadRates(ctx_.workspace->catalog, list);
        rates_->SetEntries(list);
        FillCurrencyChoice();
    } catch (const std::exception& e) {
        ctx_.prompt.ShowError(e.what());
    }
}

void TSelectionPropDlg::accept() {
    rates_->KeepOpenEdit();  // OK while a rate is typed: leaving the editor keeps the rate
    // A number of blanks passes here as it always has; the save then asks for a number.
    if (number_->text().isEmpty()) {
        ctx_.prompt.ShowWarning("Не указан номер выборки!");
        pages_->setCurrentIndex(0);
        number_->setFocus();
        return;
    }
    Apply();
    QDialog::accept();
}

void TSelectionPropDlg::Apply() {
    selection_.SelNo = Text(number_);
    selection_.Name = Text(name_);
    const QDate date = date_->date();
    const DateTime picked = MakeDate(date.year(), date.month(), date.day());
    // The date edit holds only a day, so the stored date is replaced only when the day differs;
    // this keeps its time part when the user left the day alone.
    if (DatePart(picked) != DatePart(selection_.SelDate)) selection_.SelDate = picked;
    selection_.Notes = Lines(notes_);
    selection_.NDSTax = static_cast<float>(vat_->Value());
    selection_.RoundMode = static_cast<QuantityRounding>(rounding_->currentIndex());
    selection_.Currencies = rates_->Entries();
    // An index of -1 means no currency is chosen, and then the selection's currency stays as it
    // was.
    if (currency_->currentIndex() >= 0) selection_.CurCurrency = currency_->currentData().toInt();
}

bool RunSelectionPropDlg(QWidget* parent, AppContext& ctx, TdvkOrderSelection& selection) {
    // Without a workspace no dialog opens, since the main page reads the workspace's catalog.
    if (!ctx.workspace) return false;
    TSelectionPropDlg dialog(ctx, selection, parent);
    return dialog.exec() == QDialog::Accepted;
}

}  // namespace dvk
