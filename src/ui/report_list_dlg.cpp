/*
 * Builds the print dialog: a printer choice, a three-column grid of report templates read from the
 * catalog, and the command buttons. The name cell keeps the template's stored file name under
 * kFileRole. Requery fills the grid. Preview and print act on the current row through
 * PrepareCurrent, which checks that the file exists and then calls the prepare action. Group
 * printing walks every marked row with its own copies and asks through askContinue whether to go
 * on after a missing file or an error. Marks and copies live only in the grid's items.
 */
#include "ui/report_list_dlg.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QShortcut>
#include <QTableWidget>
#include <QVBoxLayout>
#include <filesystem>

#include "catalog/store/queries.h"
#include "common/error.h"
#include "common/prompt.h"
#include "reports/report_catalog.h"
#include "ui/report_printing.h"

namespace dvk {
namespace {

// Column indexes of the grid; Requery, the click handlers and the row readers all depend on this
// layout.
enum Column { kMark = 0, kCopies = 1, kName = 2 };
// The name cell carries the template's stored file name under this role, and TemplateFile reads it
// back.
constexpr int kFileRole = Qt::UserRole;

// Freezes the grid's display and keeps its current row for a group run, whatever ends it.
class FrozenGrid {
public:
    // Remembers the current row before the run starts and turns painting off, so the grid is not
    // repainted for each printed row.
    explicit FrozenGrid(QTableWidget* grid) : grid_(grid), row_(grid->currentRow()) {
        grid_->setUpdatesEnabled(false);
    }
    // Runs on every way out of PrintGroup, including the returns after "Остановить". It puts back
    // the remembered row (with the column current at that time) and turns painting back on.
    ~FrozenGrid() {
        grid_->setCurrentCell(row_, grid_->currentColumn());
        grid_->setUpdatesEnabled(true);
    }
    FrozenGrid(const FrozenGrid&) = delete;
    FrozenGrid& operator=(const FrozenGrid&) = delete;

private:
    QTableWidget* grid_;
    int row_;
};

// Gives each button an object name, so it can be found by name.
QPushButton* Button(const char* name, const QString& text) {
    auto* b = new QPushButton(text);
    b->setObjectName(name);
    return b;
}

// The message for a single report whose template file is missing; group printing builds its own
// text for the askContinue question.
std::string MissingFileText(const std::string& file) {
    return "Невозможно найти файл отчета!\r\nФайл: " + file + ".";
}

}  // namespace

// The printer box, grid and check box are created here and handed to the layouts below, which
// parent them to the dialog. The grid starts with no rows and the three columns of Column.
TReportListDlg::TReportListDlg(Database& reports, std::string reportDir, int group, Prompt& prompt,
                               ReportListActions actions, QWidget* parent)
    : QDialog(parent),
      reports_(reports),
      reportDir_(std::move(reportDir)),
      group_(group),
      prompt_(prompt),
      actions_(std::move(actions)),
      printer_(new QComboBox),
      grid_(new QTableWidget(0, 3)),
      showAll_(new QCheckBox("Показать &все")) {
    setObjectName("reportListDlg");
    setWindowTitle("Печать");
    auto* layout = new QGridLayout(this);

    auto* printerLabel = new QLabel("П&ринтер");
    printer_->setObjectName("printer");
    printerLabel->setBuddy(printer_);
    // The printer names and the index of the current printer come from InstalledPrinters, and that
    // index is used as given.
    const PrinterChoice printers = InstalledPrinters();
    printer_->addItems(printers.names);
    printer_->setCurrentIndex(printers.current);
    auto* printerRow = new QHBoxLayout;
    printerRow->addWidget(printerLabel);
    printerRow->addWidget(printer_, 1);
    layout->addLayout(printerRow, 0, 0);

    grid_->setObjectName("reports");
    grid_->setAccessibleName("Отчеты");
    grid_->setHorizontalHeaderLabels({"Печать", "Копий", "Документ"});
    grid_->verticalHeader()->hide();
    grid_->horizontalHeader()->setStretchLastSection(true);
    grid_->horizontalHeader()->setSectionResizeMode(kMark, QHeaderView::ResizeToContents);
    grid_->horizontalHeader()->setSectionResizeMode(kCopies, QHeaderView::ResizeToContents);
    grid_->setAlternatingRowColors(true);
    grid_->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid_->setSelectionMode(QAbstractItemView::SingleSelection);
    // A double click previews, so only typing or a second click edits the copies.
    grid_->setEditTriggers(QAbstractItemView::EditKeyPressed | QAbstractItemView::AnyKeyPressed |
                           QAbstractItemView::SelectedClicked);
    layout->addWidget(grid_, 1, 0);

    auto* preview = Button("preview", "Про&смотр");
    auto* print = Button("print", "&Печать");
    auto* printGroup = Button("printGroup", "Печать &группы");
    auto* setup = Button("setup", "&Настройка...");
    auto* cancel = Button("cancel", "Отмена");
    // Preview is the default button, so Enter in the dialog previews the current row.
    preview->setDefault(true);
    setup->setEnabled(false);
    auto* buttons = new QVBoxLayout;
    for (QPushButton* b : {preview, print, printGroup, setup, cancel}) buttons->addWidget(b);
    buttons->addStretch(1);
    buttons->addWidget(showAll_);
    showAll_->setObjectName("showAll");
    layout->addLayout(buttons, 0, 1, 2, 1);

    connect(preview, &QPushButton::clicked, this, &TReportListDlg::PreviewReport);
    connect(print, &QPushButton::clicked, this, &TReportListDlg::PrintReport);
    connect(printGroup, &QPushButton::clicked, this, &TReportListDlg::PrintGroup);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    // Toggling "show all" reads the list again, so marks and copies changed so far are lost.
    connect(showAll_, &QCheckBox::toggled, this, &TReportListDlg::Requery);
    // The mark items lack ItemIsUserCheckable, so a click in the mark column goes through
    // ToggleMark rather than Qt's own check handling.
    connect(grid_, &QTableWidget::cellClicked, this, [this](int row, int column) {
        if (column == kMark) ToggleMark(row);
    });
    // A double click outside the mark column previews the current row.
    connect(grid_, &QTableWidget::cellDoubleClicked, this, [this](int, int column) {
        if (column != kMark) PreviewReport();
    });
    // Space works only while the grid has focus. With no current row, currentRow is -1 and
    // ToggleMark ignores it.
    auto* space = new QShortcut(Qt::Key_Space, grid_, nullptr, nullptr, Qt::WidgetShortcut);
    connect(space, &QShortcut::activated, this, [this] { ToggleMark(grid_->currentRow()); });

    setTabOrder(printer_, grid_);
    // Fills the grid at once, so the dialog opens already showing the catalog's list.
    Requery();
    resize(560, 340);
}

void TReportListDlg::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // Focus goes to the grid each time the dialog is shown, so Space and the arrow keys act on the
    // list straight away.
    grid_->setFocus();
}

void TReportListDlg::Requery() {
    // The wait cursor lasts for the whole read, including any error message, and ends when Requery
    // returns.
    const WaitCursor wait(prompt_, WaitCursor::Kind::Query);
    // Rows are cleared first. If the read fails part way, the rows added before the failure stay,
    // and the error is shown.
    grid_->setRowCount(0);
    try {
        RowSet rows = QueryReportCatalog(reports_, group_, showAll_->isChecked());
        for (bool ok = rows.First(); ok; ok = rows.Next()) {
            const int row = grid_->rowCount();
            grid_->insertRow(row);
            auto* mark = new QTableWidgetItem;
            mark->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
            // Only a Default value of exactly 1 checks the row; any other value leaves it
            // unchecked.
            mark->setCheckState(rows.FieldAsInteger("Default") == 1 ? Qt::Checked : Qt::Unchecked);
            auto* copies = new QTableWidgetItem;
            // An int stored under EditRole makes the default delegate edit the copies with a
            // number spin box.
            copies->setData(Qt::EditRole, static_cast<int>(rows.FieldAsInteger("Copies")));
            copies->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsEditable);
            auto* name = new QTableWidgetItem(QString::fromStdString(rows.FieldAsString("Name")));
            name->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
            name->setData(kFileRole, QString::fromStdString(rows.FieldAsString("FileName")));
            grid_->setItem(row, kMark, mark);
            grid_->setItem(row, kCopies, copies);
            grid_->setItem(row, kName, name);
        }
    } catch (const std::exception& e) {
        prompt_.ShowError(e.what());
    }
    // Puts the current cell on the first row, so preview and print have a row to act on right
    // after loading. With no rows there is no current row, and PrepareCurrent returns nothing.
    if (grid_->rowCount() > 0) grid_->setCurrentCell(0, kName);
}

void TReportListDlg::ToggleMark(int row) {
    // A negative row (no current row) or a row without a mark item is ignored.
    QTableWidgetItem* mark = row >= 0 ? grid_->item(row, kMark) : nullptr;
    if (mark) mark->setCheckState(mark->checkState() == Qt::Checked ? Qt::Unchecked : Qt::Checked);
}

// Joins the report directory with the file name stored in the row's name cell; the row must be one
// Requery filled.
std::string TReportListDlg::TemplateFile(int row) const {
    return ReportTemplateFile(reportDir_,
                              grid_->item(row, kName)->data(kFileRole).toString().toStdString());
}

// Any value below 1 prints once: 0, a negative number or text that toInt reads as 0 all give 1,
// while 3 stays 3.
int TReportListDlg::Copies(int row) const {
    return std::max(1, grid_->item(row, kCopies)->data(Qt::EditRole).toInt());
}

QString TReportListDlg::Printer() const { return printer_->currentText(); }

// Tests that the file exists before calling prepare, and reports a missing file or a prepare error
// itself, so callers only test whether a document came back.
std::optional<ReportDocument> TReportListDlg::PrepareCurrent() {
    const int row = grid_->currentRow();
    // No current row (-1) or a row past the end yields nothing, without a message.
    if (row < 0 || row >= grid_->rowCount()) return std::nullopt;
    const std::string file = TemplateFile(row);
    if (!std::filesystem::is_regular_file(file)) {
        prompt_.ShowError(MissingFileText(file));
        return std::nullopt;
    }
    try {
        // The wait cursor covers only prepare and is gone before any error box appears.
        const WaitCursor wait(prompt_);
        return actions_.prepare(file);
    } catch (const std::exception& e) {
        prompt_.ShowErrorDetail("Ошибка подготовки отчета", e.what());
        return std::nullopt;
    }
}

void TReportListDlg::PreviewReport() {
    if (std::optional<ReportDocument> doc = PrepareCurrent())
        actions_.preview(this, *doc, Printer());
}

// Copies are read from the row that was current when printing started, the same row PrepareCurrent
// laid out.
void TReportListDlg::PrintReport() {
    const int row = grid_->currentRow();
    std::optional<ReportDocument> doc = PrepareCurrent();
    if (!doc) return;
    // Prepare errors are already reported inside PrepareCurrent; this catch only sees errors from
    // printing.
    try {
        const WaitCursor wait(prompt_);
        actions_.print(this, *doc, Printer(), Copies(row));
    } catch (const std::exception& e) {
        prompt_.ShowError(e.what());
    }
}

void TReportListDlg::PrintGroup() {
    // An empty grid does nothing. Otherwise the grid stays frozen until the run returns, even when
    // a question stops it.
    if (grid_->rowCount() == 0) return;
    const FrozenGrid frozen(grid_);
    for (int row = 0; row < grid_->rowCount(); ++row) {
        // Rows are handled top to bottom in grid order, and unmarked rows are skipped.
        if (grid_->item(row, kMark)->checkState() != Qt::Checked) continue;
        const std::string file = TemplateFile(row);
        if (!std::filesystem::is_regular_file(file)) {
            // A missing file raises a question: "Остановить" ends the run, and "Продолжить" skips
            // only this row.
            if (!actions_.askContinue(this, "Невозможно найти файл отчета!\r\n" + file)) return;
            continue;
        }
        try {
            const WaitCursor wait(prompt_);
            // Each marked row is prepared and printed with its own copies. An error from either
            // step reaches the question below.
            actions_.print(this, actions_.prepare(file), Printer(), Copies(row));
        } catch (const std::exception& e) {
            // After an error, "Остановить" ends the run, and the marked rows below are not
            // printed.
            if (!actions_.askContinue(this,
                                      std::string("Ошибка печати группы отчетов!\r\n") + e.what()))
                return;
        }
    }
}

// Beeps, then asks with two custom buttons, "Продолжить" being the default. Any close that does
// not click that button, including Escape, returns false and stops the run.
bool AskContinueOrStop(QWidget* parent, const std::string& text) {
    QApplication::beep();
    QMessageBox box(QMessageBox::Question, "Вопрос", QString::fromStdString(text),
                    QMessageBox::NoButton, parent);
    QPushButton* go = box.addButton("Продолжить", QMessageBox::AcceptRole);
    box.addButton("Остановить", QMessageBox::RejectRole);
    box.setDefaultButton(go);
    box.exec();
    return box.clickedButton() == go;
}

}  // namespace dvk
