#pragma once
// TSelectArticleDlg ("Список"): picks an article of Catalog.DB. The tree of article groups
// filters the grid ("Текущий фильтр:" names the group, "Отключен" for the top node); "Найти"
// puts the cursor on the first row whose search field starts with the typed text, letter case
// aside; "Искать по" chooses that field among the columns. Clicking a column title sorts by
// it, through the table's index on it, and makes it the search field. The grid holds the rows
// it shows: the shared table is never left filtered or re-ordered.
#include <QDialog>
#include <optional>
#include <string>
#include <vector>

class QComboBox;
class QLabel;
class QLineEdit;
class QTableView;
class QTreeWidget;
class QTreeWidgetItem;

namespace dvk {

class Catalog;
class Prompt;
class TextGridModel;

struct ArticleColumn {
    std::string Field;
    QString Title;
};

class TSelectArticleDlg final : public QDialog {
    Q_OBJECT
public:
    // columns: the fields shown (ID and Name unless a caller needs others); the rows open on
    // the article current when it is among them.
    TSelectArticleDlg(Catalog& catalog, Prompt& prompt, const std::string& current,
                      std::vector<ArticleColumn> columns = DefaultColumns(),
                      QWidget* parent = nullptr);
    static std::vector<ArticleColumn> DefaultColumns();

    std::optional<std::string> CurrentId() const;
    // Sorts by a column; false (and the message) when no index orders by its field.
    bool SortByColumn(int column);
    void Search(const QString& prefix);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void ShowGroup(QTreeWidgetItem* node);
    void Reload();
    QWidget* BuildSearchBar();

    Catalog& catalog_;
    Prompt& prompt_;
    std::vector<ArticleColumn> columns_;
    std::string filter_;
    std::string index_;
    TextGridModel* model_;
    QTreeWidget* tree_;
    QTableView* grid_;
    QLabel* filterLabel_;
    QLineEdit* search_;
    QComboBox* searchField_;
};

// "Список" modally, opened on current: the chosen article ID, or nothing when cancelled.
std::optional<std::string> RunSelectArticleDlg(QWidget* parent, Catalog& catalog,
                                               const std::string& current);

}  // namespace dvk
