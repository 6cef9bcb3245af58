#pragma once
// TFirstStartDlg ("Первый запуск"): shown instead of the configuration chooser while the user
// has no configuration. It makes the Demo configuration from the shipped data, or one over a
// folder of the vendor's tables under a name the user gives, importing the catalog with a
// progress dialog (new_configuration.h). A failure is shown and the dialog stays open; OK
// closes it only once the configuration exists, and CreatedName() names it.
#include <QDialog>
#include <filesystem>
#include <string>

class QLineEdit;
class QPushButton;
class QRadioButton;

namespace dvk {

class KeyStore;
class Prompt;

struct FirstStartPlaces {
    std::filesystem::path shipped;   // the program's shipped data
    std::filesystem::path dataRoot;  // the user's data folder (UserDataRoot())
};

class TFirstStartDlg : public QDialog {
    Q_OBJECT
public:
    TFirstStartDlg(KeyStore& keys, Prompt& prompt, FirstStartPlaces places,
                   QWidget* parent = nullptr);

    QRadioButton* DemoChoice() const { return demo_; }
    QRadioButton* FolderChoice() const { return folder_; }
    QLineEdit* FolderEdit() const { return folderEdit_; }
    QLineEdit* NameEdit() const { return nameEdit_; }
    const std::string& CreatedName() const { return created_; }

    void accept() override;

private:
    void Browse();
    void FollowChoice();

    KeyStore& keys_;
    Prompt& prompt_;
    FirstStartPlaces places_;
    QRadioButton* demo_;
    QRadioButton* folder_;
    QLineEdit* folderEdit_;
    QPushButton* browse_;
    QLineEdit* nameEdit_;
    std::string created_;
};

}  // namespace dvk
