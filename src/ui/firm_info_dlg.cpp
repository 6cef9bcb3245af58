/*
 * Edits the firm's details held in TdvkSetup, with one line edit per kFirmKeys entry, plus a file
 * chooser and a small preview for the logo path. The fields are created in kFirmKeys order and
 * looked up by key through Field, so the layout code names keys rather than indexes. Choosing a
 * logo sets the logo field, and its text change redraws the preview through ShowLogo. accept()
 * checks every field for text the settings cannot store, and writes them all back through the
 * pointers to members only when none is refused.
 */
#include "ui/firm_info_dlg.h"

#include <QDialogButtonBox>
#include <QFileInfo>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QImageReader>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QToolButton>
#include <QVBoxLayout>

#include "app/file_dialogs.h"
#include "app/setup.h"
#include "common/prompt.h"
#include "ui/prop_form.h"

namespace dvk {
namespace {

constexpr int kPreviewSize = 64;
// Ties the key table's length to the 15 line edits in fields_; a key added to the table without
// resizing the array stops the build.
static_assert(std::size(kFirmKeys) == 15, "one field per Firm key");

// Every format Qt reads, so a logo need not be converted to a bitmap first; the metafiles of
// older installations are offered too (they keep their path, without a preview).
QStringList LogoFilters() {
    QStringList patterns;
    for (const QByteArray& format : QImageReader::supportedImageFormats())
        patterns << "*." + QString::fromLatin1(format).toLower();
    // Only exact repeats are removed, after lowercasing: a format listed as both bmp and BMP ends
    // up as one *.bmp.
    patterns.removeDuplicates();
    return {"Рисунки (" + patterns.join(' ') + ")", "Точечные рисунки (*.bmp)",
            "Метафайлы (*.wmf *.emf)", "Все файлы (*)"};
}

}  // namespace

TFirmInfoDlg::TFirmInfoDlg(TdvkSetup& setup, Prompt& prompt, FileDialogs& dialogs, QWidget* parent)
    : QDialog(parent), setup_(setup), prompt_(prompt), dialogs_(dialogs), preview_(new QLabel) {
    setWindowTitle("Реквизиты фирмы");
    for (size_t i = 0; i < fields_.size(); ++i) {
        // Each key carries a pointer to a TdvkSetup member, read here and written the same way in
        // accept.
        fields_[i] = new QLineEdit(QString::fromStdString(setup.*kFirmKeys[i].field));
        fields_[i]->setMinimumWidth(120);
    }
    preview_->setObjectName("LogoPreview");
    preview_->setFixedSize(kPreviewSize, kPreviewSize);
    preview_->setAlignment(Qt::AlignCenter);
    preview_->setFrameShape(QFrame::StyledPanel);
    preview_->setAccessibleName("Логотип");

    auto* form = new QFormLayout;
    AddLabelledRow(form, "&Наименование (*):", Field("Name"), "Name");
    auto* logoRow = new QHBoxLayout;
    logoRow->setContentsMargins(0, 0, 0, 0);
    auto* browse = new QToolButton;
    browse->setText("...");
    browse->setToolTip("Выбрать рисунок");
    browse->setAccessibleName("Выбрать рисунок логотипа");
    logoRow->addWidget(Field("Logo"), 1);
    logoRow->addWidget(browse);
    auto* logoBox = new QWidget;
    logoBox->setLayout(logoRow);
    AddLabelledRow(form, "&Логотип:", Field("Logo"), "Logo", logoBox);
    AddLabelledRow(form, "&Адрес:", Field("Address"), "Address");
    AddLabelledRow(form, "&Юридический адрес:", Field("JustAddress"), "JustAddress");
    AddLabelledRow(form, "&Код города:", Field("ZipCode"), "ZipCode");
    auto* phones = new QHBoxLayout;
    phones->setContentsMargins(0, 0, 0, 0);
    for (const char* key : {"Phone1", "Phone2", "Phone3"}) phones->addWidget(Field(key));
    auto* phoneBox = new QWidget;
    phoneBox->setLayout(phones);
    AddLabelledRow(form, "&Телефон (*):", Field("Phone1"), "Phone1", phoneBox);
    // Phone2 and Phone3 sit in Phone1's row, so they get their object and accessible names here.
    Field("Phone2")->setObjectName("Phone2");
    Field("Phone2")->setAccessibleName("Телефон 2");
    Field("Phone3")->setObjectName("Phone3");
    Field("Phone3")->setAccessibleName("Телефон 3");
    const struct {
        const char* label;
        const char* key;
    } rest[] = {{"&Факс:", "Fax"},
                {"&E-Mail (*):", "EMail"},
                {"&Internet:", "Internet"},
                {"&ИНН:", "INN"},
                {"&Счет:", "Account"},
                {"&Директор:", "Director"},
                {"Гл. &бухгалтер:", "BookKeeper"}};
    for (const auto& r : rest) AddLabelledRow(form, r.label, Field(r.key), r.key);

    auto* top = new QHBoxLayout;
    top->addLayout(form, 1);
    // The preview stands to the right of the whole form, aligned to its top.
    top->addWidget(preview_, 0, Qt::AlignTop);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(OkCancelButtons(this));

    connect(browse, &QToolButton::clicked, this, &TFirmInfoDlg::ChooseLogo);
    connect(Field("Logo"), &QLineEdit::textChanged, this, &TFirmInfoDlg::ShowLogo);
    // textChanged does not fire for the text set at construction, so the first preview is drawn by
    // this call.
    ShowLogo(Field("Logo")->text());
}

// Linear search by name; an unknown key yields nullptr, so every key the constructor names must be
// in kFirmKeys.
QLineEdit* TFirmInfoDlg::Field(const char* key) const {
    for (size_t i = 0; i < fields_.size(); ++i)
        if (std::string_view(kFirmKeys[i].name) == key) return fields_[i];
    return nullptr;
}

bool TFirmInfoDlg::HasPreview() const { return !preview_->pixmap().isNull(); }

void TFirmInfoDlg::ChooseLogo() {
    OpenRequest request;
    request.title = "Логотип";
    request.filters = LogoFilters();
    const QString current = Field("Logo")->text();
    // The chooser opens in the current logo's folder; an empty field leaves the folder to
    // FileDialogs.
    if (!current.isEmpty()) request.folder = QFileInfo(current).absolutePath();
    const OpenChoice choice = dialogs_.Open(this, request);
    // Only the first chosen file is taken, and cancelling leaves the path unchanged; the new text
    // redraws the preview through the textChanged connection.
    if (!choice.files.isEmpty()) Field("Logo")->setText(choice.files.front());
}

void TFirmInfoDlg::ShowLogo(const QString& path) {
    QPixmap picture;
    // A missing path, a folder, or a file Qt cannot decode all leave the pixmap null and clear the
    // preview.
    if (!path.isEmpty() && QFileInfo(path).isFile()) picture.load(path);
    if (picture.isNull()) {
        preview_->clear();
        return;
    }
    // Scaled into the 64 by 64 label keeping proportions: a 200 by 100 picture becomes 64 by 32.
    preview_->setPixmap(
        picture.scaled(preview_->size(), Qt::KeepAspectRatio, Qt::SmoothTransformation));
}

void TFirmInfoDlg::accept() {
    // All fields are checked before any is written, so a refusal leaves the settings as they were;
    // the first refused field, in kFirmKeys order, gets the focus.
    for (QLineEdit* field : fields_) {
        if (const auto problem = UnstorableText(field, field->text())) {
            prompt_.ShowError(*problem);
            field->setFocus();
            return;
        }
    }
    for (size_t i = 0; i < fields_.size(); ++i)
        setup_.*kFirmKeys[i].field = fields_[i]->text().toStdString();
    QDialog::accept();
}

bool RunFirmInfoDlg(QWidget* parent, TdvkSetup& setup, Prompt& prompt, FileDialogs& dialogs) {
    TFirmInfoDlg dialog(setup, prompt, dialogs, parent);
    return dialog.exec() == QDialog::Accepted;
}

}  // namespace dvk
