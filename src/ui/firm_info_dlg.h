#pragma once
// TFirmInfoDlg: the firm's data the reports, the supplier export and the news session print
// and send: name, logo, addresses, phones, e-mail, bank and signatures. The settings are
// copied into the fields on opening and back on OK only, untrimmed. The logo is a path; its
// button offers every picture format the program can read, and the preview beside the name
// shows the picture when the file exists and reads, else stays empty (the path is kept).
// Start-up shows the dialog when a field marked (*) is empty (FirmRequiredFilled).
#include <QDialog>
#include <array>

class QLabel;
class QLineEdit;

namespace dvk {

class FileDialogs;
class Prompt;
class TdvkSetup;

class TFirmInfoDlg : public QDialog {
    Q_OBJECT
public:
    // A text the settings file cannot hold (it keeps cp1251) is refused through prompt.
    TFirmInfoDlg(TdvkSetup& setup, Prompt& prompt, FileDialogs& dialogs, QWidget* parent = nullptr);
    void accept() override;

    // Whether the preview shows a picture.
    bool HasPreview() const;

private:
    QLineEdit* Field(const char* key) const;
    void ChooseLogo();
    void ShowLogo(const QString& path);

    TdvkSetup& setup_;
    Prompt& prompt_;
    FileDialogs& dialogs_;
    std::array<QLineEdit*, 15> fields_{};  // one per Firm key, in the order of kFirmKeys
    QLabel* preview_;
};

// Shows the dialog over parent; true when confirmed.
bool RunFirmInfoDlg(QWidget* parent, TdvkSetup& setup, Prompt& prompt, FileDialogs& dialogs);

}  // namespace dvk
