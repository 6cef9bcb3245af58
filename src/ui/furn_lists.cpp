#include "ui/furn_lists.h"

#include <QKeyEvent>

#include "catalog/store/table.h"
#include "engine/table_rows.h"

namespace dvk {

FurnListBox::FurnListBox(const QString& objectName, QWidget* parent) : QComboBox(parent) {
    setObjectName(objectName);
    setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    setMinimumContentsLength(20);
    connect(this, &QComboBox::activated, this, &FurnListBox::Chosen);
    // Complect names are long; the whole name is at hand without opening the list.
    connect(this, &QComboBox::currentIndexChanged, this, [this] { setToolTip(currentText()); });
}

std::string FurnListBox::Code() const {
    return currentIndex() < 0 ? std::string() : currentData().toString().toStdString();
}

void FurnListBox::SetCode(const std::string& code) {
    const QSignalBlocker block(this);
    if (code.empty()) {
        setCurrentIndex(-1);
        return;
    }
    int i = findData(QString::fromStdString(code));
    if (i < 0 && provider_) {
        Fill(provider_(), code);
        i = findData(QString::fromStdString(code));
    }
    if (i < 0) {
        addItem(QString::fromStdString(code), QString::fromStdString(code));
        i = count() - 1;
    }
    setCurrentIndex(i);
}

void FurnListBox::Refill() {
    if (!provider_) return;
    const QSignalBlocker block(this);
    const std::string keep = Code();
    Fill(provider_(), keep);
    SetCode(keep);
}

void FurnListBox::Fill(const std::vector<ListRow>& rows, const std::string& keep) {
    const QSignalBlocker block(this);
    clear();
    for (const ListRow& r : rows)
        addItem(QString::fromStdString(r.Text), QString::fromStdString(r.Code));
    setCurrentIndex(keep.empty() ? -1 : findData(QString::fromStdString(keep)));
}

void FurnListBox::showPopup() {
    Refill();
    QComboBox::showPopup();
}

void FurnListBox::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Delete && event->modifiers() == Qt::NoModifier) {
        setCurrentIndex(-1);
        emit Cleared();
        return;
    }
    QComboBox::keyPressEvent(event);
}

// The arrow keys pick from the rows without opening the list: they must be current too.
// Focus that comes back from the list's own popup arrives before the picked row is applied;
// reading the rows again then would drop the user's pick.
void FurnListBox::focusInEvent(QFocusEvent* event) {
    if (event->reason() != Qt::PopupFocusReason) Refill();
    QComboBox::focusInEvent(event);
}

std::vector<ListRow> TableRows(Table& table, const std::string& filter, const char* codeField,
                               const char* textField) {
    return RowsWhere(table, filter, [&](Table& t) {
        return ListRow{t.FieldAsString(codeField), t.FieldAsString(textField)};
    });
}

}  // namespace dvk
