/*
 * Shows a laid-out report one page at a time inside a scroll area, with page navigation, zoom,
 * printing and export. ReportPageView paints a single page at a scale given in pixels per
 * millimetre. TReportPreview keeps the current page index and the zoom mode, and every change to
 * either goes through ApplyZoom, which recomputes the scale and resizes the view. The fitting
 * zooms depend on the viewport's size, so an event filter reapplies them when it resizes. Printing
 * and export use the document the dialog owns.
 */
#include "ui/report_preview.h"

#include <QComboBox>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QShortcut>
#include <QSpinBox>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>

#include "app/file_dialogs.h"
#include "common/error.h"
#include "common/prompt.h"
#include "reports/report_render.h"
#include "reports/report_rows.h"
#include "ui/report_printing.h"

namespace dvk {
namespace {

// Zoom percents for the list and for ZoomIn/ZoomOut, in ascending order. SetZoom clamps any
// percent to the first and last step, so 20 becomes 50 and 500 becomes 400.
constexpr int kZoomSteps[] = {50, 75, 100, 125, 150, 200, 300, 400};
// Space kept on each side of the page inside the viewport when the page is fitted.
constexpr int kPageMarginPx = 12;
constexpr double kMmPerInch = 25.4;

// Page text for accessibility: one line per row, made of the row's cell texts with their line
// breaks turned into spaces, joined by spaces.
QString PageTexts(const ReportPage& page) {
    QStringList lines;
    for (const ReportRow& row : PageRows(page)) {
        QStringList cells;
        for (const PageObject* cell : row.Cells)
            cells << QString::fromStdString(cell->Text).replace('\n', ' ');
        lines << cells.join(' ');
    }
    return lines.join('\n');
}

}  // namespace

ReportPageView::ReportPageView(QWidget* parent) : QWidget(parent) {
    setObjectName("reportPage");
    // The view can take keyboard focus, which the preview gives it after construction.
    setFocusPolicy(Qt::StrongFocus);
    // paintEvent fills every pixel white before drawing, so Qt need not clear the background
    // first.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

// With no page, a 210 x 297 mm size is used: at 4 px/mm the view becomes 840 x 1188 pixels. Page
// text is cleared in that case.
void ReportPageView::SetPage(const ReportPage* page, double pixelsPerMm) {
    page_ = page;
    const QSizeF mm = page ? page->SizeMm : QSizeF(210, 297);
    setFixedSize((mm * pixelsPerMm).toSize());
    setAccessibleDescription(page ? PageTexts(*page) : QString());
    update();
}

void ReportPageView::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), Qt::white);
    // The page is painted scaled to fill the whole widget, whose size SetPage has already set from
    // the scale.
    if (page_) PaintReportPage(painter, *page_, QRectF(rect()));
}

TReportPreview::TReportPreview(ReportDocument doc, QString printerName, Prompt& prompt,
                               FileDialogs* dialogs, QWidget* parent)
    : QDialog(parent),
      doc_(std::move(doc)),
      printerName_(std::move(printerName)),
      prompt_(prompt),
      dialogs_(dialogs),
      scroll_(new QScrollArea),
      view_(new ReportPageView) {
    // When no file dialogs are given, the preview creates its own; dialogs_ then points into
    // ownDialogs_, which lives as long as the preview.
    if (!dialogs_) {
        ownDialogs_ = std::make_unique<QtFileDialogs>();
        dialogs_ = ownDialogs_.get();
    }
    setObjectName("reportPreview");
    setWindowTitle("Предварительный просмотр - " + QString::fromStdString(doc_.Title));
    setWindowFlags(windowFlags() | Qt::WindowMaximizeButtonHint | Qt::WindowMinimizeButtonHint);
    auto* layout = new QVBoxLayout(this);
    auto* bar = new QHBoxLayout;
    BuildToolBar(bar);
    layout->addLayout(bar);
    scroll_->setObjectName("pageArea");
    scroll_->setAlignment(Qt::AlignCenter);
    scroll_->setBackgroundRole(QPalette::Dark);
    scroll_->setWidget(view_);
    layout->addWidget(scroll_, 1);

    // Each shortcut is parented to the dialog and calls slot on this dialog.
    auto key = [this](const QKeySequence& seq, auto slot) {
        connect(new QShortcut(seq, this), &QShortcut::activated, this, slot);
    };
    // Out-of-range indexes are fine here, because ShowPage clamps them: PageUp on the first page
    // stays there.
    key(QKeySequence(Qt::Key_PageUp), [this] { ShowPage(page_ - 1); });
    key(QKeySequence(Qt::Key_PageDown), [this] { ShowPage(page_ + 1); });
    key(QKeySequence(Qt::CTRL | Qt::Key_Home), [this] { ShowPage(0); });
    key(QKeySequence(Qt::CTRL | Qt::Key_End), [this] { ShowPage(PageCount() - 1); });
    key(QKeySequence::ZoomIn, &TReportPreview::ZoomIn);
    // Ctrl+= is added beside the standard zoom-in key, so zooming in works without Shift.
    key(QKeySequence(Qt::CTRL | Qt::Key_Equal), &TReportPreview::ZoomIn);
    key(QKeySequence::ZoomOut, &TReportPreview::ZoomOut);
    // Lets eventFilter see the viewport's resizes.
    scroll_->viewport()->installEventFilter(this);
    if (const QScreen* screen = this->screen())
        resize(screen->availableSize() * 0.85);
    else
        resize(900, 760);
    // SetZoom needs zoomBox_ and ShowPage needs pageField_, both made in BuildToolBar, so these
    // calls come after it.
    SetZoom(mode_);
    ShowPage(0);
    view_->setFocus();
}

TReportPreview::~TReportPreview() = default;

void TReportPreview::BuildToolBar(QHBoxLayout* bar) {
    auto button = [this, bar](const char* name, const QString& text, const QString& tip) {
        auto* b = new QToolButton;
        b->setObjectName(name);
        b->setText(text);
        b->setToolTip(tip);
        b->setAccessibleName(tip);
        bar->addWidget(b);
        return b;
    };
    connect(button("firstPage", "|<", "Первая страница"), &QToolButton::clicked, this,
            [this] { ShowPage(0); });
    connect(button("priorPage", "<", "Предыдущая страница"), &QToolButton::clicked, this,
            [this] { ShowPage(page_ - 1); });
    auto* pageLabel = new QLabel("&Страница");
    pageField_ = new QSpinBox;
    pageField_->setObjectName("pageNumber");
    // The lower bound of 1 keeps the range valid for a document with no pages.
    pageField_->setRange(1, std::max(1, PageCount()));
    pageLabel->setBuddy(pageField_);
    pageCount_ = new QLabel(QString("из %1").arg(PageCount()));
    bar->addWidget(pageLabel);
    bar->addWidget(pageField_);
    bar->addWidget(pageCount_);
    // The field shows page numbers starting at 1, while ShowPage takes an index starting at 0.
    // ShowPage blocks this signal when it sets the field itself.
    connect(pageField_, &QSpinBox::valueChanged, this, [this](int n) { ShowPage(n - 1); });
    connect(button("nextPage", ">", "Следующая страница"), &QToolButton::clicked, this,
            [this] { ShowPage(page_ + 1); });
    connect(button("lastPage", ">|", "Последняя страница"), &QToolButton::clicked, this,
            [this] { ShowPage(PageCount() - 1); });
    bar->addSpacing(16);

    auto* zoomLabel = new QLabel("&Масштаб");
    zoomBox_ = new QComboBox;
    zoomBox_->setObjectName("zoom");
    // Item data encodes the zoom mode: -1 fits the width, 0 shows the whole page, and a positive
    // number is a percent. The activated handler and SetZoom use the same values.
    zoomBox_->addItem("По ширине", -1);
    zoomBox_->addItem("Страница целиком", 0);
    for (int p : kZoomSteps) zoomBox_->addItem(QString("%1 %").arg(p), p);
    zoomLabel->setBuddy(zoomBox_);
    bar->addWidget(zoomLabel);
    bar->addWidget(zoomBox_);
    // activated fires only on the user's choice, so SetZoom's own setCurrentIndex does not call
    // back here.
    connect(zoomBox_, &QComboBox::activated, this, [this](int i) {
        const int p = zoomBox_->itemData(i).toInt();
        SetZoom(p < 0 ? ZoomMode::FitWidth : p == 0 ? ZoomMode::WholePage : ZoomMode::Percent, p);
    });
    bar->addStretch(1);

    auto* print = new QPushButton("&Печать");
    print->setObjectName("print");
    // With autoDefault off, none of these buttons becomes the default that Enter presses.
    print->setAutoDefault(false);
    connect(print, &QPushButton::clicked, this, &TReportPreview::PrintDocument);
    auto* exportButton = new QPushButton("&Экспорт");
    exportButton->setObjectName("export");
    exportButton->setAutoDefault(false);
    auto* formats = new QMenu(exportButton);
    // One menu entry per export format, whose index is passed to ExportDocument.
    for (int i = 0; i < int(std::size(kReportFormats)); ++i) {
        QAction* a = formats->addAction(QString::fromUtf8(kReportFormats[i].Label));
        a->setObjectName(QString("export_") + kReportFormats[i].Suffix);
        connect(a, &QAction::triggered, this, [this, i] { ExportDocument(i); });
    }
    exportButton->setMenu(formats);
    auto* close = new QPushButton("&Закрыть");
    close->setObjectName("close");
    close->setAutoDefault(false);
    connect(close, &QPushButton::clicked, this, &QDialog::accept);
    bar->addWidget(print);
    bar->addWidget(exportButton);
    bar->addWidget(close);
}

// Example: a 210 mm wide page in an 864 px wide viewport leaves 840 px of room, so fitting the
// width gives 4 px/mm; WholePage takes the smaller of that and the height fit. At 100 % and 96 dpi
// the scale is 96 / 25.4, about 3.78 px/mm.
double TReportPreview::PixelsPerMm() const {
    const QSizeF mm = doc_.Pages.empty() ? QSizeF(210, 297) : doc_.Pages[page_].SizeMm;
    const QSize room = scroll_->viewport()->size() - QSize(2 * kPageMarginPx, 2 * kPageMarginPx);
    // max(1, …) keeps the scale positive when the viewport is smaller than the margins.
    const double fitWidth = std::max(1, room.width()) / mm.width();
    switch (mode_) {
        case ZoomMode::FitWidth:
            return fitWidth;
        case ZoomMode::WholePage:
            return std::min(fitWidth, std::max(1, room.height()) / mm.height());
        case ZoomMode::Percent:
            break;
    }
    return percent_ / 100.0 * logicalDpiX() / kMmPerInch;
}

// Turns the current scale back into a percent, so the zoom steps continue from what a fitting mode
// shows: 4 px/mm at 96 dpi is 4 × 25.4 / 96 × 100, about 106 %.
int TReportPreview::EffectivePercent() const {
    return qRound(PixelsPerMm() * kMmPerInch / logicalDpiX() * 100);
}

void TReportPreview::ShowPage(int index) {
    // With no pages, an empty page size is shown and page_ is left unchanged.
    if (doc_.Pages.empty()) {
        view_->SetPage(nullptr, PixelsPerMm());
        return;
    }
    page_ = std::clamp(index, 0, PageCount() - 1);
    // The field is updated with its signals blocked, so its valueChanged does not call ShowPage
    // again.
    if (pageField_->value() != page_ + 1) {
        const QSignalBlocker block(pageField_);
        pageField_->setValue(page_ + 1);
    }
    view_->setAccessibleName(QString("Страница %1 из %2").arg(page_ + 1).arg(PageCount()));
    ApplyZoom();
    // Each page change starts at the top of the page.
    scroll_->verticalScrollBar()->setValue(0);
}

// percent is clamped even in the fitting modes, where it is not used. A percent between steps,
// such as 110, finds no item and leaves the box's item unchanged.
void TReportPreview::SetZoom(ZoomMode mode, int percent) {
    mode_ = mode;
    percent_ = std::clamp(percent, kZoomSteps[0], kZoomSteps[std::size(kZoomSteps) - 1]);
    const int item = zoomBox_->findData(mode == ZoomMode::FitWidth    ? -1
                                        : mode == ZoomMode::WholePage ? 0
                                                                      : percent_);
    if (item >= 0) zoomBox_->setCurrentIndex(item);
    ApplyZoom();
}

// Goes to the first step above the shown percent, so 106 % becomes 125 %; from 400 % on it stays
// at 400 %.
void TReportPreview::ZoomIn() {
    const int now = EffectivePercent();
    for (int p : kZoomSteps)
        if (p > now) return SetZoom(ZoomMode::Percent, p);
    SetZoom(ZoomMode::Percent, kZoomSteps[std::size(kZoomSteps) - 1]);
}

// Goes to the first step below the shown percent, so 106 % becomes 100 %; at 50 % or less it stays
// at 50 %.
void TReportPreview::ZoomOut() {
    const int now = EffectivePercent();
    for (auto it = std::rbegin(kZoomSteps); it != std::rend(kZoomSteps); ++it)
        if (*it < now) return SetZoom(ZoomMode::Percent, *it);
    SetZoom(ZoomMode::Percent, kZoomSteps[0]);
}

void TReportPreview::ApplyZoom() {
    // Recomputes the scale for the current page and resizes the view to it.
    view_->SetPage(doc_.Pages.empty() ? nullptr : &doc_.Pages[page_], PixelsPerMm());
}

bool TReportPreview::eventFilter(QObject* watched, QEvent* event) {
    // The fitting zooms follow the room the page has, which the layout settles after the
    // dialog's own resize.
    if (watched == scroll_->viewport() && event->type() == QEvent::Resize &&
        mode_ != ZoomMode::Percent)
        ApplyZoom();
    return QDialog::eventFilter(watched, event);
}

// An empty document prints nothing. The dialog starts on the printer chosen earlier; the user may
// change the printer and the copy count there, and that copy count is used for printing.
void TReportPreview::PrintDocument() {
    if (doc_.Pages.empty()) return;
    try {
        QPrinter printer(QPrinter::HighResolution);
        SelectPrinter(printer, printerName_);
        QPrintDialog dialog(&printer, this);
        dialog.setWindowTitle("Печать");
        // Cancelling the print dialog prints nothing.
        if (dialog.exec() != QDialog::Accepted) return;
        const WaitCursor wait(prompt_);
        PrintReport(doc_, printer, printer.copyCount());
    } catch (const std::exception& e) {
        prompt_.ShowError(e.what());
    }
}

void TReportPreview::ExportDocument(int format) {
    // An index outside kReportFormats is ignored. The export's result is discarded, and only
    // errors are reported.
    if (format < 0 || format >= int(std::size(kReportFormats))) return;
    try {
        (void)ExportReportAs(this, doc_, kReportFormats[format], *dialogs_);
    } catch (const std::exception& e) {
        prompt_.ShowError(e.what());
    }
}

// Runs the preview modally on its own copy of doc, with file dialogs the preview creates itself
// because nullptr is passed.
void ShowReportPreview(QWidget* parent, const ReportDocument& doc, const QString& printerName,
                       Prompt& prompt) {
    TReportPreview preview(doc, printerName, prompt, nullptr, parent);
    preview.exec();
}

}  // namespace dvk
