/*
 * A QProgressDialog is wrapped as a Progress; each status or value update pumps the event loop, so
 * the window repaints and "Отмена" can be pressed.
 */
#include "app/work_progress.h"

#include <QCoreApplication>

namespace dvk {

DialogProgress::DialogProgress(QWidget* parent, const QString& label)
    : dialog_(label, "Отмена", 0, 0, parent) {
    dialog_.setObjectName("WorkProgress");
    dialog_.setWindowTitle(QCoreApplication::applicationName());
    dialog_.setWindowModality(Qt::WindowModal);
    dialog_.setMinimumDuration(500);
    // Without these two settings the dialog would reset or close on reaching its maximum, before
    // the run itself has ended.
    dialog_.setAutoReset(false);
    dialog_.setAutoClose(false);
}

void DialogProgress::SetStatus(const std::string& text) {
    dialog_.setLabelText(QString::fromStdString(text));
    QCoreApplication::processEvents();
}

void DialogProgress::SetValue(long long done, long long total) {
    // QProgressDialog counts in int; a run of more steps is shown in proportion.
    constexpr long long kMax = 1'000'000;
    // For a total of 3,000,000 the scale is 4 and the maximum 750,000, so 1,200,000 done shows as
    // 300,000.
    const long long scale = total > kMax ? total / kMax + 1 : 1;
    const int max = static_cast<int>(total / scale);
    if (dialog_.maximum() != max) dialog_.setMaximum(max);
    dialog_.setValue(static_cast<int>(done / scale));
    QCoreApplication::processEvents();
}

}  // namespace dvk
