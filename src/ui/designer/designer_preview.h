#pragma once
// The designer's preview: the template as it stands (unsaved changes included) laid out over
// a document the user picks, the way the print dialog lays it out, and shown in the report
// preview. The documents offered: the orders and selections open in the program's windows,
// the shipped demo orders and selection, and any other order or selection file.
#include <QDialog>
#include <QList>
#include <QString>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "reports/report_provider.h"
#include "reports/report_template.h"

class QListWidget;

namespace dvk {

struct AppContext;
class ChildWindow;
class FileDialogs;

struct PreviewEntry {
    QString Label;
    std::optional<ReportSubject> Open;  // a document open in a window
    std::string File;  // else the file to load; neither: "Другой файл..."
};

inline constexpr const char* kOtherFileEntry = "Другой файл...";

// The open windows' documents, the demo files of demoFolder, then kOtherFileEntry.
[[nodiscard]] std::vector<PreviewEntry> PreviewEntries(const QList<ChildWindow*>& windows,
                                                       const std::filesystem::path& demoFolder);

// The list to choose the document from; the first entry is current.
class TDesignerPreviewDlg : public QDialog {
    Q_OBJECT
public:
    TDesignerPreviewDlg(const std::vector<PreviewEntry>& entries, QWidget* parent = nullptr);
    [[nodiscard]] int Chosen() const;
    [[nodiscard]] QListWidget* List() const { return list_; }

private:
    QListWidget* list_;
};

// The whole preview: asks for the document (chooser gives the chosen index, -1 to cancel),
// loads it when it is a file, lays out tpl over it and shows the result; every failure is
// shown through the context's prompt.
struct PreviewHooks {
    std::function<int(const std::vector<PreviewEntry>&)> choose;
    std::function<void(const ReportDocument&)> show;
};
void RunDesignerPreview(QWidget* parent, AppContext& ctx, const QList<ChildWindow*>& windows,
                        const ReportTemplate& tpl, FileDialogs& dialogs,
                        const PreviewHooks& hooks = {});

}  // namespace dvk
