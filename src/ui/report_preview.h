#pragma once
// TReportPreview: the laid-out report on the screen, a page at a time, before it is printed or
// exported. The zoom fits the page's width, the whole page, or is 50 to 400 % (Ctrl++ and
// Ctrl+- step it); PgUp and PgDn, Ctrl+Home and Ctrl+End and the page field turn the pages.
// "Печать" asks the print dialog with the printer the user chose before preselected; "Экспорт"
// writes the report in one of the listed formats. Each page tells screen readers its texts.
#include <QDialog>
#include <QString>
#include <memory>

#include "reports/report_pages.h"

class QComboBox;
class QHBoxLayout;
class QLabel;
class QScrollArea;
class QSpinBox;

namespace dvk {

class FileDialogs;
class Prompt;
class ReportPageView;

class TReportPreview : public QDialog {
    Q_OBJECT
public:
    enum class ZoomMode { FitWidth, WholePage, Percent };

    // dialogs defaults to the Qt file dialogs; failures are shown through prompt.
    TReportPreview(ReportDocument doc, QString printerName, Prompt& prompt,
                   FileDialogs* dialogs = nullptr, QWidget* parent = nullptr);
    ~TReportPreview() override;

    [[nodiscard]] int PageIndex() const { return page_; }
    [[nodiscard]] int PageCount() const { return static_cast<int>(doc_.Pages.size()); }
    // Screen pixels per millimetre of paper in force.
    [[nodiscard]] double PixelsPerMm() const;
    [[nodiscard]] ReportPageView* PageView() const { return view_; }

public slots:
    void ShowPage(int index);
    void SetZoom(ZoomMode mode, int percent = 100);
    void ZoomIn();
    void ZoomOut();
    void PrintDocument();
    void ExportDocument(int format);  // index into kReportFormats

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void BuildToolBar(QHBoxLayout* bar);
    void ApplyZoom();
    [[nodiscard]] int EffectivePercent() const;

    ReportDocument doc_;
    QString printerName_;
    Prompt& prompt_;
    FileDialogs* dialogs_;
    std::unique_ptr<FileDialogs> ownDialogs_;
    int page_ = 0;
    ZoomMode mode_ = ZoomMode::FitWidth;
    int percent_ = 100;
    QScrollArea* scroll_;
    ReportPageView* view_;
    QSpinBox* pageField_ = nullptr;
    QLabel* pageCount_ = nullptr;
    QComboBox* zoomBox_ = nullptr;
};

// One page painted at a zoom; its accessible name is the page's number, its description the
// page's texts in reading order.
class ReportPageView : public QWidget {
    Q_OBJECT
public:
    explicit ReportPageView(QWidget* parent = nullptr);
    void SetPage(const ReportPage* page, double pixelsPerMm);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    const ReportPage* page_ = nullptr;
};

// Shows the preview modally.
void ShowReportPreview(QWidget* parent, const ReportDocument& doc, const QString& printerName,
                       Prompt& prompt);

}  // namespace dvk
