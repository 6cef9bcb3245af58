#include "ui/child_form_parts.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>

namespace dvk {

SaveAnswer AskSaveBox(QWidget* parent, const QString& text) {
    QMessageBox box(QMessageBox::Question, "Подтверждение", text, QMessageBox::NoButton, parent);
    QPushButton* yes = box.addButton("Да", QMessageBox::YesRole);
    box.addButton("Нет", QMessageBox::NoRole);
    QPushButton* cancel = box.addButton("Отмена", QMessageBox::RejectRole);
    box.setDefaultButton(yes);
    box.setEscapeButton(cancel);
    box.exec();
    if (box.clickedButton() == yes) return SaveAnswer::Yes;
    if (box.clickedButton() == cancel || !box.clickedButton()) return SaveAnswer::Cancel;
    return SaveAnswer::No;
}

QLineEdit* StatusField(QHBoxLayout* strip, const QString& caption, const char* name) {
    auto* label = new QLabel(caption);
    auto* field = new QLineEdit;
    field->setObjectName(name);
    field->setReadOnly(true);
    field->setFrame(false);
    field->setAccessibleName(QString(caption).remove('&').remove(':'));
    label->setBuddy(field);
    strip->addWidget(label);
    strip->addWidget(field, 1);
    return field;
}

}  // namespace dvk
