/*
 * Edits a head-only copy of the template (file, title, page, font) and emits it whole whenever its
 * written form changes. The paper list and orientation are derived from the page size each time
 * the page is loaded. A change to the size fields, paper or orientation ends in Commit, which
 * reloads the page fields so they agree.
 */
#include "ui/designer/design_report_page.h"

#include <QComboBox>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QLineEdit>
#include <cmath>

#include "reports/report_template_writer.h"
#include "ui/designer/design_fields.h"

namespace dvk {
namespace {

// The named papers of the template format, upright; the last entry of the list is a size of
// the template's own.
constexpr int kOwnSize = static_cast<int>(std::size(kReportPapers));

// Sizes within 0.05 mm in both measures count as equal, so values that differ only by rounding
// still match a named paper.
bool Same(const QSizeF& a, const QSizeF& b) {
    return std::abs(a.width() - b.width()) < 0.05 && std::abs(a.height() - b.height()) < 0.05;
}

// Returns the index of the named paper with this size in either orientation, else kOwnSize, the
// own-size item; a 297 × 210 page matches a paper listed as 210 × 297 through the transposed test.
int PaperOf(const QSizeF& size) {
    for (int i = 0; i < kOwnSize; ++i)
        if (Same(kReportPapers[i].Size(), size) || Same(kReportPapers[i].Size(), size.transposed()))
            return i;
    return kOwnSize;
}

// Only these four members are copied, so bands never enter the comparison in Commit.
ReportTemplate HeadOf(const ReportTemplate& tpl) {
    ReportTemplate head;
    head.File = tpl.File;
    head.Title = tpl.Title;
    head.Page = tpl.Page;
    head.Font = tpl.Font;
    return head;
}

}  // namespace

DesignReportPage::DesignReportPage(QWidget* parent)
    : QWidget(parent),
      title_(new QLineEdit),
      paper_(new QComboBox),
      orientation_(new QComboBox),
      width_(MmSpinBox(10, 2000, "pageWidth")),
      height_(MmSpinBox(10, 2000, "pageHeight")),
      left_(MmSpinBox(0, 500, "marginLeft")),
      top_(MmSpinBox(0, 500, "marginTop")),
      right_(MmSpinBox(0, 500, "marginRight")),
      bottom_(MmSpinBox(0, 500, "marginBottom")) {
    auto* form = new QFormLayout(this);
    title_->setObjectName("title");
    AddFormRow(form, "&Заголовок:", title_);
    paper_->setObjectName("paper");
    for (const auto& p : kReportPapers) paper_->addItem(p.Name);
    paper_->addItem("Свой размер");
    AddFormRow(form, "&Бумага:", paper_);
    orientation_->setObjectName("orientation");
    orientation_->addItems({"Книжная", "Альбомная"});
    AddFormRow(form, "&Ориентация:", orientation_);
    AddFormRow(form, "&Ширина листа:", width_);
    AddFormRow(form, "В&ысота листа:", height_);
    AddFormRow(form, "Поле с&лева:", left_);
    AddFormRow(form, "Поле с&верху:", top_);
    AddFormRow(form, "Поле с&права:", right_);
    AddFormRow(form, "Поле с&низу:", bottom_);
    font_ = new FontFields(form, "default", this);

    connect(title_, &QLineEdit::editingFinished, this,
            [this] { Commit([&](ReportTemplate& t) { t.Title = title_->text().toStdString(); }); });
    connect(paper_, &QComboBox::activated, this, &DesignReportPage::PaperChosen);
    connect(orientation_, &QComboBox::activated, this, &DesignReportPage::PaperChosen);
    for (QDoubleSpinBox* spin : {width_, height_})
        connect(spin, &QDoubleSpinBox::valueChanged, this, [this] {
            Commit([&](ReportTemplate& t) { t.Page.SizeMm = {width_->value(), height_->value()}; });
        });
    for (QDoubleSpinBox* spin : {left_, top_, right_, bottom_})
        connect(spin, &QDoubleSpinBox::valueChanged, this, [this] {
            Commit([&](ReportTemplate& t) {
                t.Page.LeftMm = left_->value();
                t.Page.TopMm = top_->value();
                t.Page.RightMm = right_->value();
                t.Page.BottomMm = bottom_->value();
            });
        });
    connect(font_, &FontFields::Committed, this,
            [this] { Commit([&](ReportTemplate& t) { t.Font = font_->Font(); }); });
}

// loading_ keeps the setters' signals from reaching Commit while the fields are filled.
void DesignReportPage::Show(const ReportTemplate& tpl) {
    tpl_ = HeadOf(tpl);
    loading_ = true;
    title_->setText(QString::fromStdString(tpl_.Title));
    font_->Load(tpl_.Font);
    LoadPage();
    loading_ = false;
}

void DesignReportPage::LoadPage() {
    const ReportPageSetup& p = tpl_.Page;
    paper_->setCurrentIndex(PaperOf(p.SizeMm));
    // Wider than high is landscape; a square page shows as portrait.
    orientation_->setCurrentIndex(p.SizeMm.width() > p.SizeMm.height() ? 1 : 0);
    width_->setValue(p.SizeMm.width());
    height_->setValue(p.SizeMm.height());
    left_->setValue(p.LeftMm);
    top_->setValue(p.TopMm);
    right_->setValue(p.RightMm);
    bottom_->setValue(p.BottomMm);
}

// A named paper takes its size in the chosen orientation; a size of its own keeps its
// measures and turns them when the orientation asks for it.
void DesignReportPage::PaperChosen() {
    // For an own size of 200 × 300 with landscape chosen, the width is not greater, so the size
    // becomes 300 × 200; a named paper ignores the current size and is only turned.
    const bool landscape = orientation_->currentIndex() == 1;
    const int paper = paper_->currentIndex();
    QSizeF size = paper < kOwnSize ? kReportPapers[paper].Size() : tpl_.Page.SizeMm;
    if ((size.width() > size.height()) != landscape) size.transpose();
    Commit([&](ReportTemplate& t) { t.Page.SizeMm = size; });
}

template <typename Apply>
void DesignReportPage::Commit(Apply apply) {
    if (loading_) return;
    ReportTemplate changed = tpl_;
    apply(changed);
    // The reload below runs even when nothing changed, so a repeated choice is also set back to
    // match the page.
    if (WriteReportTemplate(changed) != WriteReportTemplate(tpl_)) {
        tpl_ = std::move(changed);
        emit Edited(tpl_);
    }
    // The size fields and the paper list show one page, whichever of them was changed.
    loading_ = true;
    // Typing measures that equal a named paper switches the paper list to that paper.
    LoadPage();
    loading_ = false;
}

}  // namespace dvk
