#pragma once
// TReportDesignerForm: the report designer's window. It edits one template at a time
// (DesignDocument) on the canvas, opens and saves templates in its folder (the configuration's
// ReportDir) through the file dialogs, saves atomically, and asks before unsaved changes are
// lost. A file the reader refuses is not opened: the reader's message (it names the line and
// the problem) is shown and the template in hand stays. The dock area on the right takes the
// panels the program adds (properties, the names a template can use); the preview and the
// registration in the report catalog are hooks the program fills.
#include <QMainWindow>
#include <QString>
#include <QStringList>
#include <functional>

#include "reports/report_template.h"
#include "ui/designer/design_canvas.h"
#include "ui/designer/design_document.h"
#include "ui/order_form.h"

class QActionGroup;
class QDockWidget;
class QMenu;
class QScrollArea;

namespace dvk {

class DesignNames;
class DesignProperties;
class FileDialogs;
class Prompt;

// The record sources the report provider answers, for the data band questions and the panel.
[[nodiscard]] QStringList KnownReportSources();

class TReportDesignerForm : public QMainWindow {
    Q_OBJECT
public:
    TReportDesignerForm(QString folder, Prompt& prompt, FileDialogs& dialogs,
                        QWidget* parent = nullptr);

    [[nodiscard]] DesignDocument& Document() { return doc_; }
    [[nodiscard]] DesignCanvas& Canvas() { return *canvas_; }
    // The window's actions by object name ("actSave", "actInsertText", ...).
    [[nodiscard]] QAction* Action(const QString& name) const;
    // The saved file; empty for a report never saved.
    [[nodiscard]] const QString& FileName() const { return file_; }

    [[nodiscard]] DesignProperties& Properties() { return *props_; }
    [[nodiscard]] DesignNames& Names() { return *names_; }
    // The panel shows the template's own properties (title, page, font) until the selection
    // changes.
    void ShowReportProperties();

    // Puts a panel into the dock area on the right; the Вид menu can show and hide it.
    QDockWidget* AddPanel(const QString& title, QWidget* panel);

    // Hooks. previewHook lays the template out over a document and shows it; registerHook
    // enters the saved file into the report catalog (the action is disabled while unset).
    std::function<void(QWidget* parent, const ReportTemplate& tpl)> previewHook;
    std::function<void(QWidget* parent, const QString& file, const std::string& title)>
        registerHook;
    // The Yes/No/Cancel question about unsaved changes, and the record source of a new data
    // band (empty: cancelled); tests answer them.
    std::function<SaveAnswer(QWidget* parent, const QString& text)> AskSave;
    std::function<QString(QWidget* parent, const QStringList& sources)> AskSource;

    void NewReport();
    void OpenReport();
    // False after showing why the file was not opened.
    bool OpenFile(const QString& file);
    bool Save();
    bool SaveAs();
    // Asks about unsaved changes; false when the user cancelled or the save failed.
    bool MaybeSave();

protected:
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void BuildMenus();
    void BuildToolBar();
    void BuildEditMenu(QMenu* menu);
    void BuildInsertMenu(QMenu* menu);
    void BuildBandMenu(QMenu* menu);
    void BuildViewMenu(QMenu* menu);
    void BuildPanels();
    void ShowProperties();
    void InsertName(const QString& text);
    QAction* AddAction(QMenu* menu, const QString& text, const char* name, const QKeySequence& keys,
                       const std::function<void()>& run);
    void InsertObject(PageObject::Kind kind);
    void InsertPicture();
    void AddBand(ReportBandKind kind);
    void Warn(const std::string& problem);
    void SetZoom(int percent);
    void UpdateTitle();
    void UpdateActions();
    [[nodiscard]] bool WriteTo(const QString& file);

    QString folder_;
    Prompt& prompt_;
    FileDialogs& dialogs_;
    DesignDocument doc_;
    QString file_;
    DesignCanvas* canvas_;
    QScrollArea* scroll_;
    QMenu* viewMenu_ = nullptr;
    bool fitWidth_ = true;
    DesignProperties* props_ = nullptr;
    DesignNames* names_ = nullptr;
    bool reportShown_ = false;
};

}  // namespace dvk
