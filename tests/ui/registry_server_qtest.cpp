// The windows with a registry shared through a server (a PostgreSQL server the test starts):
// the registry window showing what another workstation changed without a click, an edit in
// progress outliving that and refused when its row changed, reading again on activation, a
// server that cannot be reached or refuses the login at opening, a server lost while the
// window is open, and saving an order while the server is down.
#include <QEvent>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <QTableView>
#include <QTest>
#include <filesystem>
#include <memory>

#include "catalog/config/key_store.h"
#include "documents/order.h"
#include "documents/registry.h"
#include "documents/registry_local.h"
#include "documents/registry_pg.h"
#include "support/fake_file_dialogs.h"
#include "support/fixture_catalog.h"
#include "support/pg_server.h"
#include "support/recording_prompt.h"
#include "support/temp_folder.h"
#include "ui/order_form.h"
#include "ui/order_list_form.h"
#include "ui/registry_model.h"

using namespace dvk;
namespace fs = std::filesystem;

namespace {

RegistryRecord Sample(const std::string& no, const std::string& customer, int day) {
    RegistryRecord r;
    r.No = no, r.Customer = customer, r.Object = "Дача";
    r.RegDate = MakeDate(2026, 12, day);
    r.OrderFile = no + ".DFO";
    return r;
}

// Customers in another order than the numbers, so that the grid's sort shows.
void AddSamples(RegistryStore& store) {
    store.Transact([](RegistryTransaction& tx) {
        tx.Insert(Sample("10", "Сиваков", 3));
        tx.Insert(Sample("11", "Иванов", 1));
        tx.Insert(Sample("12", "Петров", 5));
        tx.Insert(Sample("13", "Кузнецов", 2));
    });
}

void Change(RegistryStore& store, const std::string& number,
            const std::function<void(RegistryRecord&)>& edit) {
    store.Transact([&](RegistryTransaction& tx) {
        auto row = tx.Find(number);
        if (!row) qFatal("no row to change");
        edit(*row);
        tx.Update(number, *row);
    });
}

QStringList Numbers(const TOrderListForm& form) {
    QStringList out;
    for (int row = 0; row < form.Model()->rowCount(); ++row)
        out << QString::fromStdString(form.Model()->Row(row).No);
    return out;
}

std::vector<std::string> NumbersIn(RegistryStore& store) {
    std::vector<std::string> out;
    for (const RegistryRecord& r : store.ReadAll()) out.push_back(r.No);
    return out;
}

const char* const kRetry =
    "\r\nЗаказ сохранен, регистрация будет повторена при следующем сохранении.";

}  // namespace

class RegistryServerTest : public QObject {
    Q_OBJECT

    std::unique_ptr<test::TempFolder> root;
    std::unique_ptr<test::FixtureCatalog> catalog;
    std::unique_ptr<KeyStore> keys;
    std::unique_ptr<RecordingPrompt> prompt;
    std::unique_ptr<FixedClock> clock;
    std::unique_ptr<AppContext> ctx;
    test::FakeFileDialogs dialogs;

    // The configuration's registry: a server ("" for none) beside the registry folder.
    void UseServer(const std::string& conninfo) {
        ctx->paths.RegistryServer = conninfo;
        ctx->workspace->paths = ctx->paths;
    }
    // A conninfo naming a socket folder where no server listens.
    std::string NoServer() const {
        return "host=" + root->Str() + " port=5432 dbname=registry connect_timeout=2";
    }
    std::unique_ptr<TOrderListForm> OpenForm() {
        auto form = TOrderListForm::Open(*ctx, nullptr, &dialogs);
        if (form) {
            form->resize(900, 500);
            form->show();
        }
        return form;
    }
    static void Activate(QWidget& window) {
        QEvent activate(QEvent::WindowActivate);
        QCoreApplication::sendEvent(&window, &activate);
    }

private slots:
    void initTestCase() { (void)test::PgServer::Shared(); }
    void init() {
        root = std::make_unique<test::TempFolder>();
        catalog = std::make_unique<test::FixtureCatalog>();
        keys = std::make_unique<KeyStore>(root->Path() / "config");
        prompt = std::make_unique<RecordingPrompt>();
        clock = std::make_unique<FixedClock>(MakeDate(2026, 12, 9));
        ctx = std::make_unique<AppContext>(*prompt, *clock, *keys);
        ctx->paths.OrdersDir = root->Str() + "/Orders";
        ctx->paths.RegistryDir = root->Str() + "/Registry";
        ctx->setup = std::make_unique<TdvkSetup>(ctx->paths, *keys, *prompt);
        ctx->workspace = std::make_unique<Workspace>(catalog->Get(), *prompt, *clock);
        ctx->workspace->paths = ctx->paths;
        dialogs = test::FakeFileDialogs{};
    }
    void cleanup() {
        ctx.reset();
        catalog.reset();
    }

    // Another workstation inserts, changes and removes rows: the grid shows it by itself, in
    // its sort, narrowed by its search, with its marks and its current row.
    void rowsChangedElsewhereShowWithoutAClick() {
        const std::string db = test::PgServer::Shared().CreateDatabase();
        UseServer(db);
        const auto other = OpenPgRegistryStore(db, "");
        AddSamples(*other);
        auto form = OpenForm();
        QVERIFY(form);
        QCOMPARE(form->windowTitle(), QString("Реестр заказов"));
        form->Model()->sort(RegistryModel::Customer, Qt::AscendingOrder);
        form->Model()->SetMarked(form->Model()->RowOfNumber("10"), true);
        form->findChild<QLineEdit*>("Search")->setText("е");
        QCOMPARE(Numbers(*form), (QStringList{"13", "12"}));  // Кузнецов, Петров
        form->SetCurrentNumber("12");

        other->Transact([](RegistryTransaction& tx) {
            tx.Insert(Sample("14", "Белов", 6));
            tx.Remove("13");
        });
        Change(*other, "11", [](RegistryRecord& r) { r.Customer = "Яковлев"; });
        QTRY_COMPARE(Numbers(*form), (QStringList{"14", "12", "11"}));
        QCOMPARE(form->CurrentNumber(), std::string("12"));
        QCOMPARE(form->Model()->MarkedNumbers(), std::vector<std::string>{"10"});
        QCOMPARE(form->findChild<QLineEdit*>("Search")->text(), QString("е"));

        // The current row gone: the grid moves to the row after it.
        other->Transact([](RegistryTransaction& tx) { tx.Remove("12"); });
        QTRY_COMPARE(Numbers(*form), (QStringList{"14", "11"}));
        QCOMPARE(form->CurrentNumber(), std::string("11"));
        QCOMPARE(form->findChild<QLineEdit*>("DetailCustomer")->text(), QString("Яковлев"));
        QVERIFY(prompt->Silent());
    }

    // A remark being typed stays in its field through a reload; posted later, it is written
    // when its row stayed as read, and refused with the message when another workstation
    // changed that row meanwhile (the other remark stays).
    void anEditInProgressOutlivesAReload_data() {
        QTest::addColumn<QString>("changed");  // the row the other workstation changes
        QTest::addColumn<bool>("written");
        QTest::newRow("another row changed") << "11" << true;
        QTest::newRow("the edited row changed") << "12" << false;
    }
    void anEditInProgressOutlivesAReload() {
        QFETCH(QString, changed);
        QFETCH(bool, written);
        const std::string db = test::PgServer::Shared().CreateDatabase();
        UseServer(db);
        const auto other = OpenPgRegistryStore(db, "");
        AddSamples(*other);
        auto form = OpenForm();
        form->SetCurrentNumber("12");
        auto* note = form->findChild<QPlainTextEdit*>("DetailNote");
        note->setFocus();
        QTest::keyClicks(note, "call first");

        Change(*other, changed.toStdString(), [](RegistryRecord& r) {
            r.Customer = "Волков";
            r.Note = "from elsewhere";
        });
        QTRY_COMPARE(form->Model()->FindRow(changed.toStdString())->Customer,
                     std::string("Волков"));
        QCOMPARE(note->toPlainText(), QString("call first"));
        QCOMPARE(form->CurrentNumber(), std::string("12"));
        QVERIFY(prompt->Silent());

        form->SetCurrentNumber("10");  // leaving the row posts the remark
        const auto errors = prompt->Texts(RecordingPrompt::Kind::Error);
        if (written) {
            QVERIFY(errors.empty());
        } else {
            QCOMPARE(errors, std::vector<std::string>{ChangedElsewhereText("12")});
        }
        const std::string kept = written ? "call first" : "from elsewhere";
        QCOMPARE(form->Model()->FindRow("12")->Note, kept);
        std::optional<RegistryRecord> stored;
        other->Transact([&](RegistryTransaction& tx) { stored = tx.Find("12"); });
        QCOMPARE(stored->Note, kept);
    }

    // A store without a change signal (the local one) is read again when its window is
    // activated among the main window's child windows.
    void activationReadsTheRegistryAgain() {
        auto form = OpenForm();
        QMdiArea mdi;
        auto* orderWindow = mdi.addSubWindow(new QWidget);
        QMdiSubWindow* registryWindow = mdi.addSubWindow(form.release());
        mdi.resize(900, 600);
        mdi.show();
        orderWindow->show();
        registryWindow->show();
        QVERIFY(QTest::qWaitForWindowActive(&mdi));
        mdi.setActiveSubWindow(orderWindow);
        auto* shown = qobject_cast<TOrderListForm*>(registryWindow->widget());
        QCOMPARE(shown->Model()->rowCount(), 0);

        LocalRegistryStore other(ctx->paths.RegistryDir, *prompt);
        AddSamples(other);
        QTest::qWait(50);
        QCOMPARE(shown->Model()->rowCount(), 0);  // nothing tells it before
        mdi.setActiveSubWindow(registryWindow);
        QCOMPARE(Numbers(*shown), (QStringList{"10", "11", "12", "13"}));
        QVERIFY(prompt->Silent());
    }

    // A server that cannot be reached or refuses the login: the user is told why and offered
    // the local registry of the registry folder; "No", or no folder, opens no window.
    void anUnreachableServerOffersTheLocalRegistry_data() {
        QTest::addColumn<bool>("listening");  // a server runs, but refuses the role
        QTest::addColumn<bool>("folder");
        QTest::addColumn<bool>("answer");
        QTest::newRow("no server, local taken") << false << true << true;
        QTest::newRow("no server, declined") << false << true << false;
        QTest::newRow("login refused, local taken") << true << true << true;
        QTest::newRow("no server, no registry folder") << false << false << true;
    }
    void anUnreachableServerOffersTheLocalRegistry() {
        QFETCH(bool, listening);
        QFETCH(bool, folder);
        QFETCH(bool, answer);
        {
            LocalRegistryStore local(ctx->paths.RegistryDir, *prompt);
            AddSamples(local);
        }
        if (!folder) ctx->paths.RegistryDir.clear();
        UseServer(listening ? test::PgServer::Shared().CreateDatabase() + " user=stranger"
                            : NoServer());
        prompt->answers = {answer};
        auto form = OpenForm();

        QCOMPARE(bool(form), folder && answer);
        const auto asked = prompt->Texts(RecordingPrompt::Kind::Confirm);
        const auto errors = prompt->Texts(RecordingPrompt::Kind::Error);
        QCOMPARE(asked.size() + errors.size(), size_t(1));
        const QString said = QString::fromStdString(folder ? asked[0] : errors[0]);
        QVERIFY2(said.startsWith("Сервер реестра недоступен:\r\n"), qPrintable(said));
        QVERIFY2(said.contains(listening ? "stranger" : "Нет связи с сервером реестра"),
                 qPrintable(said));
        QCOMPARE(said.endsWith("\r\nОткрыть локальный реестр этой рабочей станции?"), folder);
        if (!form) return;
        QCOMPARE(form->windowTitle(), QString("Реестр заказов (локальный)"));
        QCOMPARE(Numbers(*form), (QStringList{"10", "11", "12", "13"}));
    }

    // The server stops while the window is open: its loss is shown once, however often the
    // window is activated afterwards.
    void aServerLostWhileOpenIsShownOnce() {
        test::PgServer server;
        UseServer(server.CreateDatabase());
        AddSamples(*OpenPgRegistryStore(ctx->paths.RegistryServer, ""));
        auto form = OpenForm();
        form->SetCurrentNumber("12");
        server.Stop();
        QTRY_COMPARE(prompt->Texts(RecordingPrompt::Kind::Error).size(), size_t(1));
        for (int i = 0; i < 3; ++i) {
            Activate(*form);
            QTest::qWait(20);
        }
        const auto errors = prompt->Texts(RecordingPrompt::Kind::Error);
        QCOMPARE(errors.size(), size_t(1));
        QVERIFY2(errors[0].starts_with("Нет связи с сервером реестра"), errors[0].c_str());
        QCOMPARE(Numbers(*form), (QStringList{"10", "11", "12", "13"}));  // as last read
        QCOMPARE(form->CurrentNumber(), std::string("12"));
    }

    // Saves while the server is down write the order file and say once that the registration
    // waits; the order keeps the number it was registered under, so the first save that
    // reaches the server renames that row instead of adding a second one.
    void savingWhileTheServerIsDown() {
        const std::string db = test::PgServer::Shared().CreateDatabase();
        const auto registry = OpenPgRegistryStore(db, "");
        ctx->setup->AutoReg = true;
        TOrderForm form(*ctx, OrderEditors{}, &dialogs);
        form.Order().OrderNo = "A-1";
        UseServer(db);
        QVERIFY(form.SaveOrder(QString::fromStdString(ctx->paths.OrdersDir + "/A-1.dfo370")));
        QCOMPARE(NumbersIn(*registry), std::vector<std::string>{"A-1"});

        UseServer(NoServer());
        form.Order().OrderNo = "A-2";
        prompt->answers = {false};  // the file keeps its name
        for (int save = 0; save < 2; ++save) {
            prompt->events.clear();
            QVERIFY(form.SaveOrder({}));
            const auto errors = prompt->Texts(RecordingPrompt::Kind::Error);
            QCOMPARE(errors.size(), size_t(1));
            QVERIFY2(errors[0].starts_with("Нет связи с сервером реестра"), errors[0].c_str());
            QVERIFY2(errors[0].ends_with(kRetry), errors[0].c_str());
            QCOMPARE(form.PendingRegistrationFrom, std::optional<std::string>("A-1"));
        }
        TdvkOrder written(*prompt, *clock);
        QVERIFY(written.LoadFromFile(ctx->paths.OrdersDir + "/A-1.dfo370"));
        QCOMPARE(written.OrderNo, std::string("A-2"));
        QCOMPARE(NumbersIn(*registry), std::vector<std::string>{"A-1"});

        UseServer(db);
        prompt->events.clear();
        QVERIFY(form.SaveOrder({}));
        QVERIFY(prompt->Silent());
        QCOMPARE(NumbersIn(*registry), std::vector<std::string>{"A-2"});
        QVERIFY(!form.PendingRegistrationFrom);
    }

    // A new order's first save checks its number in the registry too: one message for both.
    void aNewOrderSavedWhileTheServerIsDown() {
        const std::string db = test::PgServer::Shared().CreateDatabase();
        ctx->setup->AutoReg = true;
        UseServer(NoServer());
        TOrderForm form(*ctx, OrderEditors{}, &dialogs);
        form.Order().OrderNo = "B-1";
        QVERIFY(form.SaveOrder(QString::fromStdString(ctx->paths.OrdersDir + "/B-1.dfo370")));
        const auto errors = prompt->Texts(RecordingPrompt::Kind::Error);
        QCOMPARE(errors.size(), size_t(1));
        QVERIFY2(errors[0].ends_with(kRetry), errors[0].c_str());
        QVERIFY(fs::exists(ctx->paths.OrdersDir + "/B-1.dfo370"));
        QCOMPARE(form.PendingRegistrationFrom, std::optional<std::string>(""));

        UseServer(db);
        prompt->events.clear();
        QVERIFY(form.SaveOrder({}));
        QVERIFY(prompt->Silent());
        QCOMPARE(NumbersIn(*OpenPgRegistryStore(db, "")), std::vector<std::string>{"B-1"});
    }
};

QTEST_MAIN(RegistryServerTest)
#include "registry_server_qtest.moc"
