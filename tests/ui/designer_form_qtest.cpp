// The designer window: the mouse and the keyboard on the canvas (select, drag on the grid,
// resize by a handle, a band's height by its edge, rubber band, Tab and what a screen reader
// hears), opening a file the reader refuses, saving a new report and the question about
// unsaved changes, and a bundled template given a column, saved and laid out again.
#include <QAction>
#include <QApplication>
#include <QDockWidget>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSignalSpy>
#include <QStatusBar>
#include <QTest>
#include <filesystem>

#include "cli/run_cli.h"
#include "common/file_io.h"
#include "reports/report_layout.h"
#include "support/engine_fixture.h"
#include "support/fake_file_dialogs.h"
#include "support/recording_prompt.h"
#include "support/temp_folder.h"
#include "ui/designer/design_names.h"
#include "ui/designer/design_properties.h"
#include "ui/designer/designer_preview.h"
#include "ui/designer/report_designer_form.h"
#include "ui/prop_dlg_context.h"

using namespace dvk;
using Kind = PageObject::Kind;

namespace {

const BandRef kTitle{BandRef::Root::Title, {}, BandRef::Part::Band};

QPoint At(QPointF p) { return p.toPoint(); }

}  // namespace

class DesignerFormTest : public QObject {
    Q_OBJECT

    RecordingPrompt prompt;
    test::FakeFileDialogs dialogs;
    test::TempFolder dir;

    // A designer at 100 % on a report with a 40 mm title band holding a 30 x 15 mm rectangle
    // at its corner.
    std::unique_ptr<TReportDesignerForm> Form() {
        auto form = std::make_unique<TReportDesignerForm>(QString::fromStdString(dir.Str()), prompt,
                                                          dialogs);
        form->setAttribute(Qt::WA_DeleteOnClose, false);
        DesignDocument& doc = form->Document();
        if (!doc.AddBand(ReportBandKind::ReportTitle).empty()) qFatal("no band");
        ReportBand band = *FindBand(doc.Template(), kTitle);
        band.HeightMm = 40;
        (void)doc.ReplaceBand(kTitle, band);
        (void)doc.InsertObject(Kind::Rect, kTitle, {0, 0});
        doc.Select({});
        form->show();
        form->Action("actZoom100")->trigger();
        return form;
    }

    static QRectF RectMm(TReportDesignerForm& form, int index = 0) {
        return FindObject(form.Document().Template(), {kTitle, index})->Proto.RectMm;
    }

    static void Drag(QWidget* w, QPoint from, QPoint to, Qt::KeyboardModifiers mods = {}) {
        QTest::mousePress(w, Qt::LeftButton, mods, from);
        QTest::mouseMove(w, (from + to) / 2);
        QTest::mouseMove(w, to);
        QTest::mouseRelease(w, Qt::LeftButton, mods, to);
    }

private slots:
    void theMouseSelectsMovesResizesAndSetsBandHeights() {
        auto form = Form();
        DesignCanvas& canvas = form->Canvas();
        DesignDocument& doc = form->Document();
        const double ppm = canvas.PixelsPerMm();
        const QRectF area = canvas.ObjectArea({kTitle, 0});
        QTest::mouseClick(&canvas, Qt::LeftButton, {}, At(area.center()));
        QCOMPARE(doc.Selection().size(), size_t(1));

        // A drag of 10.6 x 4.4 mm lands on the 2.5 mm grid.
        Drag(&canvas, At(area.center()), At(area.center() + QPointF(10.6, 4.4) * ppm));
        QCOMPARE(RectMm(*form), QRectF(10, 5, 30, 15));
        // The bottom right handle: the edge follows the grid too.
        const QRectF moved = canvas.ObjectArea({kTitle, 0});
        Drag(&canvas, At(moved.bottomRight()), At(moved.bottomRight() + QPointF(4.9, -2.6) * ppm));
        QCOMPARE(RectMm(*form), QRectF(10, 5, 35, 12.5));
        // The band's bottom edge.
        const QRectF band = canvas.BandArea(kTitle);
        Drag(&canvas, At(QPointF(band.center().x(), band.bottom())),
             At(QPointF(band.center().x(), band.bottom() + 10.2 * ppm)));
        QCOMPARE(FindBand(doc.Template(), kTitle)->HeightMm, 50.0);
        // A rubber band over empty space selects nothing; over the object, the object.
        Drag(&canvas, At(band.topLeft() + QPointF(150, 30) * ppm),
             At(band.topLeft() + QPointF(170, 45) * ppm));
        QVERIFY(doc.Selection().empty());
        Drag(&canvas, At(band.topLeft() + QPointF(1, 1) * ppm),
             At(band.topLeft() + QPointF(12, 8) * ppm));
        QCOMPARE(doc.Selection().size(), size_t(1));

        form->Action("actUndo")->trigger();
        form->Action("actUndo")->trigger();
        form->Action("actUndo")->trigger();
        QCOMPARE(RectMm(*form), QRectF(0, 0, 30, 15));
        QCOMPARE(FindBand(doc.Template(), kTitle)->HeightMm, 40.0);
        form->Action("actRedo")->trigger();
        QCOMPARE(RectMm(*form), QRectF(10, 5, 30, 15));
    }

    void theKeyboardWalksMovesAndDeletesObjects() {
        auto form = Form();
        DesignCanvas& canvas = form->Canvas();
        DesignDocument& doc = form->Document();
        form->Action("actInsertSketch")->trigger();
        QCOMPARE(form->Action("actInsertSketch")->toolTip(), QString("Вставить эскиз створки"));
        doc.Select({});
        canvas.setFocus();
        QTest::keyClick(&canvas, Qt::Key_Tab);
        QCOMPARE(doc.Selection(), (std::vector<ObjectRef>{{kTitle, 0}}));
        QTest::keyClick(&canvas, Qt::Key_Tab);
        QCOMPARE(doc.Selection(), (std::vector<ObjectRef>{{kTitle, 1}}));
        QVERIFY2(canvas.accessibleDescription().startsWith(
                     "DVKImage1: эскиз створки, бэнд Заголовок отчета"),
                 qPrintable(canvas.accessibleDescription()));
        QTest::keyClick(&canvas, Qt::Key_Backtab);
        QCOMPARE(doc.Selection(), (std::vector<ObjectRef>{{kTitle, 0}}));

        const struct {
            Qt::Key key;
            Qt::KeyboardModifiers mods;
            QRectF expected;
        } keys[] = {{Qt::Key_Right, {}, {2.5, 0, 30, 15}},
                    {Qt::Key_Down, Qt::ControlModifier, {2.5, 0.1, 30, 15}},
                    {Qt::Key_Down, {}, {2.5, 2.5, 30, 15}},
                    {Qt::Key_Left, Qt::ShiftModifier, {2.5, 2.5, 27.5, 15}}};
        for (const auto& k : keys) {
            QTest::keyClick(&canvas, k.key, k.mods);
            QCOMPARE(RectMm(*form), k.expected);
        }
        QVERIFY(canvas.accessibleDescription().contains("ширина 27,5 мм"));
        QTest::keyClick(&canvas, Qt::Key_Delete);
        QCOMPARE(FindBand(doc.Template(), kTitle)->Objects.size(), size_t(1));
        QVERIFY(doc.Selection().empty());

        // An empty band is reached with Page Down, and an insert lands in it.
        QVERIFY(doc.AddBand(ReportBandKind::ReportSummary).empty());
        doc.SetCurrentBand(kTitle);
        QTest::keyClick(&canvas, Qt::Key_PageDown);
        const BandRef summary{BandRef::Root::Summary, {}, BandRef::Part::Band};
        QVERIFY(doc.CurrentBand() == summary);
        QCOMPARE(canvas.accessibleDescription(), QString("Бэнд Итог отчета"));
        form->Action("actInsertText")->trigger();
        QCOMPARE(FindBand(doc.Template(), summary)->Objects.size(), size_t(1));
        QTest::keyClick(&canvas, Qt::Key_PageUp);
        QVERIFY(doc.CurrentBand() == kTitle && doc.Selection().empty());
    }

    void aFileTheReaderRefusesIsNotOpened() {
        auto form = Form();
        const std::string bad = (dir.Path() / "bad.xml").string();
        WriteFileAtomically(bad,
                            "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<report>\n"
                            "  <reportTitle height=\"10\">\n    <circle name=\"C\"/>\n"
                            "  </reportTitle>\n</report>\n");
        const std::string before = form->Document().Xml();
        QVERIFY(!form->OpenFile(QString::fromStdString(bad)));
        const auto errors = prompt.Texts(RecordingPrompt::Kind::Error);
        QCOMPARE(errors.size(), size_t(1));
        QVERIFY2(errors[0].find("строка 4") != std::string::npos, errors[0].c_str());
        QVERIFY2(errors[0].find("circle") != std::string::npos, errors[0].c_str());
        QCOMPARE(form->Document().Xml(), before);
        QVERIFY(form->windowTitle().startsWith("Дизайнер отчетов - Новый отчет"));
        prompt.events.clear();
    }

    void savingAsksTheNameAndUnsavedChangesAreAskedAbout() {
        auto form = Form();
        std::vector<QString> asked;
        SaveAnswer answer = SaveAnswer::Cancel;
        form->AskSave = [&](QWidget*, const QString& text) {
            asked.push_back(text);
            return answer;
        };
        QVERIFY(form->isWindowModified());
        QVERIFY(!form->close());  // cancelled
        QCOMPARE(asked.back(), QString("Сохранить изменения в отчете Новый отчет?"));

        const QString file = QString::fromStdString((dir.Path() / "mine.xml").string());
        dialogs.saveAs = file;
        form->Action("actSave")->trigger();
        QCOMPARE(dialogs.saves.back().folder, QString::fromStdString(dir.Str()));
        QCOMPARE(form->FileName(), file);
        QCOMPARE(form->windowTitle(), QString("Дизайнер отчетов - mine.xml[*]"));
        QVERIFY(!form->isWindowModified());
        QCOMPARE(LoadReportTemplate(file.toStdString()).TitleBand->Objects.size(), size_t(1));
        // Nobody titled it: it takes its file's name, not the placeholder.
        QCOMPARE(LoadReportTemplate(file.toStdString()).Title, std::string("mine"));

        form->Document().SelectAll();
        form->Action("actDelete")->trigger();
        answer = SaveAnswer::Yes;  // saved under its name without a dialog
        const size_t dialogsBefore = dialogs.saves.size();
        QVERIFY(form->close());
        QCOMPARE(asked.back(), QString("Сохранить изменения в отчете mine.xml?"));
        QCOMPARE(dialogs.saves.size(), dialogsBefore);
        QVERIFY(LoadReportTemplate(file.toStdString()).TitleBand->Objects.empty());
    }

    void panelsGoToTheDockArea() {
        auto form = Form();
        auto* panel = new QLabel("Свойства");
        panel->setObjectName("props");
        QDockWidget* dock = form->AddPanel("Свойства", panel);
        QCOMPARE(form->dockWidgetArea(dock), Qt::RightDockWidgetArea);
        QVERIFY(!form->Action("actRegister")->isEnabled());
        bool previewed = false;
        form->previewHook = [&](QWidget*, const ReportTemplate& tpl) {
            previewed = tpl.TitleBand && tpl.TitleBand->Objects.size() == 1;
        };
        form->Action("actPreview")->setEnabled(true);
        form->Action("actPreview")->trigger();
        QVERIFY(previewed);
    }

    // The panel follows the selection, and what is typed into it is an undo step of the
    // template; a change the reader refuses is said and the panel shows the template again.
    void thePropertyPanelEditsWhatIsSelected() {
        auto form = Form();
        QApplication::setActiveWindow(form.get());  // leaving a field commits it
        DesignDocument& doc = form->Document();
        QVERIFY(doc.InsertObject(Kind::Text, kTitle, {0, 20}).empty());
        const ObjectRef text = doc.Selection().front();
        auto* name = form->Properties().findChild<QLineEdit*>("name");
        auto* body = form->Properties().findChild<QPlainTextEdit*>("text");
        QVERIFY(name && body && name->isVisibleTo(&form->Properties()));
        QCOMPARE(name->text(), QString("Text1"));

        // A name from the list goes in at the cursor and is one edit of the object.
        body->setFocus();
        body->moveCursor(QTextCursor::End);
        emit form->Names().InsertRequested("[_ORDER_NO]");
        QCOMPARE(FindObject(doc.Template(), text)->Proto.Text, std::string("[_ORDER_NO]"));
        doc.UndoStack().undo();
        QCOMPARE(FindObject(doc.Template(), text)->Proto.Text, std::string());
        QCOMPARE(body->toPlainText(), QString());

        // An aggregate outside a footer is refused by the reader: nothing changes.
        body->setFocus();
        body->setPlainText("[SUM(LINE)]");
        name->setFocus();
        QCOMPARE(FindObject(doc.Template(), text)->Proto.Text, std::string());
        QCOMPARE(body->toPlainText(), QString());
        QVERIFY(form->statusBar()->currentMessage().contains("SUM"));

        // No selection: the band; the report's own properties on request.
        doc.Select({});
        QVERIFY(
            form->Properties().findChild<QLineEdit*>("bandName")->isVisibleTo(&form->Properties()));
        form->Action("actReportProperties")->trigger();
        auto* title = form->Properties().findChild<QLineEdit*>("title");
        QVERIFY(title->isVisibleTo(&form->Properties()));
        QVERIFY(title->hasFocus());
        title->selectAll();
        title->insert("Мой отчет");
        QTest::keyClick(title, Qt::Key_Return);
        QCOMPARE(doc.Template().Title, std::string("Мой отчет"));
    }

    void aBundledTemplateTakesANewColumn() {
        auto form = Form();
        QVERIFY(form->OpenFile(DVK_SOURCE_DIR "/data/reports/order_materials.xml"));
        DesignDocument& doc = form->Document();
        const BandRef header{BandRef::Root::Data, {0}, BandRef::Part::Header};
        const BandRef rows{BandRef::Root::Data, {0}, BandRef::Part::Band};
        // The name column gives 20 mm to a new one after it.
        for (const BandRef& band : {header, rows}) {
            const auto& objects = FindBand(doc.Template(), band)->Objects;
            const auto name = std::find_if(objects.begin(), objects.end(), [](const auto& o) {
                return o.Proto.Name == "HName" || o.Proto.Name == "Name";
            });
            QVERIFY(name != objects.end());
            // Copies: every edit replaces the template the iterator points into.
            const ReportObject cell = *name;
            const int index = static_cast<int>(name - objects.begin());
            const QRectF r = cell.Proto.RectMm;
            doc.Select({{band, index}});
            QVERIFY(doc.ResizeSelection(-20, 0, false).empty());
            doc.SetCurrentBand(band);
            QVERIFY(doc.InsertObject(Kind::Text, band, {r.right() - 20, 0}).empty());
            ReportObject note = *FindObject(doc.Template(), doc.Selection().front());
            note.Proto.Text = band == header ? "Примечание" : "[_OMS_ARTICLE]";
            note.Proto.RectMm = QRectF(r.right() - 20, 0, 20, r.height());
            note.Proto.Frame = cell.Proto.Frame;
            QVERIFY(doc.ReplaceObject(doc.Selection().front(), note).empty());
        }
        const QString saved = QString::fromStdString((dir.Path() / "materials.xml").string());
        dialogs.saveAs = saved;
        QVERIFY(form->SaveAs());
        // Printed by the tool over a demo order, the new column carries its heading and the
        // articles of the material rows.
        const std::filesystem::path catalog = dir.Path() / "catalog";
        std::filesystem::create_directories(catalog);
        test::CopyDemoCatalog(catalog);
        const std::string out = (dir.Path() / "materials.csv").string();
        const CliResult r =
            RunCli({"report", "--catalog", catalog.string(), "--template", saved.toStdString(),
                    "--order", DVK_SOURCE_DIR "/data/demo-orders/1412_25.dfo370", "--out", out});
        QVERIFY2(r.exitCode == 0, r.err.c_str());
        const QStringList lines = QString::fromStdString(ReadWholeFile(out)).split('\n');
        const auto heading = std::find_if(lines.begin(), lines.end(), [](const QString& l) {
            return l.contains("Наименование") && l.contains("Примечание");
        });
        QVERIFY2(heading != lines.end(), qPrintable(lines.join('\n')));
        // The row after the heading: its article twice, in its own column and in the new one.
        const QStringList cells = (heading + 1)->split(';');
        QVERIFY2(cells.size() == 8, qPrintable(*(heading + 1)));
        QCOMPARE(cells[3], cells[1]);
        QVERIFY(!cells[1].isEmpty());
    }

    // The preview offers the shipped demo documents and another file, and lays the unsaved
    // template out over the one chosen.
    void thePreviewRunsTheTemplateOverAChosenDocument() {
        test::PropDlgContext context;
        AppContext& ctx = *context.ctx;
        ctx.shippedDir = DVK_SOURCE_DIR "/data";
        auto form = Form();
        QVERIFY(form->Document().InsertObject(Kind::Text, kTitle, {0, 20}).empty());
        ReportObject caption = *FindObject(form->Document().Template(), {kTitle, 1});
        caption.Proto.Text = "Заказ [_ORDER_NO]";
        QVERIFY(form->Document().ReplaceObject({kTitle, 1}, caption).empty());

        std::vector<QString> labels;
        int choice = 0;
        std::vector<ReportDocument> shown;
        PreviewHooks hooks;
        hooks.choose = [&](const std::vector<PreviewEntry>& entries) {
            labels.clear();
            for (const PreviewEntry& e : entries) labels.push_back(e.Label);
            return choice;
        };
        hooks.show = [&](const ReportDocument& doc) { shown.push_back(doc); };
        RunDesignerPreview(form.get(), ctx, {}, form->Document().Template(), dialogs, hooks);
        const std::vector<QString> expected = {
            "Демонстрационный заказ 1412_25", "Демонстрационный заказ 1418_25",
            "Демонстрационный заказ 1431_25", "Демонстрационная выборка 25_03", "Другой файл..."};
        QCOMPARE(labels, expected);
        QCOMPARE(shown.size(), size_t(1));
        const auto& objects = shown[0].Pages.at(0).Objects;
        QVERIFY(std::any_of(objects.begin(), objects.end(),
                            [](const PageObject& o) { return o.Text == "Заказ 1412/25"; }));
        // Another file, cancelled in the open dialog: nothing is laid out.
        choice = 4;
        dialogs.openFiles.clear();
        RunDesignerPreview(form.get(), ctx, {}, form->Document().Template(), dialogs, hooks);
        QCOMPARE(shown.size(), size_t(1));
        QCOMPARE(dialogs.opens.back().title, QString("Документ для просмотра"));
    }

    // A picture to look at (not compared): the order positions template in the designer, a text
    // of its position band selected. Taken only when DVK_SCREENSHOT_DIR names a folder.
    void screenshotOfTheOrderPositionsTemplate() {
        const QString out = qEnvironmentVariable("DVK_SCREENSHOT_DIR");
        if (out.isEmpty()) QSKIP("DVK_SCREENSHOT_DIR is not set");
        auto form = Form();
        QVERIFY(form->OpenFile(DVK_SOURCE_DIR "/data/reports/order_positions.xml"));
        form->resize(1280, 900);
        form->Action("actZoomFit")->trigger();
        const BandRef rows{BandRef::Root::Data, {0}, BandRef::Part::Band};
        form->Document().Select({{rows, 1}});
        QVERIFY(form->grab().save(out + "/report-designer.png"));
    }
};

QTEST_MAIN(DesignerFormTest)
#include "designer_form_qtest.moc"
