// The fittings dialog on the shipped demo catalog: a tilt-and-turn sash, a stulp pair and an
// arch open on their stored choice without a message, their item list pages list priced
// items of every sash, and OK keeps what the page showed. With DVK_FURN_SHOTS set to a folder
// (under Xvfb and a window manager) each dialog is also shown and the screen captured there,
// main page and item list page, for a person to look at.
#include <QLabel>
#include <QProcess>
#include <QTabWidget>
#include <QTest>

#include "support/furn_demo_scenes.h"
#include "ui/furn_items_page.h"
#include "ui/furn_lists.h"
#include "ui/furn_preview.h"
#include "ui/set_furn_dlg.h"

using namespace dvk;
using test::DemoScene;

class SetFurnDlgDemoTest : public QObject {
    Q_OBJECT

    static void Capture(QWidget& window, const QString& name) {
        const QString folder = qEnvironmentVariable("DVK_FURN_SHOTS");
        if (folder.isEmpty()) return;
        window.show();
        window.raise();
        window.activateWindow();
        QTest::qWait(600);
        QProcess::execute("import", {"-window", "root", folder + "/" + name + ".png"});
    }

private slots:
    void opensAppliesAndConfirms_data() {
        QTest::addColumn<int>("scene");
        QTest::addColumn<int>("sashes");
        QTest::newRow("tilt_turn") << int(DemoScene::TiltTurn) << 1;
        QTest::newRow("stulp_pair") << int(DemoScene::StulpPair) << 2;
        QTest::newRow("arch") << int(DemoScene::Arch) << 1;
    }
    void opensAppliesAndConfirms() {
        QFETCH(int, scene);
        QFETCH(int, sashes);
        test::FurnDemo demo;
        TdvkConstruction& pos = demo.Add(DemoScene(scene));
        TSetFurnDlg d(*demo.ctx, *demo.order, pos);
        QVERIFY(demo.prompt.Silent());
        d.RunPreview();
        Capture(d, QString("furn-%1-main").arg(QTest::currentDataTag()));
        d.OpenSpecPage();
        QVERIFY2(demo.prompt.Silent(),
                 demo.prompt.Silent() ? "" : demo.prompt.events[0].text.c_str());
        auto* pages = d.findChild<QTabWidget*>("pages");
        QCOMPARE(pages->tabText(pages->currentIndex()), QString("Спецификация"));
        FurnItemsModel& model = d.findChild<FurnItemsPage*>()->Model();
        int perSash[2] = {0, 0}, sash = 0;
        for (int row = 0; row < model.rowCount(); ++row)
            model.ItemAt(row) ? ++perSash[sash] : ++sash;
        QVERIFY(perSash[0] > 0);
        QCOMPARE(perSash[1] > 0, sashes == 2);
        QVERIFY(model.Total() > Money());
        Capture(d, QString("furn-%1-spec").arg(QTest::currentDataTag()));
        const std::string shown = model.AsText().toStdString();
        d.accept();
        QCOMPARE(d.result(), int(QDialog::Accepted));
        QVERIFY(pos.Price > Money());
        model.Rebuild(pos, *demo.ctx->workspace);
        QCOMPARE(model.AsText().toStdString(), shown);
    }

    // A complect the catalog lacks on the passive sash: OK refuses, says why under the sketch
    // and outlines that sash; the position keeps its stored choice.
    void failureIsShownOnTheSash() {
        test::FurnDemo demo;
        TdvkConstruction& pos = demo.Add(DemoScene::StulpPair);
        TSetFurnDlg d(*demo.ctx, *demo.order, pos);
        d.SelectSash(2);
        d.findChild<FurnListBox*>("mainComplect")->SetCode("LQ-NONE");
        d.accept();
        QCOMPARE(d.result(), int(QDialog::Rejected));
        auto* preview = d.findChild<FurnPreview*>();
        QCOMPARE(preview->ProblemSash(), 2);
        QVERIFY(preview->ProblemText().contains("LQ-NONE"));
        QCOMPARE(pos.Flugel2->FurnComp->MainComplect, std::string("LQ-SP-D-R"));
        Capture(d, "furn-stulp_pair-failure");
    }
};

QTEST_MAIN(SetFurnDlgDemoTest)
#include "set_furn_dlg_demo_qtest.moc"
