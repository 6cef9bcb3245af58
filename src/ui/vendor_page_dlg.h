#pragma once
// The vendor page ("О Нас..."): who supplies the catalog of this configuration, with name,
// address, phone, web address and logo from the section Vendor of the configuration's settings
// file (written by the vendor's installer, never by the program). A configuration without
// that section, or without its settings file, shows the program's own page instead.
#include <QDialog>
#include <QString>
#include <filesystem>

namespace dvk {

struct VendorInfo {
    QString Name, Address, Phone, Internet;
    QString Logo;  // absolute, or relative to the settings file's folder
    bool Empty() const { return Name.isEmpty(); }
};

// The section Vendor of the settings file; empty when the file or the section is missing or
// the file cannot be read.
VendorInfo ReadVendorInfo(const std::filesystem::path& settingsFile);

class TVendorPageDlg : public QDialog {
    Q_OBJECT
public:
    // logoFolder resolves a relative logo path.
    TVendorPageDlg(const VendorInfo& vendor, const std::filesystem::path& logoFolder,
                   QWidget* parent = nullptr);
};

void RunVendorPage(QWidget* parent, const std::filesystem::path& settingsFile);

}  // namespace dvk
