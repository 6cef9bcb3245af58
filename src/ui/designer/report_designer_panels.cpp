// The designer's panels: the properties of what is selected and the names a template can use.
// The panel shows copies; what it gives back goes through the document as one undo step each,
// so a change the reader refuses is said and the panel shows again what the template holds.
#include <QDockWidget>
#include <QPlainTextEdit>
#include <QStatusBar>
#include <filesystem>

#include "reports/report_sources.h"
#include "ui/designer/design_names.h"
#include "ui/designer/design_object_page.h"
#include "ui/designer/design_properties.h"
#include "ui/designer/report_designer_form.h"

namespace dvk {

QStringList KnownReportSources() {
    QStringList sources;
    for (const ReportName& name : ReportSourceNames()) sources << QString::fromStdString(name.Name);
    return sources;
}

void TReportDesignerForm::BuildPanels() {
    props_ = new DesignProperties(dialogs_);
    props_->setObjectName("properties");
    names_ = new DesignNames;
    names_->setObjectName("names");
    AddPanel("Свойства", props_);
    AddPanel("Имена отчета", names_);
    connect(names_, &DesignNames::InsertRequested, this, &TReportDesignerForm::InsertName);
    connect(props_, &DesignProperties::ObjectEdited, this, [this](const ReportObject& object) {
        if (doc_.Selection().size() == 1)
            Warn(doc_.ReplaceObject(doc_.Selection().front(), object));
        ShowProperties();
    });
    connect(props_, &DesignProperties::BandEdited, this, [this](const ReportBand& band) {
        Warn(doc_.ReplaceBand(doc_.CurrentBand(), band));
        ShowProperties();
    });
    connect(props_, &DesignProperties::ReportEdited, this, [this](const ReportTemplate& tpl) {
        Warn(doc_.ReplaceReport(tpl.Title, tpl.Page, tpl.Font));
        ShowProperties();
    });
    connect(&doc_, &DesignDocument::selectionChanged, this, [this] {
        reportShown_ = false;
        ShowProperties();
    });
    connect(&doc_, &DesignDocument::changed, this, &TReportDesignerForm::ShowProperties);
    connect(canvas_, &DesignCanvas::editTextRequested, this, [this] {
        ShowProperties();
        props_->ObjectPage()->TextEdit()->setFocus();
    });
    ShowProperties();
}

void TReportDesignerForm::ShowReportProperties() {
    doc_.Select({});
    reportShown_ = true;
    ShowProperties();
    props_->FocusFirstField();
}

void TReportDesignerForm::ShowProperties() {
    if (!props_) return;
    props_->SetTemplateFolder(
        QString::fromStdString(std::filesystem::path(doc_.File()).parent_path().string()));
    const ReportTemplate& tpl = doc_.Template();
    const std::vector<ObjectRef>& selection = doc_.Selection();
    if (selection.size() == 1) {
        const ReportObject* object = FindObject(tpl, selection.front());
        const ReportBand* band = FindBand(tpl, selection.front().band);
        if (object && band) return props_->ShowObject(*object, tpl.Font, band->Kind);
    }
    if (selection.size() > 1) return props_->ShowNothing();
    const ReportBand* band = FindBand(tpl, doc_.CurrentBand());
    if (band && !reportShown_) return props_->ShowBand(*band, KnownReportSources());
    props_->ShowReport(tpl);
}

// A name goes into the text of the object shown; a record source chosen while a data band is
// shown becomes that band's source.
void TReportDesignerForm::InsertName(const QString& text) {
    const ReportTemplate& tpl = doc_.Template();
    const ReportBand* band = FindBand(tpl, doc_.CurrentBand());
    if (doc_.Selection().empty() && band && !band->Source.empty() &&
        KnownReportSources().contains(text)) {
        ReportBand changed = *band;
        changed.Source = text.toStdString();
        Warn(doc_.ReplaceBand(doc_.CurrentBand(), changed));
        return;
    }
    const ReportObject* object =
        doc_.Selection().size() == 1 ? FindObject(tpl, doc_.Selection().front()) : nullptr;
    if (!object || (object->Proto.Type != PageObject::Kind::Text &&
                    object->Proto.Type != PageObject::Kind::Barcode)) {
        statusBar()->showMessage("Выберите текстовый объект, чтобы вставить в него имя", 8000);
        return;
    }
    props_->InsertIntoText(text);
}

}  // namespace dvk
