// TSelectionForm: the commands over the items (adding orders, deleting, refreshing, sorting,
// inclusion) and the hand-over to printing and export.
#include <QTableView>

#include "app/setup.h"
#include "app/work_progress.h"
#include "common/batch_prompt.h"
#include "common/prompt.h"
#include "documents/selection.h"
#include "ui/export_xml_dlg.h"
#include "ui/report_list_dlg.h"
#include "ui/selection_building.h"
#include "ui/selection_form.h"
#include "ui/selection_materials_dlg.h"
#include "ui/selection_model.h"

namespace dvk {

void TSelectionForm::EditProperties() {
    // A selection made from the registry takes its orders whatever the dialog's answer.
    std::vector<std::string> pending = std::move(pending_);
    // The moved-from vector is not guaranteed to be empty, so it is cleared. This way a second run
    // of the dialog, for example one queued by a save without a number, adds the waiting files
    // only once.
    pending_.clear();
    // The dialog edits the selection in place. Only an OK answer reapplies the pricing context and
    // marks a change, while the status strip is refreshed in either case.
    if (PropertiesDialog(this, *selection_)) {
        ApplySelectionContext();
        MarkModified();
    }
    RefreshStatus();
    AddOrderFiles(pending);
}

void TSelectionForm::QueueEditProperties() {
    // Queued so the dialog opens after the current call, such as the save that found no number,
    // has returned. Wrapping it in Guarded keeps core errors from escaping the event loop.
    QMetaObject::invokeMethod(
        this, [this] { Guarded([this] { EditProperties(); }); }, Qt::QueuedConnection);
}

void TSelectionForm::AddOrders() {
    OpenRequest request;
    request.title = "Открыть заказ...";
    request.filters = QStringList{"Заказ (*.dfo*)", "Все файлы (*)"};
    request.defaultSuffix = "dfo370";
    request.folder = QString::fromStdString(ctx_.paths.OrdersDir);
    const OpenChoice choice = dialogs_.Open(this, request);
    std::vector<std::string> files;
    // An empty choice leaves files empty, and AddOrderFiles then returns without doing anything.
    for (const QString& file : choice.files) files.push_back(file.toStdString());
    AddOrderFiles(files);
}

void TSelectionForm::AddOrderFiles(const std::vector<std::string>& files) {
    if (files.empty()) return;
    int last = -1;
    {
        // The wait cursor is scoped so that it ends before the list is rebuilt.
        WaitCursor wait(ctx_.prompt);
        last = dvk::AddOrderFiles(*selection_, files);
    }
    // A negative result means no position was added, so nothing is marked and the list is left as
    // it is.
    if (last < 0) return;
    MarkModified();
    Rebuild(last);
}

void TSelectionForm::DeletePosition() {
    const QModelIndex current = list_->currentIndex();
    // The current row must also be selected; a current index without a selection deletes nothing.
    if (!current.isValid() || !list_->selectionModel()->isRowSelected(current.row())) return;
    if (!ctx_.prompt.AskConfirm("Удалить позицию?")) return;
    const int row = current.row();
    // Deleting inside the model's reset keeps the view from reading a row that has just gone.
    model_->Reset([this, row] { selection_->Delete(row); });
    MarkModified();
    // The next item takes the same row, or the new last one. With 3 items, deleting row 2 selects
    // min(2, 1) = 1; deleting the only item gives -1.
    SelectRow(std::min(row, selection_->Count() - 1));
}

void TSelectionForm::RefreshItems() {
    if (!ctx_.prompt.AskConfirm("Обновить данные выборки?")) return;
    const int row = list_->currentIndex().row();
    BatchPrompt batch(ctx_.prompt);
    RefreshOutcome outcome;
    {
        // The rows stay as they are while the run goes on; the items they read are rewritten
        // one at a time, so a repaint in between shows each either old or new.
        const BusyScope busy(busy_);
        DialogProgress progress(this, "Обновление данных выборки");
        // The batch collects unreadable order files, and they are listed together after the
        // progress dialog has closed.
        outcome = selection_->Refresh(true, progress, &batch);
    }
    batch.ShowFailures("Не удалось прочитать файлы заказов:");
    // Only a refresh that actually changed items marks the selection modified. The model is reset
    // either way because the items were rewritten.
    if (outcome.changed > 0) MarkModified();
    model_->Reset();
    SelectRow(row);
}

void TSelectionForm::Sort(SelectionCmd by) {
    model_->Reset([this, by] {
        switch (by) {
            case SelectionCmd::SortByOrder:
                selection_->SortByOrder();
                break;
            case SelectionCmd::SortByPos:
                selection_->SortByPos();
                break;
            case SelectionCmd::SortByName:
                selection_->SortByName();
                break;
            // SortByFile also serves any other command value.
            default:
                selection_->SortByFile();
                break;
        }
    });
    MarkModified();
    SelectRow(0);
}

void TSelectionForm::ToggleAll() {
    if (selection_->Count() == 0) return;
    // Every item gets the opposite of the first item's state. If the first is included, all are
    // excluded; otherwise all are included.
    model_->SetAllChecked(!selection_->Items(0).Selected);
}

bool TSelectionForm::CanPrint() const {
    return ctx_.data.report && ctx_.workspace && ctx_.setup && selection_->HasSelected();
}

void TSelectionForm::Print() {
    if (!CanPrint()) return;
    // Applied right before the hand-over so the report prices in this selection's currency, rates
    // and VAT.
    ApplySelectionContext();
    RunReportListDlg(this, ctx_, ReportSubject(selection_.get()));
}

void TSelectionForm::ShowMaterials() {
    if (!ctx_.workspace || !selection_->HasSelected()) return;
    ApplySelectionContext();
    // The busy mark holds for the whole run, including while the finished list is shown.
    const BusyScope busy(busy_);
    RunSelectionMaterials(this, ctx_, *selection_, MaterialsDialog);
}

void TSelectionForm::ExportXml() {
    if (!selection_->HasSelected()) return;
    Prompt& prompt = ctx_.prompt;
    if (!prompt.AskConfirm("Экспортировать данные в формат \"XML\"?")) return;
    // With the setting on, a partly included selection asks before exporting only the included
    // positions.
    if (ctx_.setup && ctx_.setup->AlertIfNotFull &&
        selection_->SelectedCount() < selection_->Count() &&
        !prompt.AskConfirm("Выборка включена в расчет не полностью!\r\nПродолжать работу с "
                           "частью позиций?"))
        return;
    ApplySelectionContext();
    RunExportXmlDlg(this, ctx_, ExportXmlSubject(selection_.get()));
}

}  // namespace dvk
