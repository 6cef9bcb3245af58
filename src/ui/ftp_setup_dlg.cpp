/*
 * Edits the FTP settings in TdvkSetup: line edits for server, port, account, password and remote
 * folder, and a checkbox for uploading. The constructor copies the settings in. accept() checks
 * the text fields for text the settings cannot store and only then writes every value back, so a
 * refusal changes nothing.
 */
#include "ui/ftp_setup_dlg.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QIntValidator>
#include <QLineEdit>
#include <QVBoxLayout>

#include "app/setup.h"
#include "common/prompt.h"
#include "ui/prop_form.h"

namespace dvk {
namespace {

QLineEdit* TextField(const std::string& text) {
    auto* field = new QLineEdit(QString::fromStdString(text));
    field->setMinimumWidth(260);
    return field;
}

}  // namespace

TFTPSetupDlg::TFTPSetupDlg(TdvkSetup& setup, Prompt& prompt, QWidget* parent)
    : QDialog(parent),
      setup_(setup),
      prompt_(prompt),
      host_(TextField(setup.ftpHost)),
      port_(TextField(std::to_string(setup.ftpPort))),
      user_(TextField(setup.ftpUserName)),
      password_(TextField(setup.ftpPassword)),
      dir_(TextField(setup.ftpDir)),
      upload_(new QCheckBox("Загружать файл экспорта на FTP")) {
    setWindowTitle("Настройка FTP");
    // A whole number of up to eight digits, as the port field always took.
    port_->setMaxLength(8);
    // The validator lets only digits in, so the port needs no storability check; parented to the
    // field, it is deleted with it.
    port_->setValidator(new QIntValidator(0, 99999999, port_));
    upload_->setObjectName("ftpUpload");
    upload_->setChecked(setup.ftpUpload);
    auto* form = new QFormLayout;
    AddLabelledRow(form, "&Сервер:", host_, "ftpHost");
    AddLabelledRow(form, "&Порт:", port_, "ftpPort");
    AddLabelledRow(form, "&Учетная запись:", user_, "ftpUserName");
    AddLabelledRow(form, "Па&роль:", password_, "ftpPassword");
    AddLabelledRow(form, "Удаленный &каталог:", dir_, "ftpDir");
    form->addRow(upload_);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(OkCancelButtons(this));
}

void TFTPSetupDlg::accept() {
    // The port is left out, since its validator already limits it to digits.
    for (QLineEdit* field : {host_, user_, password_, dir_}) {
        if (const auto problem = UnstorableText(field, field->text())) {
            prompt_.ShowError(*problem);
            field->setFocus();
            return;
        }
    }
    setup_.ftpHost = host_->text().toStdString();
    // toInt gives 0 for an empty field, so a cleared port is saved as 0; eight digits at most stay
    // below the int limit.
    setup_.ftpPort = port_->text().toInt();
    setup_.ftpUserName = user_->text().toStdString();
    setup_.ftpPassword = password_->text().toStdString();
    setup_.ftpDir = dir_->text().toStdString();
    setup_.ftpUpload = upload_->isChecked();
    QDialog::accept();
}

bool RunFtpSetupDlg(QWidget* parent, TdvkSetup& setup, Prompt& prompt) {
    TFTPSetupDlg dialog(setup, prompt, parent);
    return dialog.exec() == QDialog::Accepted;
}

}  // namespace dvk
