/*
 * Shows the sash's additional complect codes as a numbered list of catalog names, adds a code
 * picked through the chooser the owner sets, and removes the current one. codes_ holds the state:
 * each change rewrites it, Fill rebuilds the list from it, and Changed is emitted, so listeners
 * should read Codes() after that signal. Insert and Delete pressed on the list reach the same two
 * actions through the event filter.
 */
#include "ui/furn_extra_page.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include "catalog/lookup/complects.h"

namespace dvk {

FurnExtraPage::FurnExtraPage(Catalog& catalog, QWidget* parent)
    : QWidget(parent), catalog_(catalog), list_(new QListWidget(this)) {
    setObjectName("extraPage");
    list_->setObjectName("extraList");
    // Routes the list's key presses through eventFilter below, so Insert and Delete work while the
    // list has focus.
    list_->installEventFilter(this);
    auto* caption = new QLabel("Дополнительные комплекты створки:", this);
    caption->setBuddy(list_);
    auto* add = new QPushButton("Добавить", this);
    auto* remove = new QPushButton("Удалить", this);
    add->setObjectName("extraAdd");
    remove->setObjectName("extraRemove");
    // Keeps either button from becoming a dialog's default button, so Enter is left to the dialog.
    add->setAutoDefault(false);
    remove->setAutoDefault(false);
    connect(add, &QPushButton::clicked, this, &FurnExtraPage::AddComplect);
    connect(remove, &QPushButton::clicked, this, &FurnExtraPage::RemoveComplect);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(add);
    buttons->addWidget(remove);
    buttons->addStretch(1);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(caption);
    layout->addWidget(list_, 1);
    layout->addLayout(buttons);
}

void FurnExtraPage::SetCodes(std::vector<std::string> codes) {
    codes_ = std::move(codes);
    Fill(0);
}

// Rebuilds every row from codes_ and clamps select to the last row: after removing the last of
// three codes, Fill(2) selects row 1. An empty list gets no current row.
void FurnExtraPage::Fill(int select) {
    list_->clear();
    int number = 0;
    for (const std::string& code : codes_) {
        std::string name;
        const bool known = TryGetComplectName(catalog_, code, name);
        list_->addItem(QString("%1. ").arg(++number) +
                       QString::fromStdString(known ? name : kUnknownComplectLine));
    }
    if (!codes_.empty()) list_->setCurrentRow(std::min<int>(select, list_->count() - 1));
}

void FurnExtraPage::AddComplect() {
    if (!chooser_) return;
    const std::optional<std::string> code = chooser_(this);
    // A cancelled chooser (nullopt) or an empty code adds nothing and emits no Changed.
    if (!code || code->empty()) return;
    codes_.push_back(*code);
    Fill(static_cast<int>(codes_.size()) - 1);
    emit Changed();
}

void FurnExtraPage::RemoveComplect() {
    const int row = list_->currentRow();
    // Covers no current row (-1) as well as a row beyond codes_.
    if (row < 0 || row >= static_cast<int>(codes_.size())) return;
    codes_.erase(codes_.begin() + row);
    Fill(row);
    emit Changed();
}

bool FurnExtraPage::eventFilter(QObject* watched, QEvent* event) {
    if (watched == list_ && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Insert) {
            AddComplect();
            // Returning true consumes the key, so the list does not handle it as well.
            return true;
        }
        if (key == Qt::Key_Delete) {
            RemoveComplect();
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

}  // namespace dvk
