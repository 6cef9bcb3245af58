#pragma once
// "Регистрация отчета": puts a saved template into the report catalog (Report.db of the report
// database, whose file lies in ReportDir) so that the print dialog offers it. A template the
// catalog already names is shown with its row's values and updates that row; a new one starts
// from the template's title and adds a row. The catalog's file and store are written together
// (PostWithWriteBack); a catalog that cannot be written is said so when the dialog opens, and
// its fields stay closed.
#include <QDialog>
#include <string>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;
class QSpinBox;

namespace dvk {

class Database;
class Prompt;

class TReportRegisterDlg : public QDialog {
    Q_OBJECT
public:
    // templateFile must lie in reportDir (RegisterReportTemplate checks that first).
    TReportRegisterDlg(Database& reports, const std::string& reportDir,
                       const std::string& templateFile, const std::string& templateTitle,
                       Prompt& prompt, QWidget* parent = nullptr);

    bool Updates() const { return updates_; }  // the catalog named the template already

    void accept() override;

private:
    Database& reports_;
    Prompt& prompt_;
    std::string storedFile_;
    bool updates_ = false;
    QComboBox* group_;
    QLineEdit* name_;
    QCheckBox *use_, *default_;
    QSpinBox* copies_;
    QPushButton* ok_;
};

// Registers a saved template through the dialog; a template outside reportDir is refused with
// a message, as the catalog could not name it on another workstation. True when registered.
bool RegisterReportTemplate(QWidget* parent, Database& reports, const std::string& reportDir,
                            const std::string& templateFile, const std::string& templateTitle,
                            Prompt& prompt);

}  // namespace dvk
