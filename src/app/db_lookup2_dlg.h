#pragma once
// TDBLookup2Dlg: a chooser of one row among given rows, under a caption, with a text above the
// grid telling what to choose. It opens on the current row; Enter, a double click or OK
// confirms, Escape or Отмена cancels; F3 switches whole-row selection. The row under the
// cursor is readable after either way of closing, for callers that take it in every case.
#include <QDialog>
#include <string>
#include <vector>

class QTableView;

namespace dvk {

class TextGridModel;

class TDBLookup2Dlg final : public QDialog {
    Q_OBJECT
public:
    TDBLookup2Dlg(const std::string& caption, const std::string& text,
                  const std::vector<std::string>& columns,
                  const std::vector<std::vector<std::string>>& rows, int current,
                  QWidget* parent = nullptr);

    // The row under the cursor, or -1 without rows.
    int CurrentRow() const;
    QTableView* Grid() const { return grid_; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    TextGridModel* model_;
    QTableView* grid_;
};

// Shows the chooser modally: the chosen row, or -1 when cancelled or without rows.
int RunDBLookup2Dlg(QWidget* parent, const std::string& caption, const std::string& text,
                    const std::vector<std::string>& columns,
                    const std::vector<std::vector<std::string>>& rows, int current);

}  // namespace dvk
