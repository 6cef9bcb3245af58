#pragma once
// The OK and Отмена buttons of a dialog: OK is the default button (Enter in a field confirms)
// and calls the dialog's accept, which a dialog may override to check its fields first.
#include <QDialogButtonBox>

class QDialog;

namespace dvk {

QDialogButtonBox* OkCancelButtons(QDialog& dialog);

}  // namespace dvk
