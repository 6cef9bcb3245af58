/*
 * Implements Prompt with modal Qt dialogs parented to parent_. Box builds every message box and
 * confirmation; ChooseRow uses a drop-down for one column and the lookup dialog for several;
 * ArrowCursor brackets each dialog so the arrow shows even under a busy cursor from BeginWait.
 * parent_ is a QPointer, so a destroyed parent reads as null and the dialogs open without a
 * parent.
 */
#include "app/qt_prompt.h"

#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>

#include "app/db_lookup2_dlg.h"
#include "app/dialog_buttons.h"

namespace dvk {
namespace {

// The arrow cursor while a box is open, whatever busy cursor is in force.
class ArrowCursor {
public:
    // Pushes onto Qt's override-cursor stack and pops in the destructor, so the previous cursor
    // returns on any exit from the scope.
    ArrowCursor() { QApplication::setOverrideCursor(Qt::ArrowCursor); }
    ~ArrowCursor() { QApplication::restoreOverrideCursor(); }
};

QMessageBox::StandardButton Box(QWidget* parent, QMessageBox::Icon icon, const char* title,
                                const std::string& text, QMessageBox::StandardButtons buttons) {
    ArrowCursor arrow;
    QMessageBox box(icon, QString::fromUtf8(title), MessageText(text), buttons, parent);
    // Ok is made the default button so Enter accepts; Cancel and Abort get Russian labels.
    if (buttons & QMessageBox::Ok) box.setDefaultButton(QMessageBox::Ok);
    if (QAbstractButton* b = box.button(QMessageBox::Cancel)) b->setText("Отмена");
    if (QAbstractButton* b = box.button(QMessageBox::Abort)) b->setText("Прервать");
    // exec returns the StandardButton that closed the box, which callers compare against Ok.
    return static_cast<QMessageBox::StandardButton>(box.exec());
}

// One column: a label and a drop-down that cannot be typed into, showing up to 15 entries.
int ChooseFromDropDown(QWidget* parent, const std::string& caption, const std::string& label,
                       const std::vector<std::vector<std::string>>& rows, int current) {
    QDialog dialog(parent);
    dialog.setWindowTitle(QString::fromStdString(caption));
    auto* layout = new QVBoxLayout(&dialog);
    layout->addWidget(new QLabel(QString::fromStdString(label)));
    auto* combo = new QComboBox;
    combo->setMaxVisibleItems(15);
    combo->setMinimumWidth(260);
    // An empty row still adds an empty entry, keeping combo indexes equal to row indexes.
    for (const auto& row : rows) combo->addItem(QString::fromStdString(row.empty() ? "" : row[0]));
    // An out-of-range current leaves the first entry selected, or none when rows is empty.
    if (current >= 0 && current < combo->count()) combo->setCurrentIndex(current);
    layout->addWidget(combo);
    layout->addWidget(OkCancelButtons(dialog));
    // Cancel gives -1; accepting with no rows also gives -1, the combo's index when empty.
    return dialog.exec() == QDialog::Accepted ? combo->currentIndex() : -1;
}

}  // namespace

QString MessageText(const std::string& text) {
    // Example: "a\r\nb" becomes "a\nb"; a lone "\n" is kept.
    return QString::fromStdString(text).replace("\r\n", "\n");
}

void QtPrompt::ShowWarning(const std::string& text) {
    Box(parent_, QMessageBox::Warning, "Предупреждение", text, QMessageBox::Ok);
}

void QtPrompt::ShowError(const std::string& text) {
    Box(parent_, QMessageBox::Critical, "Ошибка", text, QMessageBox::Ok);
}

void QtPrompt::ShowInfo(const std::string& text) {
    Box(parent_, QMessageBox::Information, "Информация", text, QMessageBox::Ok);
}

void QtPrompt::ShowErrorDetail(const std::string& text, const std::string& detail) {
    ShowError(WithDetail(text, detail));
}

bool QtPrompt::AskConfirm(const std::string& text) {
    return Box(parent_, QMessageBox::Question, "Подтверждение", text,
               QMessageBox::Ok | QMessageBox::Cancel) == QMessageBox::Ok;
}

bool QtPrompt::AskOkAbort(const std::string& text) {
    return Box(parent_, QMessageBox::Question, "Подтверждение", text,
               QMessageBox::Ok | QMessageBox::Abort) == QMessageBox::Ok;
}

int QtPrompt::ChooseRow(const std::string& caption, const std::string& text,
                        const std::vector<std::string>& columns,
                        const std::vector<std::vector<std::string>>& rows, int current) {
    ArrowCursor arrow;
    // Zero or one column both take the drop-down; an empty text makes the caption serve as the
    // label.
    if (columns.size() <= 1)
        return ChooseFromDropDown(parent_, caption, text.empty() ? caption : text, rows, current);
    return RunDBLookup2Dlg(parent_, caption, text, columns, rows, current);
}

int QtPrompt::PickRow(const std::string& caption, const std::string& text,
                      const std::vector<std::string>& columns,
                      const std::vector<std::vector<std::string>>& rows) {
    ArrowCursor arrow;
    TDBLookup2Dlg dialog(caption, text, columns, rows, 0, parent_);
    (void)dialog.exec();  // closed either way, the row under the cursor is the choice
    // The dialog's result is ignored: the row under the cursor is returned even after cancel, and
    // -1 (no row) becomes 0.
    return std::max(dialog.CurrentRow(), 0);
}

// Each BeginWait pushes one cursor and needs exactly one EndWait to pop it.
void QtPrompt::BeginWait() { QApplication::setOverrideCursor(Qt::WaitCursor); }

void QtPrompt::EndWait() { QApplication::restoreOverrideCursor(); }

}  // namespace dvk
