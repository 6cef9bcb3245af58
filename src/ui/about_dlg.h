#pragma once
// TAboutDlg: the program's icon, its name and a table of its versions: program, build, edition,
// the layouts of the order and selection files it writes, and the modification number. The
// build row holds the version string the build was made with (empty when it has none).
#include <QDialog>

namespace dvk {

class TAboutDlg : public QDialog {
    Q_OBJECT
public:
    explicit TAboutDlg(QWidget* parent = nullptr);
};

// The version the program was built as ("" when the build named none).
QString BuildVersion();

void RunAboutDlg(QWidget* parent);

}  // namespace dvk
