#include "ui/prop_form.h"

#include <QDialog>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QPushButton>

#include "common/text.h"

namespace dvk {

void AddLabelledRow(QFormLayout* form, const QString& label, QWidget* field, const char* name,
                    QWidget* shown) {
    auto* caption = new QLabel(label);
    caption->setBuddy(field);
    field->setObjectName(name);
    QString accessible = label.trimmed();
    if (accessible.endsWith(':')) accessible.chop(1);
    field->setAccessibleName(accessible);
    form->addRow(caption, shown ? shown : field);
}

QDialogButtonBox* OkCancelButtons(QDialog* dialog) {
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    buttons->button(QDialogButtonBox::Ok)->setText("OK");
    buttons->button(QDialogButtonBox::Ok)->setDefault(true);
    buttons->button(QDialogButtonBox::Cancel)->setText("Отмена");
    QObject::connect(buttons, &QDialogButtonBox::accepted, dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, dialog, &QDialog::reject);
    return buttons;
}

std::optional<std::string> UnstorableText(const QWidget* field, const QString& text) {
    try {
        (void)ToCp1251(text.toStdString());
        return std::nullopt;
    } catch (const std::exception& e) {
        return "Поле \"" + field->accessibleName().toStdString() + "\": " + e.what();
    }
}

}  // namespace dvk
