// The new-position dialog: what it proposes, how the size fields follow each other as they
// are typed into, the shape strip, what OK makes of the construction, and that a failure on
// the way leaves the construction as it was.
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QScrollBar>
#include <QSpinBox>
#include <QTest>

#include "common/error.h"
#include "model/construction.h"
#include "ui/prop_dlg_context.h"
#include "ui/prop_dlg_screenshot.h"
#include "ui/prop_number_edit.h"
#include "ui/shape_pictures.h"
#include "ui/simple_pos_prop_dlg.h"

using namespace dvk;
using Kind = RecordingPrompt::Kind;
using test::Find;

// Each test function gets a fresh context and order from init, so a position added in one test
// never shifts the number proposed in another.
class SimplePosPropDlgTest : public QObject {
    Q_OBJECT

    std::unique_ptr<test::PropDlgContext> env;
    // The order the dialog works against: it supplies the position count behind the proposed
    // number and the defaults that OK copies into the construction.
    std::unique_ptr<TdvkOrder> order;

    // Replaces the field's number in one edit, as pasting it would: the fields react to
    // every edit, so key by key "1300" would pass through 1, 13 and 130 first.
    static void Type(NumberEdit* edit, const QString& digits) {
        edit->selectAll();
        edit->insert(digits);
    }
    // Reads a line edit's text, found by its object name, as the user would see it.
    static QString Text(QWidget& dialog, const char* name) {
        return Find<QLineEdit>(dialog, name)->text();
    }

private slots:
    // Qt runs this before every test function. The order's defaults are set to distinct values so
    // that okFillsAndShapesTheConstruction can tell that each one was copied into its own field.
    void init() {
        env = std::make_unique<test::PropDlgContext>();
        order = std::make_unique<TdvkOrder>(env->Prompt(), env->folder.clock);
        order->ProfSys = "P11";
        order->FurnSys = "1150";
        order->FurnColor = "W";
        order->FalzType = 101;
        order->DornType = 201;
        order->StulpType = 301;
        order->FlugelType = 401;
    }
    // The order is released before the context, the reverse of how they were made, because the
    // order was built from the context's prompt and clock.
    void cleanup() {
        order.reset();
        env.reset();
    }

    // positions is how many positions the order holds before the dialog opens. With added the
    // position under edit is one of them, and the proposal must not count it twice: nine others
    // plus itself still gives "010". Past 999 the number grows to four digits.
    void proposesTheNextNumber_data() {
        QTest::addColumn<int>("positions");
        QTest::addColumn<bool>("added");  // the new position is in the order already
        QTest::addColumn<QString>("posNo");
        QTest::newRow("first") << 0 << false << "001";
        QTest::newRow("after nine") << 9 << false << "010";
        QTest::newRow("after nine, itself added") << 9 << true << "010";
        QTest::newRow("after 999") << 999 << false << "1000";
    }
    void proposesTheNextNumber() {
        QFETCH(int, positions);
        QFETCH(bool, added);
        for (int i = 0; i < positions; ++i) order->Add();
        TdvkConstruction aside(order.get());
        // A construction made with the order but not added to it plays a position not yet in the
        // order; the other case makes it the order's last position.
        TdvkConstruction& position = added ? order->Add() : aside;
        TSimplePosPropDlg dialog(*env->ctx, *order, position);
        QTEST(Text(dialog, "posNo"), "posNo");
        QCOMPARE(Find<QSpinBox>(dialog, "count")->value(), 1);
    }

    // The setup's default fittings group chooses the product type at opening: 0 gives a 700×1400
    // window and 1 a 900×2100 door with threshold. The name joins the type with the shape's set
    // name.
    void presetsTheSettingsProductType_data() {
        QTest::addColumn<int>("group");
        QTest::addColumn<QString>("type");
        QTest::addColumn<QString>("width");
        QTest::addColumn<QString>("height");
        QTest::addColumn<QString>("name");
        QTest::newRow("window") << 0 << "Окно"
                                << "700"
                                << "1400"
                                << "Окно: Комплект стандартный";
        QTest::newRow("door with threshold") << 1 << "Дверь с порогом"
                                             << "900"
                                             << "2100"
                                             << "Дверь с порогом: Комплект стандартный";
    }
    void presetsTheSettingsProductType() {
        QFETCH(int, group);
        env->ctx->setup->DefFurnSysGroup = group;
        TdvkConstruction position(order.get());
        TSimplePosPropDlg dialog(*env->ctx, *order, position);
        QCOMPARE(dialog.windowTitle(), QString("Новая позиция"));
        QTEST(Find<QComboBox>(dialog, "productType")->currentText(), "type");
        QTEST(Text(dialog, "width"), "width");
        QTEST(Text(dialog, "height"), "height");
        QTEST(Text(dialog, "name"), "name");
        // Shape 0 is the rectangle, which needs none of X, Y or the radius, so all three stay
        // disabled.
        QCOMPARE(dialog.Shape(), 0);
        for (const char* name : {"sizeX", "sizeY", "radius"})
            QVERIFY(!Find<QLineEdit>(dialog, name)->isEnabled());
    }

    // A buddy lets each label move the focus to its field with its shortcut. The picture label
    // shows the shape and has no field, so it is skipped. The order of the list is the order in
    // which the dialog's children are found.
    void everyFieldIsLabelledAndReachable() {
        TdvkConstruction position(order.get());
        TSimplePosPropDlg dialog(*env->ctx, *order, position);
        QStringList labels;
        for (auto* label : dialog.findChildren<QLabel*>()) {
            if (label->objectName() == "shapePicture") continue;
            QVERIFY2(label->buddy(), qPrintable(label->text()));
            labels << label->text();
        }
        QCOMPARE(labels, (QStringList{"Позиция №", "Кол-во, комп.", "Наименование", "Тип изделия",
                                      "Размер B", "Размер H", "Размер X", "Размер Y", "Радиус R"}));
        // The strip is a scroll bar over eight shapes, 0 to 7. A page step jumps three shapes, and
        // StrongFocus lets it take the focus both by Tab and by click.
        auto* shape = Find<QScrollBar>(dialog, "shape");
        QCOMPARE(shape->minimum(), 0);
        QCOMPARE(shape->maximum(), 7);
        QCOMPARE(shape->pageStep(), 3);
        QCOMPARE(shape->focusPolicy(), Qt::StrongFocus);
    }

    // Shape 7 is the arch, where X is the rise. Width 1000 gives a radius of half the span, 500. A
    // rise of 300 gives (500² + 300²) / 600 = 566.67, shown with one decimal and a comma. A radius
    // of 400 is shorter than the half span and has no rise, so X reads 0 while typing. Leaving the
    // field raises the radius to 500 and makes the rise match, a half circle.
    void archFieldsFollowEachOtherAsTyped() {
        TdvkConstruction position(order.get());
        TSimplePosPropDlg dialog(*env->ctx, *order, position);
        dialog.SetShape(7);
        QCOMPARE(Text(dialog, "name"), QString("Окно: Комплект арка"));
        Type(Find<NumberEdit>(dialog, "width"), "1000");
        QCOMPARE(dialog.Values().R, 500.0);
        Type(Find<NumberEdit>(dialog, "sizeX"), "300");
        QCOMPARE(dialog.Values().R, 566.66666667);
        QCOMPARE(Text(dialog, "radius"), QString("566,7"));
        auto* radius = Find<NumberEdit>(dialog, "radius");
        Type(radius, "400");
        QCOMPARE(dialog.Values().X, 0.0);
        QCOMPARE(Text(dialog, "radius"), QString("400"));  // what is typed stays as typed
        emit radius->editingFinished();                    // leaving the field
        QCOMPARE(dialog.Values().R, 500.0);
        QCOMPARE(dialog.Values().X, 500.0);
        QCOMPARE(Text(dialog, "radius"), QString("500,0"));
        QCOMPARE(Text(dialog, "sizeX"), QString("500,0"));
    }

    // Shape 1 splits the width at the stulp, with X + Y kept equal to the width. 1200 splits into
    // 600 and 600. X = 500 leaves Y = 700, and Y = 800 leaves X = 400. X = 1300 is wider than the
    // whole width, so Y keeps 800 and X stays as typed.
    void stulpFieldsFollowEachOtherAsTyped() {
        TdvkConstruction position(order.get());
        TSimplePosPropDlg dialog(*env->ctx, *order, position);
        dialog.SetShape(1);
        Type(Find<NumberEdit>(dialog, "width"), "1200");
        QCOMPARE(Text(dialog, "sizeX"), QString("600"));
        Type(Find<NumberEdit>(dialog, "sizeX"), "500");
        QCOMPARE(Text(dialog, "sizeY"), QString("700"));
        Type(Find<NumberEdit>(dialog, "sizeY"), "800");
        QCOMPARE(Text(dialog, "sizeX"), QString("400"));
        Type(Find<NumberEdit>(dialog, "sizeX"), "1300");
        QCOMPARE(Text(dialog, "sizeY"), QString("800"));
        QCOMPARE(Text(dialog, "sizeX"), QString("1300"));
    }

    // The typed sizes and the type change leave the name as it was. A page step from shape 0 lands
    // on 3, the trapezoid. That resets width and height to the window's 700×1400, the type chosen
    // at opening, although the name now takes the current type. X starts equal to the width.
    void aShapeChangeResetsTheSizeOfTheTypeChosenAtOpening() {
        TdvkConstruction position(order.get());
        TSimplePosPropDlg dialog(*env->ctx, *order, position);
        Type(Find<NumberEdit>(dialog, "width"), "1234");
        Type(Find<NumberEdit>(dialog, "height"), "2000");
        Find<QComboBox>(dialog, "productType")->setCurrentIndex(1);
        QCOMPARE(Text(dialog, "name"), QString("Окно: Комплект стандартный"));
        Find<QScrollBar>(dialog, "shape")->triggerAction(QAbstractSlider::SliderPageStepAdd);
        QCOMPARE(dialog.Shape(), 3);
        QCOMPARE(Text(dialog, "width"), QString("700"));
        QCOMPARE(Text(dialog, "height"), QString("1400"));
        QCOMPARE(Text(dialog, "sizeX"), QString("700"));
        QCOMPARE(Text(dialog, "name"), QString("Дверь с порогом: Комплект трапеция"));
        QVERIFY(Find<QLineEdit>(dialog, "sizeX")->isEnabled());
        QVERIFY(!Find<QLineEdit>(dialog, "sizeY")->isEnabled());
    }

    // The height is that of the contour OK builds. With the door's 2100 kept and a width of 700,
    // the arch adds its rise on top. A radius raised to the half span, 350, has a rise of 350.
    void okFillsAndShapesTheConstruction_data() {
        QTest::addColumn<int>("shape");
        QTest::addColumn<int>("sashMode");
        QTest::addColumn<int>("height");  // of the built construction, mm
        QTest::newRow("rectangle") << 0 << int(SashMode::Single) << 2100;
        QTest::newRow("two sashes, right main") << 1 << int(SashMode::TwoRightMain) << 2100;
        QTest::newRow("two sashes, left main") << 2 << int(SashMode::TwoLeftMain) << 2100;
        QTest::newRow("arch: the raised radius's rise on top")
            << 7 << int(SashMode::Single) << 2100 + 350;
    }
    void okFillsAndShapesTheConstruction() {
        QFETCH(int, shape);
        QFETCH(int, sashMode);
        QFETCH(int, height);
        // The dialog opens as a door, 900×2100, and is then switched to a window. This shows that
        // the name and type follow the combo, while the height stays the door's.
        env->ctx->setup->DefFurnSysGroup = 1;
        TdvkConstruction position(order.get());
        TSimplePosPropDlg dialog(*env->ctx, *order, position);
        Find<QComboBox>(dialog, "productType")->setCurrentIndex(0);
        dialog.SetShape(shape);
        Type(Find<NumberEdit>(dialog, "width"), "700");
        // The trailing space checks that the number is stored exactly as typed.
        Find<QLineEdit>(dialog, "posNo")->setText("7a ");
        Find<QSpinBox>(dialog, "count")->setValue(3);
        dialog.accept();
        QVERIFY(dialog.Confirmed());
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
        QCOMPARE(position.PosNo, std::string("7a "));
        QCOMPARE(position.Number, 3);
        QCOMPARE(QString::fromStdString(position.Name), Text(dialog, "name"));
        QCOMPARE(position.ObjectType, ProductType::Window);
        QCOMPARE(int(position.FlugelMode), sashMode);
        QCOMPARE(position.ProfSys, std::string("P11"));
        QCOMPARE(position.FurnSys, std::string("1150"));
        QCOMPARE(position.Color, std::string("W"));
        QCOMPARE(position.FalzType, 101);
        QCOMPARE(position.StulpType, 301);
        QCOMPARE(position.FlugelType, 401);
        QCOMPARE(position.Flugel1->DornType, 201);
        // The door's default size stays although the type became a window.
        QCOMPARE(position.GetSize().Width, 700);
        QCOMPARE(position.GetSize().Height, height);
        QVERIFY(env->Prompt().Silent());
    }

    // A radius of 100 is shorter than half of the window's 700 width, so OK raises it to 350. The
    // contour line stores it in tenths of a millimetre, 3500.
    void okRaisesAShortArchRadius() {
        TdvkConstruction position(order.get());
        TSimplePosPropDlg dialog(*env->ctx, *order, position);
        dialog.SetShape(7);
        Type(Find<NumberEdit>(dialog, "radius"), "100");
        dialog.accept();
        QCOMPARE(dialog.Values().R, 350.0);
        QCOMPARE(position.Flugel1->Lines[1]->R1, 3500.0f);  // tenths of a millimetre
    }

    // ChangeWithRestore runs the change. If it throws, it returns false, puts back the name, sash
    // mode and contour as they were before, and reports the error's text through the prompt.
    void aFailureRestoresTheConstruction() {
        TdvkConstruction position(order.get());
        position.PosNo = "001";
        position.Name = "до";
        position.BuildContour({700, 1400, ShapeKind::Rectangle, 0, 0, 0, 0}, 0);
        const bool done = ChangeWithRestore(position, env->Prompt(), [&] {
            position.Name = "после";
            position.BuildContour({900, 2100, ShapeKind::TwoLeftMain, 450, 450, 0, 0}, 0);
            throw Error("сбой");
        });
        QVERIFY(!done);
        QCOMPARE(position.Name, std::string("до"));
        QCOMPARE(position.FlugelMode, SashMode::Single);
        QCOMPARE(position.GetSize().Width, 700);
        QCOMPARE(env->Prompt().Texts(Kind::Error), std::vector<std::string>{"сбой"});
    }

    // An emoji in the name is refused at OK. The dialog then stays unconfirmed and reports one
    // error prefixed with the field's label. The check after reject compares only the
    // ConstructionFields part, plus the sash lines, which stay empty because no contour was built.
    void cancelAndRefusedTextsLeaveTheConstruction() {
        TdvkConstruction position(order.get());
        const ConstructionFields before = position;
        {
            TSimplePosPropDlg dialog(*env->ctx, *order, position);
            Find<QLineEdit>(dialog, "name")->setText("Окно 😀");
            dialog.accept();
            QVERIFY(!dialog.Confirmed());
            const auto errors = env->Prompt().Texts(Kind::Error);
            QCOMPARE(errors.size(), size_t{1});
            QVERIFY(errors[0].rfind("Поле \"Наименование\": ", 0) == 0);
            dialog.reject();
        }
        QVERIFY(static_cast<const ConstructionFields&>(position) == before);
        QVERIFY(position.Flugel1->Lines.empty());
    }

    // Pictures to look at, under a real X server (prop_dlg_screenshots.sh).
    void screenshots() {
        // Skipped unless a folder is named, so ordinary runs write no files.
        const QString dir = qEnvironmentVariable("DVK_SCREENSHOT_DIR");
        if (dir.isEmpty()) QSKIP("DVK_SCREENSHOT_DIR not set");
        // With four positions already in the order, the pictures show "005" as the proposed
        // number.
        for (int i = 0; i < 4; ++i) order->Add();
        TdvkConstruction position(order.get());
        TSimplePosPropDlg dialog(*env->ctx, *order, position);
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        for (int shape : {0, 1, 3, 7}) {
            dialog.SetShape(shape);
            // The short wait gives the dialog time to repaint the new shape before it is captured.
            QTest::qWait(150);
            test::SaveScreenshot(dialog, dir + QString("/new-position-%1.png").arg(shape));
        }
        // All eight shape pictures side by side, with a 4-pixel gray gap after each.
        QImage strip(8 * (kShapePictureSize + 4), kShapePictureSize, QImage::Format_RGB32);
        strip.fill(Qt::gray);
        QPainter painter(&strip);
        for (int shape = 0; shape < 8; ++shape)
            painter.drawPixmap(shape * (kShapePictureSize + 4), 0, ShapePicture(shape));
        QVERIFY(strip.save(dir + "/new-position-shapes.png"));
    }

    // Each picture must be square at kShapePictureSize and differ from every earlier one, which
    // makes all eight pairwise distinct.
    void everyShapeHasAPictureOfItsOwn() {
        QList<QImage> pictures;
        for (int shape = 0; shape < 8; ++shape) {
            const QImage image = ShapePicture(shape).toImage();
            QCOMPARE(image.size(), QSize(kShapePictureSize, kShapePictureSize));
            for (const QImage& other : pictures) QVERIFY(image != other);
            pictures << image;
        }
    }
};

// Creates the application object the widgets need and runs every private slot as a test.
QTEST_MAIN(SimplePosPropDlgTest)
#include "simple_pos_prop_dlg_qtest.moc"
