#pragma once
// The designer's property panel: the properties of the selected object, of a band, or of the
// template itself, or nothing. It holds copies of what it shows; each finished change of one
// field that alters them emits one signal with the new state: ObjectEdited with the whole
// object, BandEdited with the band's attributes (no objects or nested bands), ReportEdited
// with the title, the page and the default font (no bands). The window applies them to its
// template and shows the panel again with what it then holds.
#include <QStringList>
#include <QWidget>

#include "reports/report_template.h"

class QStackedWidget;

namespace dvk {

class DesignBandPage;
class DesignObjectPage;
class DesignReportPage;
class FileDialogs;

class DesignProperties : public QWidget {
    Q_OBJECT
public:
    explicit DesignProperties(FileDialogs& dialogs, QWidget* parent = nullptr);

    // bandKind decides whether the text may use aggregates (footers and the summary).
    void ShowObject(const ReportObject& object, const ReportFont& templateFont,
                    ReportBandKind bandKind);
    void ShowBand(const ReportBand& band, const QStringList& knownSources);
    void ShowReport(const ReportTemplate& tpl);
    void ShowNothing();
    // Into the text of the object shown, at its cursor, as one edit; nothing for other
    // objects or when no object is shown.
    void InsertIntoText(const QString& text);
    // The keyboard to the first field of the page shown (in the order Tab walks them).
    void FocusFirstField();
    // The folder picture files are chosen relative to (the template's).
    void SetTemplateFolder(const QString& folder);

    DesignObjectPage* ObjectPage() const { return object_; }

signals:
    void ObjectEdited(const dvk::ReportObject& object);
    void BandEdited(const dvk::ReportBand& band);
    void ReportEdited(const dvk::ReportTemplate& tpl);

private:
    QStackedWidget* pages_;
    QWidget* nothing_;
    DesignObjectPage* object_;
    DesignBandPage* band_;
    DesignReportPage* report_;
};

}  // namespace dvk
