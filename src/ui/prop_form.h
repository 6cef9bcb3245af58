#pragma once
// Pieces the two property dialogs build their forms from: a labelled row whose label reads
// and focuses its field (screen readers announce the field by the label's text), and the OK
// and Cancel buttons with OK as the default button.
#include <QDate>
#include <QString>
#include <optional>
#include <string>
#include <vector>

#include "common/datetime.h"

class QDialog;
class QDialogButtonBox;
class QFormLayout;
class QPlainTextEdit;
class QWidget;

namespace dvk {

// Adds "label: field" to the form; `shown` is what stands in the row when the field has
// companions (a button, a check box), else the field itself. The field gets the object name
// and, as accessible name, the label without a trailing colon.
void AddLabelledRow(QFormLayout* form, const QString& label, QWidget* field, const char* name,
                    QWidget* shown = nullptr);

// OK (default) and "Отмена", wired to the dialog's accept() and reject().
QDialogButtonBox* OkCancelButtons(QDialog* dialog);

// Order files keep their texts in cp1251, so a field's text without a cp1251 form (an emoji)
// is refused where it can still be corrected: the message naming the field and the
// character, or nullopt when the text can be stored.
[[nodiscard]] std::optional<std::string> UnstorableText(const QWidget* field, const QString& text);

// The date part of a stored date, for a date field.
QDate ToQDate(DateTime value);

// The memo's lines; a final line break does not start another line.
std::vector<std::string> Lines(const QPlainTextEdit* memo);

}  // namespace dvk
