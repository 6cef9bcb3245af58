// The main window: caption and minimum size, routing and enabling, deferred start-up
// actions, the daily currency prompt, shut-down refused by a child, news timer.
#include <QAction>
#include <QCloseEvent>
#include <QDir>
#include <QDockWidget>
#include <QLabel>
#include <QListWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QStatusBar>
#include <QTest>
#include <QToolBar>
#include <QVBoxLayout>
#include <memory>

#include "app/currency_date.h"
#include "app/main_form.h"
#include "app/news_service.h"
#include "catalog/config/key_store.h"
#include "support/fake_file_dialogs.h"
#include "support/recording_prompt.h"
#include "support/temp_folder.h"

using namespace dvk;

namespace {

// A child window that records what the main window asks of it.
class FakeChild : public QWidget, public ChildWindow {
public:
    // The title is shown both as the window caption and as a label, so the child can be seen in
    // screenshots; the minimum size keeps the subwindow readable.
    FakeChild(ChildKind kind, QString title) : kind_(kind) {
        setWindowTitle(title);
        (new QVBoxLayout(this))->addWidget(new QLabel(title));
        setMinimumSize(420, 240);
    }
    ChildKind Kind() const override { return kind_; }
    QWidget* Widget() override { return this; }
    // A child counts as saved once it has a file name, so only the first Save needs a dialog, as
    // saveOffersTheSanitizedOrderNumberOnce checks.
    bool WasSaved() const override { return !file.isEmpty(); }
    QString FileName() const override { return file; }
    QString SuggestedFileName() const override { return suggested; }
    // Records every save and always succeeds. It also adopts the name as the child's file, so the
    // next Save writes to it without asking.
    bool SaveToFile(const QString& name) override {
        saves << name;
        file = name;
        return true;
    }
    // Collects each command the main window routes to this child, so tests can compare the routed
    // sequence.
    void RunCommand(Cmd c) override { commands << c; }
    bool HasMarkedOrders() const override { return marked; }

    ChildKind kind_;
    QString file, suggested;
    QStringList saves;
    QList<Cmd> commands;
    bool marked = false;
    // When set, closeEvent ignores the event; that is how this child refuses the main window's
    // shut-down. closeAsked counts every close attempt, refused or not.
    bool refuseClose = false;
    int closeAsked = 0;

protected:
    void closeEvent(QCloseEvent* event) override {
        ++closeAsked;
        if (refuseClose) event->ignore();
    }
};

using FakeDialogs = test::FakeFileDialogs;

// News service that records the id pairs it is asked for and counts how often each list is shown.
// LastAnswer stays null until hasAnswer is set, which covers the "no answer yet" case.
class FakeNews : public NewsService {
public:
    void OpenSession(const NewsContact&) override {}
    void CloseSession() override {}
    void RequestNews(int common, int personal) override { requests.push_back({common, personal}); }
    NewsAnswer* LastAnswer() override { return hasAnswer ? &answer : nullptr; }
    void ShowCommonNews() override { ++commonShown; }
    void ShowPersonalNews() override { ++personalShown; }
    NewsAnswer answer;
    bool hasAnswer = false;
    std::vector<std::pair<int, int>> requests;
    int commonShown = 0, personalShown = 0;
};

}  // namespace

// Each test starts from fresh storage, a clock fixed at 9 Dec 2026 and no registered services. The
// form is built only when a test calls MakeForm, so the services, setup and options can be set
// before the form reads them.
class MainFormTest : public QObject {
    Q_OBJECT

    std::unique_ptr<test::TempFolder> root;
    std::unique_ptr<KeyStore> keys;
    std::unique_ptr<RecordingPrompt> prompt;
    std::unique_ptr<FixedClock> clock;
    std::unique_ptr<AppContext> ctx;
    std::unique_ptr<AppServices> services;
    // A non-owning view of ownedDialogs. Tests use it to preset the files the dialogs return and
    // to read back the requests the form made.
    FakeDialogs* dialogs = nullptr;
    std::unique_ptr<TMainForm> form;
    QStringList trace;  // the deferred actions in the order they ran

    // All paths lie under the temporary root. ServerDir is created because the currency-date file
    // is kept there. Automatic registry opening and currency loading are switched off, so Start
    // queues nothing unless a test turns them on. developer sets DeveloperMode, which decides
    // whether the developer menu items are visible.
    void MakeContext(bool developer = false) {
        ctx = std::make_unique<AppContext>(*prompt, *clock, *keys);
        ctx->paths.ConfigName = "Main";
        ctx->paths.ServerDir = root->Str() + "/data";
        ctx->paths.OrdersDir = root->Str() + "/data/Orders";
        ctx->paths.SelectionDir = root->Str() + "/data/Selection";
        QDir().mkpath(QString::fromStdString(ctx->paths.ServerDir));
        ctx->options.DeveloperMode = developer;
        ctx->setup = std::make_unique<TdvkSetup>(ctx->paths, *keys, *prompt);
        ctx->setup->AutoOpenReg = false;
        ctx->setup->AutoLoadCurrency = false;
    }
    // Each call makes a new fake dialogs object, and reset deletes the previous one.
    // currencyRatesAreOfferedOncePerDay therefore resets the form before calling this again, so no
    // live form keeps a pointer to deleted dialogs.
    TMainForm& MakeForm() {
        dialogs = new FakeDialogs;
        ownedDialogs.reset(dialogs);
        form = std::make_unique<TMainForm>(*ctx, *services, dialogs);
        form->show();
        return *form;
    }
    std::unique_ptr<FileDialogs> ownedDialogs;

    // The form takes the child. The child just added becomes the active one, which the band and
    // enabling tests rely on.
    FakeChild* AddChild(ChildKind kind, const QString& title) {
        auto* child = new FakeChild(kind, title);
        form->AddChild(child);
        return child;
    }
    // Several rounds of event processing let deferred actions that were queued by other deferred
    // actions run as well.
    void RunQueued() {
        for (int i = 0; i < 5; ++i) QCoreApplication::processEvents();
    }
    // A currency dialog that answers `confirm` and counts.
    void CurrencyDialogAnswers(bool confirm) {
        // Records the dialog's title in trace and returns confirm. true counts as the rates being
        // taken for the day; false counts as cancelled.
        services->currencyDialog = [this, confirm](QWidget*, const QString& title) {
            trace << "currency:" + title;
            return confirm;
        };
    }

private slots:
    void init() {
        root = std::make_unique<test::TempFolder>();
        keys = std::make_unique<KeyStore>(root->Path() / "config");
        prompt = std::make_unique<RecordingPrompt>();
        clock = std::make_unique<FixedClock>(MakeDate(2026, 12, 9));
        services = std::make_unique<AppServices>();
        trace.clear();
        MakeContext();
    }
    // Children are closed while the form still exists. The form is then destroyed before
    // ownedDialogs, because it was given the raw pointer to the dialogs.
    void cleanup() {
        if (form) {
            form->CloseAllChildren();
            form.reset();
        }
        ownedDialogs.reset();
    }

    // The caption carries the configuration name, and the Currency item carries the clock's date
    // as dd.MM.yyyy. Resizing to 300×200 is raised to the 640×480 minimum, while 900×300 keeps its
    // width and only the height is raised.
    void captionFormatsAndMinimumSize() {
        TMainForm& f = MakeForm();
        QCOMPARE(f.windowTitle(), QString("Dorvani ФУРНИТУРА: [Main]"));
        QCOMPARE(f.Action(Cmd::Currency)->text(), QString("Курсы валют на 09.12.2026"));
        QCOMPARE(QLocale().decimalPoint(), QString(","));
        QCOMPARE(ctx->formats.CurrencyString, std::string(" "));
        f.resize(300, 200);
        QCOMPARE(f.size(), QSize(640, 480));
        f.resize(900, 300);
        QCOMPARE(f.size(), QSize(900, 480));
    }

    // Route depends only on the command and the active child's kind. For example, NewButton opens
    // an order with no child or a registry, but a selection when a selection is active.
    void routingTable() {
        struct Row {
            Cmd cmd;
            ChildKind kind;
            Handler handler;
        } rows[] = {
            {Cmd::NewButton, ChildKind::None, Handler::NewOrder},
            {Cmd::NewButton, ChildKind::Registry, Handler::NewOrder},
            {Cmd::NewButton, ChildKind::Selection, Handler::NewSelection},
            {Cmd::NewSelection, ChildKind::Registry, Handler::NewSelectionFromRegistry},
            {Cmd::NewSelection, ChildKind::Order, Handler::NewSelection},
            {Cmd::Open, ChildKind::Selection, Handler::OpenSelections},
            {Cmd::Open, ChildKind::Registry, Handler::OpenOrders},
            {Cmd::Save, ChildKind::Registry, Handler::Nothing},
            {Cmd::Save, ChildKind::Selection, Handler::Save},
            {Cmd::Close, ChildKind::None, Handler::Nothing},
            {Cmd::Close, ChildKind::Registry, Handler::CloseActive},
            {Cmd::EditItem, ChildKind::Selection,
             Handler::Nothing},  // no editing of a selection item
            {Cmd::DeleteItem, ChildKind::Selection, Handler::Child},
            {Cmd::Print, ChildKind::Registry, Handler::Nothing},
            {Cmd::RegArchive, ChildKind::Order, Handler::Nothing},
            {Cmd::NavRefresh, ChildKind::Registry, Handler::Child},
            {Cmd::Registry, ChildKind::Order, Handler::RegistryWindow},
            {Cmd::Currency, ChildKind::None, Handler::QueueCurrencyDialog},
        };
        for (const Row& r : rows) QCOMPARE(Route(r.cmd, r.kind), r.handler);
    }

    // With no services registered, the commands whose handlers need one are disabled and marked
    // with the not-available tip and property. PrinterSetup and Cascade need no service; Save,
    // Print and Close need an active child; developer items are hidden.
    void commandsWithoutTheirWindowsAreNotAvailableYet() {
        TMainForm& f = MakeForm();
        for (Cmd c : {Cmd::NewOrder, Cmd::Open, Cmd::Registry, Cmd::FirmInfo, Cmd::About,
                      Cmd::RequestNews}) {
            QVERIFY(!f.Action(c)->isEnabled());
            QCOMPARE(f.Action(c)->statusTip(), QString(kNotAvailableYet));
            QVERIFY(f.Action(c)->property("notAvailableYet").toBool());
        }
        QVERIFY(f.Action(Cmd::PrinterSetup)->isEnabled());
        QVERIFY(f.Action(Cmd::Cascade)->isEnabled());
        for (Cmd c : {Cmd::Save, Cmd::SaveAs, Cmd::SaveAll, Cmd::Print, Cmd::Close, Cmd::CloseAll})
            QVERIFY(!f.Action(c)->isEnabled());
        for (Cmd c : {Cmd::ReportDesigner, Cmd::PartsCatalog, Cmd::FtpSetup})
            QVERIFY(!f.Action(c)->isVisible());

        // Registering newOrder alone enables both NewOrder and NewButton, since with no child
        // NewButton routes to the new-order handler.
        services->newOrder = [] { return new FakeChild(ChildKind::Order, "Заказ"); };
        f.UpdateMenuItems();
        QVERIFY(f.Action(Cmd::NewOrder)->isEnabled());
        QVERIFY(f.Action(Cmd::NewButton)->isEnabled());
        QVERIFY(!f.Action(Cmd::NewOrder)->property("notAvailableYet").toBool());
    }

    // Availability comes from the services the commands' handlers open: exactly these wait for
    // a service, and every command is available once all services are registered.
    void availabilityFollowsTheRegisteredServices() {
        TMainForm& f = MakeForm();
        QList<Cmd> waiting;
        // The expected list follows the order of AllCommands, so a change in that order fails the
        // comparison even when the same commands wait.
        for (const CommandRow& row : AllCommands())
            if (f.Action(row.id)->property("notAvailableYet").toBool()) waiting << row.id;
        QCOMPARE(waiting,
                 (QList<Cmd>{Cmd::Registry, Cmd::NewOrder, Cmd::NewSelection, Cmd::NewButton,
                             Cmd::Open, Cmd::OpenOrders, Cmd::OpenSelections, Cmd::ReportDesigner,
                             Cmd::Currency, Cmd::FirmInfo, Cmd::Options, Cmd::FtpSetup,
                             Cmd::PartsCatalog, Cmd::PriceGroups, Cmd::Presentation, Cmd::About,
                             Cmd::ShowNewsPanel, Cmd::ShowPersonalBand, Cmd::RequestNews}));

        FakeNews news;
        // The stubs are never called here; only whether each service is set matters for
        // availability.
        services->newOrder = [] { return nullptr; };
        services->newSelection = [](ChildWindow*) { return nullptr; };
        services->openOrder = services->openSelection = [](const QString&) { return nullptr; };
        services->newRegistry = [] { return nullptr; };
        services->currencyDialog = [](QWidget*, const QString&) { return false; };
        services->firmInfoDialog = services->optionsDialog =
            services->ftpDialog = [](QWidget*) { return false; };
        services->priceGroupDialog = services->partsCatalogDialog = services->aboutDialog =
            services->presentation = services->reportDesigner = [](QWidget*) {};
        services->news = &news;
        f.UpdateMenuItems();
        for (const CommandRow& row : AllCommands())
            QVERIFY2(!f.Action(row.id)->property("notAvailableYet").toBool(), row.text);
        // A service registered alone makes available only what it opens.
        *services = AppServices{};
        services->openSelection = [](const QString&) { return nullptr; };
        f.UpdateMenuItems();
        for (Cmd c : {Cmd::Open, Cmd::OpenSelections}) QVERIFY(f.Action(c)->isEnabled());
        for (Cmd c : {Cmd::OpenOrders, Cmd::NewButton}) QVERIFY(!f.Action(c)->isEnabled());
    }

    void developerItemsShowOnlyInDeveloperMode() {
        MakeContext(true);
        TMainForm& f = MakeForm();
        for (Cmd c : {Cmd::ReportDesigner, Cmd::PartsCatalog, Cmd::FtpSetup})
            QVERIFY(f.Action(c)->isVisible());
        // Adding a child makes the form update its menu items again, and the developer item must
        // stay visible through that update.
        AddChild(ChildKind::Order, "1");
        QVERIFY(f.Action(Cmd::FtpSetup)->isVisible());
    }

    void bandsAndEnablingFollowTheActiveChild() {
        TMainForm& f = MakeForm();
        auto bar = [&](const char* name) { return f.findChild<QToolBar*>(name); };
        // The bars' right-click menu offers a band only while its child is active.
        auto offered = [&] {
            QStringList titles;
            std::unique_ptr<QMenu> menu(f.createPopupMenu());
            for (QAction* a : menu->actions())
                if (a->isVisible() && !a->isSeparator()) titles << a->text();
            return titles;
        };
        QVERIFY(bar("OrderBand")->isHidden() && bar("RegistryBand")->isHidden());
        QVERIFY(!offered().contains("Заказ") && !offered().contains("Реестр заказов"));

        FakeChild* order = AddChild(ChildKind::Order, "Заказ 1");
        QVERIFY(!bar("OrderBand")->isHidden() && bar("RegistryBand")->isHidden());
        QVERIFY(offered().contains("Заказ") && !offered().contains("Реестр заказов"));
        for (Cmd c : {Cmd::Save, Cmd::SaveAs, Cmd::SaveAll, Cmd::Print, Cmd::EditItem, Cmd::Close,
                      Cmd::CloseAll})
            QVERIFY(f.Action(c)->isEnabled());
        QVERIFY(!f.Action(Cmd::RegRegister)->isEnabled());

        FakeChild* registry = AddChild(ChildKind::Registry, "Реестр");
        QVERIFY(bar("OrderBand")->isHidden() && !bar("RegistryBand")->isHidden());
        QVERIFY(!f.Action(Cmd::Save)->isEnabled());
        QVERIFY(!f.Action(Cmd::Print)->isEnabled());
        QVERIFY(f.Action(Cmd::RegRegister)->isEnabled());

        f.Execute(Cmd::RegOpen);
        f.Execute(Cmd::NavFirst);
        // Print is disabled while the registry is active, so Execute drops it and the registry
        // receives only RegOpen and NavFirst.
        f.Execute(Cmd::Print);  // disabled for the registry: nothing happens
        QCOMPARE(registry->commands, (QList<Cmd>{Cmd::RegOpen, Cmd::NavFirst}));

        // Making the first subwindow, the order, active again sends Print and DeleteItem to the
        // order.
        f.MdiArea()->setActiveSubWindow(f.MdiArea()->subWindowList().first());
        f.Execute(Cmd::Print);
        f.Execute(Cmd::DeleteItem);
        QCOMPARE(order->commands, (QList<Cmd>{Cmd::Print, Cmd::DeleteItem}));
    }

    // With no active child, Open uses filter 1 and OrdersDir and passes each chosen file to
    // openOrder. With a selection active, it uses filter 3 and SelectionDir and passes the file to
    // openSelection.
    void openPresetsFilterAndFolderByActiveChild() {
        QStringList opened;
        services->openOrder = [&](const QString& file) {
            opened << "order:" + file;
            return nullptr;
        };
        services->openSelection = [&](const QString& file) {
            opened << "selection:" + file;
            return nullptr;
        };
        TMainForm& f = MakeForm();
        dialogs->openFiles = {"/a.dfo370", "/b.dfo370"};
        f.Execute(Cmd::Open);
        QCOMPARE(dialogs->opens.back().filterIndex, 1);
        QCOMPARE(dialogs->opens.back().title, QString("Открыть..."));
        QCOMPARE(dialogs->opens.back().folder, QString::fromStdString(ctx->paths.OrdersDir));
        QCOMPARE(dialogs->opens.back().filters,
                 (QStringList{"Заказ 370 (*.dfo370)", "Заказ 317 (*.dfo)", "Выборка (*.dfs370)"}));
        QCOMPARE(opened, (QStringList{"order:/a.dfo370", "order:/b.dfo370"}));

        AddChild(ChildKind::Selection, "Выборка");
        opened.clear();
        dialogs->openFiles = {"/c.dfs370"};
        f.Execute(Cmd::Open);
        QCOMPARE(dialogs->opens.back().filterIndex, 3);
        QCOMPARE(dialogs->opens.back().folder, QString::fromStdString(ctx->paths.SelectionDir));
        QCOMPARE(opened, QStringList{"selection:/c.dfs370"});
    }

    void saveOffersTheSanitizedOrderNumberOnce() {
        TMainForm& f = MakeForm();
        FakeChild* order = AddChild(ChildKind::Order, "Заказ");
        // The slash and colon in the suggested number become underscores, so the dialog proposes
        // 12_3_A with the dfo370 suffix.
        order->suggested = "12/3:A";
        dialogs->saveAs = "/orders/12_3_A.dfo370";
        f.Execute(Cmd::Save);
        QCOMPARE(dialogs->saves.size(), size_t(1));
        QCOMPARE(dialogs->saves[0].title, QString("Сохранить заказ..."));
        QCOMPARE(dialogs->saves[0].fileName, QString("12_3_A"));
        QCOMPARE(dialogs->saves[0].defaultSuffix, QString("dfo370"));
        QCOMPARE(dialogs->saves[0].filters, (QStringList{"Заказ (*.dfo370)", "Все файлы (*.*)"}));
        f.Execute(Cmd::Save);  // saved before: no dialog
        QCOMPARE(dialogs->saves.size(), size_t(1));
        QCOMPARE(order->saves, (QStringList{"/orders/12_3_A.dfo370", "/orders/12_3_A.dfo370"}));
        // Once the order has a file, SaveAs proposes its full path rather than the sanitized
        // number.
        f.Execute(Cmd::SaveAs);  // offers the current name
        QCOMPARE(dialogs->saves.back().fileName, QString("/orders/12_3_A.dfo370"));
    }

    // Both start-up switches are on, and the stored order window state 2 makes the first child
    // open maximized. Start only queues the actions; they run in the main loop as registry,
    // presentation, currency.
    void startQueuesTheDeferredActionsInOrder() {
        ctx->setup->AutoOpenReg = true;
        ctx->setup->AutoLoadCurrency = true;
        services->newRegistry = [this] {
            trace << "registry";
            return new FakeChild(ChildKind::Registry, "Реестр");
        };
        services->presentation = [this](QWidget*) { trace << "presentation"; };
        CurrencyDialogAnswers(false);
        ctx->setup->TechnologOrderWinState = 2;
        TMainForm& f = MakeForm();
        f.Start();
        QVERIFY(trace.isEmpty());  // nothing runs before the main loop
        RunQueued();
        QCOMPARE(trace,
                 (QStringList{"registry", "presentation", "currency:Курсы валют на 09.12.2026"}));
        QVERIFY(f.MdiArea()->subWindowList().first()->isMaximized());  // the first child's state

        // The registry command brings the existing window forward instead of a second one.
        AddChild(ChildKind::Order, "Заказ");
        // A registry already exists, so Registry makes it active instead of opening another; the
        // window count stays at 2.
        f.Execute(Cmd::Registry);
        RunQueued();
        QCOMPARE(f.MdiArea()->subWindowList().size(), 2);
        QCOMPARE(f.ActiveChild()->Kind(), ChildKind::Registry);
    }

    // PresentationEnabled only suppresses the presentation at start-up; the menu command still
    // runs it.
    void noPresentationOptionSkipsItAtStartOnly() {
        ctx->options.PresentationEnabled = false;
        services->presentation = [this](QWidget*) { trace << "presentation"; };
        TMainForm& f = MakeForm();
        f.Start();
        RunQueued();
        QVERIFY(trace.isEmpty());
        f.Execute(Cmd::Presentation);
        RunQueued();
        QCOMPARE(trace, QStringList{"presentation"});
    }

    void currencyRatesAreOfferedOncePerDay() {
        ctx->setup->AutoLoadCurrency = true;
        // The file that records the day on which the currency rates were last taken.
        const auto lcu = CurrencyDateFile(ctx->paths.ServerDir, "/nonexistent");
        // Rebuilds the form and starts it, like a new program start, and returns how many currency
        // dialogs were shown. A cancel writes nothing, a confirm records the day, and a second
        // start on the same day shows nothing.
        auto start = [&] {
            form.reset();
            trace.clear();
            MakeForm().Start();
            RunQueued();
            return trace.size();
        };
        CurrencyDialogAnswers(false);  // cancelled: asked again at the next start
        QCOMPARE(start(), qsizetype(1));
        QVERIFY(!std::filesystem::exists(lcu));
        CurrencyDialogAnswers(true);
        QCOMPARE(start(), qsizetype(1));
        QCOMPARE(ReadCurrencyDate(lcu, clock->Now()), MakeDate(2026, 12, 9));
        QCOMPARE(start(), qsizetype(0));  // the same day
        clock->Set(MakeDateTime(2026, 12, 10, 8, 30, 0));
        QCOMPARE(start(), qsizetype(1));  // the next day
        QCOMPARE(ReadCurrencyDate(lcu, clock->Now()), MakeDate(2026, 12, 10));

        // The menu item offers it on any day; with the switch off nothing is recorded.
        ctx->setup->AutoLoadCurrency = false;
        clock->Set(MakeDate(2026, 12, 11));
        QCOMPARE(start(), qsizetype(0));
        form->Execute(Cmd::Currency);
        RunQueued();
        QCOMPARE(trace.size(), qsizetype(1));
        QCOMPARE(ReadCurrencyDate(lcu, clock->Now()), MakeDate(2026, 12, 10));
    }

    // The window state 1 is preset so the test can see whether a close writes it. The refused
    // close keeps the window visible and the state unchanged, yet the other child is still asked
    // and closes. Once closing is allowed, the state is written, 0 here.
    void shutDownRefusedByAChildKeepsTheWindowAndAsksTheOthers() {
        ctx->setup->TechnologMainWinState = 1;
        TMainForm& f = MakeForm();
        FakeChild* first = AddChild(ChildKind::Order, "1");
        FakeChild* last = AddChild(ChildKind::Order, "2");
        last->refuseClose = true;
        QVERIFY(!f.close());
        QVERIFY(f.CloseRefused());
        QVERIFY(f.isVisible());
        QCOMPARE(last->closeAsked, 1);
        QCOMPARE(f.MdiArea()->subWindowList().size(),
                 1);  // the first one was still asked, and closed
        Q_UNUSED(first);
        QCOMPARE(ctx->setup->TechnologMainWinState, uint8_t(1));  // not written on a refusal

        last->refuseClose = false;
        QVERIFY(f.close());
        QVERIFY(!f.CloseRefused());
        QCOMPARE(ctx->setup->TechnologMainWinState, uint8_t(0));
    }

    void newsTimerAndPanels() {
        FakeNews news;
        services->news = &news;
        TMainForm& f = MakeForm();
        // With no answer, the timer falls back to 300000 ms. An answer whose TimerInterval is 3
        // gives 10000 ms.
        f.RefreshNews();
        QCOMPARE(f.NewsTimerInterval(), 300000);  // no answer yet

        news.hasAnswer = true;
        news.answer.TimerInterval = 3;
        news.answer.Common = {true, 41, "Новая система"};
        news.answer.Personal = {true, 7, "Счёт"};
        // Refreshing shows both news kinds, clears their HasNew flags and stores the ids 41 and 7
        // for the next request.
        f.RefreshNews();
        QCOMPARE(f.NewsTimerInterval(), 10000);
        QVERIFY(f.Action(Cmd::ShowNewsPanel)->isChecked());
        QVERIFY(f.Action(Cmd::ShowPersonalBand)->isChecked());
        QVERIFY(!news.answer.Common.HasNew && !news.answer.Personal.HasNew);
        QCOMPARE(f.LastCommonNewsId, 41);
        QCOMPARE(f.LastPersonalNewsId, 7);

        // Ticks alternate: the first requests news newer than the stored ids, and the second shows
        // the result and leaves NewsToggle false.
        f.NewsTimerTick();  // asks the server
        QCOMPARE(news.requests, (std::vector<std::pair<int, int>>{{41, 7}}));
        f.NewsTimerTick();  // shows what came
        QCOMPARE(news.requests.size(), size_t(1));
        QVERIFY(!f.NewsToggle);

        // Both lists open from the keyboard as from a click.
        auto* newsList = f.findChild<QDockWidget*>("NewsPanel")->findChild<QListWidget*>();
        QTest::keyClick(newsList, Qt::Key_Return);
        QTRY_COMPARE(news.commonShown, 1);
        auto* band = f.findChild<QLabel*>("PersonalBandText");
        QCOMPARE(band->focusPolicy(), Qt::StrongFocus);
        QTest::keyClick(band, Qt::Key_Return);
        QTRY_COMPARE(news.personalShown, 1);
    }

    // Runs only when DVK_SCREENSHOT_DIR names a folder. The waits let the layout settle before
    // each grab.
    void screenshot() {
        const QByteArray dir = qgetenv("DVK_SCREENSHOT_DIR");
        if (dir.isEmpty()) QSKIP("DVK_SCREENSHOT_DIR not set");
        QDir().mkpath(dir);
        ctx->options.DeveloperMode = false;
        TMainForm& f = MakeForm();
        f.resize(1000, 640);
        QTest::qWait(200);
        QVERIFY(f.grab().save(QString(dir) + "/main-window.png"));
        AddChild(ChildKind::Order, "Заказ №1");
        AddChild(ChildKind::Registry, "Реестр заказов");
        QTest::qWait(200);
        QVERIFY(f.grab().save(QString(dir) + "/main-window-children.png"));
    }
};

QTEST_MAIN(MainFormTest)
#include "main_form_qtest.moc"
