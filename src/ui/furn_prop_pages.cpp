/*
 * Builds the dialog's property area as seven collapsible sections in one column, each a checkable
 * header button over a body that holds a form of combo boxes. SetSlot rebuilds one section from
 * its Property list and keeps props and pickers index-aligned, and ShowChoices and Choices rely on
 * that to pair each property with its combo box. Stored lines are applied by ShowChoices once the
 * sections are filled, and Choices reads the shown values back as slot, decade and value name.
 * Activating any combo box re-emits Changed.
 */
#include "ui/furn_prop_pages.h"

#include <QComboBox>
#include <QFormLayout>
#include <QLabel>
#include <QToolButton>
#include <QVBoxLayout>

namespace dvk {

// A function-local static built on first call; entry i is the caption of section i, so the order
// must follow the slot numbering.
const std::array<const char*, kSlotCount>& FurnPropPages::Captions() {
    static const std::array<const char*, kSlotCount> captions = {
        "Свойства комплекта", "Свойства ручки",     "Свойства петель",     "Свойства замка",
        "Свойства цилиндра",  "Свойства доводчика", "Свойства шпингалетов"};
    return captions;
}

FurnPropPages::FurnPropPages(QWidget* parent) : QWidget(parent) {
    setObjectName("propPages");
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(2);
    for (int slot = 0; slot < kSlotCount; ++slot) {
        Section& s = sections_[slot];
        s.header = new QToolButton(this);
        s.header->setObjectName(QString("propHeader%1").arg(slot));
        s.header->setText(QString::fromUtf8(Captions()[slot]));
        s.header->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
        s.header->setCheckable(true);
        s.header->setAutoRaise(true);
        s.header->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        s.body = new QWidget(this);
        s.body->setObjectName(QString("propPage%1").arg(slot));
        s.body->setAccessibleName(s.header->text());
        s.form = new QFormLayout(s.body);
        s.form->setContentsMargins(16, 0, 0, 4);
        layout->addWidget(s.header);
        layout->addWidget(s.body);
        // The lambda captures the Section by reference, which stays valid because sections_ is a
        // fixed array member whose elements never move. Toggling the header shows or hides the
        // body and flips the arrow.
        connect(s.header, &QToolButton::toggled, this, [&s](bool open) {
            s.body->setVisible(open);
            s.header->setArrowType(open ? Qt::DownArrow : Qt::RightArrow);
        });
        // Every section starts empty, which means disabled and collapsed, until SetAll or SetSlot
        // supplies properties.
        SetSlot(slot, {});
    }
    layout->addStretch(1);
}

void FurnPropPages::SetAll(const SlotProperties& props) {
    for (int slot = 0; slot < kSlotCount; ++slot) SetSlot(slot, props[slot]);
}

void FurnPropPages::SetSlot(int slot, const std::vector<Property>& props) {
    Section& s = sections_[slot];
    while (s.form->rowCount() > 0) s.form->removeRow(0);
    // removeRow above deletes each row's label and combo box, so the stored pointers are dead and
    // are dropped here before new ones are added.
    s.pickers.clear();
    s.props = props;
    // previous starts at the header, so the first combo box follows the header in tab order and
    // each later one follows the one before it.
    QWidget* previous = s.header;
    for (const Property& p : props) {
        auto* picker = new QComboBox(s.body);
        picker->setObjectName(QString::fromStdString("prop" + p.Tag()));
        for (const PropValue& v : p.Values) picker->addItem(QString::fromStdString(v.Name), v.Id);
        picker->setCurrentIndex(p.DefaultIndex);
        auto* label = new QLabel(QString::fromStdString(p.Caption) + ":", s.body);
        label->setBuddy(picker);
        s.form->addRow(label, picker);
        s.pickers.push_back(picker);
        // Pickers made after the dialog was built still follow their section's header on Tab.
        setTabOrder(previous, picker);
        previous = picker;
        connect(picker, &QComboBox::activated, this, &FurnPropPages::Changed);
    }
    // A section with properties opens expanded, and one without is disabled and collapsed so it
    // cannot be opened onto an empty form. setChecked emits toggled only when the state changes,
    // so visibility and arrow are set explicitly as well.
    const bool any = !props.empty();
    s.header->setEnabled(any);
    s.header->setChecked(any);
    s.body->setVisible(any);
    s.header->setArrowType(any ? Qt::DownArrow : Qt::RightArrow);
}

void FurnPropPages::ShowChoices(const std::vector<std::string>& lines) {
    for (const std::string& line : lines) {
        int slot = 0;
        int32_t id = 0;
        // Unparsable lines are skipped; a parsed slot is 0 to 6, so indexing sections_ stays in
        // range.
        if (!ParseChoiceLine(line, slot, id)) continue;
        const Section& s = sections_[slot];
        for (size_t i = 0; i < s.props.size(); ++i) {
            // An ID belongs to the property whose decade is the ID with its last digit zeroed: ID
            // 1234 in slot 2 goes to slot 2's property with Decade 1230. findData then looks for
            // the exact ID, and an ID the list does not offer leaves the box unchanged.
            if (s.props[i].Decade != id / 10 * 10) continue;
            const int at = s.pickers[i]->findData(id);
            if (at >= 0) s.pickers[i]->setCurrentIndex(at);
        }
    }
}

std::vector<PropChoice> FurnPropPages::Choices() const {
    std::vector<PropChoice> out;
    // Sections are read in slot order and properties in stored order; a box with no current item
    // gives no choice. The value travels by its shown name, which StoreChoices maps back to an ID.
    for (const Section& s : sections_)
        for (size_t i = 0; i < s.props.size(); ++i)
            if (s.pickers[i]->currentIndex() >= 0)
                out.push_back({s.props[i].Slot, s.props[i].Decade,
                               s.pickers[i]->currentText().toStdString()});
    return out;
}

QComboBox* FurnPropPages::Picker(const QString& tag) const {
    // Searches all descendants by the object name SetSlot gave, e.g. tag "3=120" finds
    // "prop3=120".
    return findChild<QComboBox*>("prop" + tag);
}

}  // namespace dvk
