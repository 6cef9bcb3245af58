// TOrderForm: the positions: new, edit, delete, clear, sort, check boxes, recalculation, the
// order properties and the description of the selected position.
#include <QPlainTextEdit>
#include <QProgressDialog>
#include <QTableView>
#include <optional>

#include "catalog/lookup/params.h"
#include "catalog/lookup/systems.h"
#include "catalog/store/read_transaction.h"
#include "common/memory_stream.h"
#include "documents/order.h"
#include "documents/pricing.h"
#include "model/catalog_lookups.h"
#include "ui/order_form.h"
#include "ui/position_model.h"
#include "ui/sketch_view.h"

namespace dvk {
namespace {

QString Text(const std::string& s) { return QString::fromStdString(s); }

// The please-wait window of a recalculation: the positions done so far of all.
class BusyIndicator {
public:
    // The bar runs from 0 to count. The dialog appears only if the work lasts past 300 ms.
    BusyIndicator(QWidget* parent, int count)
        : dialog_("Пересчет заказа...", QString(), 0, count, parent) {
        dialog_.setWindowTitle("Подождите");
        // Window-modal, so input to the order window is blocked while the loop runs.
        dialog_.setWindowModality(Qt::WindowModal);
        dialog_.setMinimumDuration(300);
        // Auto-close is off, so the dialog is not closed automatically when the value reaches
        // count.
        dialog_.setAutoClose(false);
        dialog_.setValue(0);
    }
    void Step(int done) { dialog_.setValue(done); }
    void Hide() { dialog_.hide(); }

private:
    QProgressDialog dialog_;
};

}  // namespace

void TOrderForm::NewPosition() {
    // Both dialogs are needed. If either editor is missing, the command does nothing.
    if (!editors_.newPosition || !editors_.fittings) return;
    // Built aside: the order takes it only once both dialogs confirmed it, so a cancel or a
    // failure leaves the order as it was.
    auto construction = std::make_unique<TdvkConstruction>(order_.get());
    if (!editors_.newPosition(this, *order_, *construction)) return;
    if (!editors_.fittings(this, *order_, *construction)) return;
    // The new position goes to the end of the order, so its index is the count before insertion,
    // and that row is selected.
    const int index = order_->Count();
    model_->AppendRows(1, [&] { order_->Insert(index, std::move(construction)); });
    MarkModified();
    SelectRow(index);
}

// The fittings dialog edits a copy. A cancel leaves the stored position untouched, and only a
// confirmed copy replaces it through Replace.
void TOrderForm::EditPosition() {
    if (SelectedIndex < 0 || SelectedIndex >= order_->Count() || !editors_.fittings) return;
    const int index = SelectedIndex;
    auto copy = std::make_unique<TdvkConstruction>(order_.get());
    copy->AssignFrom(order_->Items(index));
    if (!editors_.fittings(this, *order_, *copy)) return;
    order_->Replace(index, std::move(copy));
    model_->RowChanged(index);
    MarkModified();
    SelectRow(index);
}

void TOrderForm::DeletePosition() {
    if (SelectedIndex < 0 || SelectedIndex >= order_->Count()) return;
    if (!ctx_.prompt.AskConfirm("Удалить позицию?")) return;
    const int index = SelectedIndex;
    // The sketch is detached from the position before the order deletes it.
    sketch_->SetConstruction(nullptr);
    model_->RemoveRow(index, [&] { order_->Delete(index); });
    MarkModified();
    // The row that took the deleted one's place is selected, or the new last row. Deleting the
    // only position gives min(0, -1) = -1, which means no selection.
    SelectRow(std::min(index, order_->Count() - 1));
}

void TOrderForm::ClearPositions() {
    if (!ctx_.prompt.AskConfirm("Удалить все позиции?")) return;
    sketch_->SetConstruction(nullptr);
    // The order is emptied inside the model reset, so the list drops all rows at once.
    model_->Reset([this] { order_->Clear(); });
    MarkModified();
    RefreshSelection();
}

void TOrderForm::SortPositions(bool byName) {
    sketch_->SetConstruction(nullptr);
    // Sorting reorders every row, so the model is reset rather than updated row by row. Afterwards
    // the first row is selected, or none when the order is empty.
    model_->Reset([&] { byName ? order_->SortByName() : order_->SortByPosNo(); });
    MarkModified();
    SelectRow(order_->Count() > 0 ? 0 : -1);
}

void TOrderForm::HeaderClicked(int column) {
    if (column == PositionModel::PosNo) return SortPositions(false);
    if (column == PositionModel::Name) return SortPositions(true);
    // Number and name headers sort. The check header toggles all positions, and every other header
    // is ignored.
    if (column != PositionModel::Check) return;
    // The first position decides the new state for all. If it is unchecked, every position is
    // checked; otherwise every position is unchecked. An empty order gets false, and nothing
    // changes.
    const bool check = order_->Count() > 0 && !order_->Items(0).Active;
    for (int i = 0; i < order_->Count(); ++i) order_->Items(i).Active = check;
    if (order_->Count() > 0)
        emit model_->dataChanged(model_->index(0, 0), model_->index(order_->Count() - 1, 0));
    MarkModified();
    SelectRow(SelectedIndex);
}

void TOrderForm::EditOrderProperties() {
    if (!editors_.orderProperties) return;
    bool priceChanged = false;
    // The dialog sets priceChanged when it altered settings that affect prices. A recalculation is
    // queued only then, and only if the order has positions.
    const bool confirmed = editors_.orderProperties(this, *order_, priceChanged);
    if (confirmed) {
        ApplyOrderContext();
        MarkModified();
        if (order_->Count() > 0 && priceChanged) {
            ctx_.prompt.ShowWarning(
                "Были изменены настройки, влияющие на цену изделий.\r\nДля корректной работы "
                "необходимо пересчитать заказ!");
            QueueRecalculateOrder();
        }
    }
    // Status and commands are refreshed even when the dialog was cancelled.
    RefreshStatus();
    UpdateCommands();
}

void TOrderForm::RecalculateOrder() {
    // A recalculation needs an open workspace and at least one included position.
    if (!ctx_.workspace || !order_->HasActive()) return;
    if (!ctx_.prompt.AskConfirm("Пересчитать выделенные изделия с текущими установками?")) return;
    // The order's currency, rates and VAT are made the pricing context before any price is looked
    // up.
    ApplyOrderContext();
    BusyIndicator busy(this, order_->Count());
    WorkspacePrices prices(*ctx_.workspace);
    std::string failure;
    {
        // One read lock for the whole loop: taken per price lookup it costs more than the
        // pricing itself (seconds for a few hundred positions).
        std::optional<ReadTransaction> read;
        // With no catalog open, no lock is taken and prices are read without it.
        if (Catalog* catalog = CurrentCatalog()) read.emplace(catalog->Db());
        for (int i = 0; i < order_->Count(); ++i) {
            TdvkConstruction& c = order_->Items(i);
            // The order is marked modified on every pass, including passes that skip an excluded
            // position.
            MarkModified();
            // The step is the index before the position is priced. The bar therefore reaches count
            // - 1 at most.
            busy.Step(i);
            if (!c.Active) continue;
            TSpecStream snapshot;
            try {
                // The backup is written before pricing, so a failed position can be put back from
                // the snapshot.
                c.Backup(snapshot);
                c.RecalcPrice(prices);
            } catch (const std::exception& e) {
                try {
                    // The position is restored only if the backup wrote something. An error during
                    // restore is swallowed so that the original error is the one reported.
                    if (snapshot.Size() > 0) c.Restore(snapshot);
                } catch (const std::exception&) {
                    // The price step changes nothing when it fails; the snapshot is a second
                    // guard.
                }
                failure = std::string(e.what()) + "\r\n[Позиция: " + c.PosNo + "]";
                // The first failing position stops the loop, and the positions after it keep their
                // old prices.
                break;
            }
        }
    }
    if (!failure.empty()) {
        // The busy dialog is hidden first so the error message is not shown beneath it.
        busy.Hide();
        ctx_.prompt.ShowError(failure);
    }
    // The model is reset even after a failure, so the list shows every price that did change.
    model_->Reset();
    SelectRow(SelectedIndex);
}

void TOrderForm::FillInfo(const TdvkConstruction& c) {
    Catalog* catalog = CurrentCatalog();
    // With no catalog open, nothing is appended, since every line below needs a name from the
    // catalog.
    if (!catalog) return;
    try {
        // Each line is appended to what the info box already holds; this method does not clear it.
        const auto line = [this](const std::string& text) { info_->appendPlainText(Text(text)); };
        line("Фурнитура: " + GetSystemName(*catalog, c.FurnSys));
        line("Профиль: " + GetSystemName(*catalog, c.ProfSys));
        line("Цвет: " + GetColorName(*catalog, c.Color));
        line("Фальц: " + GetFalzName(*catalog, c.FalzType));
        line("Дорнмасс (ств 1 / ств 2): " + GetDornName(*catalog, c.Flugel1->DornType) + " / " +
             GetDornName(*catalog, c.Flugel2->DornType));
        line("Тип штульпа: " + GetStulpName(*catalog, c.StulpType));
        line("Тип створки: " + GetOpenName(*catalog, c.FlugelType));
        CatalogLookups lookups(*catalog);
        std::vector<std::string> lines;
        c.ComplectInfo(lines, lookups);
        // The completion lines from ComplectInfo follow the fixed header lines. An exception keeps
        // all lines appended before it.
        for (const std::string& text : lines) line(text);
    } catch (const std::exception&) {
        // A description that cannot be completed shows what it has.
    }
    // The cursor goes back to the start so the top of the description is visible.
    info_->moveCursor(QTextCursor::Start);
}

QString TOrderForm::InfoText() const { return info_->toPlainText(); }

}  // namespace dvk
