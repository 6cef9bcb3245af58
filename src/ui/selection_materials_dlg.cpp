/*
 * Shows an already built material list as a read-only table with its total underneath, and builds
 * that list for a selection. RunSelectionMaterials gathers the rows behind a progress dialog. It
 * stops quietly on a cancel, or reports a failure and shows nothing. Otherwise it limits the
 * currency's decimals and constructs the dialog. The constructor turns each row into text cells,
 * looking up the article's name and unit in the catalog, and sums the amounts. It then sizes the
 * window from the natural column widths, and only after that stretches the last column.
 */
#include "ui/selection_materials_dlg.h"

#include <QDialogButtonBox>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QTableView>
#include <QVBoxLayout>
#include <algorithm>

#include "app/text_grid_model.h"
#include "app/work_progress.h"
#include "catalog/lookup/articles.h"
#include "catalog/lookup/currency.h"
#include "documents/selection.h"
#include "exports/export_materials.h"

namespace dvk {
namespace {

QString Text(const std::string& s) { return QString::fromStdString(s); }

// Pieces or metres: up to three decimals, no trailing zeros, the program's decimal separator.
QString QuantityText(float quantity, const DisplayFormats& formats) {
    // Example: 2.5 gives "2.500", then "2.5", then "2,5" with a comma separator. 3 gives "3.000",
    // then "3.", then "3".
    QString text = QString::number(static_cast<double>(quantity), 'f', 3);
    while (text.endsWith('0')) text.chop(1);
    if (text.endsWith('.')) text.chop(1);
    return text.replace('.', QChar(formats.DecimalSeparator));
}

}  // namespace

TSelectionMaterialsDlg::TSelectionMaterialsDlg(Catalog& catalog, const TdvkMatList& rows,
                                               const DisplayFormats& formats, int decimals,
                                               QWidget* parent)
    : QDialog(parent), table_(new QTableView(this)), total_(new QLabel(this)) {
    setObjectName("SelectionMaterialsDlg");
    setWindowTitle("Список материалов выборки");
    auto* model = new TextGridModel(
        {"Артикул", "Наименование", "Ед. изм.", "Количество", "Цена", "Сумма"}, this);
    model->SetRightAligned({Quantity, Price, Amount});
    std::vector<QStringList> cells;
    Money total;
    for (const auto& row : rows) {
        const ArticleInfo article = GetArticleInfo(catalog, row->ID, true);
        cells.push_back({Text(row->ID), Text(article.Name), Text(article.Unit),
                         QuantityText(row->Quantity, formats),
                         Text(FormatMoneyText(row->Price, decimals, formats)),
                         Text(FormatMoneyText(row->Amount, decimals, formats))});
        // The amounts are summed as Money and formatted only once, for the total label.
        total += row->Amount;
    }
    model->SetRows(std::move(cells));

    table_->setObjectName("Materials");
    table_->setAccessibleName("Материалы выборки");
    table_->setModel(model);
    table_->setSelectionBehavior(QAbstractItemView::SelectRows);
    table_->setSelectionMode(QAbstractItemView::SingleSelection);
    table_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table_->setWordWrap(false);
    table_->verticalHeader()->hide();
    table_->resizeColumnsToContents();
    // The name column is kept at least 240 pixels wide even when the names are short.
    table_->setColumnWidth(Name, std::max(table_->columnWidth(Name), 240));

    total_->setObjectName("Total");
    total_->setText("Итого: " + Text(FormatMoneyText(total, decimals, formats)));
    total_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    total_->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);

    auto* buttons = new QDialogButtonBox(this);
    buttons->addButton("Закрыть", QDialogButtonBox::RejectRole);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(table_, 1);
    layout->addWidget(total_);
    layout->addWidget(buttons);
    // Measured while every column still has its contents' width: a stretched last one has not.
    const int width = WidthShowingAllColumns();
    table_->horizontalHeader()->setStretchLastSection(true);
    // The height is fixed at 460; only the width depends on the contents.
    resize(width, 460);
}

// Wide enough that the amounts, the last column, are seen without scrolling sideways, but never
// wider than the screen the dialog opens on.
int TSelectionMaterialsDlg::WidthShowingAllColumns() const {
    int columns = 0;
    for (int c = 0; c < table_->model()->columnCount(); ++c) columns += table_->columnWidth(c);
    const QMargins margins = layout()->contentsMargins();
    const int wanted = columns + table_->verticalScrollBar()->sizeHint().width() +
                       2 * table_->frameWidth() + margins.left() + margins.right() + 16;
    const QScreen* screen = this->screen();
    const int limit = screen ? screen->availableGeometry().width() * 9 / 10 : wanted;
    // The lower bound wins when the screen is narrow. For instance, a limit of 700 gives max(760,
    // 700) = 760, so the width is 760. With no screen, the limit equals wanted and the width is
    // max(wanted, 760).
    return std::clamp(wanted, 760, std::max(760, limit));
}

void RunSelectionMaterials(QWidget* parent, AppContext& ctx, const TdvkOrderSelection& selection,
                           const std::function<void(TSelectionMaterialsDlg&)>& show) {
    if (!ctx.workspace) return;
    Workspace& ws = *ctx.workspace;
    TdvkMatList rows;
    std::string failure;
    {
        // The progress dialog is scoped so it is closed before an error message or the list
        // appears.
        DialogProgress progress(parent, "Список материалов выборки");
        try {
            // Gathering goes through the same route as the supplier export, so the list matches
            // what that export would write.
            rows = CollectExportMaterials(ws, ExportXmlSubject(&selection), progress);
        } catch (const std::exception& e) {
            // A cancel also ends the collection with an exception, which shows no message.
            if (progress.IsCanceled()) return;
            failure = e.what();
        }
    }
    if (!failure.empty()) {
        ctx.prompt.ShowError(failure);
        return;
    }
    // A negative count of decimals in the catalog means none.
    const int decimals = std::clamp(GetCurrencyDec(ws.catalog, selection.CurCurrency), 0, 4);
    TSelectionMaterialsDlg dialog(ws.catalog, rows, ctx.formats, decimals, parent);
    // A replaced show lets the caller inspect the dialog without running it modally.
    if (show)
        show(dialog);
    else
        dialog.exec();
}

}  // namespace dvk
