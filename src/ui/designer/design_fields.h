#pragma once
// Pieces of the designer's property panel: a form row whose label is its field's buddy, a
// millimetre spin box, a colour field and the font fields that objects and the template
// share. Each field tells when the user has finished a change (Committed), never while typing,
// and says nothing when the panel fills it.
#include <QColor>
#include <QObject>
#include <QString>
#include <QWidget>

#include "reports/report_pages.h"

class QCheckBox;
class QComboBox;
class QDoubleSpinBox;
class QFormLayout;
class QLineEdit;

namespace dvk {

// Adds "text" with field as its buddy; returns the row's index for showing or hiding it.
int AddFormRow(QFormLayout* form, const QString& text, QWidget* field);

// Millimetres with one decimal in steps of 0.1; valueChanged only once a value is entered.
QDoubleSpinBox* MmSpinBox(double minimum, double maximum, const QString& objectName);

// An editable combo box whose text counts once chosen from the list or confirmed.
QComboBox* CommitComboBox(const QStringList& items, const QString& objectName);

// "#RRGGBB" or a colour name typed into a line, or chosen with the "..." button. An invalid
// entry is taken back; an empty one means none where none is allowed.
class ColorField : public QWidget {
    Q_OBJECT
public:
    ColorField(const QString& objectName, bool allowNone, QWidget* parent = nullptr);
    void SetColor(const QColor& color);
    QColor Color() const { return color_; }
    QLineEdit* Edit() const { return edit_; }

signals:
    void Committed();

private:
    void Take(const QString& text);

    QLineEdit* edit_;
    QColor color_;
    bool allowNone_;
};

// Family, size, bold, italic and underline rows of a form. The fields are named "fontSize",
// "bold", ... after prefix when it is given ("defaultFontSize").
class FontFields : public QObject {
    Q_OBJECT
public:
    FontFields(QFormLayout* form, const QString& prefix, QObject* parent);
    void Load(const ReportFont& font);
    ReportFont Font() const;
    void SetVisible(bool visible);

signals:
    void Committed();

private:
    QFormLayout* form_;
    QComboBox* family_;
    QDoubleSpinBox* size_;
    QCheckBox *bold_, *italic_, *underline_;
    int firstRow_ = 0;
};

}  // namespace dvk
