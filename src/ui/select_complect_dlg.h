#pragma once
// TSelectComplectDlg ("Список комплектов"): picks a complect of FrnComp.DB by name, the grid
// filtered by the kind chosen in the tree beside it ("Все комплекты" shows all). Enter or a
// double click confirms; F3 switches whole-row selection. The grid holds the rows it shows,
// so the shared table is never left filtered, not even while the dialog is open.
#include <QDialog>
#include <optional>
#include <string>

class QTableView;
class QTreeWidget;
class QTreeWidgetItem;

namespace dvk {

class Catalog;
class Prompt;
class TextGridModel;

class TSelectComplectDlg final : public QDialog {
    Q_OBJECT
public:
    TSelectComplectDlg(Catalog& catalog, Prompt& prompt, QWidget* parent = nullptr);

    // The ID of the complect under the cursor, or nothing without rows.
    std::optional<std::string> CurrentId() const;

private:
    void ShowGroup(QTreeWidgetItem* node);

    Catalog& catalog_;
    Prompt& prompt_;
    TextGridModel* model_;
    QTreeWidget* tree_;
    QTableView* grid_;
};

// "Список комплектов" modally: the chosen FrnComp.DB ID, or nothing when cancelled.
std::optional<std::string> RunSelectComplectDlg(QWidget* parent, Catalog& catalog);

}  // namespace dvk
