#pragma once
// TFTPSetupDlg: the FTP account the supplier export uploads with (server, port, account,
// password, remote folder, and whether to upload at all). The settings are copied into the
// fields on opening and back on OK only; the password is shown as typed, as the administrator
// who sets it up wants to read it.
#include <QDialog>

class QCheckBox;
class QLineEdit;

namespace dvk {

class Prompt;
class TdvkSetup;

class TFTPSetupDlg : public QDialog {
    Q_OBJECT
public:
    // A text the settings file cannot hold (it keeps cp1251) is refused through prompt.
    TFTPSetupDlg(TdvkSetup& setup, Prompt& prompt, QWidget* parent = nullptr);
    void accept() override;

private:
    TdvkSetup& setup_;
    Prompt& prompt_;
    QLineEdit* host_;
    QLineEdit* port_;
    QLineEdit* user_;
    QLineEdit* password_;
    QLineEdit* dir_;
    QCheckBox* upload_;
};

// Shows the dialog over parent; true when confirmed.
bool RunFtpSetupDlg(QWidget* parent, TdvkSetup& setup, Prompt& prompt);

}  // namespace dvk
