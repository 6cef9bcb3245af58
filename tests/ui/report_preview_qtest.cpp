// The preview of a three-page report: turning pages by keys and buttons, the page field, zoom
// steps that scale the page, what a screen reader hears of a page, and export to a file the
// save dialog names.
#include <QAction>
#include <QComboBox>
#include <QSpinBox>
#include <QTest>
#include <QToolButton>
#include <filesystem>

#include "common/file_io.h"
#include "support/fake_file_dialogs.h"
#include "support/recording_prompt.h"
#include "support/sample_report.h"
#include "support/temp_folder.h"
#include "ui/report_preview.h"
#include "ui/report_printing.h"

using namespace dvk;

// Opens a preview of test::SampleReport(45, 20) with a recording prompt and fake file dialogs in
// place of real message boxes and save dialogs. The checks rely on that report spanning three
// pages with page 2 starting at Изделие 21, which fits 45 rows at 20 per page. Each test gets a
// new, shown and activated preview, so key clicks reach it.
class ReportPreviewTest : public QObject {
    Q_OBJECT

    RecordingPrompt prompt;
    // saveAs picks the file a save request answers with; saves records each request, including the
    // file name offered.
    test::FakeFileDialogs dialogs;

    std::unique_ptr<TReportPreview> Preview() {
        auto p = std::make_unique<TReportPreview>(test::SampleReport(45, 20), "", prompt, &dialogs);
        p->show();
        p->activateWindow();
        // Only a warning: a preview left inactive shows up as failing key checks later.
        if (!QTest::qWaitForWindowActive(p.get())) qWarning("the preview did not become active");
        return p;
    }

private slots:
    void turnsPagesByKeysButtonsAndField() {
        auto p = Preview();
        QCOMPARE(p->windowTitle(), QString("Предварительный просмотр - Спецификация заказа"));
        QCOMPARE(p->PageCount(), 3);
        auto* field = p->findChild<QSpinBox*>("pageNumber");
        QCOMPARE(field->maximum(), 3);
        QTest::keyClick(p.get(), Qt::Key_PageDown);
        QCOMPARE(p->PageIndex(), 1);
        QTest::keyClick(p.get(), Qt::Key_End, Qt::ControlModifier);
        // PageIndex counts from 0, so Ctrl+End gives 2 on three pages while the field shows 3.
        QCOMPARE(p->PageIndex(), 2);
        QTest::keyClick(p.get(), Qt::Key_PageDown);
        QCOMPARE(p->PageIndex(), 2);
        QCOMPARE(field->value(), 3);
        p->findChild<QToolButton*>("firstPage")->click();
        QCOMPARE(p->PageIndex(), 0);
        QTest::keyClick(p.get(), Qt::Key_PageUp);
        QCOMPARE(p->PageIndex(), 0);
        field->setValue(2);
        QCOMPARE(p->PageIndex(), 1);
        QCOMPARE(p->PageView()->accessibleName(), QString("Страница 2 из 3"));
        const QString texts = p->PageView()->accessibleDescription();
        QVERIFY2(texts.contains("Изделие 21 1200 x 1400 1020,50"), qPrintable(texts));
        QVERIFY(!texts.contains("Изделие 20 "));
    }

    void zoomScalesThePage() {
        auto p = Preview();
        p->SetZoom(TReportPreview::ZoomMode::Percent, 100);
        const int width100 = p->PageView()->width();
        QTest::keyClick(p.get(), Qt::Key_Plus, Qt::ControlModifier);
        QCOMPARE(p->findChild<QComboBox*>("zoom")->currentText(), QString("125 %"));
        // One pixel of slack covers rounding of the scaled width.
        QVERIFY(qAbs(p->PageView()->width() - width100 * 1.25) <= 1);
        // Ten steps down from 125 % end at 50 %, so zooming out stops there.
        for (int i = 0; i < 10; ++i) p->ZoomOut();
        QCOMPARE(p->findChild<QComboBox*>("zoom")->currentText(), QString("50 %"));
        QVERIFY(qAbs(p->PageView()->width() - width100 * 0.5) <= 1);
        p->SetZoom(TReportPreview::ZoomMode::FitWidth);
        // Fit-width keeps the page inside the window yet wider than 80 % of it.
        QVERIFY(p->PageView()->width() <= p->width());
        QVERIFY(p->PageView()->width() > p->width() * 0.8);
    }

    void exportsToTheChosenFile() {
        test::TempFolder dir;
        auto p = Preview();
        QCOMPARE(std::string(kReportFormats[0].Suffix), std::string("pdf"));
        dialogs.saveAs = QString::fromStdString((dir.Path() / "spec.csv").string());
        p->findChild<QAction*>("export_csv")->trigger();
        QCOMPARE(dialogs.saves.back().fileName, QString("Спецификация заказа.csv"));
        QVERIFY(ReadWholeFile(dir.Path() / "spec.csv").find("Изделие 45") != std::string::npos);
        // The folder "no" is never created, so this export fails and is reported as the single
        // error.
        dialogs.saveAs = QString::fromStdString((dir.Path() / "no" / "spec.pdf").string());
        p->findChild<QAction*>("export_pdf")->trigger();
        QCOMPARE(prompt.Texts(RecordingPrompt::Kind::Error).size(), size_t(1));
    }
};

QTEST_MAIN(ReportPreviewTest)
#include "report_preview_qtest.moc"
