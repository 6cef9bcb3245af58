// The selection properties dialog: what a new selection takes from the settings and the
// catalog, the refused empty number, and what OK writes into the selection.
#include <QComboBox>
#include <QDialogButtonBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include "app/setup.h"
#include "catalog/lookup/currency.h"
#include "documents/selection.h"
#include "prop_dlg_context.h"
#include "ui/order_prop_rates.h"
#include "ui/selection_form.h"
#include "ui/selection_prop_dlg.h"

using namespace dvk;
using test::Find;

// Each slot builds its own test::PropDlgContext, so the settings it changes and the warnings the
// prompt records never carry over from one case to the other.
class SelectionPropDlgTest : public QObject {
    Q_OBJECT

private slots:
    // The setup values are set before TSelectionForm is constructed, because the form reads
    // CurCurrency and NDSTax from the settings when it creates its new selection. The selection
    // then also holds two currency entries, and the second has ID 2.
    void newSelectionTakesSettingsAndRates() {
        test::PropDlgContext c;
        c.ctx->setup->CurCurrency = 2;
        c.ctx->setup->NDSTax = 20;
        TSelectionForm form(*c.ctx);
        QCOMPARE(form.Selection().CurCurrency, 2);
        QCOMPARE(form.Selection().NDSTax, 20.f);
        QCOMPARE(form.Selection().CurrencyCount(), 2);
        QCOMPARE(form.Selection().Currencies[1].ID, 2);
    }

    void okNeedsANumberAndTakesTrimmedValues() {
        test::PropDlgContext c;
        // The empty third argument leaves SelNo empty, so the first accept() runs into the
        // refusal.
        TdvkOrderSelection selection(c.Prompt(), c.folder.clock, "");
        LoadRates(c.GetCatalog(), selection.Currencies);
        selection.CurCurrency = 1;
        TSelectionPropDlg dialog(*c.ctx, selection);
        // With no number, accept() keeps the result at Rejected and records exactly one warning,
        // "Не указан номер выборки!".
        dialog.accept();
        QCOMPARE(dialog.result(), int(QDialog::Rejected));
        QCOMPARE(c.Prompt().Texts(RecordingPrompt::Kind::Warning),
                 std::vector<std::string>{"Не указан номер выборки!"});

        // Both texts are padded so the check shows that OK trims them, for example "  S-1 "
        // becomes "S-1".
        Find<QLineEdit>(dialog, "selNo")->setText("  S-1 ");
        Find<QLineEdit>(dialog, "name")->setText(" Дом на Лесной ");
        // In this context, combo index 1 selects the currency with ID 2, and round mode index 1 is
        // ToMinimalTradeQuantity.
        Find<QComboBox>(dialog, "currency")->setCurrentIndex(1);
        Find<QComboBox>(dialog, "roundMode")->setCurrentIndex(1);
        dialog.accept();
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
        QCOMPARE(selection.SelNo, std::string("S-1"));
        QCOMPARE(selection.Name, std::string("Дом на Лесной"));
        QCOMPARE(selection.CurCurrency, 2);
        QCOMPARE(selection.RoundMode, QuantityRounding::ToMinimalTradeQuantity);
        // The count stays 2, so OK neither adds nor drops currency rates.
        QCOMPARE(selection.CurrencyCount(), 2);
    }
};

QTEST_MAIN(SelectionPropDlgTest)
#include "selection_form_prop_qtest.moc"
