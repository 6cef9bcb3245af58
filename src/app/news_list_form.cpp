/*
 * Builds the modal list of news items: the upper pane lists each item's date and title, the lower
 * read-only pane shows the text of the selected row, and Close rejects the dialog.
 */
#include "app/news_list_form.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QSplitter>
#include <QVBoxLayout>

namespace dvk {

QString NewsListCaption(NewsListKind kind) {
    return kind == NewsListKind::Personal ? "Персональные сообщения" : "Новости";
}

TNewsListForm::TNewsListForm(NewsListKind kind, const std::vector<NewsItem>& items, QWidget* parent)
    : QDialog(parent), items_(items), list_(new QListWidget), text_(new QPlainTextEdit) {
    setObjectName("NewsListForm");
    setWindowTitle(NewsListCaption(kind));
    // Rows are added in the order of items_, so a row index is also an index into items_.
    for (const NewsItem& item : items_)
        list_->addItem(QString("%1  %2").arg(QString::fromStdString(item.Date),
                                             QString::fromStdString(item.Title)));
    text_->setReadOnly(true);
    // Row -1 (no selection) or any index outside items_ clears the text instead of indexing the
    // vector.
    connect(list_, &QListWidget::currentRowChanged, this, [this](int row) {
        const bool valid = row >= 0 && row < static_cast<int>(items_.size());
        text_->setPlainText(valid ? QString::fromStdString(items_[row].Text) : QString());
    });

    // The & marks a mnemonic; with the buddy set, Alt plus that letter moves focus to the list or
    // the text.
    auto* listLabel = new QLabel(kind == NewsListKind::Personal ? "&Сообщения:" : "&Новости:");
    listLabel->setBuddy(list_);
    auto* textLabel = new QLabel("&Текст:");
    textLabel->setBuddy(text_);
    auto* upper = new QWidget;
    auto* upperLayout = new QVBoxLayout(upper);
    upperLayout->setContentsMargins(0, 0, 0, 0);
    upperLayout->addWidget(listLabel);
    upperLayout->addWidget(list_);
    auto* lower = new QWidget;
    auto* lowerLayout = new QVBoxLayout(lower);
    lowerLayout->setContentsMargins(0, 0, 0, 0);
    lowerLayout->addWidget(textLabel);
    lowerLayout->addWidget(text_);
    auto* splitter = new QSplitter(Qt::Vertical);
    splitter->addWidget(upper);
    splitter->addWidget(lower);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(splitter, 1);
    layout->addWidget(buttons);
    resize(560, 420);
    // Selecting after the connect makes the first item's text appear at once; an empty list leaves
    // the text blank.
    if (!items_.empty()) list_->setCurrentRow(0);
    list_->setFocus();
}

}  // namespace dvk
