// TSelectionForm: loading and saving (the number check and the rename after a number change).
#include <QFileInfo>
#include <filesystem>
#include <system_error>

#include "app/main_form.h"
#include "common/file_names.h"
#include "common/text.h"
#include "documents/selection.h"
#include "ui/selection_form.h"
#include "ui/selection_model.h"

namespace dvk {
namespace fs = std::filesystem;
namespace {

fs::path PathOf(const QString& file) { return fs::path(file.toStdString()); }

}  // namespace

QString TSelectionForm::SuggestedFileName() const {
    std::string number = selection_->SelNo;
    return QString::fromStdString(SanitizeFileName(number, '_'));
}

bool TSelectionForm::SaveToFile(const QString& file) {
    // The main window's plain save names the selection's own file.
    return SaveSelection(!IsNewSelection && file == SelectionFileName ? QString() : file);
}

bool TSelectionForm::LoadSelection(const QString& file) {
    const fs::path path = fs::absolute(PathOf(file));
    // A selection outside a configuration names its orders relative to the folder beside it.
    if (selection_->OrdersDir().empty()) selection_->SetOrdersDir(OrdersDirBeside(path));
    bool needConvert = false;
    if (!selection_->LoadFromFile(path, needConvert)) return false;
    SelectionFileName = QString::fromStdString(path.string());
    IsNewSelection = false;
    LastSavedNumber = selection_->SelNo;
    IsUnmodified = !needConvert;
    ApplySelectionContext();
    Rebuild(selection_->Count() > 0 ? 0 : -1);
    RefreshStatus();
    setWindowTitle(SelectionFileName);
    UpdateCommands();
    return true;
}

SaveRequest TSelectionForm::SelectionSaveRequest() const {
    SaveRequest request;
    request.title = "Сохранить выборку...";
    request.filters = SplitFilter(kSaveSelectionFilter);
    request.defaultSuffix = "dfs370";
    request.folder = QString::fromStdString(ctx_.paths.SelectionDir);
    request.fileName = IsNewSelection ? SuggestedFileName() : SelectionFileName;
    return request;
}

bool TSelectionForm::SaveSelection(const QString& file) {
    if (file.isEmpty() && IsNewSelection) {
        // A new selection has no file of its own yet: saving it means choosing one.
        const QString chosen = dialogs_.Save(this, SelectionSaveRequest());
        return !chosen.isEmpty() && SaveSelection(chosen);
    }
    if (Trim(selection_->SelNo).empty()) {
        ctx_.prompt.ShowError("Не указан номер заказа!");
        // The number is given in the properties, which open once the save has returned.
        QueueEditProperties();
        return false;
    }
    QString target = file.isEmpty() ? SelectionFileName : file;
    if (file.isEmpty() && !SameTextCI(selection_->SelNo, LastSavedNumber) &&
        ctx_.prompt.AskConfirm(
            "Изменился номер выборки. Переименовать файл согласно нового номера?")) {
        SaveRequest request = SelectionSaveRequest();
        request.fileName = SuggestedFileName();
        target = dialogs_.Save(this, request);
        if (target.isEmpty()) return false;
    }
    const QString written = file.isEmpty() ? SelectionFileName : file;
    if (!selection_->SaveToFile(PathOf(written))) return false;
    SelectionFileName = written;
    IsNewSelection = false;
    if (!SameTextCI(target.toStdString(), written.toStdString())) {
        std::error_code ec;
        fs::rename(PathOf(written), PathOf(target), ec);
        if (ec)
            ctx_.prompt.ShowError("Ошибка переноса файла!");
        else
            SelectionFileName = target;
    }
    setWindowTitle(SelectionFileName);
    IsUnmodified = true;
    LastSavedNumber = selection_->SelNo;
    RefreshStatus();
    UpdateCommands();
    return true;
}

}  // namespace dvk
