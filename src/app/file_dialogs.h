#pragma once
// The open and save dialogs of the main window behind an interface, so that the routing of
// filters and folders can be tested without a person at the screen.
#include <QString>
#include <QStringList>

class QWidget;

namespace dvk {

struct OpenRequest {
    QString title;
    QStringList filters;  // "Заказ 370 (*.dfo370)" ...
    int filterIndex = 1;  // 1-based, the preset filter
    QString folder;
    QString defaultSuffix;
};
struct OpenChoice {
    QStringList files;    // empty when cancelled
    int filterIndex = 1;  // the filter in force when confirmed
};

struct SaveRequest {
    QString title;
    QStringList filters;
    QString folder;
    QString fileName;
    QString defaultSuffix;
};

class FileDialogs {
public:
    virtual ~FileDialogs() = default;
    // Several existing files may be chosen.
    virtual OpenChoice Open(QWidget* parent, const OpenRequest& request) = 0;
    // The chosen file, or empty when cancelled. Replacing an existing file is confirmed first.
    virtual QString Save(QWidget* parent, const SaveRequest& request) = 0;
};

class QtFileDialogs final : public FileDialogs {
public:
    OpenChoice Open(QWidget* parent, const OpenRequest& request) override;
    QString Save(QWidget* parent, const SaveRequest& request) override;
};

// "A|*.a|B|*.b" (the filter form the system writes) as Qt's list of filters.
QStringList SplitFilter(const QString& filter);

}  // namespace dvk
