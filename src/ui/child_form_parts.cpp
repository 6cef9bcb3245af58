/*
 * Stateless helpers shared by the document windows. They ask the three-way save question, build
 * read-only status fields, find the hosting main window, place an MDI child frame, toggle the
 * check box of a list's current row and build a notes page. Each one works only on the widgets and
 * model passed to it.
 */
#include "ui/child_form_parts.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

#include "app/main_form.h"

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
    // A null clickedButton (the box closed without a button) counts as Cancel too, so only the Нет
    // button gives No.
    if (box.clickedButton() == cancel || !box.clickedButton()) return SaveAnswer::Cancel;
    return SaveAnswer::No;
}

QLineEdit* StatusField(QHBoxLayout* strip, const QString& caption, const char* name) {
    auto* label = new QLabel(caption);
    auto* field = new QLineEdit;
    field->setObjectName(name);
    field->setReadOnly(true);
    field->setFrame(false);
    // The mnemonic & and the colon are stripped from the accessible name, so "&Заказ:" becomes
    // "Заказ".
    field->setAccessibleName(QString(caption).remove('&').remove(':'));
    label->setBuddy(field);
    strip->addWidget(label);
    strip->addWidget(field, 1);
    return field;
}

TMainForm* MainFormOf(const QWidget* child) {
    // The search starts at the parent and walks up the chain. A child with no TMainForm above it
    // gets nullptr.
    for (QWidget* w = child->parentWidget(); w; w = w->parentWidget())
        if (auto* main = qobject_cast<TMainForm*>(w)) return main;
    return nullptr;
}

void PlaceInClientArea(QWidget* child) {
    auto* frame = qobject_cast<QMdiSubWindow*>(child->parentWidget());
    // Only a QMdiSubWindow frame in its normal state is moved. A widget hosted any other way is
    // left alone.
    if (!frame || frame->isMaximized() || frame->isMinimized()) return;
    frame->move(0, 0);
    // Room for the list's columns, within the client area.
    if (const QWidget* area = frame->parentWidget())
        frame->resize(std::min(area->width(), 980), std::min(area->height(), 560));
}

void ToggleCurrentCheck(QTableView* list, QAbstractItemModel* model, int checkColumn) {
    const QModelIndex current = list->currentIndex();
    // Without a current cell nothing is toggled.
    if (!current.isValid()) return;
    const QModelIndex check = model->index(current.row(), checkColumn);
    // Any state other than Checked, including partially checked, becomes Checked.
    const bool on = check.data(Qt::CheckStateRole).toInt() == Qt::Checked;
    model->setData(check, on ? Qt::Unchecked : Qt::Checked, Qt::CheckStateRole);
}

QWidget* MakeNotesPage(const std::vector<std::string>& notes, QPlainTextEdit*& memo) {
    auto* page = new QWidget;
    auto* layout = new QVBoxLayout(page);
    // memo is an out parameter so the caller can read the edited notes later; the layout parents
    // it to the page.
    memo = new QPlainTextEdit;
    memo->setObjectName("notes");
    memo->setAccessibleName("Примечания");
    // Tab moves focus out of the memo instead of typing a tab character.
    memo->setTabChangesFocus(true);
    QStringList lines;
    for (const auto& line : notes) lines << QString::fromStdString(line);
    memo->setPlainText(lines.join('\n'));
    auto* clear = new QPushButton("Очистить");
    clear->setObjectName("clearNotes");
    // With autoDefault off, the button never becomes the dialog's default, so Enter does not clear
    // the notes.
    clear->setAutoDefault(false);
    QObject::connect(clear, &QPushButton::clicked, memo, &QPlainTextEdit::clear);
    layout->addWidget(memo, 1);
    layout->addWidget(clear, 0, Qt::AlignLeft);
    return page;
}

}  // namespace dvk
