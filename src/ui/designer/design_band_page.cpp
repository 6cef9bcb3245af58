/*
 * A form that edits one band's attributes. Show copies only the band's attributes into band_ and
 * sets every control while loading_ is raised, so the signals this triggers do not commit. Each
 * finished edit goes through Commit, which applies the change to a copy of band_ and emits Edited
 * only when an attribute differs, keeping that copy as the new band_. Rows that do not apply to
 * the band's kind are hidden, not removed.
 */
#include "ui/designer/design_band_page.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>

#include "ui/designer/design_bands.h"
#include "ui/designer/design_fields.h"

namespace dvk {
namespace {

QString Q(const std::string& s) { return QString::fromStdString(s); }

bool IsData(ReportBandKind k) {
    return k == ReportBandKind::MasterData || k == ReportBandKind::DetailData;
}

// Copies only the listed attributes; every other member of the result stays default-constructed.
ReportBand AttributesOf(const ReportBand& band) {
    ReportBand a;
    a.Kind = band.Kind;
    a.Name = band.Name;
    a.Source = band.Source;
    a.HeightMm = band.HeightMm;
    a.Stretch = band.Stretch;
    a.StartNewPage = band.StartNewPage;
    a.KeepTogether = band.KeepTogether;
    a.Repeat = band.Repeat;
    a.PrintIfEmpty = band.PrintIfEmpty;
    a.OnFirstPage = band.OnFirstPage;
    return a;
}

// Kind is not compared, because this page never changes it.
bool SameAttributes(const ReportBand& a, const ReportBand& b) {
    return a.Name == b.Name && a.Source == b.Source && a.HeightMm == b.HeightMm &&
           a.Stretch == b.Stretch && a.StartNewPage == b.StartNewPage &&
           a.KeepTogether == b.KeepTogether && a.Repeat == b.Repeat &&
           a.PrintIfEmpty == b.PrintIfEmpty && a.OnFirstPage == b.OnFirstPage;
}

}  // namespace

DesignBandPage::DesignBandPage(QWidget* parent)
    : QWidget(parent),
      form_(new QFormLayout(this)),
      kind_(new QLabel),
      name_(new QLineEdit),
      source_(CommitComboBox({}, "source")),
      height_(MmSpinBox(0.1, 2000, "bandHeight")) {
    kind_->setObjectName("bandKind");
    form_->addRow("Бэнд:", kind_);
    name_->setObjectName("bandName");
    AddFormRow(form_, "&Имя:", name_);
    sourceRow_ = AddFormRow(form_, "&Источник данных:", source_);
    AddFormRow(form_, "В&ысота:", height_);
    // Each entry points at the member that receives its check box, so one loop creates, names and
    // connects all six.
    const struct {
        QCheckBox** box;
        const char* name;
        const char* text;
    } flags[] = {
        {&stretch_, "bandStretch", "Растягивать по содержимому"},
        {&newPage_, "startNewPage", "С новой страницы"},
        {&together_, "keepTogether", "Не разрывать с вложенными"},
        {&repeat_, "repeat", "Повторять на каждой странице"},
        {&ifEmpty_, "printIfEmpty", "Печатать, если нет данных"},
        {&firstPage_, "printOnFirstPage", "Печатать на первой странице"},
    };
    for (const auto& f : flags) {
        *f.box = new QCheckBox(f.text);
        (*f.box)->setObjectName(f.name);
        form_->addRow(QString(), *f.box);
        // Any click rewrites all six flags from the boxes. Commit then emits only if one of them
        // differs from band_.
        connect(*f.box, &QCheckBox::clicked, this, [this] {
            Commit([&](ReportBand& b) {
                b.Stretch = stretch_->isChecked();
                b.StartNewPage = newPage_->isChecked();
                b.KeepTogether = together_->isChecked();
                b.Repeat = repeat_->isChecked();
                b.PrintIfEmpty = ifEmpty_->isChecked();
                b.OnFirstPage = firstPage_->isChecked();
            });
        });
    }
    connect(name_, &QLineEdit::editingFinished, this, [this] {
        const std::string name = name_->text().trimmed().toStdString();
        // An emptied name is refused silently: band_'s name goes back into the field and nothing
        // is committed.
        if (name.empty()) return name_->setText(Q(band_.Name));
        Commit([&](ReportBand& b) { b.Name = name; });
    });
    const auto sourceDone = [this] {
        const std::string source = source_->currentText().trimmed().toStdString();
        // An emptied source is refused the same way, by restoring band_'s source.
        if (source.empty()) return source_->setEditText(Q(band_.Source));
        Commit([&](ReportBand& b) { b.Source = source; });
    };
    // activated covers picking from the list and editingFinished covers typing. Both may fire for
    // one edit; the second finds no difference and emits nothing.
    connect(source_, &QComboBox::activated, this, sourceDone);
    connect(source_->lineEdit(), &QLineEdit::editingFinished, this, sourceDone);
    // valueChanged fires on every step or keystroke, so one height edit may emit Edited several
    // times, once for each distinct height.
    connect(height_, &QDoubleSpinBox::valueChanged, this,
            [this](double mm) { Commit([&](ReportBand& b) { b.HeightMm = mm; }); });
}

void DesignBandPage::Show(const ReportBand& band, const QStringList& knownSources) {
    // loading_ stays raised through the whole load because setValue fires valueChanged and the
    // combo changes may also fire signals; while it is set, Commit ignores them.
    loading_ = true;
    band_ = AttributesOf(band);
    const ReportBandKind k = band.Kind;
    kind_->setText(BandKindTitle(k));
    name_->setText(Q(band.Name));
    source_->clear();
    source_->addItems(knownSources);
    source_->setEditText(Q(band.Source));
    // The source row is shown only for MasterData and DetailData bands.
    form_->setRowVisible(sourceRow_, IsData(k));
    height_->setValue(band.HeightMm);
    stretch_->setChecked(band.Stretch);
    newPage_->setChecked(band.StartNewPage);
    together_->setChecked(band.KeepTogether);
    repeat_->setChecked(band.Repeat);
    ifEmpty_->setChecked(band.PrintIfEmpty);
    firstPage_->setChecked(band.OnFirstPage);
    form_->setRowVisible(newPage_, IsData(k) || k == ReportBandKind::Header ||
                                       k == ReportBandKind::Footer ||
                                       k == ReportBandKind::ReportSummary);
    form_->setRowVisible(together_, IsData(k));
    form_->setRowVisible(ifEmpty_, IsData(k));
    form_->setRowVisible(repeat_, k == ReportBandKind::Header);
    form_->setRowVisible(firstPage_, k == ReportBandKind::PageHeader);
    loading_ = false;
}

template <typename Apply>
void DesignBandPage::Commit(Apply apply) {
    if (loading_) return;
    ReportBand changed = band_;
    apply(changed);
    // An edit that changes nothing, such as retyping the same name, emits nothing.
    if (SameAttributes(changed, band_)) return;
    band_ = std::move(changed);
    emit Edited(band_);
}

}  // namespace dvk
