/*
 * Builds the settings dialog from five check boxes in two titled groups, each box seeded from a
 * TdvkSetup field and given that field's name as its object name. Only accept writes the boxes
 * back into the setup, so Cancel or closing the window leaves the setup as it was. RunOptionsDlg
 * runs the dialog modally as a stack object.
 */
#include "ui/options_dlg.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QGroupBox>
#include <QVBoxLayout>

#include "app/setup.h"
#include "ui/prop_form.h"

namespace dvk {
namespace {

// Created without a parent; the box is reparented when Group adds it to the group box's layout.
QCheckBox* Switch(const QString& text, const char* name, bool checked) {
    auto* box = new QCheckBox(text);
    box->setObjectName(name);
    box->setChecked(checked);
    return box;
}

QGroupBox* Group(const QString& title, std::initializer_list<QCheckBox*> boxes) {
    auto* group = new QGroupBox(title);
    auto* layout = new QVBoxLayout(group);
    for (QCheckBox* box : boxes) layout->addWidget(box);
    return group;
}

}  // namespace

// The boxes are built in the member initialisers so they already exist when the constructor body
// places them in groups.
TOptionsDlg::TOptionsDlg(TdvkSetup& setup, QWidget* parent)
    : QDialog(parent),
      setup_(setup),
      alertIfNotFull_(Switch("Выдавать сообщение при расчете неполного заказа", "AlertIfNotFull",
                             setup.AlertIfNotFull)),
      autoLoadCurrency_(
          Switch("Автозагрузка курсов валют", "AutoLoadCurrency", setup.AutoLoadCurrency)),
      autoReg_(
          Switch("Авторегистрация и обновление при сохранении заказа", "AutoReg", setup.AutoReg)),
      autoOpenReg_(
          Switch("Автоматическая загрузка реестра при загрузке", "AutoOpenReg", setup.AutoOpenReg)),
      moveToRecycled_(Switch("Перемещать удаленные из реестра заказы в мусорку", "MoveToRecycled",
                             setup.MoveToRecycled)) {
    setWindowTitle("Параметры");
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Group("Общие", {alertIfNotFull_, autoLoadCurrency_}));
    layout->addWidget(Group("Реестр и файлы заказов", {autoReg_, autoOpenReg_, moveToRecycled_}));
    layout->addWidget(OkCancelButtons(this));
}

void TOptionsDlg::accept() {
    setup_.AlertIfNotFull = alertIfNotFull_->isChecked();
    setup_.AutoLoadCurrency = autoLoadCurrency_->isChecked();
    setup_.AutoReg = autoReg_->isChecked();
    setup_.AutoOpenReg = autoOpenReg_->isChecked();
    setup_.MoveToRecycled = moveToRecycled_->isChecked();
    // The base accept closes the dialog with Accepted only after the setup has been written.
    QDialog::accept();
}

bool RunOptionsDlg(QWidget* parent, TdvkSetup& setup) {
    TOptionsDlg dialog(setup, parent);
    return dialog.exec() == QDialog::Accepted;
}

}  // namespace dvk
