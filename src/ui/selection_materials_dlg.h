#pragma once
// TSelectionMaterialsDlg ("Список материалов выборки"): the material of a selection's included
// positions as the supplier export gathers it (merged by article, sorted by code, priced in
// the selection's currency), one row per article with its name and unit from the catalog, and
// the total below. The dialog shows a list built beforehand; RunSelectionMaterials builds it.
#include <QDialog>
#include <functional>

#include "app/app_context.h"
#include "model/mat_list.h"

class QLabel;
class QTableView;

namespace dvk {

class Catalog;
class TdvkOrderSelection;

class TSelectionMaterialsDlg final : public QDialog {
    Q_OBJECT
public:
    enum Column { Code, Name, Unit, Quantity, Price, Amount };

    // Money is written in the program's formats with the currency's decimals.
    TSelectionMaterialsDlg(Catalog& catalog, const TdvkMatList& rows, const DisplayFormats& formats,
                           int decimals, QWidget* parent = nullptr);

    QTableView* Table() const { return table_; }
    QLabel* Total() const { return total_; }

private:
    int WidthShowingAllColumns() const;

    QTableView* table_;
    QLabel* total_;
};

// Builds the list of the selection's included items behind a progress dialog whose "Отмена"
// stops it, then hands the dialog to show (a modal run when show is empty). A cancel shows
// nothing; a failure (an order file that cannot be read, a price) shows its message through
// ctx.prompt and no list. Nothing happens without an open catalog.
void RunSelectionMaterials(QWidget* parent, AppContext& ctx, const TdvkOrderSelection& selection,
                           const std::function<void(TSelectionMaterialsDlg&)>& show = {});

}  // namespace dvk
