/*
 * A right-aligned line edit whose validator limits input to the configured digit counts. Typed
 * text updates the stored value and emits ValueEdited, while SetValue and SetDecimals only store
 * and reformat without emitting.
 */
#include "ui/prop_number_edit.h"

#include <QRegularExpressionValidator>

namespace dvk {

NumberEdit::NumberEdit(int digits, int decimals, QWidget* parent)
    : QLineEdit(parent), digits_(digits), decimals_(decimals) {
    setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    ApplyValidator();
    SetValue(0);
    connect(this, &QLineEdit::textEdited, this, [this](const QString& text) {
        QString plain = text;
        plain.replace(',', '.');
        value_ = plain.toDouble();  // "" and "," give 0
        emit ValueEdited(value_);
    });
}

void NumberEdit::ApplyValidator() {
    // At least one whole digit is always allowed: digits 5 and decimals 1 give
    // \d{0,4}([.,]\d{0,1})?.
    const int whole = std::max(1, digits_ - decimals_);
    const QString pattern = decimals_ > 0
                                ? QString("\\d{0,%1}([.,]\\d{0,%2})?").arg(whole).arg(decimals_)
                                : QString("\\d{0,%1}").arg(whole);
    setValidator(new QRegularExpressionValidator(QRegularExpression(pattern), this));
}

QString NumberEdit::Format(double value, int decimals) {
    // The 'f' format pads to the given decimals: 1.5 with 2 decimals gives "1,50".
    return QString::number(value, 'f', decimals).replace('.', ',');
}

void NumberEdit::SetValue(double value) {
    value_ = value;
    setText(Format(value, decimals_));
}

void NumberEdit::SetDecimals(int decimals) {
    // An unchanged precision leaves the validator and the text as they are.
    if (decimals == decimals_) return;
    decimals_ = decimals;
    ApplyValidator();
    // The stored value is shown again at the new precision; value_ itself is not rounded.
    setText(Format(value_, decimals_));
}

}  // namespace dvk
