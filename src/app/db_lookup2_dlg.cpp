/*
 * Builds the row chooser over a TextGridModel filled from the caller's string rows. The text label
 * sits above the grid and the OK and Отмена buttons below it, and the cursor starts on the
 * requested row. RunDBLookup2Dlg runs it modally and turns the outcome into a row index. The grid
 * comes from MakeChooserGrid, given this dialog and the model.
 */
#include "app/db_lookup2_dlg.h"

#include <QDialogButtonBox>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

#include "app/chooser_grid.h"
#include "app/qt_prompt.h"
#include "app/text_grid_model.h"

namespace dvk {
namespace {

QStringList Texts(const std::vector<std::string>& cells) {
    QStringList out;
    for (const auto& cell : cells) out << QString::fromStdString(cell);
    return out;
}

}  // namespace

TDBLookup2Dlg::TDBLookup2Dlg(const std::string& caption, const std::string& text,
                             const std::vector<std::string>& columns,
                             const std::vector<std::vector<std::string>>& rows, int current,
                             QWidget* parent)
    : QDialog(parent), model_(new TextGridModel(Texts(columns), this)) {
    setObjectName("DBLookup2Dlg");
    setWindowTitle(QString::fromStdString(caption));
    std::vector<QStringList> cells;
    cells.reserve(rows.size());
    for (const auto& row : rows) cells.push_back(Texts(row));
    model_->SetRows(std::move(cells));

    auto* layout = new QVBoxLayout(this);
    auto* label = new QLabel(MessageText(text));
    label->setObjectName("PromptText");
    label->setWordWrap(true);
    // An empty text hides the label, but it stays in the layout and keeps its buddy link to the
    // grid.
    label->setVisible(!text.empty());
    layout->addWidget(label);
    grid_ = MakeChooserGrid(*this, model_);
    // Columns are sized once to their contents, and Interactive mode then lets the user drag them
    // wider or narrower.
    grid_->horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    grid_->resizeColumnsToContents();
    label->setBuddy(grid_);
    layout->addWidget(grid_, 1);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    buttons->button(QDialogButtonBox::Cancel)->setText("Отмена");
    buttons->button(QDialogButtonBox::Ok)->setDefault(true);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);
    resize(600, 340);
    // A current outside 0..rowCount-1 starts on row 0: for example -1, or 7 with five rows. With
    // no rows at all, row 0 is asked for on an empty grid.
    const bool inList = current >= 0 && current < model_->rowCount();
    SetGridRow(*grid_, inList ? current : 0);
    grid_->setFocus();
}

int TDBLookup2Dlg::CurrentRow() const { return GridRow(*grid_); }

void TDBLookup2Dlg::showEvent(QShowEvent* event) {
    // The base handler runs first, so the dialog is shown and laid out before the scroll.
    QDialog::showEvent(event);
    // Only a laid-out grid can scroll a row far down into view.
    grid_->scrollTo(grid_->currentIndex(), QAbstractItemView::PositionAtCenter);
}

int RunDBLookup2Dlg(QWidget* parent, const std::string& caption, const std::string& text,
                    const std::vector<std::string>& columns,
                    const std::vector<std::vector<std::string>>& rows, int current) {
    TDBLookup2Dlg dialog(caption, text, columns, rows, current, parent);
    // Cancel gives -1 whatever row is under the cursor. OK gives CurrentRow, which is itself -1
    // when there are no rows.
    return dialog.exec() == QDialog::Accepted ? dialog.CurrentRow() : -1;
}

}  // namespace dvk
