/*
 * Shows a position's fitting items as a priced table and lets the user correct them by hand.
 * FurnItemsModel flattens the first sash's items, a blank separator row and the second sash's
 * items into rows of preformatted cells, each row keeping its item pointer. FurnItemsPage shows
 * that model, maps the selected row back to an item, and applies add, change or remove through the
 * hand-item functions. Every correction then ticks the no-recalc box, emits Corrected and rebuilds
 * the table from pos_, so the row pointers always come from the latest rebuild. Show must run
 * before any correction, since pos_ starts null.
 */
#include "ui/furn_items_page.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>
#include <algorithm>

#include "catalog/lookup/articles.h"
#include "catalog/lookup/prices.h"
#include "catalog/workspace.h"
#include "common/prompt.h"
#include "model/construction.h"

namespace dvk {
namespace {

// Uses the 'f' format with fixed decimals: Fixed(12.5, 4) gives "12.5000".
QString Fixed(double value, int decimals) { return QString::number(value, 'f', decimals); }

}  // namespace

const std::vector<const char*>& FurnItemsModel::Headers() {
    static const std::vector<const char*> headers = {
        "№",    "Артикул #1", "Артикул #2", "Длина, мм",  "Сторона №", "Кол.", "Наименование",
        "Цена", "Стоимость",  "Комплект",   "Комментарий"};
    return headers;
}

void FurnItemsModel::Reset() {
    beginResetModel();
    rows_.clear();
    total_ = Money();
    endResetModel();
}

void FurnItemsModel::Rebuild(const TdvkConstruction& pos, Workspace& ws) {
    std::vector<Row> rows;
    Money total;
    // Row numbers restart at 1 for each sash; price comes from the catalog per item and cost =
    // price × count, e.g. 2.5 × 4 = 10.0000.
    const auto addSash = [&](const TdvkFlugel& sash) {
        if (!sash.FurnComp) return;
        int number = 0;
        for (const auto& item : sash.FurnComp->Items) {
            const ArticleInfo info = GetArticleInfo(ws.catalog, item->ID, true);
            const Money price = GetArticlePrice(ws.catalog, ws.pricing, item->ID, false);
            const Money cost = price * static_cast<double>(item->Count);
            total += cost;
            rows.push_back(
                {item.get(),
                 {QString("%1.").arg(++number), QString::fromStdString(info.ProdArticle),
                  QString::fromStdString(info.ProdArticle2),
                  item->Length == 0 ? QString() : Fixed(item->Length, 1),
                  QString::number(item->SideNo), QString::number(item->Count),
                  QString::fromStdString(info.Name), Fixed(price.ToDouble(), 4),
                  Fixed(cost.ToDouble(), 4), QString::fromStdString(item->ParentComplect),
                  QString::fromStdString(item->Comment)}});
        }
    };
    // rows and total are built before rows_ is replaced, so on a throw the model ends empty rather
    // than half filled; endResetModel still runs to keep the begin/end pair balanced for attached
    // views.
    beginResetModel();
    rows_.clear();
    total_ = Money();
    try {
        addSash(*pos.Flugel1);
        if (pos.FlugelMode != SashMode::Single) {
            // The separator has a null item and as many empty cells as there are headers, so
            // data() can read any column and ItemAt returns nullptr for it.
            rows.push_back({nullptr, std::vector<QString>(Headers().size())});
            addSash(*pos.Flugel2);
        }
    } catch (...) {
        endResetModel();
        throw;
    }
    rows_ = std::move(rows);
    total_ = total;
    endResetModel();
}

TdvkFurnItem* FurnItemsModel::ItemAt(int row) const {
    // Out-of-range rows, including -1 for no selection, give nullptr, as does the separator row.
    return row >= 0 && row < static_cast<int>(rows_.size()) ? rows_[row].item : nullptr;
}

QString FurnItemsModel::AsText() const {
    QStringList lines;
    QStringList header;
    for (const char* h : Headers()) header << QString::fromUtf8(h);
    lines << header.join('\t');
    for (const Row& r : rows_) lines << QStringList(r.cells.begin(), r.cells.end()).join('\t');
    // Ends with a trailing newline; a separator row becomes a line of ten tabs.
    return lines.join('\n') + '\n';
}

int FurnItemsModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(rows_.size());
}

int FurnItemsModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(Headers().size());
}

QVariant FurnItemsModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid()) return {};
    const Row& r = rows_[index.row()];
    if (role == Qt::DisplayRole || role == Qt::AccessibleTextRole) return r.cells[index.column()];
    if (role == Qt::TextAlignmentRole) {
        // Number, length, side, count, price and cost are right-aligned; the text columns keep the
        // view's default alignment.
        static const std::vector<int> numeric = {0, 3, 4, 5, 7, 8};
        if (std::find(numeric.begin(), numeric.end(), index.column()) != numeric.end())
            return int(Qt::AlignRight | Qt::AlignVCenter);
    }
    return {};
}

QVariant FurnItemsModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole)
        return QString::fromUtf8(Headers().at(section));
    return QAbstractTableModel::headerData(section, orientation, role);
}

FurnItemsPage::FurnItemsPage(Workspace& ws, QWidget* parent)
    : QWidget(parent),
      ws_(ws),
      view_(new QTableView(this)),
      total_(new QLabel(this)),
      noRecalc_(new QCheckBox("Не пересчитывать комплект", this)) {
    setObjectName("specPage");
    view_->setObjectName("itemTable");
    view_->setAccessibleName("Спецификация");
    view_->setModel(&model_);
    view_->setSelectionBehavior(QAbstractItemView::SelectRows);
    view_->setSelectionMode(QAbstractItemView::SingleSelection);
    // Items change only through the item editor, never by editing a cell.
    view_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    view_->verticalHeader()->hide();
    view_->verticalHeader()->setDefaultSectionSize(view_->fontMetrics().height() + 6);
    view_->horizontalHeader()->setStretchLastSection(true);
    view_->installEventFilter(this);
    // The double-click has already made its row current, and ChangeItem works on the current row.
    connect(view_, &QTableView::doubleClicked, this, [this] { ChangeItem(); });
    noRecalc_->setObjectName("noRecalc");
    total_->setObjectName("total");

    auto* add = new QPushButton("Добавить", this);
    auto* change = new QPushButton("Изменить", this);
    auto* remove = new QPushButton("Удалить", this);
    add->setObjectName("specAdd");
    change->setObjectName("specChange");
    remove->setObjectName("specRemove");
    for (QPushButton* b : {add, change, remove}) b->setAutoDefault(false);
    connect(add, &QPushButton::clicked, this, &FurnItemsPage::AddItem);
    connect(change, &QPushButton::clicked, this, &FurnItemsPage::ChangeItem);
    connect(remove, &QPushButton::clicked, this, &FurnItemsPage::RemoveItem);

    auto* totalCaption = new QLabel("ИТОГО:", this);
    totalCaption->setBuddy(total_);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(add);
    buttons->addWidget(change);
    buttons->addWidget(remove);
    buttons->addSpacing(16);
    buttons->addWidget(noRecalc_);
    buttons->addStretch(1);
    buttons->addWidget(totalCaption);
    buttons->addWidget(total_);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(view_, 1);
    layout->addLayout(buttons);
}

// pos_ is stored before the rebuild, so a later correction targets this position even when the
// rebuild throws.
void FurnItemsPage::Show(TdvkConstruction& pos) {
    pos_ = &pos;
    try {
        model_.Rebuild(pos, ws_);
    } catch (...) {
        Clear();
        throw;
    }
    // The total shows four decimals, like the price and cost cells.
    total_->setText(Fixed(model_.Total().ToDouble(), 4));
    view_->resizeColumnsToContents();
}

void FurnItemsPage::Clear() {
    model_.Reset();
    total_->setText(Fixed(0, 4));
}

bool FurnItemsPage::NoRecalc() const { return noRecalc_->isChecked(); }
void FurnItemsPage::SetNoRecalc(bool on) { noRecalc_->setChecked(on); }

TdvkFurnItem* FurnItemsPage::Selected() const {
    return model_.ItemAt(view_->currentIndex().isValid() ? view_->currentIndex().row() : -1);
}

void FurnItemsPage::AddItem() {
    if (!pos_ || !editor_) return;
    FurnItemValues values;
    // A cancelled editor or an empty article changes nothing and leaves the no-recalc box as it
    // was.
    if (!editor_(this, values) || values.Article.empty()) return;
    AddHandItem(*pos_, values);
    Corrections();
}

void FurnItemsPage::ChangeItem() {
    TdvkFurnItem* item = Selected();
    if (!pos_ || !item || !editor_) return;
    FurnItemValues values = ValuesOf(*item);
    // ValuesOf fills the editor in advance; on cancel the item stays untouched.
    if (!editor_(this, values)) return;
    ChangeHandItem(*item, values);
    Corrections();
}

void FurnItemsPage::RemoveItem() {
    // When Selected() is null or the separator row, RemoveHandItem finds nothing and no correction
    // follows.
    if (!pos_ || !RemoveHandItem(*pos_, Selected())) return;
    Corrections();
}

void FurnItemsPage::Corrections() {
    // The row is read before the rebuild resets the model and loses the selection.
    const int row = view_->currentIndex().row();
    // Checked before Corrected is emitted, so handlers see the new state.
    noRecalc_->setChecked(true);
    emit Corrected();
    // A rebuild failure is shown to the user instead of leaving the slot as an exception; Show has
    // already emptied the table.
    try {
        Show(*pos_);
    } catch (const std::exception& e) {
        ws_.prompt.ShowError(e.what());
    }
    // Restores the row, clamped: removing row 4 of five rows leaves four rows, so row 3 is
    // selected.
    if (row >= 0 && model_.rowCount() > 0) view_->selectRow(std::min(row, model_.rowCount() - 1));
}

void FurnItemsPage::CopyTable() const { QApplication::clipboard()->setText(model_.AsText()); }

bool FurnItemsPage::eventFilter(QObject* watched, QEvent* event) {
    if (watched == view_ && event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        // Copy copies the whole table with its header, not just the selected row.
        if (key->matches(QKeySequence::Copy)) {
            CopyTable();
            return true;
        }
        // The buttons' work from the keyboard, as on the additional complects page.
        const std::pair<int, void (FurnItemsPage::*)()> keys[] = {
            {Qt::Key_Return, &FurnItemsPage::ChangeItem},
            {Qt::Key_Enter, &FurnItemsPage::ChangeItem},
            {Qt::Key_Insert, &FurnItemsPage::AddItem},
            {Qt::Key_Delete, &FurnItemsPage::RemoveItem}};
        for (const auto& [code, action] : keys) {
            // Only keys without modifiers act, so Shift+Delete and similar combinations reach the
            // view.
            if (key->key() == code && key->modifiers() == Qt::NoModifier) {
                (this->*action)();
                return true;
            }
        }
    }
    return QWidget::eventFilter(watched, event);
}

}  // namespace dvk
