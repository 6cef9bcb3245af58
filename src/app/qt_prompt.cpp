#include "app/qt_prompt.h"

#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QHeaderView>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace dvk {
namespace {

// The arrow cursor while a box is open, whatever busy cursor is in force.
class ArrowCursor {
public:
    ArrowCursor() { QApplication::setOverrideCursor(Qt::ArrowCursor); }
    ~ArrowCursor() { QApplication::restoreOverrideCursor(); }
};

QMessageBox::StandardButton Box(QWidget* parent, QMessageBox::Icon icon, const char* title,
                                const std::string& text, QMessageBox::StandardButtons buttons) {
    ArrowCursor arrow;
    QMessageBox box(icon, QString::fromUtf8(title), MessageText(text), buttons, parent);
    if (buttons & QMessageBox::Ok) box.setDefaultButton(QMessageBox::Ok);
    if (QAbstractButton* b = box.button(QMessageBox::Cancel)) b->setText("Отмена");
    if (QAbstractButton* b = box.button(QMessageBox::Abort)) b->setText("Прервать");
    return static_cast<QMessageBox::StandardButton>(box.exec());
}

QDialogButtonBox* OkCancel(QDialog& dialog) {
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    buttons->button(QDialogButtonBox::Cancel)->setText("Отмена");
    QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    return buttons;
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
    for (const auto& row : rows) combo->addItem(QString::fromStdString(row.empty() ? "" : row[0]));
    if (current >= 0 && current < combo->count()) combo->setCurrentIndex(current);
    layout->addWidget(combo);
    layout->addWidget(OkCancel(dialog));
    return dialog.exec() == QDialog::Accepted ? combo->currentIndex() : -1;
}

int ChooseFromList(QWidget* parent, const std::string& caption, const std::string& text,
                   const std::vector<std::string>& columns,
                   const std::vector<std::vector<std::string>>& rows, int current) {
    QDialog dialog(parent);
    dialog.setWindowTitle(QString::fromStdString(caption));
    dialog.resize(560, 320);
    auto* layout = new QVBoxLayout(&dialog);
    if (!text.empty()) {
        auto* label = new QLabel(MessageText(text));
        label->setWordWrap(true);
        layout->addWidget(label);
    }
    auto* list = new QTreeWidget;
    list->setRootIsDecorated(false);
    QStringList headers;
    for (const auto& c : columns) headers << QString::fromStdString(c);
    list->setHeaderLabels(headers);
    for (const auto& row : rows) {
        QStringList cells;
        for (const auto& cell : row) cells << QString::fromStdString(cell);
        list->addTopLevelItem(new QTreeWidgetItem(cells));
    }
    if (!rows.empty()) {
        const bool inList = current >= 0 && current < static_cast<int>(rows.size());
        list->setCurrentItem(list->topLevelItem(inList ? current : 0));
    }
    list->header()->setSectionResizeMode(QHeaderView::ResizeToContents);
    QObject::connect(list, &QTreeWidget::itemDoubleClicked, &dialog, &QDialog::accept);
    layout->addWidget(list);
    layout->addWidget(OkCancel(dialog));
    if (dialog.exec() != QDialog::Accepted || !list->currentItem()) return -1;
    return list->indexOfTopLevelItem(list->currentItem());
}

}  // namespace

QString MessageText(const std::string& text) {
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
    if (columns.size() <= 1)
        return ChooseFromDropDown(parent_, caption, text.empty() ? caption : text, rows, current);
    return ChooseFromList(parent_, caption, text, columns, rows, current);
}

void QtPrompt::BeginWait() { QApplication::setOverrideCursor(Qt::WaitCursor); }

void QtPrompt::EndWait() { QApplication::restoreOverrideCursor(); }

}  // namespace dvk
