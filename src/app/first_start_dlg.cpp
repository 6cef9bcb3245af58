/*
 * Builds the first-start dialog. A radio choice between Demo and a vendor folder enables or
 * disables the folder and name fields, and Browse fills them. accept plans and creates the
 * configuration before the dialog may close, and it is the only member that creates anything.
 * created_ is set only after CreateConfiguration returns without throwing.
 */
#include "app/first_start_dlg.h"

#include <QFileDialog>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "app/dialog_buttons.h"
#include "app/work_progress.h"
#include "catalog/config/new_configuration.h"
#include "common/prompt.h"

namespace dvk {

TFirstStartDlg::TFirstStartDlg(KeyStore& keys, Prompt& prompt, FirstStartPlaces places,
                               QWidget* parent)
    : QDialog(parent), keys_(keys), prompt_(prompt), places_(std::move(places)) {
    setObjectName("FirstStartDlg");
    setWindowTitle("Первый запуск");
    demo_ = new QRadioButton("&Демонстрационная конфигурация Demo");
    folder_ = new QRadioButton("&Конфигурация из папки таблиц поставщика (Paradox или CSV)");
    // Demo is preselected; the FollowChoice call at the end of the constructor then disables the
    // folder fields to match.
    demo_->setChecked(true);
    folderEdit_ = new QLineEdit;
    folderEdit_->setObjectName("FolderEdit");
    browse_ = new QPushButton("&Обзор...");
    // Otherwise it, the first button of the dialog, would take Enter from OK while disabled.
    browse_->setAutoDefault(false);
    nameEdit_ = new QLineEdit;
    nameEdit_->setObjectName("NameEdit");
    auto* folderLabel = new QLabel("&Папка таблиц:");
    folderLabel->setBuddy(folderEdit_);
    auto* nameLabel = new QLabel("&Название:");
    nameLabel->setBuddy(nameEdit_);

    auto* grid = new QGridLayout;
    grid->setContentsMargins(24, 0, 0, 0);
    grid->addWidget(folderLabel, 0, 0);
    grid->addWidget(folderEdit_, 0, 1);
    grid->addWidget(browse_, 0, 2);
    grid->addWidget(nameLabel, 1, 0);
    grid->addWidget(nameEdit_, 1, 1, 1, 2);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel("Конфигураций пока нет. С чего начать работу?"));
    layout->addWidget(demo_);
    layout->addWidget(folder_);
    layout->addLayout(grid);
    layout->addStretch();
    layout->addWidget(OkCancelButtons(*this));
    setMinimumWidth(560);

    // Only folder_'s toggled signal is needed. The two radio buttons share a parent and exclude
    // each other, so checking Demo unchecks the folder choice and fires it too.
    connect(folder_, &QRadioButton::toggled, this, &TFirstStartDlg::FollowChoice);
    connect(browse_, &QPushButton::clicked, this, &TFirstStartDlg::Browse);
    FollowChoice();
}

void TFirstStartDlg::FollowChoice() {
    const bool folder = folder_->isChecked();
    for (QWidget* w : {static_cast<QWidget*>(folderEdit_), static_cast<QWidget*>(browse_),
                       static_cast<QWidget*>(nameEdit_)})
        w->setEnabled(folder);
}

void TFirstStartDlg::Browse() {
    const QString dir =
        QFileDialog::getExistingDirectory(this, "Папка таблиц поставщика", folderEdit_->text());
    if (dir.isEmpty()) return;
    folderEdit_->setText(dir);
    // The folder's last name becomes the configuration name only when the name field is blank, so
    // a typed name is kept.
    if (nameEdit_->text().trimmed().isEmpty()) nameEdit_->setText(QDir(dir).dirName());
}

void TFirstStartDlg::accept() {
    try {
        // Planning and creation both sit inside the try, so a failure in either is shown and the
        // dialog stays open with its fields unchanged.
        const ConfigurationPlan plan =
            demo_->isChecked()
                ? PlanDemoConfiguration(places_.shipped, places_.dataRoot)
                : PlanFolderConfiguration(keys_, nameEdit_->text().trimmed().toStdString(),
                                          folderEdit_->text().trimmed().toStdString(),
                                          places_.shipped, places_.dataRoot);
        // The progress dialog exists only for the import and goes away when the try block ends,
        // before the dialog closes.
        DialogProgress progress(this, "Импорт каталога...");
        CreateConfiguration(keys_, plan, progress);
        created_ = plan.Name;
    } catch (const std::exception& e) {
        prompt_.ShowError(e.what());
        return;
    }
    // Reached only after a successful creation, so an accepted dialog always has created_ filled.
    QDialog::accept();
}

}  // namespace dvk
