/*
 * Builds the property-panel fields and turns their widget signals into a single Committed signal
 * sent once the user finishes a change. Spin boxes with keyboard tracking off, checkbox clicks and
 * confirmed combo text are the commit points. The colour field and the font fields reset or block
 * their widgets when filled from code, so the panel can load values without raising commits.
 */
#include "ui/designer/design_fields.h"

#include <QCheckBox>
#include <QColorDialog>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QFontDatabase>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>

namespace dvk {
namespace {

// With prefix "default" and name "fontSize" this gives "defaultFontSize"; an empty prefix leaves
// the name as it is.
QString FieldName(const QString& prefix, const QString& name) {
    return prefix.isEmpty() ? name : prefix + name.left(1).toUpper() + name.mid(1);
}

}  // namespace

int AddFormRow(QFormLayout* form, const QString& text, QWidget* field) {
    auto* label = new QLabel(text);
    label->setBuddy(field);
    form->addRow(label, field);
    // addRow appends, so the last row's index is the one just added.
    return form->rowCount() - 1;
}

QDoubleSpinBox* MmSpinBox(double minimum, double maximum, const QString& objectName) {
    auto* spin = new QDoubleSpinBox;
    spin->setObjectName(objectName);
    spin->setRange(minimum, maximum);
    spin->setDecimals(1);
    spin->setSingleStep(0.1);
    spin->setSuffix(" мм");
    // With tracking off, valueChanged fires when editing finishes or the arrows step, not on each
    // keystroke.
    spin->setKeyboardTracking(false);
    return spin;
}

QComboBox* CommitComboBox(const QStringList& items, const QString& objectName) {
    auto* combo = new QComboBox;
    combo->setObjectName(objectName);
    combo->setEditable(true);
    // NoInsert keeps typed text out of the list, so the items stay the given ones.
    combo->setInsertPolicy(QComboBox::NoInsert);
    combo->addItems(items);
    return combo;
}

ColorField::ColorField(const QString& objectName, bool allowNone, QWidget* parent)
    : QWidget(parent), edit_(new QLineEdit), allowNone_(allowNone) {
    setObjectName(objectName);
    edit_->setObjectName(objectName + "Edit");
    edit_->setPlaceholderText(allowNone ? "нет" : "#000000");
    setFocusProxy(edit_);
    auto* choose = new QToolButton;
    choose->setText("...");
    choose->setToolTip("Выбрать цвет");
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(edit_);
    layout->addWidget(choose);
    // Typed text and the dialog's choice both go through Take, which decides whether to commit.
    connect(edit_, &QLineEdit::editingFinished, this, [this] { Take(edit_->text()); });
    connect(choose, &QToolButton::clicked, this, [this] {
        // With no colour set yet, the dialog opens on black.
        const QColor chosen = QColorDialog::getColor(color_.isValid() ? color_ : Qt::black, this);
        if (chosen.isValid()) Take(chosen.name());
    });
}

void ColorField::SetColor(const QColor& color) {
    color_ = color;
    edit_->setText(color.isValid() ? color.name() : QString());
}

void ColorField::Take(const QString& text) {
    const QString typed = text.trimmed();
    // Empty text becomes an invalid QColor, which stands for no colour.
    const QColor color = typed.isEmpty() ? QColor() : QColor::fromString(typed);
    // Text that is not a colour, or empty where none is not allowed, is refused, as is a colour
    // equal to the current one. SetColor then rewrites the old value into the line, and no
    // Committed follows.
    if ((!color.isValid() && !(typed.isEmpty() && allowNone_)) || color == color_) {
        SetColor(color_);  // an invalid entry or no change: what it was
        return;
    }
    SetColor(color);
    emit Committed();
}

FontFields::FontFields(QFormLayout* form, const QString& prefix, QObject* parent)
    : QObject(parent),
      form_(form),
      family_(CommitComboBox(QFontDatabase::families(), FieldName(prefix, "fontFamily"))),
      size_(new QDoubleSpinBox),
      bold_(new QCheckBox("Полужирный")),
      italic_(new QCheckBox("Курсив")),
      underline_(new QCheckBox("Подчёркнутый")) {
    size_->setObjectName(FieldName(prefix, "fontSize"));
    size_->setRange(1, 200);
    size_->setDecimals(1);
    size_->setSingleStep(0.5);
    size_->setKeyboardTracking(false);
    bold_->setObjectName(FieldName(prefix, "bold"));
    italic_->setObjectName(FieldName(prefix, "italic"));
    underline_->setObjectName(FieldName(prefix, "underline"));
    // Only the first row's index is kept. The size and style rows follow it directly, which
    // SetVisible relies on.
    firstRow_ = AddFormRow(form, "Шрифт:", family_);
    AddFormRow(form, "Размер, пт:", size_);
    auto* styles = new QWidget;
    auto* row = new QHBoxLayout(styles);
    row->setContentsMargins(0, 0, 0, 0);
    for (QCheckBox* box : {bold_, italic_, underline_}) {
        row->addWidget(box);
        // clicked comes only from the user, never from setChecked, so Load needs no blockers for
        // the checkboxes.
        connect(box, &QCheckBox::clicked, this, &FontFields::Committed);
    }
    styles->setFocusProxy(bold_);
    AddFormRow(form, "Начертание:", styles);
    const auto familyDone = [this] {
        // An empty family is not committed; the text stays in the field.
        if (family_->currentText().trimmed().isEmpty()) return;
        emit Committed();
    };
    connect(family_, &QComboBox::activated, this, familyDone);
    connect(family_->lineEdit(), &QLineEdit::editingFinished, this, familyDone);
    connect(size_, &QDoubleSpinBox::valueChanged, this, &FontFields::Committed);
}

void FontFields::Load(const ReportFont& font) {
    // The family box, its line edit and the size box are blocked so that loading raises no
    // Committed.
    const QSignalBlocker b1(family_), b2(size_), b3(family_->lineEdit());
    family_->setEditText(QString::fromStdString(font.Family));
    size_->setValue(font.SizePt);
    bold_->setChecked(font.Bold);
    italic_->setChecked(font.Italic);
    underline_->setChecked(font.Underline);
}

ReportFont FontFields::Font() const {
    ReportFont font;
    font.Family = family_->currentText().trimmed().toStdString();
    font.SizePt = size_->value();
    font.Bold = bold_->isChecked();
    font.Italic = italic_->isChecked();
    font.Underline = underline_->isChecked();
    return font;
}

void FontFields::SetVisible(bool visible) {
    // The three rows are family, size and styles, counted from firstRow_.
    for (int row = firstRow_; row < firstRow_ + 3; ++row) form_->setRowVisible(row, visible);
}

}  // namespace dvk
