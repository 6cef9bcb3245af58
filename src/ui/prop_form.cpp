/*
 * Helpers shared by the property dialogs: converting a stored date and a memo's text, building
 * accessible labelled form rows, the OK and Cancel box, and a check that a field's text converts
 * with ToCp1251.
 */
#include "ui/prop_form.h"

#include <QDialog>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>

#include "common/text.h"

namespace dvk {

QDate ToQDate(DateTime value) {
    int year = 0, month = 0, day = 0;
    DecodeDate(value, year, month, day);
    return QDate(year, month, day);
}

std::vector<std::string> Lines(const QPlainTextEdit* memo) {
    const QString text = memo->toPlainText();
    std::vector<std::string> lines;
    // An empty memo gives no lines rather than one empty line.
    if (text.isEmpty()) return lines;
    QStringList parts = text.split('\n');
    // The trailing newline leaves an empty last part, which is dropped: "a\nb\n" gives two lines,
    // while "\n" alone splits into two empty parts and keeps one.
    if (parts.size() > 1 && parts.back().isEmpty()) parts.removeLast();
    for (const auto& part : parts) lines.push_back(part.toStdString());
    return lines;
}

void AddLabelledRow(QFormLayout* form, const QString& label, QWidget* field, const char* name,
                    QWidget* shown) {
    auto* caption = new QLabel(label);
    // The buddy lets the label's mnemonic focus the field even when a wrapper widget is what the
    // row shows.
    caption->setBuddy(field);
    field->setObjectName(name);
    QString accessible = label.trimmed();
    // A label "Заказчик:" gives the accessible name "Заказчик".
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
        // The message begins with the field's accessible name, so that name must already be set,
        // as AddLabelledRow does.
        return "Поле \"" + field->accessibleName().toStdString() + "\": " + e.what();
    }
}

}  // namespace dvk
