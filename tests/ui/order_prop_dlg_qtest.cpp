// The order properties: pages and labels, the catalog lists narrowed while open, the rate
// editor, what OK checks (number, registry, storable texts), what it writes into the order and
// the settings and when it reports a price change; Cancel leaves everything as it was.
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>
#include <algorithm>

#include "documents/last_number.h"
#include "ui/order_prop_choice.h"
#include "ui/order_prop_dlg.h"
#include "ui/order_prop_rates.h"
#include "ui/prop_dlg_context.h"
#include "ui/prop_dlg_screenshot.h"
#include "ui/prop_number_edit.h"

using namespace dvk;
using Kind = RecordingPrompt::Kind;
using test::Find;

// Each test gets a fresh PropDlgContext and order from init, opens a TOrderPropDlg on that order,
// and drives its widgets by object name through Find. It then checks what OK or Cancel left in the
// order and in env's setup, and which texts the recording prompt received of each kind.
// Data-driven tests take one row per case from their _data slot.
class OrderPropDlgTest : public QObject {
    Q_OBJECT

    std::unique_ptr<test::PropDlgContext> env;
    // Built on env's prompt and clock by reference, so it must not outlive env.
    std::unique_ptr<TdvkOrder> order;

    RecordingPrompt& Prompt() { return env->Prompt(); }

    // Replaces the field's text as typing would (validator and textEdited included): key by
    // key where the test library has keys for the characters, else as one insertion.
    static void Type(QLineEdit* edit, const QString& text) {
        // Selecting everything first makes the new text replace the field instead of being added
        // to it. For an empty string the ASCII test passes vacuously, but the insert branch is
        // taken, and inserting "" over the selection clears the field. That is how
        // cancelChangesNothing empties the number.
        edit->selectAll();
        // "З-1" and "Иванов 😀" go in as one insertion. "abc" and "1,23456" go key by key, so the
        // editor's validator sees each key as typing would.
        const bool ascii =
            std::all_of(text.begin(), text.end(), [](QChar c) { return c.unicode() < 0x80; });
        if (ascii && !text.isEmpty())
            QTest::keyClicks(edit, text);
        else
            edit->insert(text);
    }
    // Collects item data, the catalog keys, not the shown texts. That is why the lists compared
    // below read "P11" or "H-OWN" and include "" for the empty first row.
    static QStringList Keys(QComboBox* box) {
        QStringList keys;
        for (int i = 0; i < box->count(); ++i) keys << box->itemData(i).toString();
        return keys;
    }
    // Puts an order with this number straight into the folder's registry under the file name
    // number + ".dfo370". QVERIFY inside a void helper returns only from the helper, so a failed
    // registration is logged but the calling test goes on.
    void Register(const std::string& number) {
        TdvkOrder registered(Prompt(), env->folder.clock);
        registered.OrderNo = number;
        QVERIFY(env->folder.Registry().RegisterOrder(
            registered, env->folder.Orders(number + ".dfo370").string(), "", true));
    }

private slots:
    // These values are the ones the first test expects to see through the catalog. FurnColor "W"
    // shows as "Белый", FalzType 101 as "Фальц 101", and currency 1 as "руб.".
    void init() {
        env = std::make_unique<test::PropDlgContext>();
        order = std::make_unique<TdvkOrder>(Prompt(), env->folder.clock);
        order->OrderNo = "З-1";
        order->Customer = "Иванов";
        order->FurnSys = "1150";
        order->FurnColor = "W";
        order->FalzType = 101;
        order->Material = 1;
        order->NDSTax = 20;
        order->PriceGrpNo = 3;
        // Two entries, ID 1 at rate 1 and ID 2 at 95.5. The second is row 1 of the rates list,
        // shown as EUR "95,5000". CurCurrency 1 is index 0 of the currency box, since the OK test
        // expects CurCurrency == index + 1.
        order->Currencies = {{1, 1.0f}, {2, 95.5f}};
        order->CurCurrency = 1;
        order->Notes = {"первая", "вторая"};
    }
    // The order goes first because it still refers to env's prompt and clock.
    void cleanup() {
        order.reset();
        env.reset();
    }

    // Checks every tab by name, and that each label on a page has a buddy, with their texts in the
    // order findChildren yields them. Creating labels in another order therefore changes the
    // expected lists. The notes page has no labels at all.
    void pagesShowTheirLabelsEachReadingItsField() {
        TOrderPropDlg dialog(*env->ctx, *order);
        QCOMPARE(dialog.windowTitle(), QString("Заказ"));
        auto* pages = Find<QTabWidget>(dialog, "pages");
        const QList<QStringList> labels = {
            {"Заказ №", "От", "Служебный №", "Заказчик", "Наименование объекта", "Адрес объекта",
             "Контактный телефон", "Метка"},
            {"Система отв. планок", "Цвет профиля (изнутри)", "Цвет профиля (снаружи)", "Фурнитура",
             "Цвет декор. накладок", "Ручка",
             "Параметры фальца: ", "Дорнмасс: ", "Тип штульпа: ", "Тип створки: ", "Материал"},
            {"Валюта", "Курсы валют", "Ставка НДС, %"},
            {}};
        const QStringList names = {"Реквизиты", "Тех. данные", "Валюта", "Примечания"};
        QCOMPARE(pages->count(), names.size());
        for (int i = 0; i < pages->count(); ++i) {
            QCOMPARE(pages->tabText(i), names[i]);
            QStringList shown;
            for (auto* label : pages->widget(i)->findChildren<QLabel*>()) {
                QVERIFY2(label->buddy(), qPrintable(label->text()));
                shown << label->text();
            }
            QCOMPARE(shown, labels[i]);
        }
        QCOMPARE(pages->currentIndex(), 0);
        QCOMPARE(Find<QLineEdit>(dialog, "remark")->maxLength(), 15);
        auto* rates = Find<RatesList>(dialog, "rates");
        QCOMPARE(rates->item(1, 0)->text(), QString("EUR"));
        // Rates show four decimals with a comma, so 95.5 becomes "95,5000".
        QCOMPARE(rates->item(1, 1)->text(), QString("95,5000"));
        QCOMPARE(Find<QComboBox>(dialog, "currency")->currentText(), QString("руб."));
        QCOMPARE(Find<CatalogChoice>(dialog, "furnColor")->currentText(), QString("Белый"));
        QCOMPARE(Find<CatalogChoice>(dialog, "falzType")->currentText(), QString("Фальц 101"));
    }

    // Ctrl+Tab turns the page both from a field on the first page and from the page widget itself.
    void pagesTurnFromTheKeyboard() {
        TOrderPropDlg dialog(*env->ctx, *order);
        dialog.show();
        auto* pages = Find<QTabWidget>(dialog, "pages");
        QWidget* number = pages->widget(0)->findChild<QLineEdit*>();
        QTest::keyClick(number, Qt::Key_Tab, Qt::ControlModifier);
        QCOMPARE(pages->currentIndex(), 1);
        QTest::keyClick(pages->currentWidget(), Qt::Key_Tab, Qt::ControlModifier);
        QCOMPARE(pages->currentIndex(), 2);
    }

    // Each row gives the combo under test, the furniture system set beforehand, and the catalog
    // table its popup filters. It also gives the filter expected on that table while the list is
    // open and the keys then listed. With system 1150, strike plates are narrowed to
    // FurnSysID='1100', the system's hundred. Handles take groups 30 to 32 with CommonGrp 1150,
    // 1100 or 0.
    void aListIsNarrowedOnlyWhileOpen_data() {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("system");
        QTest::addColumn<QString>("table");
        QTest::addColumn<QString>("filter");
        QTest::addColumn<QStringList>("shown");
        QTest::newRow("strike plates of the system's hundred")
            << "profSys"
            << "1150"
            << "SysProf.DB"
            << "FurnSysID='1100'" << QStringList{"", "P11"};
        // Empty table and filter mean no table is checked. Without a system every strike plate is
        // listed.
        QTest::newRow("strike plates without a system: all") << "profSys"
                                                             << ""
                                                             << ""
                                                             << "" << QStringList{"", "P11", "P22"};
        QTest::newRow("systems in use") << "furnSys"
                                        << "1150"
                                        << "SysList.DB"
                                        << "Group=1 and Use=1" << QStringList{"1150"};
        QTest::newRow("material narrows the system list")
            << "material"
            << "1150"
            << "SysList.DB"
            << "Group=1 and Use=1" << QStringList{"1", "2"};
        QTest::newRow("handles of the system's groups")
            << "handle"
            << "1150"
            << "FrnComp.DB"
            << "(Group=30 or Group=31 or Group=32) and Use=1 and "
               "(CommonGrp=1150 or CommonGrp=1100 or CommonGrp=0)"
            << QStringList{"", "H-ALL", "H-HUNDRED", "H-OWN"};
        QTest::newRow("colours of the system") << "furnColor"
                                               << "2210"
                                               << "SysColor.db"
                                               << "SYSTEM='2210'" << QStringList{"B", "W"};
    }
    // Records the full key list while closed, then opens the popup and checks the table's filter,
    // its Filtered flag and the narrowed keys. After closing, it checks the table is unfiltered
    // again. Events are processed before the last compare, so a list restored through the event
    // queue still counts.
    void aListIsNarrowedOnlyWhileOpen() {
        QFETCH(QString, field);
        QFETCH(QString, system);
        QFETCH(QString, table);
        QFETCH(QString, filter);
        QFETCH(QStringList, shown);
        TOrderPropDlg dialog(*env->ctx, *order);
        dialog.show();
        Find<CatalogChoice>(dialog, "furnSys")->SetKey(system.toStdString());
        auto* box = Find<CatalogChoice>(dialog, field.toUtf8().constData());
        const QStringList all = Keys(box);
        box->showPopup();
        if (!table.isEmpty()) {
            Table& t = env->GetCatalog().Db().OpenTable(table.toStdString());
            QCOMPARE(QString::fromStdString(t.Filter()), filter);
            QVERIFY(t.Filtered());
        }
        QCOMPARE(Keys(box), shown);
        box->hidePopup();
        if (!table.isEmpty())
            QVERIFY(!env->GetCatalog().Db().OpenTable(table.toStdString()).Filtered());
        QCoreApplication::processEvents();
        QCOMPARE(Keys(box), all);
        QVERIFY(Prompt().Silent());
    }

    // A row chosen with Enter from the narrowed list must survive the list being widened again on
    // close.
    void aRowPickedFromTheNarrowedListIsKept() {
        TOrderPropDlg dialog(*env->ctx, *order);
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        auto* handle = Find<CatalogChoice>(dialog, "handle");
        handle->showPopup();
        const int row = handle->findData("H-HUNDRED");
        // Row 0 is the empty choice, so a found handle sits above it.
        QVERIFY(row > 0);
        handle->view()->setCurrentIndex(handle->model()->index(row, 0));
        QTest::keyClick(handle->view(), Qt::Key_Return);
        QCoreApplication::processEvents();
        QCOMPARE(handle->Key(), std::string("H-HUNDRED"));
        QCOMPARE(handle->currentText(), QString("H-HUNDRED"));
        // The empty row plus the six handle rows of the fixture table make the 7.
        QCOMPARE(handle->count(), 7);  // the whole table again, and the empty row
        QVERIFY(!env->GetCatalog().FrnComp.Filtered());
    }

    // System 9999 has no rows in the catalog. Opening the handle list reports one error, leaves
    // FrnComp unfiltered and keeps the popup hidden.
    void handlesOfASystemTheCatalogLacksAreRefused() {
        TOrderPropDlg dialog(*env->ctx, *order);
        dialog.show();
        Find<CatalogChoice>(dialog, "furnSys")->SetKey("9999");
        auto* handle = Find<CatalogChoice>(dialog, "handle");
        handle->showPopup();
        QCOMPARE(Prompt().Texts(Kind::Error),
                 std::vector<std::string>{"В БД отсутствуют данные для системы [9999]!"});
        QVERIFY(!env->GetCatalog().FrnComp.Filtered());
        QVERIFY(!handle->view()->isVisible());
    }

    // Index 0, the empty row, must clear Handle in the order. A ProfSys key missing from the
    // catalog is shown as its own text and written back unchanged. Index 1 of falzType stands for
    // 102.
    void aClearedChoiceAndAnUnknownKeyReachTheOrder() {
        order->Handle = "H-OWN";
        order->ProfSys = "GONE";  // not in the catalog: kept unless chosen otherwise
        TOrderPropDlg dialog(*env->ctx, *order);
        auto* handle = Find<CatalogChoice>(dialog, "handle");
        handle->setCurrentIndex(0);
        QCOMPARE(Find<CatalogChoice>(dialog, "profSys")->currentText(), QString("GONE"));
        Find<CatalogChoice>(dialog, "falzType")->setCurrentIndex(1);
        dialog.accept();
        QCOMPARE(order->Handle, std::string());
        QCOMPARE(order->ProfSys, std::string("GONE"));
        QCOMPARE(order->FalzType, 102);
    }

    void numberChecks_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("accepted");
        QTest::addColumn<QString>("warning");
        // The order's own number passes even though it is registered.
        QTest::newRow("own number, registered") << "З-1" << true << "";
        // Blanks alone count as no number.
        QTest::newRow("empty") << "   " << false << "Не указан номер заказа!";
        // "з-2" differs from the registered "З-2" only in letter case and is still refused. The
        // warning repeats the number as typed.
        QTest::newRow("registered in another letter case")
            << "з-2" << false
            << "Заказ с номером з-2 был зарегистрирован 15.03.2024!\r\nУкажите другой номер "
               "заказа.";
        // The number check does not refuse characters such as / : *.
        QTest::newRow("free, with characters a file name cannot hold") << "З/3:*" << true << "";
    }
    // Both numbers are registered and the folder's registry object is dropped before the dialog
    // checks. On refusal the order keeps "З-1", since only an accepted OK writes the number.
    void numberChecks() {
        QFETCH(QString, typed);
        QFETCH(bool, accepted);
        QFETCH(QString, warning);
        Register("З-1");
        Register("З-2");
        env->folder.registry.reset();
        TOrderPropDlg dialog(*env->ctx, *order);
        Type(Find<QLineEdit>(dialog, "orderNo"), typed);
        dialog.accept();
        QCOMPARE(dialog.result() == QDialog::Accepted, accepted);
        QCOMPARE(QString::fromStdString(order->OrderNo), accepted ? typed : QString("З-1"));
        const auto warnings = Prompt().Texts(Kind::Warning);
        QCOMPARE(warnings.empty() ? QString() : QString::fromStdString(warnings[0]), warning);
    }

    void aRegistryThatCannotBeOpenedLeavesTheChoiceToTheUser_data() {
        QTest::addColumn<bool>("answer");
        QTest::newRow("take the number") << true;
        QTest::newRow("stay in the dialog") << false;
    }
    // With RegistryDir cleared the number cannot be checked. The user is asked exactly once, and
    // the answer decides whether OK closes the dialog.
    void aRegistryThatCannotBeOpenedLeavesTheChoiceToTheUser() {
        QFETCH(bool, answer);
        env->ctx->workspace->paths.RegistryDir.clear();
        Prompt().answers = {answer};
        TOrderPropDlg dialog(*env->ctx, *order);
        Type(Find<QLineEdit>(dialog, "orderNo"), "З-5");
        dialog.accept();
        QCOMPARE(dialog.result() == QDialog::Accepted, answer);
        const auto asked = Prompt().Texts(Kind::Confirm);
        QCOMPARE(asked.size(), size_t{1});
        // rfind with position 0 can only match at the start, so this tests that the text begins
        // with the prefix.
        QVERIFY(asked[0].rfind("Не удалось проверить номер заказа по реестру заказов:", 0) == 0);
    }

    // The notes page is made current first, to show that a refused field brings its page (0) back.
    // The order's customer stays as it was.
    void aTextTheOrderFileCannotHoldIsRefused() {
        TOrderPropDlg dialog(*env->ctx, *order);
        auto* pages = Find<QTabWidget>(dialog, "pages");
        pages->setCurrentIndex(3);
        Type(Find<QLineEdit>(dialog, "customer"), "Иванов 😀");
        dialog.accept();
        QCOMPARE(dialog.result(), int(QDialog::Rejected));
        QCOMPARE(pages->currentIndex(), 0);
        const auto errors = Prompt().Texts(Kind::Error);
        QCOMPARE(errors.size(), size_t{1});
        QVERIFY(errors[0].rfind("Поле \"Заказчик\": ", 0) == 0);
        QCOMPARE(order->Customer, std::string("Иванов"));
    }

    // Each row gives a rate typed into row 1, a VAT, and a currency index. Only a change of VAT or
    // of the order's currency counts as a price change; a rate alone does not.
    void okWritesTheOrderAndReportsAPriceChange_data() {
        QTest::addColumn<QString>("rate");
        QTest::addColumn<QString>("vat");
        QTest::addColumn<int>("currency");
        QTest::addColumn<bool>("priceChanged");
        QTest::newRow("nothing changed") << ""
                                         << "" << 0 << false;
        QTest::newRow("a rate alone") << "101,2345"
                                      << "" << 0 << false;
        QTest::newRow("VAT 20 to 18") << ""
                                      << "18" << 0 << true;
        QTest::newRow("the order's currency") << ""
                                              << "" << 1 << true;
    }
    // Besides the price flag, OK trims "  Петров " to "Петров" and leaves the notes alone. It
    // writes NDSTax and CurCurrency into the setup, along with the order's price group, system,
    // colour, falz type and material as defaults. Currency index 1 becomes CurCurrency 2.
    void okWritesTheOrderAndReportsAPriceChange() {
        QFETCH(QString, rate);
        QFETCH(QString, vat);
        QFETCH(int, currency);
        QFETCH(bool, priceChanged);
        TOrderPropDlg dialog(*env->ctx, *order);
        Type(Find<QLineEdit>(dialog, "customer"), "  Петров ");
        if (!rate.isEmpty()) {
            auto* rates = Find<RatesList>(dialog, "rates");
            // Opens the editor on row 1 without a key press.
            rates->EditRate(1);
            auto* editor = rates->findChild<NumberEdit*>("rateEditor");
            QVERIFY(editor);
            Type(editor, rate);
            QTest::keyClick(editor, Qt::Key_Return);
            QCoreApplication::processEvents();  // the view commits Enter queued
        }
        if (!vat.isEmpty()) Type(Find<NumberEdit>(dialog, "ndsTax"), vat);
        Find<QComboBox>(dialog, "currency")->setCurrentIndex(currency);
        dialog.accept();
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
        QCOMPARE(dialog.PriceChanged(), priceChanged);
        QCOMPARE(order->Customer, std::string("Петров"));
        QCOMPARE(order->Notes, (std::vector<std::string>{"первая", "вторая"}));
        QCOMPARE(order->Currencies[1].Rate, rate.isEmpty() ? 95.5f : 101.2345f);
        QCOMPARE(order->NDSTax, vat.isEmpty() ? 20.0f : 18.0f);
        QCOMPARE(order->CurCurrency, currency + 1);
        const TdvkSetup& setup = *env->ctx->setup;
        QCOMPARE(setup.NDSTax, order->NDSTax);
        QCOMPARE(setup.CurCurrency, order->CurCurrency);
        QCOMPARE(setup.PriceGrpNo, 3);
        QCOMPARE(setup.DefFurnSys, std::string("1150"));
        QCOMPARE(setup.DefFurnColor, std::string("W"));
        QCOMPARE(setup.DefFalzType, 101);
        QCOMPARE(setup.DefMaterial, 1);
    }

    // Enter and moving to another cell keep the typed rate, and Escape drops it. "7.25" shows that
    // a point is taken as the separator. In "1,23456" the fifth decimal key is refused, leaving
    // "1,2345".
    void theRateEditor_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("key");
        QTest::addColumn<QString>("shown");
        QTest::newRow("Enter keeps") << "12,5" << int(Qt::Key_Return) << "12,5000";
        QTest::newRow("Escape drops") << "12,5" << int(Qt::Key_Escape) << "95,5000";
        QTest::newRow("leaving keeps") << "7.25" << 0 << "7,2500";
        QTest::newRow("letters are not taken") << "abc" << int(Qt::Key_Return) << "95,5000";
        QTest::newRow("a fifth decimal is not taken")
            << "1,23456" << int(Qt::Key_Return) << "1,2345";
    }
    void theRateEditor() {
        QFETCH(QString, typed);
        QFETCH(int, key);
        QFETCH(QString, shown);
        TOrderPropDlg dialog(*env->ctx, *order);
        dialog.show();
        auto* rates = Find<RatesList>(dialog, "rates");
        rates->setCurrentCell(1, 0);
        // The editor is found by its object name, which it only has once Enter has opened it.
        QTest::keyClick(rates, Qt::Key_Return);  // Enter on a row opens its rate
        auto* editor = rates->findChild<NumberEdit*>("rateEditor");
        QVERIFY(editor);
        Type(editor, typed);
        if (key) {
            QTest::keyClick(editor, Qt::Key(key));
            QCoreApplication::processEvents();  // the view commits Enter queued
        } else
            rates->setCurrentCell(0, 1);
        QCOMPARE(rates->item(1, 1)->text(), shown);
        // The cell text and the stored entry formatted by RateText must agree.
        QCOMPARE(RatesList::RateText(rates->Entries()[1].Rate), shown);
        QVERIFY(dialog.isVisible());
    }

    // OK while the rate editor is still open must commit the typed 90,1 rather than lose it.
    void okKeepsARateStillBeingTyped() {
        TOrderPropDlg dialog(*env->ctx, *order);
        dialog.show();
        auto* rates = Find<RatesList>(dialog, "rates");
        rates->EditRate(1);
        auto* editor = rates->findChild<NumberEdit*>("rateEditor");
        QVERIFY(editor);
        Type(editor, "90,1");
        dialog.accept();
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
        QCOMPARE(order->Currencies[1].Rate, 90.1f);
    }

    // The catalog rate of currency 2 becomes 99.25 after the dialog is open. The order's
    // currencies are then cut to one entry, yet the dialog still lists two rows. The button fills
    // them from the catalog, giving "99,2500", and leaves the chosen currency at "руб.".
    void currentRatesReplaceTheWorkingOnes() {
        TOrderPropDlg dialog(*env->ctx, *order);
        Table& currency = env->GetCatalog().Currency;
        QVERIFY(currency.Locate("ID", FieldValue(int64_t{2})));
        currency.Edit();
        currency.SetField("Value", FieldValue(99.25));
        currency.Post();
        order->Currencies = {{2, 90.0f}};  // what the dialog shows is its own copy
        Find<QPushButton>(dialog, "setCurrentRates")->click();
        auto* rates = Find<RatesList>(dialog, "rates");
        QCOMPARE(rates->rowCount(), 2);
        QCOMPARE(rates->item(1, 1)->text(), QString("99,2500"));
        QCOMPARE(Find<QComboBox>(dialog, "currency")->count(), 2);
        QCOMPARE(Find<QComboBox>(dialog, "currency")->currentText(), QString("руб."));
    }

    // Every kind of change is made and then rejected. The order must compare equal to its earlier
    // OrderFields copy, and the setup's VAT is untouched. No prompt appears, even for the emptied
    // number.
    void cancelChangesNothing() {
        const OrderFields before = *order;
        const float setupVat = env->ctx->setup->NDSTax;
        TOrderPropDlg dialog(*env->ctx, *order);
        Type(Find<QLineEdit>(dialog, "orderNo"), "");
        Type(Find<NumberEdit>(dialog, "ndsTax"), "10");
        Find<QPushButton>(dialog, "setCurrentRates")->click();
        Find<QPushButton>(dialog, "clearNotes")->click();
        dialog.reject();
        QVERIFY(static_cast<const OrderFields&>(*order) == before);
        QCOMPARE(env->ctx->setup->NDSTax, setupVat);
        QVERIFY(Prompt().Silent());
    }

    // Cleared notes must give an empty list, not one empty line.
    void clearedNotesLeaveNoLines() {
        TOrderPropDlg dialog(*env->ctx, *order);
        Find<QPushButton>(dialog, "clearNotes")->click();
        dialog.accept();
        QVERIFY(order->Notes.empty());
    }

    void theLastNumberIsShownOnRequest() {
        TOrderPropDlg dialog(*env->ctx, *order);
        Find<QToolButton>(dialog, "lastNumberButton")->click();
        WriteLastNumber(env->ctx->workspace->paths.OrdersDir, "А-77");
        dialog.show();
        QVERIFY(QTest::qWaitForWindowActive(&dialog));
        auto* number = Find<QLineEdit>(dialog, "orderNo");
        number->setFocus();
        QTest::keyClick(number, Qt::Key_F2);
        QCOMPARE(Prompt().Texts(Kind::Info),
                 (std::vector<std::string>{"Номер последнего заказа: ???",
                                           "Номер последнего заказа: А-77"}));
    }

    // Pictures of every page to look at, under a real X server (prop_dlg_screenshots.sh).
    void screenshots() {
        // Runs only when a target folder is given; otherwise the test is skipped.
        const QString dir = qEnvironmentVariable("DVK_SCREENSHOT_DIR");
        if (dir.isEmpty()) QSKIP("DVK_SCREENSHOT_DIR not set");
        order->ObjectName = "Коттедж, 2 этаж";
        order->Address = "ул. Садовая, 12";
        order->Phones = "+7 900 123-45-67";
        order->Handle = "H-OWN";
        order->ProfSys = "P11";
        order->InnerProfColor = "W";
        order->OuterProfColor = "B";
        TOrderPropDlg dialog(*env->ctx, *order);
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        auto* pages = Find<QTabWidget>(dialog, "pages");
        for (int i = 0; i < pages->count(); ++i) {
            pages->setCurrentIndex(i);
            QTest::qWait(150);
            test::SaveScreenshot(dialog, dir + QString("/order-prop-%1.png").arg(i + 1));
        }
    }

    // Without a workspace the dialog does not open: RunOrderPropDlg returns false, sets changed to
    // false and reports one error.
    void withoutACatalogNothingOpens() {
        env->ctx->workspace.reset();
        bool changed = true;
        QVERIFY(!RunOrderPropDlg(nullptr, *env->ctx, *order, changed));
        QVERIFY(!changed);
        QCOMPARE(Prompt().Texts(Kind::Error).size(), size_t{1});
    }
};

QTEST_MAIN(OrderPropDlgTest)
#include "order_prop_dlg_qtest.moc"
