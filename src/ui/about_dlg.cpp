/*
 * Builds the About dialog: a header with the program icon and its upper-cased title in a bold font
 * 1.4 times the default size, a read-only table of version strings, and an OK button. RunAboutDlg
 * shows it modally. The build version comes from the DVK_BUILD_VERSION macro and is an empty
 * string when the build does not define it.
 */
#include "ui/about_dlg.h"

#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include "app/icons.h"
#include "app/main_form.h"
#include "documents/selection_layout.h"
#include "model/file_versions.h"

#ifndef DVK_BUILD_VERSION
// Lets the program build without a version given.
#define DVK_BUILD_VERSION ""
#endif

namespace dvk {
namespace {

// Uses the view's length, since a string_view need not end in a null character.
QString Text(std::string_view text) { return QString::fromUtf8(text.data(), text.size()); }

QTableWidget* VersionTable() {
    const QString rows[][2] = {
        {"Версия", "3.81"},
        {"Сборка", BuildVersion()},
        {"Редакция", "Русская"},
        {"Версия *.dvk", Text(kCurrentFileVersion)},
        {"Версия *.dsf", Text(kSelectionFileVersion)},
        {"Модификация", "3.81.5.400"},
    };
    auto* table = new QTableWidget(static_cast<int>(std::size(rows)), 2);
    table->setObjectName("Versions");
    table->setAccessibleName("Версии");
    table->horizontalHeader()->hide();
    table->verticalHeader()->hide();
    // Column 0 is sized to its labels and the value column takes the rest of the width.
    table->horizontalHeader()->setStretchLastSection(true);
    table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    for (int row = 0; row < table->rowCount(); ++row)
        for (int column = 0; column < 2; ++column)
            table->setItem(row, column, new QTableWidgetItem(rows[row][column]));
    table->resizeColumnToContents(0);
    // The sum of the row heights plus the frame at top and bottom, so every row shows with no
    // scroll bar and no blank space.
    table->setFixedHeight(table->verticalHeader()->length() + 2 * table->frameWidth());
    return table;
}

}  // namespace

QString BuildVersion() { return QStringLiteral(DVK_BUILD_VERSION); }

TAboutDlg::TAboutDlg(QWidget* parent) : QDialog(parent) {
    setWindowTitle("О программе");
    auto* icon = new QLabel;
    icon->setPixmap(ProgramIcon().pixmap(48, 48));
    auto* name = new QLabel(QString(kProgramTitle).toUpper());
    name->setObjectName("ProductName");
    QFont font = name->font();
    font.setBold(true);
    font.setPointSizeF(font.pointSizeF() * 1.4);
    name->setFont(font);
    auto* head = new QHBoxLayout;
    head->addWidget(icon);
    head->addWidget(name, 1);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok);
    // Enter closes the dialog through OK.
    buttons->button(QDialogButtonBox::Ok)->setDefault(true);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(head);
    layout->addWidget(VersionTable());
    layout->addWidget(buttons);
    setMinimumWidth(320);
}

// exec blocks until the dialog closes; the stack dialog is destroyed on return.
void RunAboutDlg(QWidget* parent) {
    TAboutDlg dialog(parent);
    dialog.exec();
}

}  // namespace dvk
