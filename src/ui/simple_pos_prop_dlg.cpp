/*
 * Builds the new-position dialog and keeps one ShapeValues as the model of the five size editors.
 * Each edit stores the typed value, runs that field's reaction from shape_fields and writes the
 * results back into the editors without re-triggering them. Moving the shape scroll bar resets the
 * values from defaultSize_, which is fixed from the product type chosen at opening. OK checks the
 * texts, then fills and shapes the construction inside ChangeWithRestore, so a throw leaves it as
 * it was.
 */
#include "ui/simple_pos_prop_dlg.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QSpinBox>
#include <QVBoxLayout>
#include <cstdio>

#include "common/memory_stream.h"
#include "common/prompt.h"
#include "common/values.h"
#include "documents/order.h"
#include "model/construction.h"
#include "ui/prop_form.h"
#include "ui/prop_number_edit.h"
#include "ui/shape_pictures.h"

namespace dvk {
namespace {

// The positions the order has besides this new one, whether or not it was added already.
int OtherPositions(const TdvkOrder& order, const TdvkConstruction& construction) {
    // Items are compared by address, so only the very object being edited is left out of the
    // count.
    int count = order.Count();
    for (int i = 0; i < order.Count(); ++i)
        if (&order.Items(i) == &construction) --count;
    return count;
}

std::string NextPosNo(int positions) {
    char text[16];
    // "%.3d" pads to three digits: with 4 other positions the number is "005". From 999 on the
    // text simply grows, well within 16 characters.
    std::snprintf(text, sizeof text, "%.3d", positions + 1);
    return text;
}

}  // namespace

TSimplePosPropDlg::TSimplePosPropDlg(AppContext& ctx, TdvkOrder& order,
                                     TdvkConstruction& construction, QWidget* parent)
    : QDialog(parent),
      ctx_(ctx),
      order_(order),
      construction_(construction),
      posNo_(new QLineEdit),
      count_(new QSpinBox),
      name_(new QLineEdit),
      type_(new QComboBox),
      w_(new NumberEdit(5, 0)),
      h_(new NumberEdit(5, 0)),
      x_(new NumberEdit(6, 0)),
      y_(new NumberEdit(5, 0)),
      r_(new NumberEdit(7, 1)),
      picture_(new QLabel),
      shape_(new QScrollBar(Qt::Vertical)) {
    setWindowTitle("Новая позиция");
    setObjectName("simplePosPropDlg");
    // Without CustomizeWindowHint's other hints the title bar offers no close button, leaving OK
    // and Cancel as the ways out.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);

    auto* fields = new QFormLayout;
    AddLabelledRow(fields, "Позиция №", posNo_, "posNo");
    AddLabelledRow(fields, "Кол-во, комп.", count_, "count");
    AddLabelledRow(fields, "Наименование", name_, "name");
    AddLabelledRow(fields, "Тип изделия", type_, "productType");
    count_->setRange(1, 9999);
    name_->setMinimumWidth(280);
    type_->addItem(ProductTypeName(ProductType::Window));
    type_->addItem(ProductTypeName(ProductType::DoorWithThreshold));

    auto* sizes = new QFormLayout;
    AddLabelledRow(sizes, "Размер B", w_, "width");
    AddLabelledRow(sizes, "Размер H", h_, "height");
    AddLabelledRow(sizes, "Размер X", x_, "sizeX");
    AddLabelledRow(sizes, "Размер Y", y_, "sizeY");
    AddLabelledRow(sizes, "Радиус R", r_, "radius");
    picture_->setObjectName("shapePicture");
    picture_->setFixedSize(kShapePictureSize + 2, kShapePictureSize + 2);
    picture_->setFrameShape(QFrame::Box);
    shape_->setObjectName("shape");
    shape_->setAccessibleName("Форма изделия");
    // The scroll bar's value is the shape number itself, 0 to 7, read back by Shape().
    shape_->setRange(0, kShapeCount - 1);
    shape_->setPageStep(3);
    shape_->setFocusPolicy(Qt::StrongFocus);
    shape_->setFixedHeight(kShapePictureSize + 2);
    auto* panel = new QFrame;
    panel->setObjectName("sizePanel");
    panel->setFrameShape(QFrame::StyledPanel);
    auto* panelLayout = new QHBoxLayout(panel);
    panelLayout->addLayout(sizes);
    panelLayout->addStretch();
    panelLayout->addWidget(picture_, 0, Qt::AlignTop);
    panelLayout->addWidget(shape_, 0, Qt::AlignTop);

    auto* buttons = OkCancelButtons(this);
    auto* layout = new QVBoxLayout(this);
    layout->setSizeConstraint(QLayout::SetFixedSize);  // nothing in it gains from more room
    layout->addLayout(fields);
    layout->addWidget(panel);
    layout->addWidget(buttons);
    setTabOrder(type_, w_);
    setTabOrder(w_, h_);
    setTabOrder(h_, x_);
    setTabOrder(x_, y_);
    setTabOrder(y_, r_);
    setTabOrder(r_, shape_);

    Connect(w_, &ShapeValues::W, OnWidthChanged);
    // Height has no dependants, but the no-op reaction still routes the typed value into values_.
    Connect(h_, &ShapeValues::H, [](int, ShapeValues&) {});
    Connect(x_, &ShapeValues::X, OnXChanged);
    Connect(y_, &ShapeValues::Y, OnYChanged);
    Connect(r_, &ShapeValues::R, OnRadiusChanged);
    // The arch rule runs only when editing R finishes, so a radius is not raised while still being
    // typed. It then rewrites every field, R included.
    connect(r_, &QLineEdit::editingFinished, this, [this] {
        if (ApplyArchRadiusRule(Shape(), values_)) ShowValues(nullptr, 0);
    });
    connect(shape_, &QScrollBar::valueChanged, this, &TSimplePosPropDlg::OnShapeChanged);

    count_->setValue(1);
    posNo_->setText(QString::fromStdString(NextPosNo(OtherPositions(order_, construction_))));
    name_->setText("Комплект стандартный");
    // Without setup the preset is 0. Only group 1 preselects the door, list index 1, which matches
    // ProductType's order in the list.
    const int preset = ctx_.setup ? ctx_.setup->DefFurnSysGroup : 0;
    type_->setCurrentIndex(preset == 1 ? 1 : 0);
    // Taken once here: changing the type later does not change the size a shape choice resets to.
    defaultSize_ = DefaultSizeOf(static_cast<ProductType>(type_->currentIndex()));
    // Called directly because the scroll bar already stands at 0, and setting the same value would
    // emit no valueChanged.
    OnShapeChanged(0);
    posNo_->setFocus();
}

int TSimplePosPropDlg::Shape() const { return shape_->value(); }

void TSimplePosPropDlg::SetShape(int shape) { shape_->setValue(shape); }

void TSimplePosPropDlg::Connect(NumberEdit* edit, double ShapeValues::*field,
                                void (*react)(int, ShapeValues&)) {
    // Order matters: store, react, then show. The reaction must see the typed value, and
    // ShowValues must see the reaction's results.
    connect(edit, &NumberEdit::ValueEdited, this, [this, edit, field, react](double typed) {
        values_.*field = typed;
        react(Shape(), values_);
        ShowValues(edit, typed);
    });
}

// Writes the values into the fields without their reactions running (SetValue emits
// nothing); the field being typed into keeps its text unless its own value was corrected.
void TSimplePosPropDlg::ShowValues(const NumberEdit* typedInto, double typed) {
    const std::pair<NumberEdit*, double> fields[] = {
        {w_, values_.W}, {h_, values_.H}, {x_, values_.X}, {y_, values_.Y}, {r_, values_.R}};
    for (const auto& [edit, value] : fields)
        if (edit != typedInto || value != typed) edit->SetValue(value);
}

void TSimplePosPropDlg::OnShapeChanged(int shape) {
    const ShapeRule& rule = RuleOfShape(shape);
    picture_->setPixmap(ShapePicture(shape));
    picture_->setAccessibleName(rule.KindName);
    // Any sizes typed before are dropped and the shape's defaults shown.
    values_ = ValuesForShape(shape, defaultSize_);
    h_->setEnabled(true);
    x_->setEnabled(rule.XEnabled);
    y_->setEnabled(rule.YEnabled);
    r_->setEnabled(rule.REnabled);
    x_->SetDecimals(rule.XDecimals);
    ShowValues(nullptr, 0);
    // The name is overwritten on every shape change, replacing any name typed before.
    name_->setText(QString::fromStdString(
        PositionName(static_cast<ProductType>(type_->currentIndex()), shape)));
}

void TSimplePosPropDlg::accept() {
    for (QLineEdit* field : {posNo_, name_}) {
        // The first unstorable text keeps the dialog open with focus on that field.
        if (const auto message = UnstorableText(field, field->text())) {
            field->setFocus();
            ctx_.prompt.ShowError(*message);
            return;
        }
    }
    // confirmed_ is true only when Fill ran without throwing.
    confirmed_ = ChangeWithRestore(construction_, ctx_.prompt, [this] { Fill(); });
    QDialog::done(confirmed_ ? QDialog::Accepted : QDialog::Rejected);
}

void TSimplePosPropDlg::Fill() {
    const int shape = Shape();
    // Applied again in case editing of R has not finished when confirming, so the stored radius
    // always obeys the arch rule.
    ApplyArchRadiusRule(shape, values_);
    ShowValues(nullptr, 0);
    construction_.PosNo = posNo_->text().toStdString();
    construction_.Name = name_->text().toStdString();
    construction_.Number = count_->value();
    TdvkShape record;
    // Sizes are stored as whole millimetres rounded half away from zero. R alone keeps its
    // decimals, as a float.
    record.Width = RoundHalfAway(values_.W);
    record.Height = RoundHalfAway(values_.H);
    record.Kind = static_cast<ShapeKind>(shape);
    record.HX = RoundHalfAway(values_.X);
    record.HY = RoundHalfAway(values_.Y);
    record.R1 = record.R2 = static_cast<float>(values_.R);
    construction_.FlugelMode = SashModeForShape(record.Kind);
    construction_.ObjectType = static_cast<ProductType>(type_->currentIndex());
    construction_.ProfSys = order_.ProfSys;
    construction_.FurnSys = order_.FurnSys;
    construction_.Color = order_.FurnColor;
    construction_.FalzType = order_.FalzType;
    construction_.StulpType = order_.StulpType;
    construction_.FlugelType = order_.FlugelType;
    // The contour is built last, after the shape record and every technical field from the order
    // are in place.
    construction_.BuildContour(record, order_.DornType);
}

bool ChangeWithRestore(TdvkConstruction& construction, Prompt& prompt,
                       const std::function<void()>& change) {
    TSpecStream snapshot;
    try {
        // A failed snapshot stops before any change, so nothing needs restoring.
        construction.Backup(snapshot);
    } catch (const std::exception& e) {
        prompt.ShowError(e.what());
        return false;
    }
    try {
        change();
        return true;
    } catch (const std::exception& e) {
        try {
            // The restore failure, if any, is shown first and the original failure after it.
            construction.Restore(snapshot);
        } catch (const std::exception& restore) {
            prompt.ShowError(restore.what());
        }
        prompt.ShowError(e.what());
        return false;
    }
}

bool RunSimplePosPropDlg(QWidget* parent, AppContext& ctx, TdvkOrder& order,
                         TdvkConstruction& construction) {
    // A modal dialog on the stack: Confirmed is read after exec returns and before the dialog is
    // destroyed.
    TSimplePosPropDlg dialog(ctx, order, construction, parent);
    dialog.exec();
    return dialog.Confirmed();
}

}  // namespace dvk
