// The designer's document: new objects of every kind and their names, the round trip
// "design, save, load, render" for each kind, moving and resizing on the grid with undo and
// redo, edits the reader refuses, bands added and removed, and the clipboard.
#include <QClipboard>
#include <QGuiApplication>
#include <QImage>
#include <QMimeData>
#include <QSignalSpy>
#include <QTest>

#include "reports/report_layout.h"
#include "reports/report_render.h"
#include "reports/report_template_writer.h"
#include "support/temp_folder.h"
#include "ui/designer/design_document.h"

using namespace dvk;
using Kind = PageObject::Kind;

namespace {

// Points at the title band as a whole. Its path list is empty, while data bands carry an index
// such as {0}.
const BandRef kTitle{BandRef::Root::Title, {}, BandRef::Part::Band};

// A new report in folder with a title band, the current band.
std::unique_ptr<DesignDocument> TitleDoc(const test::TempFolder& dir) {
    auto doc = std::make_unique<DesignDocument>();
    doc->New((dir.Path() / "new.xml").string());
    // AddBand returns an empty string on success and a message otherwise. qFatal stops the whole
    // run, because no test can go on without the band.
    if (!doc->AddBand(ReportBandKind::ReportTitle).empty()) qFatal("no title band");
    return doc;
}

// Dereferences FindObject without a check, so a wrong index crashes instead of failing. The
// reference points into the current template, so tests that then edit the document take a copy
// first.
const ReportObject& Obj(const DesignDocument& doc, int index, BandRef band = kTitle) {
    return *FindObject(doc.Template(), {std::move(band), index});
}

// Band captions in layout order, so a whole band structure can be compared as one list of strings.
std::vector<std::string> Captions(const ReportTemplate& tpl) {
    std::vector<std::string> out;
    for (const BandRef& ref : BandsInOrder(tpl)) out.push_back(BandCaption(*FindBand(tpl, ref)));
    return out;
}

// Converts millimetres to pixels with k = dpi / 25.4. At 100 dpi k is about 3.94, so a rectangle
// whose left edge is at 12.5 mm starts near pixel 49.
bool HasInk(const QImage& image, const QRectF& mm, int dpi) {
    const double k = dpi / 25.4;
    // Width and height are at least one pixel, so a line with zero height still has a row to scan.
    // The extra pixel on every side catches marks that rounding or smoothing puts just outside the
    // rectangle.
    const QRect px = QRectF(mm.left() * k, mm.top() * k, std::max(mm.width() * k, 1.0),
                            std::max(mm.height() * k, 1.0))
                         .toAlignedRect()
                         .adjusted(-1, -1, 1, 1);
    // Both bounds are inclusive. image.valid skips pixels that fall off the page, and any pixel
    // that is not pure white counts as ink.
    for (int y = px.top(); y <= px.bottom(); ++y)
        for (int x = px.left(); x <= px.right(); ++x)
            if (image.valid(x, y) && image.pixelColor(x, y) != Qt::white) return true;
    return false;
}

}  // namespace

// Lets QTest::addColumn<Kind> and QFETCH carry the enum in data-driven rows.
Q_DECLARE_METATYPE(PageObject::Kind)

class DesignerDocumentTest : public QObject {
    Q_OBJECT

private slots:
    // Sketches are numbered under the name DVKImage, not under their kind's name.
    void newObjectsTakeTheFirstFreeNameOfTheirKind() {
        test::TempFolder dir;
        auto doc = TitleDoc(dir);
        const std::pair<Kind, const char*> cases[] = {
            {Kind::Text, "Text1"},      {Kind::Text, "Text2"},       {Kind::Line, "Line1"},
            {Kind::Rect, "Rect1"},      {Kind::Sketch, "DVKImage1"}, {Kind::Sketch, "DVKImage2"},
            {Kind::Barcode, "Barcode1"}};
        for (const auto& [kind, name] : cases) {
            // On success the new object becomes the only selected object, which is how its name is
            // read back.
            QVERIFY(doc->InsertObject(kind, kTitle, {0, 0}).empty());
            QCOMPARE(doc->Selection().size(), size_t(1));
            QCOMPARE(FindObject(doc->Template(), doc->Selection().front())->Proto.Name,
                     std::string(name));
        }
        // Objects inserted at one place do not cover each other.
        QVERIFY(Obj(*doc, 0).Proto.RectMm != Obj(*doc, 1).Proto.RectMm);
        // Deletes Text1 (index 0) from the seven objects. The next text reuses the freed number,
        // and it is appended as the seventh object, at index 6.
        doc->Select({{kTitle, 0}});
        QVERIFY(doc->DeleteSelection().empty());
        QVERIFY(doc->InsertObject(Kind::Text, kTitle, {0, 0}).empty());
        QCOMPARE(Obj(*doc, 6).Proto.Name, std::string("Text1"));
        // No band to put it in.
        QVERIFY(!doc->InsertObject(Kind::Text, BandRef{}, {0, 0}).empty());
    }

    // Picture appears only here, because it needs an image file to refer to.
    void designedObjectsSurviveSaveLoadAndRender_data() {
        QTest::addColumn<Kind>("kind");
        QTest::newRow("text") << Kind::Text;
        QTest::newRow("line") << Kind::Line;
        QTest::newRow("rect") << Kind::Rect;
        QTest::newRow("picture") << Kind::Picture;
        QTest::newRow("sketch") << Kind::Sketch;
        QTest::newRow("barcode") << Kind::Barcode;
    }
    void designedObjectsSurviveSaveLoadAndRender() {
        QFETCH(Kind, kind);
        test::TempFolder dir;
        // A 40 x 20 blue image saved in the temporary folder, next to where the template will be
        // saved.
        QImage picture(40, 20, QImage::Format_RGB32);
        picture.fill(Qt::blue);
        const std::string pictureFile = (dir.Path() / "logo.png").string();
        QVERIFY(picture.save(QString::fromStdString(pictureFile)));
        auto doc = TitleDoc(dir);
        // Snapping takes each coordinate to the nearest multiple of 2.5 mm. 12.4 / 2.5 = 4.96
        // rounds to 5, giving 12.5, and 3.6 / 2.5 = 1.44 rounds to 1, giving 2.5.
        QVERIFY(doc->InsertObject(kind, kTitle, {12.4, 3.6},
                                  kind == Kind::Picture ? pictureFile : std::string())
                    .empty());
        ReportObject obj = Obj(*doc, 0);
        QCOMPARE(obj.Proto.RectMm.topLeft(), QPointF(12.5, 2.5));  // on the 2.5 mm grid
        // The bracketed expression is evaluated during layout, which is why the placed text reads
        // "Проба 2".
        if (kind == Kind::Text) obj.Proto.Text = "Проба [1+1]";
        QVERIFY(doc->ReplaceObject({kTitle, 0}, obj).empty());
        ReportBand band = *FindBand(doc->Template(), kTitle);
        band.HeightMm = 60;
        // ReplaceBand, like ReplaceObject, reports success with an empty string.
        QVERIFY(doc->ReplaceBand(kTitle, band).empty());

        const std::string file = (dir.Path() / "saved.xml").string();
        SaveReportTemplate(doc->Template(), file);
        // Writer and reader run one after the other, and at(0) throws if the object did not
        // survive the round trip.
        const ReportTemplate loaded = LoadReportTemplate(file);
        const ReportObject& back = loaded.TitleBand->Objects.at(0);
        QCOMPARE(back.Proto.Type, kind);
        QCOMPARE(back.Proto.Name, obj.Proto.Name);
        QCOMPARE(back.Proto.RectMm, obj.Proto.RectMm);
        // The absolute picture path comes back as the bare file name, because the image and the
        // template share a folder.
        if (kind == Kind::Picture) QCOMPARE(back.PictureFile, std::string("logo.png"));

        const ReportDocument laid = LayoutReport(loaded, nullptr);
        const PageObject& placed = laid.Pages.at(0).Objects.at(0);
        if (kind == Kind::Text) QCOMPARE(placed.Text, std::string("Проба 2"));
        // Rendering at 100 dpi must match the dpi handed to HasInk, or the millimetre rectangle
        // would be checked at the wrong pixels.
        const QImage image = RenderReportPageImage(laid.Pages[0], 100);
        QVERIFY2(HasInk(image, placed.RectMm, 100), "the object leaves no mark on the page");
    }

    void arrowsMoveAndResizeOnTheGridAsOneUndoStep() {
        test::TempFolder dir;
        auto doc = TitleDoc(dir);
        QVERIFY(doc->InsertObject(Kind::Rect, kTitle, {0, 0}).empty());
        // The clean point is taken after the insert, so undoing both steps below brings IsModified
        // back to false.
        doc->MarkSaved();
        const QRectF start = Obj(*doc, 0).Proto.RectMm;  // 0, 0, 30 x 15
        const struct {
            double dx, dy;
            bool snap, resize;
            QRectF expected;
        } steps[] = {
            {0.1, 0, false, false, {0.1, 0, 30, 15}},     // Ctrl+Right: a tenth, off the grid
            {2.5, 0, true, false, {2.5, 0, 30, 15}},      // Right: back onto the grid
            {0, 2.5, true, false, {2.5, 2.5, 30, 15}},    // Down
            {-2.5, -5, true, false, {0, 0, 30, 15}},      // never past the band's corner
            {2.5, -2.5, true, true, {0, 0, 32.5, 12.5}},  // Shift+arrows: the size
            {-40, 0, true, true, {0, 0, 32.5, 12.5}},     // a size is kept
        };
        // The moves run in order. 0.1 leaves the grid; 0.1 + 2.5 = 2.6 snaps to 2.5; moving from
        // (2.5, 2.5) by (-2.5, -5) would give (0, -2.5) and is held at (0, 0). The first resize
        // turns 30 x 15 into 32.5 x 12.5. A width change of -40 would give a negative width, so
        // the size stays and the call still reports no problem.
        for (const auto& s : steps) {
            const std::string problem = s.resize ? doc->ResizeSelection(s.dx, s.dy, s.snap)
                                                 : doc->MoveSelection(s.dx, s.dy, s.snap);
            QVERIFY(problem.empty());
            QCOMPARE(Obj(*doc, 0).Proto.RectMm, s.expected);
        }
        QVERIFY(doc->IsModified());
        // The moves are one step, the resizes another.
        doc->UndoStack().undo();
        QCOMPARE(Obj(*doc, 0).Proto.RectMm, QRectF(0, 0, 30, 15));
        doc->UndoStack().undo();
        QCOMPARE(Obj(*doc, 0).Proto.RectMm, start);
        QVERIFY(!doc->IsModified());
        // Two redos replay the merged moves and then the merged resizes, and the selection
        // survives the undo and redo.
        doc->UndoStack().redo();
        doc->UndoStack().redo();
        QCOMPARE(Obj(*doc, 0).Proto.RectMm, QRectF(0, 0, 32.5, 12.5));
        QCOMPARE(doc->Selection().size(), size_t(1));
    }

    void aRefusedEditChangesNothingAndSaysWhy() {
        test::TempFolder dir;
        auto doc = TitleDoc(dir);
        QVERIFY(doc->InsertObject(Kind::Text, kTitle, {0, 0}).empty());
        const std::string xml = doc->Xml();
        // The undo count is recorded so that a refusal can be shown to push no step.
        const int steps = doc->UndoStack().count();
        QSignalSpy refused(doc.get(), &DesignDocument::refused);
        const struct {
            const char* text;
            const char* problem;
        } cases[] = {{"Итого [SUM(_POS_NUMBER)]", "SUM"}, {"[1 +]", "1 +"}};
        for (const auto& c : cases) {
            ReportObject obj = Obj(*doc, 0);
            obj.Proto.Text = c.text;
            const std::string problem = doc->ReplaceObject({kTitle, 0}, obj);
            // The message must quote the offending part. It must not carry the "строка" line
            // reference that errors in a whole file do.
            QVERIFY2(problem.find(c.problem) != std::string::npos, problem.c_str());
            QVERIFY2(problem.find("строка") == std::string::npos, problem.c_str());
            QCOMPARE(doc->Xml(), xml);
            QCOMPARE(doc->UndoStack().count(), steps);
        }
        // refused is emitted once for each refused edit.
        QCOMPARE(refused.count(), 2);
        ReportObject renamed = Obj(*doc, 0);
        QVERIFY(doc->InsertObject(Kind::Line, kTitle, {0, 10}).empty());
        renamed.Proto.Name = "line1";  // names differ in more than case
        // "line1" differs from the new line's "Line1" only in letter case, and the rename is
        // refused.
        QVERIFY(!doc->ReplaceObject({kTitle, 0}, renamed).empty());
    }

    void bandsOfEveryKindAreAddedAndRemoved() {
        test::TempFolder dir;
        DesignDocument doc;
        doc.New((dir.Path() / "new.xml").string());
        using B = ReportBandKind;
        const struct {
            B kind;
            const char* source;
            bool done;
        } adds[] = {
            {B::Header, "", false},  // no data band yet
            {B::MasterData, "", false},
            {B::MasterData, "frdOrderPosSpec", true},
            {B::Header, "", true},
            {B::Header, "", false},
            {B::DetailData, "frdFrameFurnCompSpec", true},
            {B::Footer, "", true},
            {B::PageFooter, "", true},
            {B::ReportSummary, "", true},
            {B::PageHeader, "", true},
            {B::ReportTitle, "", true},
            {B::ReportTitle, "", false},
            {B::MasterData, "frdOrderPosSpec", true},  // a second run of one source
        };
        // Failures here are expected. A data header needs a data band to belong to, a data band
        // needs a source, a second header for the same data band is refused, and only one report
        // title is allowed. Two data bands may read the same source.
        for (const auto& a : adds) {
            const std::string problem = doc.AddBand(a.kind, a.source);
            QVERIFY2(problem.empty() == a.done, BandKindTitle(a.kind));
        }
        const std::vector<std::string> expected = {"Заголовок отчета",
                                                   "Верхний колонтитул",
                                                   "Заголовок данных",
                                                   "Данные: frdOrderPosSpec",
                                                   "Вложенные данные: frdFrameFurnCompSpec",
                                                   "Подвал данных",
                                                   "Данные: frdOrderPosSpec",
                                                   "Итог отчета",
                                                   "Нижний колонтитул"};
        // Captions follow layout order, not the order of adding. The page header, added late,
        // comes second, and the summary and page footer come last.
        QCOMPARE(Captions(doc.Template()), expected);
        // Removing the nested band's parent takes the nested band, its header and footer.
        QVERIFY(doc.RemoveBand({BandRef::Root::Data, {0}, BandRef::Part::Band}).empty());
        QVERIFY(doc.RemoveBand({BandRef::Root::PageHeader, {}, BandRef::Part::Band}).empty());
        QCOMPARE(Captions(doc.Template()),
                 (std::vector<std::string>{"Заголовок отчета", "Данные: frdOrderPosSpec",
                                           "Итог отчета", "Нижний колонтитул"}));
        // One undo for each removal restores the full structure.
        doc.UndoStack().undo();
        doc.UndoStack().undo();
        QCOMPARE(Captions(doc.Template()), expected);
    }

    void pastedObjectsGetFreshNamesBesideTheirOriginals() {
        test::TempFolder dir;
        auto doc = TitleDoc(dir);
        QVERIFY(doc->InsertObject(Kind::Text, kTitle, {5, 0}).empty());
        ReportObject text = Obj(*doc, 0);
        text.Proto.Text = "Заказ [_ORDER_NO]";
        QVERIFY(doc->ReplaceObject({kTitle, 0}, text).empty());
        QVERIFY(doc->InsertObject(Kind::Sketch, kTitle, {50, 0}).empty());
        doc->SelectAll();
        doc->Copy();
        const QMimeData* mime = QGuiApplication::clipboard()->mimeData();
        QVERIFY(mime->hasFormat(kReportObjectsMime));
        // The clipboard's plain text carries only the text object's text; the sketch adds nothing
        // to it.
        QCOMPARE(mime->text(), QString("Заказ [_ORDER_NO]"));

        // Each paste shifts the copies 2.5 mm right and down from the previous ones, (5, 0) to
        // (7.5, 2.5) and then to (10, 5). Names take the next free number of each kind.
        QVERIFY(doc->Paste().empty());
        QVERIFY(doc->Paste().empty());
        const auto& objects = FindBand(doc->Template(), kTitle)->Objects;
        QCOMPARE(objects.size(), size_t(6));
        const std::pair<const char*, QPointF> expected[] = {
            {"Text1", {5, 0}},          {"DVKImage1", {50, 0}}, {"Text2", {7.5, 2.5}},
            {"DVKImage2", {52.5, 2.5}}, {"Text3", {10, 5}},     {"DVKImage3", {55, 5}}};
        for (size_t i = 0; i < objects.size(); ++i) {
            QCOMPARE(objects[i].Proto.Name, std::string(expected[i].first));
            QCOMPARE(objects[i].Proto.RectMm.topLeft(), expected[i].second);
        }
        QCOMPARE(objects[4].Proto.Text, std::string("Заказ [_ORDER_NO]"));
        QCOMPARE(doc->Selection().size(), size_t(2));  // the last pasted pair

        // Cut removes the two selected copies from the last paste, which leaves 4 objects.
        QVERIFY(doc->Cut().empty());
        QCOMPARE(FindBand(doc->Template(), kTitle)->Objects.size(), size_t(4));
        // An aggregate may not go into a title band: the paste is refused as a whole.
        text.Proto.Text = "[SUM(_POS_NUMBER)]";
        // setMimeData takes ownership of this object, so it is not deleted here.
        // WriteReportObjects produces the same format that Copy puts under kReportObjectsMime.
        auto* mimeAggregate = new QMimeData;
        mimeAggregate->setData(kReportObjectsMime,
                               QByteArray::fromStdString(WriteReportObjects({text}, {})));
        QGuiApplication::clipboard()->setMimeData(mimeAggregate);
        QVERIFY(!doc->Paste().empty());
        QCOMPARE(FindBand(doc->Template(), kTitle)->Objects.size(), size_t(4));
        // Text from elsewhere becomes a text object.
        QGuiApplication::clipboard()->setText("Подпись");
        QVERIFY(doc->Paste().empty());
        QCOMPARE(FindBand(doc->Template(), kTitle)->Objects.back().Proto.Text,
                 std::string("Подпись"));
    }
};

// Provides main and the application object, which the clipboard calls need.
QTEST_MAIN(DesignerDocumentTest)
#include "designer_document_qtest.moc"
