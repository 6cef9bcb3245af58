#pragma once
// The drop-down lists of the fittings dialog. A list holds codes (item data) shown by name.
// Its rows come from a provider run when the list opens, so that the filter the provider
// uses (on a shared catalog table) is in force only while the rows are read, and the list
// always reflects the choices made above it. Delete clears the list (Cleared), a pick made by
// the user says Chosen; setting a code from the program says neither.
#include <QComboBox>
#include <functional>
#include <string>
#include <vector>

namespace dvk {

class Catalog;
class Table;

struct ListRow {
    std::string Code;
    std::string Text;
};
using ListProvider = std::function<std::vector<ListRow>()>;

class FurnListBox : public QComboBox {
    Q_OBJECT
public:
    explicit FurnListBox(const QString& objectName, QWidget* parent = nullptr);

    void SetProvider(ListProvider provider) { provider_ = std::move(provider); }
    // Shows code; a code the provider does not offer is shown as itself, so that a stored
    // choice is never lost from sight. "" empties the list.
    void SetCode(const std::string& code);
    std::string Code() const;
    // The rows the list offers now.
    std::vector<ListRow> Offered() const {
        return provider_ ? provider_() : std::vector<ListRow>{};
    }
    // Reads the rows again, keeping the code shown.
    void Refill();
    void showPopup() override;

signals:
    void Chosen();
    void Cleared();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;

private:
    void Fill(const std::vector<ListRow>& rows, const std::string& keep);
    ListProvider provider_;
};

// Rows of a catalog table under filter (none: every row), code and text from the named
// fields. The table is left unfiltered.
std::vector<ListRow> TableRows(Table& table, const std::string& filter, const char* codeField,
                               const char* textField);

}  // namespace dvk
