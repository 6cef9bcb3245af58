/*
 * Stacks one page per kind of selection (nothing, object, band, template) in a scrolling area and
 * shows the one matching the last Show call. The pages' Edited signals are forwarded as this
 * panel's own, and insertions and folder changes go only to the object page.
 */
#include "ui/designer/design_properties.h"

#include <QLabel>
#include <QScrollArea>
#include <QStackedWidget>
#include <QVBoxLayout>

#include "ui/designer/design_band_page.h"
#include "ui/designer/design_object_page.h"
#include "ui/designer/design_report_page.h"

namespace dvk {

DesignProperties::DesignProperties(FileDialogs& dialogs, QWidget* parent)
    : QWidget(parent),
      pages_(new QStackedWidget),
      nothing_(new QLabel("Ничего не выбрано")),
      object_(new DesignObjectPage(dialogs)),
      band_(new DesignBandPage),
      report_(new DesignReportPage) {
    // The nothing label is added first, so it is the page shown before any Show call.
    for (QWidget* page : {nothing_, static_cast<QWidget*>(object_), static_cast<QWidget*>(band_),
                          static_cast<QWidget*>(report_)})
        pages_->addWidget(page);
    auto* scroll = new QScrollArea;
    scroll->setWidgetResizable(true);
    scroll->setWidget(pages_);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(scroll);
    // Signal-to-signal connections pass each page's state on unchanged.
    connect(object_, &DesignObjectPage::Edited, this, &DesignProperties::ObjectEdited);
    connect(band_, &DesignBandPage::Edited, this, &DesignProperties::BandEdited);
    connect(report_, &DesignReportPage::Edited, this, &DesignProperties::ReportEdited);
}

void DesignProperties::ShowObject(const ReportObject& object, const ReportFont& templateFont,
                                  ReportBandKind bandKind) {
    object_->Show(object, templateFont, bandKind);
    pages_->setCurrentWidget(object_);
}

void DesignProperties::ShowBand(const ReportBand& band, const QStringList& knownSources) {
    band_->Show(band, knownSources);
    pages_->setCurrentWidget(band_);
}

void DesignProperties::ShowReport(const ReportTemplate& tpl) {
    report_->Show(tpl);
    pages_->setCurrentWidget(report_);
}

void DesignProperties::ShowNothing() { pages_->setCurrentWidget(nothing_); }

void DesignProperties::InsertIntoText(const QString& text) {
    // The object page's answer is dropped; when another page is shown, the text is ignored.
    if (pages_->currentWidget() == object_) (void)object_->InsertIntoText(text);
}

void DesignProperties::FocusFirstField() {
    QWidget* page = pages_->currentWidget();
    // Walks the focus chain from the page until it comes back round, taking the first widget
    // inside the page that is visible, enabled and reachable by Tab, so rows hidden for the
    // object's kind are skipped. If none qualifies, focus stays where it was.
    for (QWidget* w = page->nextInFocusChain(); w && w != page; w = w->nextInFocusChain())
        if (page->isAncestorOf(w) && w->isVisibleTo(page) && w->isEnabled() &&
            (w->focusPolicy() & Qt::TabFocus)) {
            w->setFocus(Qt::TabFocusReason);
            return;
        }
}

void DesignProperties::SetTemplateFolder(const QString& folder) {
    object_->SetTemplateFolder(folder);
}

}  // namespace dvk
