/*
 * Reads the vendor's description from the Vendor section of a settings file and shows it in a
 * small dialog: logo, bold name, address, phone and web address, with each empty line hidden. A
 * vendor with no name is replaced by the program's own page, which shows the program icon.
 * RunVendorPage joins the two steps and resolves a relative logo path against the settings file's
 * folder.
 */
#include "ui/vendor_page_dlg.h"

#include <QDialogButtonBox>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QVBoxLayout>

#include "app/icons.h"
#include "app/main_form.h"
#include "common/ini_file.h"

namespace dvk {
namespace {

constexpr const char* kVendor = "Vendor";

// The program's own page, for a configuration whose vendor did not describe itself.
VendorInfo ProgramPage() {
    // Logo stays empty, which makes Logo() fall back to the program icon.
    VendorInfo page;
    page.Name = kProgramTitle;
    page.Address = "Программа подбора фурнитуры для окон и дверей";
    return page;
}

QLabel* Line(const QString& text, const char* name) {
    auto* label = new QLabel(text);
    label->setObjectName(name);
    label->setWordWrap(true);
    label->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    // An empty line is hidden so it leaves no gap in the layout.
    label->setVisible(!text.isEmpty());
    return label;
}

QPixmap Logo(const QString& path, const std::filesystem::path& folder) {
    // An empty path, whether for the program's page or for a vendor without a logo, gives the
    // program icon at 64 by 64.
    if (path.isEmpty()) return ProgramIcon().pixmap(64, 64);
    // absoluteFilePath leaves an absolute path as it is and joins a relative one, such as
    // "logo.png", to the settings folder.
    const QString file = QDir(QString::fromStdString(folder.string())).absoluteFilePath(path);
    QPixmap picture;
    if (QFileInfo(file).isFile()) picture.load(file);
    // A missing or unreadable file yields a null pixmap, so the label shows no picture. A loaded
    // picture is fitted into 160x96 keeping its proportions, for example 320x96 becomes 160x48.
    return picture.isNull()
               ? picture
               : picture.scaled(160, 96, Qt::KeepAspectRatio, Qt::SmoothTransformation);
}

}  // namespace

VendorInfo ReadVendorInfo(const std::filesystem::path& settingsFile) {
    VendorInfo vendor;
    std::error_code error;
    // The error_code overload keeps a path or permission error from throwing, and such a file
    // counts as missing.
    if (settingsFile.empty() || !std::filesystem::is_regular_file(settingsFile, error))
        return vendor;
    try {
        const IniFile ini = IniFile::Load(settingsFile);
        auto read = [&ini](const char* key) {
            // Missing keys read as empty, and surrounding spaces are trimmed. A name of only
            // spaces is therefore empty and leads to the program's page.
            return QString::fromStdString(ini.ReadString(kVendor, key, "")).trimmed();
        };
        vendor.Name = read("Name");
        vendor.Address = read("Address");
        vendor.Phone = read("Phone");
        vendor.Internet = read("Internet");
        vendor.Logo = read("Logo");
    } catch (const std::exception&) {
        return {};  // an unreadable file: the program's own page
    }
    return vendor;
}

TVendorPageDlg::TVendorPageDlg(const VendorInfo& vendor, const std::filesystem::path& logoFolder,
                               QWidget* parent)
    : QDialog(parent) {
    // Emptiness is judged by the name alone, so a vendor with an address but no name still gets
    // the program's page.
    const VendorInfo page = vendor.Empty() ? ProgramPage() : vendor;
    setWindowTitle("О Нас");
    auto* logo = new QLabel;
    logo->setObjectName("VendorLogo");
    logo->setAlignment(Qt::AlignCenter);
    logo->setPixmap(Logo(page.Logo, logoFolder));
    auto* name = Line(page.Name, "VendorName");
    QFont font = name->font();
    font.setBold(true);
    // The name is drawn at 1.3 times the default size, for example 9 points become 11.7.
    font.setPointSizeF(font.pointSizeF() * 1.3);
    name->setFont(font);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok);
    buttons->button(QDialogButtonBox::Ok)->setDefault(true);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(logo);
    layout->addWidget(name);
    layout->addWidget(Line(page.Address, "VendorAddress"));
    layout->addWidget(Line(page.Phone, "VendorPhone"));
    layout->addWidget(Line(page.Internet, "VendorInternet"));
    layout->addWidget(buttons);
    setMinimumWidth(340);
}

void RunVendorPage(QWidget* parent, const std::filesystem::path& settingsFile) {
    // The logo folder is the settings file's folder even when that file could not be read.
    TVendorPageDlg dialog(ReadVendorInfo(settingsFile), settingsFile.parent_path(), parent);
    dialog.exec();
}

}  // namespace dvk
