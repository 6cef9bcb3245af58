#pragma once
// CatalogChoice: a drop-down over a catalog table for one field of the order properties: it
// holds the chosen row's key and shows the row's name. While its list is open, a filter may
// narrow a table (normally its own; the rows then shown are the filtered ones); the filter is
// taken off again when the list closes, since the catalog's tables are shared. A filter that
// cannot be built (a fittings system the catalog lacks) is shown as an error and the list
// stays closed.
//
// The key the field had stays choosable even when the catalog has no such row, so that
// confirming the dialog never changes a value nobody touched. A clearable choice offers an
// empty first row.
#include <QComboBox>
#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace dvk {

class FilterGuard;
class Prompt;
class Table;

struct ChoiceFilter {
    Table* table = nullptr;
    std::string text;
};

class CatalogChoice : public QComboBox {
    Q_OBJECT
public:
    using NameOf = std::function<std::string(Table&)>;
    // Throws dvk::Error when no filter can be made; nullopt for no filter.
    using FilterOf = std::function<std::optional<ChoiceFilter>()>;

    CatalogChoice(Table& table, std::string keyField, NameOf nameOf, bool clearable, Prompt& prompt,
                  QWidget* parent = nullptr);
    ~CatalogChoice() override;

    void SetFilter(FilterOf filter) { filterOf_ = std::move(filter); }
    std::string Key() const;
    void SetKey(const std::string& key);

    void showPopup() override;
    void hidePopup() override;

private:
    void Fill();

    Table& table_;
    std::string keyField_;
    NameOf nameOf_;
    bool clearable_;
    Prompt& prompt_;
    FilterOf filterOf_;
    std::string key_;  // the chosen key, also while the list shows other rows
    std::unique_ptr<FilterGuard> filter_;
    bool filling_ = false;
};

}  // namespace dvk
