#pragma once
// DialogProgress: the progress dialog of a long run started from a window (registering many
// order files, walking a selection's orders, building a material list). It appears when the
// run takes longer than half a second, keeps the window painted and answering between steps,
// and its "Отмена" asks the run to stop at its next step (the run's own Progress contract).
#include <QProgressDialog>
#include <QString>

#include "common/progress.h"

namespace dvk {

class DialogProgress final : public Progress {
public:
    DialogProgress(QWidget* parent, const QString& label);

    void SetStatus(const std::string& text) override;
    void SetValue(long long done, long long total) override;
    bool IsCanceled() const override { return dialog_.wasCanceled(); }

    QProgressDialog& Dialog() { return dialog_; }

private:
    QProgressDialog dialog_;
};

}  // namespace dvk
