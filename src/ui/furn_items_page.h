#pragma once
// The item list page of the fittings dialog: the items of the first sash and, after an
// empty line, those of the second, priced one by one, with the total under them; hand
// corrections (add, change, remove) through an item editor the dialog hands in. Any
// correction checks "Не пересчитывать комплект", which OK then honours.
#include <QAbstractTableModel>
#include <QWidget>
#include <functional>
#include <string>
#include <vector>

#include "common/money.h"
#include "ui/furn_hand_items.h"

class QCheckBox;
class QLabel;
class QTableView;

namespace dvk {

class TdvkConstruction;
class TdvkFurnItem;
struct Workspace;

// The item table: eleven columns of text; a separator row has no item.
class FurnItemsModel : public QAbstractTableModel {
    Q_OBJECT
public:
    using QAbstractTableModel::QAbstractTableModel;
    static const std::vector<const char*>& Headers();

    // Reads the items and their prices; a price that cannot be found passes its error on and
    // the table is then empty.
    void Rebuild(const TdvkConstruction& pos, Workspace& ws);
    void Reset();
    Money Total() const { return total_; }
    TdvkFurnItem* ItemAt(int row) const;
    // The table as text: a header row, then one line per row, cells separated by tabs.
    QString AsText() const;

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

private:
    struct Row {
        TdvkFurnItem* item = nullptr;
        std::vector<QString> cells;
    };
    std::vector<Row> rows_;
    Money total_;
};

// Opens the item editor on values; true on OK with the values written back.
using ItemEditor = std::function<bool(QWidget* parent, FurnItemValues& values)>;

class FurnItemsPage : public QWidget {
    Q_OBJECT
public:
    FurnItemsPage(Workspace& ws, QWidget* parent = nullptr);

    void SetEditor(ItemEditor editor) { editor_ = std::move(editor); }
    // Shows the position's items; a failure empties the table and passes on.
    void Show(TdvkConstruction& pos);
    void Clear();
    bool NoRecalc() const;
    void SetNoRecalc(bool on);

    void AddItem();
    void ChangeItem();
    void RemoveItem();
    void CopyTable() const;

    FurnItemsModel& Model() { return model_; }
    QTableView* View() const { return view_; }

signals:
    void Corrected();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Corrections();
    TdvkFurnItem* Selected() const;

    Workspace& ws_;
    TdvkConstruction* pos_ = nullptr;
    FurnItemsModel model_;
    QTableView* view_;
    QLabel* total_;
    QCheckBox* noRecalc_;
    ItemEditor editor_;
};

}  // namespace dvk
