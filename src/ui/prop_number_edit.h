#pragma once
// NumberEdit: a field for a number of at most `digits` digits of which `decimals` follow the
// decimal comma (a point is taken too). Only digits and one separator can be typed, so a
// value that is no number never reaches the dialog. The value set is kept exactly as given
// and only shown rounded: a radius of 566.66666667 shown as "566,7" stays 566.66666667 until
// the user types into the field.
#include <QLineEdit>

namespace dvk {

class NumberEdit : public QLineEdit {
    Q_OBJECT
public:
    NumberEdit(int digits, int decimals, QWidget* parent = nullptr);

    double Value() const { return value_; }
    // Shows the value; emits nothing, so a field set by another field's reaction does not
    // react in turn.
    void SetValue(double value);
    void SetDecimals(int decimals);
    int Decimals() const { return decimals_; }

    // The text of a value as these fields show it: fixed decimals and a decimal comma.
    static QString Format(double value, int decimals);

signals:
    // The user changed the text; the new value (0 for an empty field).
    void ValueEdited(double value);

private:
    void ApplyValidator();

    int digits_;
    int decimals_;
    double value_ = 0;
};

}  // namespace dvk
