/*
 * Implements the Qt open and save dialogs and turns a '|'-separated filter string into Qt's list
 * of filters. Each dialog is a local object run modally with exec, and its choice is read after
 * exec returns.
 */
#include "app/file_dialogs.h"

#include <QFileDialog>

namespace dvk {

QStringList SplitFilter(const QString& filter) {
    const QStringList parts = filter.split('|');
    QStringList out;
    // Only the even-indexed parts, the captions, are kept: "A|*.a|B|*.b" gives {"A", "B"}. A last
    // part without a pattern after it is dropped.
    for (int i = 0; i + 1 < parts.size(); i += 2) out << parts[i];
    return out;
}

OpenChoice QtFileDialogs::Open(QWidget* parent, const OpenRequest& request) {
    QFileDialog dialog(parent, request.title, request.folder);
    dialog.setFileMode(QFileDialog::ExistingFiles);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setNameFilters(request.filters);
    // filterIndex is 1-based. An index of 0 or one past the list selects nothing, and the dialog
    // keeps its default filter.
    if (request.filterIndex >= 1 && request.filterIndex <= request.filters.size())
        dialog.selectNameFilter(request.filters[request.filterIndex - 1]);
    dialog.setDefaultSuffix(request.defaultSuffix);
    OpenChoice choice;
    if (dialog.exec() != QDialog::Accepted) return choice;
    choice.files = dialog.selectedFiles();
    // indexOf gives -1 for a filter not in the list, which becomes 0 here. A listed filter maps
    // back to its 1-based position.
    choice.filterIndex = static_cast<int>(request.filters.indexOf(dialog.selectedNameFilter())) + 1;
    return choice;
}

QString QtFileDialogs::Save(QWidget* parent, const SaveRequest& request) {
    QFileDialog dialog(parent, request.title, request.folder);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setNameFilters(request.filters);
    dialog.setDefaultSuffix(request.defaultSuffix);
    if (!request.fileName.isEmpty()) dialog.selectFile(request.fileName);
    // Cancelling, or confirming with nothing selected, gives an empty QString.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return {};
    return dialog.selectedFiles().front();
}

}  // namespace dvk
