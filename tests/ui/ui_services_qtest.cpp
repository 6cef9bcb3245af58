// With this layer's windows and dialogs registered, every command of the main window is
// available except those whose service comes from elsewhere (the currency dialog once the
// catalog is open, the news client). The vendor page stays away at start-up when the
// presentation is switched off, so a started window never waits on it. The report designer
// opens once, on an empty report, and is asked about its unsaved template when the program
// closes.
#include <QAction>
#include <QApplication>
#include <QPointer>
#include <QTest>

#include "app/main_form.h"
#include "app/window_geometry.h"
#include "support/fake_file_dialogs.h"
#include "ui/designer/report_designer_form.h"
#include "ui/prop_dlg_context.h"
#include "ui/ui_services.h"

using namespace dvk;

class UiServicesTest : public QObject {
    Q_OBJECT

private slots:
    void everyCommandOfThisLayerIsAvailable() {
        test::PropDlgContext context;
        AppContext& ctx = *context.ctx;
        ctx.setup->AutoOpenReg = false;
        ctx.setup->AutoLoadCurrency = false;
        ctx.options.DeveloperMode = true;
        ctx.options.PresentationEnabled = false;
        AppServices services;
        RegisterUiServices(ctx, services);
        test::FakeFileDialogs dialogs;
        TMainForm form(ctx, services, &dialogs);
        form.show();
        QList<Cmd> waiting;
        for (const CommandRow& row : AllCommands())
            if (form.Action(row.id)->property("notAvailableYet").toBool()) waiting << row.id;
        QCOMPARE(waiting, (QList<Cmd>{Cmd::Currency, Cmd::ShowNewsPanel, Cmd::ShowPersonalBand,
                                      Cmd::RequestNews}));
        form.Start();
        QTest::qWait(50);  // the queued start-up actions run; none of them opens a dialog
        QVERIFY(!QApplication::activeModalWidget());

        form.Action(Cmd::ReportDesigner)->trigger();
        form.Action(Cmd::ReportDesigner)->trigger();
        const auto designers = form.findChildren<TReportDesignerForm*>();
        QCOMPARE(designers.size(), 1);
        QCOMPARE(designers[0]->windowTitle(), QString("Дизайнер отчетов - Новый отчет[*]"));
        QVERIFY(designers[0]->isWindow() && designers[0]->isVisible());
        QVERIFY(designers[0]->Action("actPreview")->isEnabled());

        // Closing the program with an unsaved template asks; cancelling keeps both open.
        TReportDesignerForm& designer = *designers[0];
        QVERIFY(designer.Document().AddBand(ReportBandKind::ReportTitle).empty());
        SaveAnswer answer = SaveAnswer::Cancel;
        int asked = 0;
        designer.AskSave = [&](QWidget*, const QString&) {
            ++asked;
            return answer;
        };
        QVERIFY(!form.close());
        QCOMPARE(asked, 1);
        QVERIFY(form.isVisible() && designer.isVisible());
        answer = SaveAnswer::No;
        QVERIFY(form.close());
        QCOMPARE(asked, 2);
    }

    // The designer opens again where the user left it.
    void theDesignerKeepsItsPlace() {
        test::PropDlgContext context;
        AppContext& ctx = *context.ctx;
        WindowGeometry geometry(ctx.keys);
        qApp->installEventFilter(&geometry);
        AppServices services;
        RegisterUiServices(ctx, services);
        QWidget main;
        services.reportDesigner(&main);
        auto* designer = main.findChild<TReportDesignerForm*>();
        designer->setGeometry(40, 50, 640, 480);
        const QPointer<TReportDesignerForm> first = designer;
        QVERIFY(designer->close());
        QTRY_VERIFY(first.isNull());  // the closed window is gone; a new one opens
        services.reportDesigner(&main);
        designer = main.findChild<TReportDesignerForm*>();
        QCOMPARE(designer->size(), QSize(640, 480));
        qApp->removeEventFilter(&geometry);
    }
};

QTEST_MAIN(UiServicesTest)
#include "ui_services_qtest.moc"
