// Opening, saving and closing in the designer window.
#include <QCloseEvent>
#include <QFileInfo>

#include "app/file_dialogs.h"
#include "common/error.h"
#include "common/prompt.h"
#include "reports/report_template_writer.h"
#include "ui/designer/report_designer_form.h"

namespace dvk {
namespace {

// Both the Open and Save As dialogs use these filters, so they offer the same choices; "Все файлы"
// lets a template saved under another suffix be picked.
const QStringList kTemplateFilters = {"Шаблон отчета (*.xml)", "Все файлы (*)"};

}  // namespace

void TReportDesignerForm::UpdateTitle() {
    // The window title uses only the file name, not its folder; a report never saved shows the
    // placeholder title instead.
    const QString name = file_.isEmpty() ? kNewReportTitle : QFileInfo(file_).fileName();
    // Qt puts the modified mark where "[*]" stands. The constructor connects the undo stack's
    // cleanChanged here, so undoing back to the saved state removes the mark again.
    setWindowTitle("Дизайнер отчетов - " + name + "[*]");
    setWindowModified(doc_.IsModified());
}

void TReportDesignerForm::NewReport() {
    if (!MaybeSave()) return;
    // A new report still gets a path inside folder_, so ShowProperties can take the template
    // folder from it. Clearing file_ makes the next Save ask for a name.
    doc_.New((folder_ + "/" + kNewReportTitle + ".xml").toStdString());
    file_.clear();
    UpdateTitle();
}

void TReportDesignerForm::OpenReport() {
    if (!MaybeSave()) return;
    OpenRequest request;
    request.title = "Открыть отчет";
    request.filters = kTemplateFilters;
    request.folder = folder_;
    request.defaultSuffix = "xml";
    const OpenChoice choice = dialogs_.Open(this, request);
    // Only the first chosen file is opened, and a cancelled dialog opens nothing.
    if (!choice.files.isEmpty()) OpenFile(choice.files.front());
}

bool TReportDesignerForm::OpenFile(const QString& file) {
    try {
        doc_.Open(file.toStdString());
    } catch (const Error& e) {
        prompt_.ShowError(e.what());
        return false;
    }
    // file_ and the title change only after doc_.Open returns, so a refused file leaves the shown
    // name as it was.
    file_ = file;
    UpdateTitle();
    return true;
}

bool TReportDesignerForm::WriteTo(const QString& file) {
    // A new report nobody titled takes its file's name, which the print dialog and the preview
    // show, rather than the placeholder.
    const ReportTemplate& tpl = doc_.Template();
    // Example: a new report still titled with the placeholder and saved as "/r/Окна.xml" is
    // retitled "Окна".
    if (file_.isEmpty() && tpl.Title == kNewReportTitle)
        Warn(doc_.ReplaceReport(QFileInfo(file).completeBaseName().toStdString(), tpl.Page,
                                tpl.Font));
    try {
        doc_.SetFile(file.toStdString());
        SaveReportTemplate(doc_.Template(), file.toStdString());
    } catch (const Error& e) {
        prompt_.ShowError(e.what());
        return false;
    }
    // An error from either step is shown, and file_, the saved mark and the title stay as they
    // were.
    file_ = file;
    // After MarkSaved, IsModified is false, so MaybeSave lets the window close without asking.
    doc_.MarkSaved();
    UpdateTitle();
    return true;
}

bool TReportDesignerForm::Save() { return file_.isEmpty() ? SaveAs() : WriteTo(file_); }

bool TReportDesignerForm::SaveAs() {
    SaveRequest request;
    request.title = "Сохранить отчет";
    request.filters = kTemplateFilters;
    // A new report starts in folder_; a saved one starts in its own file's folder.
    request.folder = file_.isEmpty() ? folder_ : QFileInfo(file_).absolutePath();
    request.fileName =
        file_.isEmpty() ? QString(kNewReportTitle) + ".xml" : QFileInfo(file_).fileName();
    request.defaultSuffix = "xml";
    const QString file = dialogs_.Save(this, request);
    // An empty name means the dialog was cancelled. That returns false, so MaybeSave also cancels.
    return !file.isEmpty() && WriteTo(file);
}

bool TReportDesignerForm::MaybeSave() {
    if (!doc_.IsModified()) return true;
    const QString name = file_.isEmpty() ? kNewReportTitle : QFileInfo(file_).fileName();
    switch (AskSave(this, "Сохранить изменения в отчете " + name + "?")) {
        case SaveAnswer::Yes:
            // A failed or cancelled save keeps the template and the window open.
            return Save();
        case SaveAnswer::No:
            return true;
        case SaveAnswer::Cancel:
            break;
    }
    return false;
}

void TReportDesignerForm::closeEvent(QCloseEvent* event) {
    // A false result ignores the close. The main window's close guard relies on this to stay open
    // as well.
    if (MaybeSave())
        event->accept();
    else
        event->ignore();
}

}  // namespace dvk
