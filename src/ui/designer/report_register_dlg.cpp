/*
 * Builds the dialog that enters a report template into the report catalog, and the entry point
 * that guards it. The constructor turns the template into its stored file name and checks whether
 * the catalog table can be written. It fills the controls from the catalog row for that file when
 * there is one, or from the template title otherwise, and locks every control when writing is
 * refused. accept() builds a row from the controls and passes it to RegisterReport; the dialog
 * closes only when that succeeds. RegisterReportTemplate refuses a template that StoredReportFile
 * cannot place, before any dialog is built.
 */
#include "ui/designer/report_register_dlg.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include "app/dialog_buttons.h"
#include "catalog/import/write_back.h"
#include "common/error.h"
#include "common/prompt.h"
#include "reports/report_catalog.h"
#include "ui/designer/design_fields.h"
#include "ui/report_list_dlg.h"

namespace dvk {
namespace {

// The catalog table whose write access is checked before anything is shown.
const char* const kTable = "Report.db";

}  // namespace

// storedFile_ falls back to templateFile as given when StoredReportFile yields nothing;
// RegisterReportTemplate rejects that case first, so callers going through it never reach the
// fallback.
TReportRegisterDlg::TReportRegisterDlg(Database& reports, const std::string& reportDir,
                                       const std::string& templateFile,
                                       const std::string& templateTitle, Prompt& prompt,
                                       QWidget* parent)
    : QDialog(parent),
      reports_(reports),
      prompt_(prompt),
      storedFile_(StoredReportFile(reportDir, templateFile).value_or(templateFile)),
      group_(new QComboBox),
      name_(new QLineEdit),
      use_(new QCheckBox("Предлагать по умолчанию")),
      default_(new QCheckBox("Печатать в группе")),
      copies_(new QSpinBox) {
    setWindowTitle("Регистрация отчета");
    auto* layout = new QVBoxLayout(this);
    // Checked once; the same result drives the note at the top, the locked controls and the
    // warning further down.
    const WriteBackAccess access = CheckWriteBack(reports_, kTable);
    if (!access.Writable) {
        auto* note = new QLabel(QString::fromStdString(access.Message));
        note->setObjectName("readOnly");
        note->setWordWrap(true);
        layout->addWidget(note);
    }
    auto* form = new QFormLayout;
    auto* file = new QLabel(QString::fromStdString(storedFile_));
    file->setObjectName("file");
    file->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    form->addRow("Файл:", file);
    group_->setObjectName("group");
    group_->addItem("Заказ", kOrderReportGroup);
    group_->addItem("Выборка", kSelectionReportGroup);
    AddFormRow(form, "&Группа:", group_);
    name_->setObjectName("name");
    name_->setMaxLength(100);
    AddFormRow(form, "&Название:", name_);
    use_->setObjectName("use");
    default_->setObjectName("default");
    form->addRow(QString(), use_);
    form->addRow(QString(), default_);
    copies_->setObjectName("copies");
    copies_->setRange(1, 99);
    AddFormRow(form, "&Копий:", copies_);
    layout->addLayout(form);
    QDialogButtonBox* buttons = OkCancelButtons(*this);
    // Kept so the OK button can be disabled along with the fields when the catalog is read-only.
    ok_ = buttons->button(QDialogButtonBox::Ok);
    layout->addWidget(buttons);

    // A fresh row carries only the template title; a catalog row for the same stored file replaces
    // it whole, title included, and marks the dialog as updating.
    ReportCatalogRow row;
    row.Name = templateTitle;
    if (std::optional<ReportCatalogRow> found = FindReportRow(reports_, storedFile_)) {
        row = *found;
        updates_ = true;
    }
    // findData gives -1 for a group the combo does not list; max clamps that to index 0, the first
    // group added.
    group_->setCurrentIndex(std::max(0, group_->findData(row.Group)));
    name_->setText(QString::fromStdString(row.Name));
    use_->setChecked(row.Use);
    default_->setChecked(row.Default);
    copies_->setValue(row.Copies);

    // Said before anything is typed: a registration that cannot be saved would be lost.
    if (!access.Writable) {
        for (QWidget* w :
             std::initializer_list<QWidget*>{group_, name_, use_, default_, copies_, ok_})
            w->setEnabled(false);
        prompt_.ShowWarning(access.Message);
    }
}

void TReportRegisterDlg::accept() {
    // Surrounding spaces are dropped, so a name of only spaces counts as empty and keeps the
    // dialog open.
    const std::string name = name_->text().trimmed().toStdString();
    if (name.empty()) {
        prompt_.ShowError("Введите название отчета");
        name_->setFocus();
        return;
    }
    // Every value comes from the controls as they stand; FileName is the stored name fixed at
    // construction.
    ReportCatalogRow row;
    row.Group = group_->currentData().toInt();
    row.Name = name;
    row.FileName = storedFile_;
    row.Use = use_->isChecked();
    row.Default = default_->isChecked();
    row.Copies = copies_->value();
    // Only Error is caught here: its message is shown and the dialog stays open, so the user can
    // retry or cancel.
    try {
        RegisterReport(reports_, row);
    } catch (const Error& e) {
        prompt_.ShowError(e.what());
        return;
    }
    QDialog::accept();
}

bool RegisterReportTemplate(QWidget* parent, Database& reports, const std::string& reportDir,
                            const std::string& templateFile, const std::string& templateTitle,
                            Prompt& prompt) {
    // Called here only to test for a result; the dialog calls it again to get the stored name.
    if (!StoredReportFile(reportDir, templateFile)) {
        prompt.ShowWarning("Шаблон нужно сначала сохранить в папке отчетов:\r\n" + reportDir);
        return false;
    }
    TReportRegisterDlg dialog(reports, reportDir, templateFile, templateTitle, prompt, parent);
    return dialog.exec() == QDialog::Accepted;
}

}  // namespace dvk
