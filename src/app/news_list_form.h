#pragma once
// TNewsListForm: the news list window of the notification library. A list of the items, each
// with its date and title (newest first, as the server sends them), and below it the text of
// the selected item. Shown modally; closing it is all the user can do.
#include <QDialog>
#include <vector>

#include "news/notification_library.h"

class QListWidget;
class QPlainTextEdit;

namespace dvk {

class TNewsListForm : public QDialog {
    Q_OBJECT
public:
    TNewsListForm(NewsListKind kind, const std::vector<NewsItem>& items, QWidget* parent = nullptr);

    QListWidget* List() const { return list_; }
    QPlainTextEdit* Text() const { return text_; }

private:
    std::vector<NewsItem> items_;
    QListWidget* list_;
    QPlainTextEdit* text_;
};

// Caption of the window: "Новости" or "Персональные сообщения".
QString NewsListCaption(NewsListKind kind);

}  // namespace dvk
