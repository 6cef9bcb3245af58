/*
 * Builds a four-tab dialog that edits one order in place. Each Make* method creates its page's
 * widgets and keeps them in members, which the accept path later reads back into the order. The
 * technical choices all share the catalog's tables; their filters read the fittings system chosen
 * at the moment a list opens, so changing it narrows the other lists without any signal. The
 * currency combo is always rebuilt from the rate list's entries, both when the page is made and
 * after SetCurrentRates. RunOrderPropDlg is the entry point: it refuses without an open catalog
 * and reports whether a price-relevant value changed.
 */
#include "ui/order_prop_dlg.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include "catalog/lookup/currency.h"
#include "catalog/lookup/systems.h"
#include "catalog/store/table.h"
#include "common/prompt.h"
#include "documents/last_number.h"
#include "documents/order.h"
#include "ui/child_form_parts.h"
#include "ui/order_prop_choice.h"
#include "ui/order_prop_filters.h"
#include "ui/order_prop_rates.h"
#include "ui/prop_form.h"
#include "ui/prop_number_edit.h"

namespace dvk {
namespace {

QString Q(const std::string& text) { return QString::fromStdString(text); }

// Every text field gets the same minimum width and starts at its first character.
QLineEdit* TextField(const std::string& text) {
    auto* edit = new QLineEdit(Q(text));
    edit->setMinimumWidth(260);
    edit->setCursorPosition(0);  // a long address reads from its beginning, not its end
    return edit;
}

std::string NameField(Table& table) { return table.FieldAsString("Name"); }

}  // namespace

// openedNumber_ is taken before any edit, so CheckNumber can tell an unchanged number from a new
// one.
TOrderPropDlg::TOrderPropDlg(AppContext& ctx, TdvkOrder& order, QWidget* parent)
    : QDialog(parent),
      ctx_(ctx),
      order_(order),
      openedNumber_(order.OrderNo),
      pages_(new QTabWidget) {
    setWindowTitle("Заказ");
    setObjectName("orderPropDlg");
    // A title bar without the system buttons: the dialog closes only through OK, Cancel or Escape.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    pages_->setObjectName("pages");
    pages_->addTab(MakeRequisitesPage(), "Реквизиты");
    pages_->addTab(MakeTechPage(), "Тех. данные");
    pages_->addTab(MakeCurrencyPage(), "Валюта");
    pages_->addTab(MakeNotesPage(), "Примечания");
    auto* buttons = OkCancelButtons(this);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(pages_);
    layout->addWidget(buttons);
    // The dialog opens on the first tab with the order number focused.
    pages_->setCurrentIndex(0);
    number_->setFocus();
}

QWidget* TOrderPropDlg::MakeRequisitesPage() {
    auto* page = new QWidget;
    auto* form = new QFormLayout(page);
    number_ = TextField(order_.OrderNo);
    auto* lastNumber = new QToolButton;
    lastNumber->setObjectName("lastNumberButton");
    lastNumber->setText("…");
    lastNumber->setToolTip("Номер последнего заказа (F2)");
    lastNumber->setAccessibleName("Номер последнего заказа");
    connect(lastNumber, &QToolButton::clicked, this, &TOrderPropDlg::ShowLastNumber);
    auto* f2 = new QAction(number_);
    f2->setShortcut(Qt::Key_F2);
    // With a widget shortcut, F2 works only while the number field has focus.
    f2->setShortcutContext(Qt::WidgetShortcut);
    number_->addAction(f2);
    connect(f2, &QAction::triggered, this, &TOrderPropDlg::ShowLastNumber);
    auto* numberRow = new QWidget;
    auto* numberLayout = new QHBoxLayout(numberRow);
    numberLayout->setContentsMargins(0, 0, 0, 0);
    numberLayout->addWidget(number_);
    numberLayout->addWidget(lastNumber);
    AddLabelledRow(form, "Заказ №", number_, "orderNo", numberRow);

    dateSet_ = new QCheckBox;
    dateSet_->setObjectName("regDateSet");
    dateSet_->setAccessibleName("Дата указана");
    dateSet_->setChecked(order_.RegDateSet);
    date_ = new QDateEdit(ToQDate(order_.RegDate));
    date_->setCalendarPopup(true);
    date_->setDisplayFormat("dd.MM.yyyy");
    // The date is editable only while its check box is ticked, both at opening and after each
    // toggle.
    date_->setEnabled(order_.RegDateSet);
    connect(dateSet_, &QCheckBox::toggled, date_, &QWidget::setEnabled);
    auto* dateRow = new QWidget;
    auto* dateLayout = new QHBoxLayout(dateRow);
    dateLayout->setContentsMargins(0, 0, 0, 0);
    dateLayout->addWidget(dateSet_);
    dateLayout->addWidget(date_, 1);
    AddLabelledRow(form, "От", date_, "regDate", dateRow);

    altNumber_ = TextField(order_.AltOrderNo);
    AddLabelledRow(form, "Служебный №", altNumber_, "altOrderNo");
    customer_ = TextField(order_.Customer);
    AddLabelledRow(form, "Заказчик", customer_, "customer");
    objectName_ = TextField(order_.ObjectName);
    AddLabelledRow(form, "Наименование объекта", objectName_, "objectName");
    address_ = TextField(order_.Address);
    AddLabelledRow(form, "Адрес объекта", address_, "address");
    phones_ = TextField(order_.Phones);
    AddLabelledRow(form, "Контактный телефон", phones_, "phones");
    remark_ = TextField(order_.Remark);
    // The remark field accepts at most 15 characters.
    remark_->setMaxLength(15);
    AddLabelledRow(form, "Метка", remark_, "remark");
    // The tab order steps from the number through its button and the date check to the remaining
    // fields.
    setTabOrder(number_, lastNumber);
    setTabOrder(lastNumber, dateSet_);
    setTabOrder(dateSet_, date_);
    setTabOrder(date_, altNumber_);
    return page;
}

QWidget* TOrderPropDlg::MakeTechPage() {
    Catalog& catalog = ctx_.workspace->catalog;
    Prompt& prompt = ctx_.prompt;
    auto* page = new QWidget;
    auto* form = new QFormLayout(page);
    // SetKey runs after construction, so the stored value is selected, and kept as its own row
    // when the catalog lacks it; the constructor's own fill runs with an empty key.
    const auto choice = [&](Table& table, const char* key, CatalogChoice::NameOf nameOf,
                            bool clearable, const std::string& value) {
        auto* box = new CatalogChoice(table, key, std::move(nameOf), clearable, prompt);
        box->SetKey(value);
        return box;
    };
    // The integer type fields are matched as decimal text, and KeyNumber turns them back on OK.
    // For example, a FalzType of 0 is looked up as "0", and Fill adds a "0" row if the catalog has
    // none.
    const auto number = [](int32_t value) { return std::to_string(value); };

    profSys_ = choice(catalog.SysProf, "SchlSysID", NameField, true, order_.ProfSys);
    // Both profile colours list the same ColorSet table.
    innerColor_ = choice(catalog.ColorSet, "Color", NameField, false, order_.InnerProfColor);
    outerColor_ = choice(catalog.ColorSet, "Color", NameField, false, order_.OuterProfColor);
    furnSys_ = choice(catalog.SysList, "ID", NameField, false, order_.FurnSys);
    // Fittings colours are named through GetColorName by the row's ID instead of a Name field.
    const auto colorName = [&catalog](Table& t) {
        return GetColorName(catalog, t.FieldAsString("ID"));
    };
    furnColor_ = choice(catalog.SysColor, "ID", colorName, false, order_.FurnColor);
    handle_ = choice(catalog.FrnComp, "ID", NameField, true, order_.Handle);
    falzType_ = choice(catalog.FalzList, "ID", NameField, false, number(order_.FalzType));
    dornType_ = choice(catalog.DornList, "ID", NameField, false, number(order_.DornType));
    stulpType_ = choice(catalog.StulpList, "ID", NameField, false, number(order_.StulpType));
    flugelType_ = choice(catalog.OpenList, "ID", NameField, false, number(order_.FlugelType));
    material_ = choice(catalog.Material, "ID", NameField, false, number(order_.Material));

    // The filter is computed when the list opens, from the system chosen then. For example, system
    // "1234" narrows SysProf to FurnSysID='1200', while no system means the full list.
    profSys_->SetFilter([this, &catalog]() -> std::optional<ChoiceFilter> {
        const auto text = StrikeSystemFilter(furnSys_->Key());
        if (!text) return std::nullopt;
        return ChoiceFilter{&catalog.SysProf, *text};
    });
    // The material list narrows the system list, not itself, as it always has.
    for (auto* box : {furnSys_, material_})
        box->SetFilter([&catalog]() -> std::optional<ChoiceFilter> {
            return ChoiceFilter{&catalog.SysList, SystemListFilter()};
        });
    // A system missing from the catalog makes HandleFilter throw; the choice shows the error and
    // keeps its list closed.
    handle_->SetFilter([this, &catalog]() -> std::optional<ChoiceFilter> {
        return ChoiceFilter{&catalog.FrnComp, HandleFilter(catalog, furnSys_->Key())};
    });
    // The colours are narrowed to the rows whose SYSTEM equals the chosen system's code.
    furnColor_->SetFilter([this, &catalog]() -> std::optional<ChoiceFilter> {
        return ChoiceFilter{&catalog.SysColor, FurnColorFilter(furnSys_->Key())};
    });

    AddLabelledRow(form, "Система отв. планок", profSys_, "profSys");
    AddLabelledRow(form, "Цвет профиля (изнутри)", innerColor_, "innerProfColor");
    AddLabelledRow(form, "Цвет профиля (снаружи)", outerColor_, "outerProfColor");
    AddLabelledRow(form, "Фурнитура", furnSys_, "furnSys");
    AddLabelledRow(form, "Цвет декор. накладок", furnColor_, "furnColor");
    AddLabelledRow(form, "Ручка", handle_, "handle");
    AddLabelledRow(form, "Параметры фальца: ", falzType_, "falzType");
    AddLabelledRow(form, "Дорнмасс: ", dornType_, "dornType");
    AddLabelledRow(form, "Тип штульпа: ", stulpType_, "stulpType");
    AddLabelledRow(form, "Тип створки: ", flugelType_, "flugelType");
    AddLabelledRow(form, "Материал", material_, "material");
    return page;
}

QWidget* TOrderPropDlg::MakeCurrencyPage() {
    auto* page = new QWidget;
    auto* layout = new QVBoxLayout(page);
    auto* form = new QFormLayout;
    currency_ = new QComboBox;
    AddLabelledRow(form, "Валюта", currency_, "currency");
    // Kept out of sight: the price group is taken from the order as it is.
    auto* priceGroup = new QComboBox;
    priceGroup->setObjectName("priceGroup");
    priceGroup->setAccessibleName("Расчетная группа скидок");
    priceGroup->hide();
    layout->addLayout(form);
    rates_ = new RatesList(ctx_.workspace->catalog);
    rates_->setObjectName("rates");
    rates_->setAccessibleName("Курсы валют");
    auto* ratesLabel = new QLabel("Курсы валют");
    ratesLabel->setBuddy(rates_);
    layout->addWidget(ratesLabel);
    layout->addWidget(rates_, 1);
    layout->addWidget(priceGroup);
    auto* reload = new QPushButton("Установить текущий курс");
    reload->setObjectName("setCurrentRates");
    // Not an auto-default button, so Enter inside the page does not press it.
    reload->setAutoDefault(false);
    connect(reload, &QPushButton::clicked, this, &TOrderPropDlg::SetCurrentRates);
    layout->addWidget(reload, 0, Qt::AlignLeft);
    auto* vatForm = new QFormLayout;
    // Up to five digits, two of them decimals.
    vat_ = new NumberEdit(5, 2);
    vat_->SetValue(order_.NDSTax);
    vat_->setMaximumWidth(100);
    AddLabelledRow(vatForm, "Ставка НДС, %", vat_, "ndsTax");
    layout->addLayout(vatForm);
    // The rates are set before FillCurrencyChoice, which builds its items from them.
    rates_->SetEntries(order_.Currencies);
    FillCurrencyChoice();
    return page;
}

QWidget* TOrderPropDlg::MakeNotesPage() { return dvk::MakeNotesPage(order_.Notes, notes_); }

// One item per rate entry, in the same order, with the currency ID as item data; the selection is
// the row of the order's saved currency.
void TOrderPropDlg::FillCurrencyChoice() {
    currency_->clear();
    for (const auto& entry : rates_->Entries())
        currency_->addItem(Q(GetCurrencyName(ctx_.workspace->catalog, entry.ID)), entry.ID);
    currency_->setCurrentIndex(GetRateIndex(&rates_->Entries(), order_.CurCurrency));
}

// The number is read from the orders folder on every press, so it reflects orders saved meanwhile.
void TOrderPropDlg::ShowLastNumber() {
    ctx_.prompt.ShowInfo("Номер последнего заказа: " +
                         ReadLastNumber(ctx_.workspace->paths.OrdersDir));
}

// The rates go into a fresh list, so a failing load leaves the shown rates and the combo as they
// were.
void TOrderPropDlg::SetCurrentRates() {
    try {
        TdvkCurrencyList list;
        LoadRates(ctx_.workspace->catalog, list);
        rates_->SetEntries(list);
        // After a reload, the selection goes back to the order's saved currency, not the one
        // picked in the combo.
        FillCurrencyChoice();
    } catch (const std::exception& e) {
        ctx_.prompt.ShowError(e.what());
    }
}

bool RunOrderPropDlg(QWidget* parent, AppContext& ctx, TdvkOrder& order, bool& priceChanged) {
    // Reset first, so every path that does not confirm reports no change.
    priceChanged = false;
    if (!ctx.workspace) {
        ctx.prompt.ShowError("Каталог фурнитуры не открыт");
        return false;
    }
    TOrderPropDlg dialog(ctx, order, parent);
    // On OK the order has already been written by accept; Cancel returns without touching it.
    if (dialog.exec() != QDialog::Accepted) return false;
    priceChanged = dialog.PriceChanged();
    return true;
}

}  // namespace dvk
