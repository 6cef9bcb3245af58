#pragma once
// The property area of the fittings dialog: seven sections, one per complect slot, each a
// form of pick lists (one per property, tagged "<slot>=<decade>"). A section without
// properties is shown collapsed. The area only shows; reading the catalog is left to
// furn_properties.h.
#include <QWidget>
#include <array>
#include <string>
#include <vector>

#include "ui/furn_properties.h"

class QComboBox;
class QFormLayout;
class QToolButton;

namespace dvk {

class FurnPropPages : public QWidget {
    Q_OBJECT
public:
    explicit FurnPropPages(QWidget* parent = nullptr);

    static const std::array<const char*, kSlotCount>& Captions();

    void SetAll(const SlotProperties& props);
    // Rebuilds one section; the others keep their choices.
    void SetSlot(int slot, const std::vector<Property>& props);
    // Selects, for each stored line, the value in the property of its slot and decade.
    void ShowChoices(const std::vector<std::string>& lines);
    // The values shown, for the properties that have one.
    std::vector<PropChoice> Choices() const;
    // The pick list of a property by its tag; nullptr when none is shown.
    QComboBox* Picker(const QString& tag) const;

signals:
    void Changed();

private:
    struct Section {
        QToolButton* header = nullptr;
        QWidget* body = nullptr;
        QFormLayout* form = nullptr;
        std::vector<Property> props;
        std::vector<QComboBox*> pickers;
    };
    std::array<Section, kSlotCount> sections_;
};

}  // namespace dvk
