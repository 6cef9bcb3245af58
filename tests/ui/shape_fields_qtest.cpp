// The size fields of a new position: arch radius and rise, the stulp widths and the defaults a
// shape starts from, as tables of what is typed and what the other fields become.
#include <QTest>

#include "ui/shape_fields.h"

using namespace dvk;

// Registers ShapeValues so it can serve as a column type in the data tables below.
Q_DECLARE_METATYPE(ShapeValues)

namespace {

// Which field the user acts on: W, X, Y and R are typed into, while LeaveR stands for leaving the
// radius field.
enum class Field { W, X, Y, R, LeaveR };

// Calls the handler for the given field on v. For LeaveR the result of ApplyArchRadiusRule is
// dropped, because only its changes to v are checked.
void React(Field field, int shape, ShapeValues& v) {
    switch (field) {
        case Field::W:
            return OnWidthChanged(shape, v);
        case Field::X:
            return OnXChanged(shape, v);
        case Field::Y:
            return OnYChanged(shape, v);
        case Field::R:
            return OnRadiusChanged(shape, v);
        case Field::LeaveR:
            (void)ApplyArchRadiusRule(shape, v);
            return;
    }
}

// Returns the member that typing into the field writes. R and LeaveR both fall through to the
// radius.
double& Slot(Field field, ShapeValues& v) {
    switch (field) {
        case Field::W:
            return v.W;
        case Field::X:
            return v.X;
        case Field::Y:
            return v.Y;
        case Field::R:
        case Field::LeaveR:
            break;
    }
    return v.R;
}

}  // namespace

Q_DECLARE_METATYPE(Field)

class ShapeFieldsTest : public QObject {
    Q_OBJECT

private slots:
    void radiusAndRise_data() {
        QTest::addColumn<double>("w");
        QTest::addColumn<double>("x");
        QTest::addColumn<double>("r");
        // Radius from span w and rise x is (w²/4 + x²)/(2x): (250000 + 90000)/600 = 566.666…,
        // rounded to eight decimals. A zero rise or zero span gives 0.
        QTest::newRow("rise 300 over 1000") << 1000.0 << 300.0 << 566.66666667;
        QTest::newRow("semicircle") << 1000.0 << 500.0 << 500.0;
        QTest::newRow("no rise") << 1000.0 << 0.0 << 0.0;
        QTest::newRow("no span") << 0.0 << 300.0 << 0.0;
    }
    void radiusAndRise() {
        QFETCH(double, w);
        QFETCH(double, x);
        QFETCH(double, r);
        QCOMPARE(RadiusFromRise(w, x), r);
        // The round trip is checked only where a radius exists, since a zero radius maps back to
        // no rise.
        if (r > 0) QCOMPARE(RiseFromRadius(w, r), x);
    }

    void riseOfARadiusTooSmallForTheSpanIsZero() {
        QCOMPARE(RiseFromRadius(1000, 400), 0.0);
        QCOMPARE(RiseFromRadius(0, 400), 0.0);
        // Eight decimals, not the double's own digits.
        QCOMPARE(RiseFromRadius(1000, 600), 268.33752096);
    }

    void reactions_data() {
        QTest::addColumn<int>("shape");
        QTest::addColumn<ShapeValues>("before");
        QTest::addColumn<Field>("field");
        QTest::addColumn<double>("typed");
        QTest::addColumn<ShapeValues>("after");
        // Values read as W, H, X, Y, R. The arch has no rise yet and a radius of half its width.
        const ShapeValues arch{1000, 1400, 0, 0, 500};
        const ShapeValues stulp{1200, 1400, 600, 600, 0};
        QTest::newRow("arch: rise gives the radius")
            << 7 << arch << Field::X << 300.0 << ShapeValues{1000, 1400, 300, 0, 566.66666667};
        QTest::newRow("arch: a rise above half the width is cut to it")
            << 7 << arch << Field::X << 700.0 << ShapeValues{1000, 1400, 500, 0, 500};
        QTest::newRow("arch: a radius gives the rise")
            << 7 << arch << Field::R << 600.0 << ShapeValues{1000, 1400, 268.33752096, 0, 600};
        QTest::newRow("arch: a radius below half the width gives no rise")
            << 7 << arch << Field::R << 400.0 << ShapeValues{1000, 1400, 0, 0, 400};
        // 400 is below half the width, so it is raised to 500, and a radius of half the span
        // yields a semicircle rise of 500.
        QTest::newRow("arch: leaving a short radius raises it and the rise follows")
            << 7 << ShapeValues{1000, 1400, 0, 0, 400} << Field::LeaveR << 400.0
            << ShapeValues{1000, 1400, 500, 0, 500};
        QTest::newRow("arch: leaving a long radius keeps it")
            << 7 << ShapeValues{1000, 1400, 268.33752096, 0, 600} << Field::LeaveR << 600.0
            << ShapeValues{1000, 1400, 268.33752096, 0, 600};
        // The radius becomes half the new width, 600, while X keeps 300 instead of being
        // recomputed from the radius.
        QTest::newRow("arch: the width sets the radius, not the rise")
            << 7 << ShapeValues{1000, 1400, 300, 0, 566.66666667} << Field::W << 1200.0
            << ShapeValues{1200, 1400, 300, 0, 600};
        // Y takes the rest of the width: 1200 − 500 = 700. The row below does the reverse, X =
        // 1200 − 800 = 400.
        QTest::newRow("stulp: X gives Y")
            << 1 << stulp << Field::X << 500.0 << ShapeValues{1200, 1400, 500, 700, 0};
        QTest::newRow("stulp: Y gives X")
            << 2 << stulp << Field::Y << 800.0 << ShapeValues{1200, 1400, 400, 800, 0};
        QTest::newRow("stulp: X as wide as the whole leaves Y")
            << 1 << stulp << Field::X << 1300.0 << ShapeValues{1200, 1400, 1300, 600, 0};
        // X gets the lower half, 650, and Y the remainder, 651, so the two always add up to the
        // width.
        QTest::newRow("stulp: the width splits into both sashes")
            << 1 << stulp << Field::W << 1301.0 << ShapeValues{1301, 1400, 650, 651, 0};
        QTest::newRow("rectangle: nothing follows")
            << 0 << ShapeValues{700, 1400, 0, 0, 0} << Field::W << 900.0
            << ShapeValues{900, 1400, 0, 0, 0};
        QTest::newRow("trapezoid: the width leaves X")
            << 3 << ShapeValues{700, 1400, 700, 0, 0} << Field::W << 900.0
            << ShapeValues{900, 1400, 700, 0, 0};
        QTest::newRow("leaving R of another shape changes nothing")
            << 1 << stulp << Field::LeaveR << 0.0 << stulp;
    }
    void reactions() {
        QFETCH(int, shape);
        QFETCH(ShapeValues, before);
        QFETCH(Field, field);
        QFETCH(double, typed);
        QFETCH(ShapeValues, after);
        // Writes the typed value into its field before reacting, as an edit would.
        ShapeValues v = before;
        Slot(field, v) = typed;
        React(field, shape, v);
        QCOMPARE(v.W, after.W);
        QCOMPARE(v.H, after.H);
        QCOMPARE(v.X, after.X);
        QCOMPARE(v.Y, after.Y);
        QCOMPARE(v.R, after.R);
    }

    void shapeDefaults_data() {
        QTest::addColumn<int>("shape");
        QTest::addColumn<ShapeValues>("values");
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("x");
        QTest::addColumn<bool>("y");
        QTest::addColumn<bool>("r");
        // Each row gives the shape, the values expected from a 701 by 1401 default size, the name
        // suffix after "Окно: ", and which of X, Y and R are editable. Pairs 1–2, 3–4 and 5–6
        // share their defaults.
        const struct {
            int shape;
            ShapeValues v;
            const char* kind;
            bool x, y, r;
        } rows[] = {
            {0, {701, 1401, 0, 0, 0}, "Комплект стандартный", false, false, false},
            {1, {701, 1401, 350, 351, 0}, "Комплект штульповый", true, true, false},
            {2, {701, 1401, 350, 351, 0}, "Комплект штульповый", true, true, false},
            {3, {701, 1401, 700, 0, 0}, "Комплект трапеция", true, false, false},
            {4, {701, 1401, 700, 0, 0}, "Комплект трапеция", true, false, false},
            {5, {701, 1401, 0, 0, 0}, "Комплект треугольный", false, false, false},
            {6, {701, 1401, 0, 0, 0}, "Комплект треугольный", false, false, false},
            {7, {701, 1401, 0, 0, 350.5}, "Комплект арка", true, false, true},
        };
        for (const auto& row : rows)
            QTest::addRow("shape %d", row.shape)
                << row.shape << row.v << QString("Окно: ") + row.kind << row.x << row.y << row.r;
    }
    void shapeDefaults() {
        QFETCH(int, shape);
        QFETCH(ShapeValues, values);
        QFETCH(QString, name);
        const ShapeValues v = ValuesForShape(shape, DefaultSize{701, 1401});
        QCOMPARE(v.W, values.W);
        QCOMPARE(v.H, values.H);
        QCOMPARE(v.X, values.X);
        QCOMPARE(v.Y, values.Y);
        QCOMPARE(v.R, values.R);
        QCOMPARE(QString::fromStdString(PositionName(ProductType::Window, shape)), name);
        // QTEST compares against the column with that name in the current row.
        QTEST(RuleOfShape(shape).XEnabled, "x");
        QTEST(RuleOfShape(shape).YEnabled, "y");
        QTEST(RuleOfShape(shape).REnabled, "r");
        // Only the arch shows X with one decimal place.
        QCOMPARE(RuleOfShape(shape).XDecimals, shape == 7 ? 1 : 0);
    }

    void defaultSizeFollowsTheProductType() {
        QCOMPARE(DefaultSizeOf(ProductType::Window).W, 700.0);
        QCOMPARE(DefaultSizeOf(ProductType::Window).H, 1400.0);
        QCOMPARE(DefaultSizeOf(ProductType::DoorWithThreshold).W, 900.0);
        QCOMPARE(DefaultSizeOf(ProductType::DoorWithThreshold).H, 2100.0);
        QCOMPARE(QString::fromStdString(PositionName(ProductType::DoorWithThreshold, 0)),
                 QString("Дверь с порогом: Комплект стандартный"));
    }
};

// No application object is created, since these tests call only functions and build no widgets.
QTEST_APPLESS_MAIN(ShapeFieldsTest)
#include "shape_fields_qtest.moc"
