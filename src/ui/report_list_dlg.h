#pragma once
// TReportListDlg ("Печать"): the report templates registered for a kind of document (group 11
// for an order, 12 for a selection), a printer to print on, and previewing or printing one
// template or every template marked for the group, each with its number of copies.
//
// The list is read from the report catalog; its marks and copies may be changed for the prints
// made while the dialog is open and are never written back. What a command does with a
// template comes from ReportListActions, so that the dialog can be driven without a printer.
#include <QDialog>
#include <functional>
#include <optional>
#include <string>

#include "reports/report_pages.h"
#include "reports/report_provider.h"

class QCheckBox;
class QComboBox;
class QTableWidget;

namespace dvk {

struct AppContext;
class Database;
class Prompt;

inline constexpr int kOrderReportGroup = 11;
inline constexpr int kSelectionReportGroup = 12;

struct ReportListActions {
    // Lays out the template file for the dialog's document. Throws dvk::Error.
    std::function<ReportDocument(const std::string& templateFile)> prepare;
    std::function<void(QWidget* parent, const ReportDocument& doc, const QString& printer)> preview;
    // Throws dvk::Error when the report cannot be printed.
    std::function<void(QWidget* parent, const ReportDocument& doc, const QString& printer,
                       int copies)>
        print;
    // The group printing's question ("Вопрос": "Продолжить" or "Остановить"): true to go on.
    std::function<bool(QWidget* parent, const std::string& text)> askContinue;
};

class TReportListDlg : public QDialog {
    Q_OBJECT
public:
    // reportDir expands the catalog's stored file names; messages go through prompt.
    TReportListDlg(Database& reports, std::string reportDir, int group, Prompt& prompt,
                   ReportListActions actions, QWidget* parent = nullptr);

    [[nodiscard]] QTableWidget* Grid() const { return grid_; }

public slots:
    void PreviewReport();
    void PrintReport();
    void PrintGroup();
    void Requery();

protected:
    void showEvent(QShowEvent* event) override;

private:
    [[nodiscard]] std::string TemplateFile(int row) const;
    [[nodiscard]] int Copies(int row) const;
    [[nodiscard]] QString Printer() const;
    // The template of the current row laid out, or nothing after saying why.
    [[nodiscard]] std::optional<ReportDocument> PrepareCurrent();
    void ToggleMark(int row);

    Database& reports_;
    std::string reportDir_;
    int group_;
    Prompt& prompt_;
    ReportListActions actions_;
    QComboBox* printer_;
    QTableWidget* grid_;
    QCheckBox* showAll_;
};

// The two-button question of group printing.
[[nodiscard]] bool AskContinueOrStop(QWidget* parent, const std::string& text);

// Opens the dialog modally for an order or a selection of the running program: the report
// catalog and the workspace must be open. Prepares through the program's report provider,
// previews in TReportPreview, prints on the chosen printer.
void RunReportListDlg(QWidget* parent, AppContext& ctx, const ReportSubject& subject);

}  // namespace dvk
