#pragma once
// TKDExpVBHDlg ("Экспорт XML"): the supplier's XML request for an order or a selection. The
// dialog opens with the header remembered from the last request (the firm's tax number and name
// where none is), the next request number, the document's number as order list, and the file
// name derived from the export folder, firm code and number. The name is derived again whenever
// the code or the number changes and may be edited freely in between.
//
// RunExportXmlDlg shows it; on OK it remembers the header, writes the file (asking before it
// replaces one), uploads it when asked to (in a worker thread, with a progress window whose
// cancel button stops it) and offers to open it. A file that could not be written is not
// uploaded. Every failure is shown through the context's prompt.
#include <QDialog>
#include <QString>
#include <functional>

#include "app/app_context.h"
#include "exports/export_materials.h"
#include "exports/xml_request.h"

class QCheckBox;
class QDateEdit;
class QLineEdit;
class QSpinBox;

namespace dvk {

class Prompt;

class TKDExpVBHDlg : public QDialog {
    Q_OBJECT
public:
    // exportDir: the folder the derived file name is in.
    TKDExpVBHDlg(const XmlRequestHeader& header, const QString& exportDir, bool upload,
                 Prompt& prompt, QWidget* parent = nullptr);

    XmlRequestHeader Header() const;
    QString FileName() const;
    bool Upload() const;

    // Refuses a firm code no file name may hold and an empty file name.
    void accept() override;

private:
    void DeriveFileName();

    QString exportDir_;
    Prompt& prompt_;
    QLineEdit* firmCode_;
    QLineEdit* firmName_;
    QSpinBox* number_;
    QDateEdit* date_;
    QLineEdit* orderList_;
    QLineEdit* comment_;
    QLineEdit* file_;
    QCheckBox* upload_;
};

// The questions after the export; tests answer them themselves.
struct ExportXmlQuestions {
    // "Откыть файл экспорта для просмотра?" with "Открыть" and "Не открывать".
    std::function<bool(QWidget* parent)> askOpen;
    // Shows the file in the system's viewer.
    std::function<void(const QString& file)> open;
};
ExportXmlQuestions DefaultExportXmlQuestions();

// Returns whether OK was pressed.
bool RunExportXmlDlg(QWidget* parent, AppContext& ctx, const ExportXmlSubject& subject);
bool RunExportXmlDlg(QWidget* parent, AppContext& ctx, const ExportXmlSubject& subject,
                     const ExportXmlQuestions& questions);

// The steps after OK, for the header and file the dialog gave.
void ExportXmlRequest(QWidget* parent, AppContext& ctx, const ExportXmlSubject& subject,
                      const XmlRequestHeader& header, const QString& file, bool upload,
                      const ExportXmlQuestions& questions);

}  // namespace dvk
