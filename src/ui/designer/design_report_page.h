#pragma once
// The property page of the template itself: title, paper size and orientation (or a size of
// its own), margins and the default font of text objects. A finished change that alters them
// emits Edited once, with a template holding only the title, the page and the font.
#include <QWidget>

#include "reports/report_template.h"

class QComboBox;
class QDoubleSpinBox;
class QFormLayout;
class QLineEdit;

namespace dvk {

class FontFields;

class DesignReportPage : public QWidget {
    Q_OBJECT
public:
    explicit DesignReportPage(QWidget* parent = nullptr);
    void Show(const ReportTemplate& tpl);

signals:
    void Edited(const dvk::ReportTemplate& tpl);

private:
    void LoadPage();
    void PaperChosen();
    template <typename Apply>
    void Commit(Apply apply);

    ReportTemplate tpl_;  // title, page and font only
    bool loading_ = false;
    QLineEdit* title_;
    QComboBox *paper_, *orientation_;
    QDoubleSpinBox *width_, *height_, *left_, *top_, *right_, *bottom_;
    FontFields* font_;
};

}  // namespace dvk
