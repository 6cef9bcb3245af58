#pragma once
// TOptionsDlg: the five behaviour switches of the settings (the incomplete-order question, the
// daily currency rates, registering on save, the registry window at start, moving deleted
// orders to the recycle folder). The switches are copied into the check boxes on opening and
// back on OK only; they take effect at once and reach the key store at program end.
#include <QDialog>

class QCheckBox;

namespace dvk {

class TdvkSetup;

class TOptionsDlg : public QDialog {
    Q_OBJECT
public:
    explicit TOptionsDlg(TdvkSetup& setup, QWidget* parent = nullptr);
    void accept() override;

private:
    TdvkSetup& setup_;
    QCheckBox* alertIfNotFull_;
    QCheckBox* autoLoadCurrency_;
    QCheckBox* autoReg_;
    QCheckBox* autoOpenReg_;
    QCheckBox* moveToRecycled_;
};

// Shows the dialog over parent; true when confirmed.
bool RunOptionsDlg(QWidget* parent, TdvkSetup& setup);

}  // namespace dvk
