// The designer's property panel and list of names, driven from the keyboard: one finished
// change of a field gives one edit carrying that change, the text is checked as it is typed,
// a band shows only the flags its kind has, and the names list filters and inserts.
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSignalSpy>
#include <QTest>
#include <QTreeWidget>
#include <functional>

#include "support/fake_file_dialogs.h"
#include "support/temp_folder.h"
#include "ui/designer/design_band_page.h"
#include "ui/designer/design_names.h"
#include "ui/designer/design_object_page.h"
#include "ui/designer/design_properties.h"
#include "ui/designer/design_report_page.h"

using namespace dvk;

// QSignalSpy keeps signal arguments as QVariant. Declaring these types lets the tests read them
// back with value<T>(), and initTestCase registers them before any spy is made.
Q_DECLARE_METATYPE(dvk::ReportObject)
Q_DECLARE_METATYPE(dvk::ReportBand)
Q_DECLARE_METATYPE(dvk::ReportTemplate)

namespace {

// Gives a text object with a name, a 50 by 6 mm rectangle and a text holding a bracketed name.
// Each case checks this text afterwards, so an edit of some other field must leave it untouched.
ReportObject TextObject() {
    ReportObject o;
    o.Proto.Type = PageObject::Kind::Text;
    o.Proto.Name = "Caption";
    o.Proto.RectMm = QRectF(0, 0, 50, 6);
    o.Proto.Text = "Заказ [_ORDER_NO]";
    return o;
}

// Finds a child of the given type by its objectName. A missing name stops the whole run with that
// name in the message, instead of a null pointer failing later in some other place.
template <typename W>
W* Field(QWidget& panel, const char* name) {
    W* w = panel.findChild<W*>(name);
    if (!w) qFatal("no field %s", name);
    return w;
}

// Acts like a user replacing a field's whole value and confirming it: focus, select what is there,
// put in the new text, then press Return.
void TypeInto(QWidget* field, const QString& text) {
    field->setFocus();
    // Selecting all first makes the typed digits replace the old value rather than join it. With
    // the value 12,5 already there, typing 40 leaves 40, not 12,540.
    if (auto* spin = qobject_cast<QAbstractSpinBox*>(field)) spin->selectAll();
    // Line edits take the text in one insert over the selection. That is how Cyrillic values such
    // as the bad colour reach a field.
    if (auto* line = qobject_cast<QLineEdit*>(field)) {
        line->selectAll();
        line->insert(text);  // keyClicks types Latin-1 only
    } else {
        // The other widgets get real key events one by one, so callers pass them only digits and
        // separators.
        QTest::keyClicks(field, text);
    }
    // Return is what ends the edit. The panel is expected to give its one edit only then, not at
    // each key typed before it.
    QTest::keyClick(field, Qt::Key_Return);
}

// Writes the value with one decimal in the widget's locale, so the decimal separator is the one
// the spin box will parse. 12.5 becomes "12,5" where the comma is the separator and "12.5" where
// the point is. Callers pass the panel itself.
QString Number(QWidget* spin, double value) { return spin->locale().toString(value, 'f', 1); }

}  // namespace

// Each private slot is one test case. The fake dialogs object is shared by every panel built here,
// so the file a panel asks for is set in advance by the test.
class DesignerPanelTest : public QObject {
    Q_OBJECT

    test::FakeFileDialogs dialogs;

private slots:
    // Runs once, before any case, so the spies below can record ObjectEdited, BandEdited and
    // ReportEdited with these types as arguments.
    void initTestCase() {
        qRegisterMetaType<ReportObject>();
        qRegisterMetaType<ReportBand>();
        qRegisterMetaType<ReportTemplate>();
    }

    // Each edit is made on the object the previous one gave back, as the window shows it
    // again; a field left without a change gives no edit.
    void eachFinishedFieldChangeIsOneObjectEdit() {
        // Each panel gets the shared fake dialogs, so none of these cases opens a real file
        // chooser.
        DesignProperties panel(dialogs);
        // The spy keeps one entry per emission. Each entry is the list of that signal's arguments.
        QSignalSpy edits(&panel, &DesignProperties::ObjectEdited);
        // shown always holds the object the panel displays now. Each case edits what the previous
        // case gave back.
        ReportObject shown = TextObject();
        panel.ShowObject(shown, ReportFont(), ReportBandKind::MasterData);
        QCOMPARE(Field<QLineEdit>(panel, "name")->text(), QString("Caption"));
        QCOMPARE(Field<QPlainTextEdit>(panel, "text")->toPlainText(), QString("Заказ [_ORDER_NO]"));

        using Check = std::function<bool(const ReportObject&)>;
        // Each case has the field's name for the failure message, a keyboard action on the panel,
        // and a test the emitted object must pass. The cases build on one another, so their order
        // matters.
        const struct {
            const char* field;
            std::function<void(QWidget&)> edit;
            Check changed;
        } cases[] = {
            {"left", [](QWidget& p) { TypeInto(Field<QWidget>(p, "left"), Number(&p, 12.5)); },
             [](const ReportObject& o) { return o.Proto.RectMm.left() == 12.5; }},
            {"width", [](QWidget& p) { TypeInto(Field<QWidget>(p, "width"), Number(&p, 40)); },
             [](const ReportObject& o) {
                 // The left edge of 12.5 comes from the case before. Checking it here shows that a
                 // width edit starts from the object shown last, not from TextObject.
                 return o.Proto.RectMm.width() == 40 && o.Proto.RectMm.left() == 12.5;
             }},
            {"fontSize", [](QWidget& p) { TypeInto(Field<QWidget>(p, "fontSize"), "14"); },
             [](const ReportObject& o) { return o.Proto.Font.SizePt == 14; }},
            {"bold",
             [](QWidget& p) {
                 // Space toggles a focused check box, here turning bold from off to on.
                 Field<QWidget>(p, "bold")->setFocus();
                 QTest::keyClick(Field<QWidget>(p, "bold"), Qt::Key_Space);
             },
             [](const ReportObject& o) { return o.Proto.Font.Bold; }},
            {"align",
             [](QWidget& p) {
                 auto* align = Field<QComboBox>(p, "align");
                 align->setFocus();
                 // Down on a focused combo box picks the next entry without opening the list. From
                 // the alignment shown, that entry must be Center.
                 QTest::keyClick(align, Qt::Key_Down);
             },
             [](const ReportObject& o) { return o.Proto.HAlign == ReportHAlign::Center; }},
            {"frameTop",
             [](QWidget& p) {
                 // Only the top frame is toggled. The test also requires Left to stay off, so one
                 // frame flag must not set the others.
                 Field<QWidget>(p, "frameTop")->setFocus();
                 QTest::keyClick(Field<QWidget>(p, "frameTop"), Qt::Key_Space);
             },
             [](const ReportObject& o) { return o.Proto.Frame.Top && !o.Proto.Frame.Left; }},
            {"fill", [](QWidget& p) { TypeInto(Field<QWidget>(p, "fillEdit"), "#ff0000"); },
             [](const ReportObject& o) { return o.Proto.Fill == QColor(Qt::red); }},
            {"format",
             [](QWidget& p) { TypeInto(Field<QComboBox>(p, "format")->lineEdit(), "0.00"); },
             [](const ReportObject& o) { return o.Format == "0.00"; }},
            {"name", [](QWidget& p) { TypeInto(Field<QWidget>(p, "name"), "Total"); },
             [](const ReportObject& o) { return o.Proto.Name == "Total"; }},
        };
        // For each case: clear the spy, act, expect exactly one edit, check the change and that
        // the text survived, then show the result again.
        for (const auto& c : cases) {
            edits.clear();
            c.edit(panel);
            QVERIFY2(edits.size() == 1, c.field);
            // The first front() is the first emission, the second is its only argument, the edited
            // object.
            shown = edits.front().front().value<ReportObject>();
            QVERIFY2(c.changed(shown), c.field);
            QCOMPARE(shown.Proto.Text, std::string("Заказ [_ORDER_NO]"));
            // Feeds the edited object back the way the window would. The next case then edits this
            // object.
            panel.ShowObject(shown, ReportFont(), ReportBandKind::MasterData);
        }

        // No change, no edit: Enter again, an unknown format or colour is taken back.
        edits.clear();
        // Return on the name field, whose text has not changed since it was shown, must not emit.
        QTest::keyClick(Field<QWidget>(panel, "name"), Qt::Key_Return);
        // "0,00x" is not a known format. The combo box goes back to the last accepted "0.00", and
        // the problem label says why.
        TypeInto(Field<QComboBox>(panel, "format")->lineEdit(), "0,00x");
        QCOMPARE(Field<QComboBox>(panel, "format")->currentText(), QString("0.00"));
        QVERIFY(Field<QLabel>(panel, "problem")->text().contains("Неизвестный формат"));
        // Text that is not a colour is taken back to the last valid value, the red set by the fill
        // case.
        TypeInto(Field<QWidget>(panel, "fillEdit"), "не цвет");
        QCOMPARE(Field<QLineEdit>(panel, "fillEdit")->text(), QString("#ff0000"));
        // None of the three steps above may have emitted.
        QCOMPARE(edits.size(), 0);
    }

    // The text is checked at every key, but edited once, when the field is left.
    void textIsCheckedAsTypedAndCommittedWhenLeft() {
        // The panel is shown and made active because focus only really moves inside an active
        // window. The commit on leaving the field depends on that focus change.
        DesignProperties panel(dialogs);
        panel.show();
        QApplication::setActiveWindow(&panel);
        QVERIFY(QTest::qWaitForWindowActive(&panel));
        QSignalSpy edits(&panel, &DesignProperties::ObjectEdited);
        ReportObject obj = TextObject();
        // The text starts empty, so the typed characters are the whole text and the positions
        // below count from its start.
        obj.Proto.Text.clear();
        panel.ShowObject(obj, ReportFont(), ReportBandKind::MasterData);
        auto* text = Field<QPlainTextEdit>(panel, "text");
        auto* check = Field<QLabel>(panel, "check");
        text->setFocus();
        text->insertPlainText("Итого: ");  // keyClicks types Latin-1 only
        // "Итого: " is 7 characters, so '[' sits at offset 7. The label gives 1-based position 8,
        // and the highlight starts at cursor offset 7.
        QTest::keyClicks(text, "[SUM(_OMS_COST");
        QCOMPARE(check->text(), QString("не закрыта скобка выражения (позиция 8)"));
        QCOMPARE(text->extraSelections().front().cursor.selectionStart(), 7);
        // With both brackets closed the syntax is fine, but SUM is not allowed in the MasterData
        // band the object was shown in. The error points at the S of SUM: offset 8, position 9.
        QTest::keyClicks(text, ")]");
        QCOMPARE(check->text(),
                 QString("функция SUM допустима только в footer или reportSummary (позиция 9)"));
        // Checking at every key produced no edit.
        QCOMPARE(edits.size(), 0);
        // Moving focus away from the text field is the commit point, and it gives exactly one
        // edit.
        Field<QWidget>(panel, "name")->setFocus();
        QCOMPARE(edits.size(), 1);
        const ReportObject typed = edits.front().front().value<ReportObject>();
        QCOMPARE(typed.Proto.Text, std::string("Итого: [SUM(_OMS_COST)]"));

        // The same text shown under a Footer band passes, and the error highlight is removed.
        panel.ShowObject(typed, ReportFont(), ReportBandKind::Footer);
        QCOMPARE(check->text(), QString("Выражение в порядке"));
        QVERIFY(text->extraSelections().isEmpty());

        // An inserted name goes in at the cursor and is one edit.
        edits.clear();
        // The cursor goes to offset 7, just before '[', where the insert must land.
        QTextCursor cursor = text->textCursor();
        cursor.setPosition(7);
        text->setTextCursor(cursor);
        // The inserted name goes in at the cursor and its trailing space separates it from the SUM
        // expression. It is emitted as one edit right away, with no need to leave the field.
        panel.InsertIntoText("[_ORDER_NO] ");
        QCOMPARE(edits.size(), 1);
        QCOMPARE(edits.front().front().value<ReportObject>().Proto.Text,
                 std::string("Итого: [_ORDER_NO] [SUM(_OMS_COST)]"));
    }

    // The panel is never shown, so visibility is checked with isVisibleTo(page). That tells
    // whether a field would show when the object page does.
    void eachKindShowsItsOwnFields() {
        DesignProperties panel(dialogs);
        // The object page is found by its type, as the part of the panel that holds the object
        // fields.
        auto* page = panel.findChild<DesignObjectPage*>();
        const struct {
            PageObject::Kind kind;
            QStringList shown, hidden;
        } cases[] = {
            {PageObject::Kind::Text,
             {"text", "format", "fontSize", "fillEdit", "frameLeft"},
             {"lineWidth", "picture", "barcodeType"}},
            {PageObject::Kind::Line,
             {"lineWidth", "lineColorEdit"},
             {"text", "frameLeft", "fillEdit", "fontSize"}},
            {PageObject::Kind::Rect, {"lineWidth", "frameLeft", "fillEdit"}, {"text", "picture"}},
            {PageObject::Kind::Picture,
             {"picture", "frameLeft", "fillEdit"},
             {"text", "lineWidth"}},
            {PageObject::Kind::Sketch, {"frameLeft", "width"}, {"fillEdit", "text", "picture"}},
            {PageObject::Kind::Barcode,
             {"text", "format", "barcodeType", "showText", "fillEdit"},
             {"fontSize", "align", "lineWidth"}},
        };
        // Each case changes only the kind of the same text object. A field that is hidden is
        // hidden because of the kind, not because of the object's content.
        for (const auto& c : cases) {
            ReportObject obj = TextObject();
            obj.Proto.Type = c.kind;
            panel.ShowObject(obj, ReportFont(), ReportBandKind::MasterData);
            for (const QString& name : c.shown)
                QVERIFY2(Field<QWidget>(panel, qPrintable(name))->isVisibleTo(page),
                         qPrintable(name));
            for (const QString& name : c.hidden)
                QVERIFY2(!Field<QWidget>(panel, qPrintable(name))->isVisibleTo(page),
                         qPrintable(name));
        }
    }

    void aChosenPictureIsKeptRelativeToTheTemplate() {
        // The temporary folder plays the template's folder, and the chosen picture lies inside it.
        test::TempFolder dir;
        DesignProperties panel(dialogs);
        panel.SetTemplateFolder(QString::fromStdString(dir.Str()));
        QSignalSpy edits(&panel, &DesignProperties::ObjectEdited);
        ReportObject obj = TextObject();
        obj.Proto.Type = PageObject::Kind::Picture;
        panel.ShowObject(obj, ReportFont(), ReportBandKind::ReportTitle);
        // The fake dialog will answer the next open request with this absolute path under the
        // template folder.
        dialogs.openFiles = {QString::fromStdString(dir.Str() + "/img/logo.png")};
        QTest::mouseClick(Field<QWidget>(panel, "choosePicture"), Qt::LeftButton);
        QCOMPARE(edits.size(), 1);
        // The emitted object stores the path relative to the template folder, so it drops the
        // folder part of the chosen path.
        QCOMPARE(edits.front().front().value<ReportObject>().PictureFile,
                 std::string("img/logo.png"));
        // The dialog was asked to start in the template folder.
        QCOMPARE(dialogs.opens.back().folder, QString::fromStdString(dir.Str()));
    }

    void aBandShowsTheFlagsOfItsKindAndEditsItsAttributes() {
        DesignProperties panel(dialogs);
        auto* page = panel.findChild<DesignBandPage*>();
        // These are all nine band fields. In each case below, any of them not listed as shown must
        // be hidden.
        const QStringList flags = {"bandName",    "source",       "bandHeight",
                                   "bandStretch", "startNewPage", "keepTogether",
                                   "repeat",      "printIfEmpty", "printOnFirstPage"};
        const struct {
            ReportBandKind kind;
            QStringList shown;
        } cases[] = {
            {ReportBandKind::MasterData,
             {"bandName", "source", "bandHeight", "bandStretch", "startNewPage", "keepTogether",
              "printIfEmpty"}},
            {ReportBandKind::Header,
             {"bandName", "bandHeight", "bandStretch", "startNewPage", "repeat"}},
            {ReportBandKind::PageHeader,
             {"bandName", "bandHeight", "bandStretch", "printOnFirstPage"}},
            {ReportBandKind::PageFooter, {"bandName", "bandHeight", "bandStretch"}},
        };
        for (const auto& c : cases) {
            ReportBand band;
            band.Kind = c.kind;
            band.Name = "B";
            band.HeightMm = 10;
            // No data sources are offered here, since only visibility is checked.
            panel.ShowBand(band, {});
            for (const QString& name : flags)
                QVERIFY2(Field<QWidget>(panel, qPrintable(name))->isVisibleTo(page) ==
                             c.shown.contains(name),
                         qPrintable(name));
        }

        QSignalSpy edits(&panel, &DesignProperties::BandEdited);
        ReportBand band;
        band.Kind = ReportBandKind::MasterData;
        band.Name = "Positions";
        band.Source = "frdOrderPosSpec";
        band.HeightMm = 10;
        // The shown band holds one object. It lets the test see what the emitted band carries.
        band.Objects.push_back(TextObject());
        panel.ShowBand(band, {"frdOrderPosSpec", "frdOrderMatList"});
        auto* source = Field<QComboBox>(panel, "source");
        source->setFocus();
        // Down moves the source from the first offered name to the second, and the change is
        // emitted at once.
        QTest::keyClick(source, Qt::Key_Down);
        QCOMPARE(edits.size(), 1);
        const ReportBand edited = edits.front().front().value<ReportBand>();
        QCOMPARE(edited.Source, std::string("frdOrderMatList"));
        QCOMPARE(edited.Name, std::string("Positions"));
        // The emitted band comes without the object the shown band held, while its name and other
        // attributes are kept.
        QVERIFY(edited.Objects.empty());
        // The second edit comes from typing a height of 12.5 and pressing Return.
        TypeInto(Field<QWidget>(panel, "bandHeight"), Number(&panel, 12.5));
        QCOMPARE(edits.size(), 2);
        QCOMPARE(edits.back().front().value<ReportBand>().HeightMm, 12.5);
    }

    void thePaperFollowsTheChoiceOfSizeAndOrientation() {
        DesignProperties panel(dialogs);
        QSignalSpy edits(&panel, &DesignProperties::ReportEdited);
        ReportTemplate tpl;
        tpl.Title = "Спецификация";
        panel.ShowReport(tpl);
        auto* orientation = Field<QComboBox>(panel, "orientation");
        orientation->setFocus();
        // Down switches orientation to the next entry. Together with A5 below it gives a page 210
        // wide and 148 high.
        QTest::keyClick(orientation, Qt::Key_Down);
        auto* paper = Field<QComboBox>(panel, "paper");
        paper->setFocus();
        QTest::keyClick(paper, Qt::Key_Down);  // A5
        // The orientation and the paper change are one edit each.
        QCOMPARE(edits.size(), 2);
        QCOMPARE(edits.back().front().value<ReportTemplate>().Page.SizeMm, QSizeF(210, 148));
        // Picking a paper size also fills the width field with that size's width in the current
        // orientation.
        QCOMPARE(Field<QDoubleSpinBox>(panel, "pageWidth")->value(), 210.0);
        TypeInto(Field<QWidget>(panel, "pageWidth"), Number(&panel, 200));
        // A width that no longer matches the chosen paper moves the paper box to the custom size
        // entry.
        QCOMPARE(paper->currentText(), QString("Свой размер"));
        TypeInto(Field<QWidget>(panel, "title"), "Счёт");
        // Four edits: orientation, paper, width and title, one each.
        QCOMPARE(edits.size(), 4);
        const ReportTemplate last = edits.back().front().value<ReportTemplate>();
        QCOMPARE(last.Title, std::string("Счёт"));
        // The typed width replaced only the width. The height of 148 from A5 in landscape stays.
        QCOMPARE(last.Page.SizeMm, QSizeF(200, 148));
    }

    void namesFilterAndInsertFromTheKeyboard() {
        DesignNames names;
        QSignalSpy inserts(&names, &DesignNames::InsertRequested);
        QTreeWidget* tree = names.Tree();
        names.Filter()->setFocus();
        // Filtering hides non-matching names inside each top-level group. The loops count only the
        // second-level items still visible.
        names.Filter()->setText("прописью");
        int shown = 0;
        for (int g = 0; g < tree->topLevelItemCount(); ++g)
            for (int i = 0; i < tree->topLevelItem(g)->childCount(); ++i)
                shown += tree->topLevelItem(g)->child(i)->isHidden() ? 0 : 1;
        QCOMPARE(shown, 1);
        // With exactly one match left, Return in the filter field inserts it without moving into
        // the tree.
        QTest::keyClick(names.Filter(), Qt::Key_Return);
        QCOMPARE(inserts.size(), 1);
        QCOMPARE(inserts.back().front().toString(), QString("[_MONEYBYWORD_RUS(0)]"));

        const struct {
            const char* filter;
            const char* inserted;
        } cases[] = {
            {"_order_no", "[_ORDER_NO]"},
            {"frdOrderMat", "frdOrderMatList"},
            {"_REPLACESTR", "[_REPLACESTR('', '', '')]"},
            {"число страниц", "[TOTALPAGES]"},
        };
        for (const auto& c : cases) {
            names.Filter()->setText(c.filter);
            // Down in the filter field moves into the tree, onto a shown match.
            QTest::keyClick(names.Filter(), Qt::Key_Down);
            // For the chosen item, the second column's text is also the tooltip of its first
            // column.
            QCOMPARE(tree->currentItem()->text(1), tree->currentItem()->toolTip(0));
            // Return on the tree inserts the current item's text.
            QTest::keyClick(tree, Qt::Key_Return);
            QCOMPARE(inserts.back().front().toString(), QString(c.inserted));
        }
    }
};

QTEST_MAIN(DesignerPanelTest)
#include "designer_panel_qtest.moc"
