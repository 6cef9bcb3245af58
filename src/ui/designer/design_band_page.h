#pragma once
// The property page of a band: name, record source (data bands), height, and the flags its
// kind has: stretch; startNewPage (data bands, header, footer, summary); keepTogether and
// printIfEmpty (data bands); repeat (header); printOnFirstPage (page header). A finished
// change that alters the band emits Edited once, with the band's attributes only: its objects,
// nested bands and aggregates are left empty.
#include <QStringList>
#include <QWidget>

#include "reports/report_template.h"

class QCheckBox;
class QComboBox;
class QDoubleSpinBox;
class QFormLayout;
class QLabel;
class QLineEdit;

namespace dvk {

class DesignBandPage : public QWidget {
    Q_OBJECT
public:
    explicit DesignBandPage(QWidget* parent = nullptr);
    void Show(const ReportBand& band, const QStringList& knownSources);

signals:
    void Edited(const dvk::ReportBand& band);

private:
    template <typename Apply>
    void Commit(Apply apply);

    ReportBand band_;  // attributes only
    bool loading_ = false;
    QFormLayout* form_;
    QLabel* kind_;
    QLineEdit* name_;
    QComboBox* source_;
    QDoubleSpinBox* height_;
    QCheckBox *stretch_, *newPage_, *together_, *repeat_, *ifEmpty_, *firstPage_;
    int sourceRow_ = 0;
};

}  // namespace dvk
