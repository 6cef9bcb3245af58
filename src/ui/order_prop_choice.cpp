/*
 * Fill lists the table's rows, each shown by its name (or its key when the name is empty) and
 * carrying its key as item data. The index handler keeps key_ in step with the user's pick.
 * showPopup puts a FilterGuard on a table for as long as the list is open and refills the rows
 * when that table is this choice's own. hidePopup drops the guard and queues a refill so the full
 * rows come back. key_ survives every refill, because Fill selects by it and the handler ignores
 * the changes that Fill itself causes.
 */
#include "ui/order_prop_choice.h"

#include <set>

#include "catalog/store/filter_guard.h"
#include "catalog/store/table.h"
#include "common/prompt.h"

namespace dvk {

CatalogChoice::CatalogChoice(Table& table, std::string keyField, NameOf nameOf, bool clearable,
                             Prompt& prompt, QWidget* parent)
    : QComboBox(parent),
      table_(table),
      keyField_(std::move(keyField)),
      nameOf_(std::move(nameOf)),
      clearable_(clearable),
      prompt_(prompt) {
    setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    setMinimumContentsLength(24);
    // clear() and addItem inside Fill also emit this signal, and index -1 comes from an empty box,
    // so both are ignored; otherwise the first added row would overwrite the key that Fill is
    // about to select.
    connect(this, &QComboBox::currentIndexChanged, this, [this](int index) {
        if (!filling_ && index >= 0) key_ = itemData(index).toString().toStdString();
    });
    Fill();
}

CatalogChoice::~CatalogChoice() = default;

std::string CatalogChoice::Key() const { return key_; }

void CatalogChoice::SetKey(const std::string& key) {
    // The refill selects the new key, inserting it as its own row when the catalog lacks it.
    key_ = key;
    Fill();
}

void CatalogChoice::Fill() {
    filling_ = true;
    clear();
    // The empty row's data is an empty key, so an empty key_ finds it through findData below.
    if (clearable_) addItem(QString(), QString());
    std::set<std::string> seen;  // SysColor.db holds a colour once per system
    try {
        for (bool ok = table_.First(); ok; ok = table_.Next()) {
            const std::string key = table_.FieldAsString(keyField_);
            // Of duplicate keys only the first row is shown.
            if (!seen.insert(key).second) continue;
            const std::string name = nameOf_(table_);
            addItem(QString::fromStdString(name.empty() ? key : name), QString::fromStdString(key));
        }
    } catch (const std::exception& e) {
        prompt_.ShowError(e.what());
    }
    int index = findData(QString::fromStdString(key_));
    // While a filter is on, an unknown or filtered-out key is not inserted: the box shows no
    // current row, and key_ still keeps it. For example, with key "X" unknown and the choice
    // clearable, "X" goes in at position 1, after the empty row.
    if (index < 0 && !filter_) {
        // A value the catalog does not know: kept as it is, shown by its code.
        insertItem(clearable_ ? 1 : 0, QString::fromStdString(key_), QString::fromStdString(key_));
        index = findData(QString::fromStdString(key_));
    }
    setCurrentIndex(index);
    filling_ = false;
}

void CatalogChoice::showPopup() {
    try {
        const auto filter = filterOf_ ? filterOf_() : std::nullopt;
        if (filter) {
            filter_ = std::make_unique<FilterGuard>(*filter->table, filter->text);
            // A filter on another table, as the material choice puts on the system list, leaves
            // these rows as they are.
            if (filter->table == &table_) Fill();
        }
    } catch (const std::exception& e) {
        // No guard is left behind, so hidePopup has nothing to undo.
        filter_.reset();
        prompt_.ShowError(e.what());
        return;
    }
    QComboBox::showPopup();
}

void CatalogChoice::hidePopup() {
    QComboBox::hidePopup();
    // Without a filter the rows never changed, so no refill is needed.
    if (!filter_) return;
    filter_.reset();
    // The list picks its row only after it has closed: the rows are refilled afterwards.
    QMetaObject::invokeMethod(this, &CatalogChoice::Fill, Qt::QueuedConnection);
}

}  // namespace dvk
