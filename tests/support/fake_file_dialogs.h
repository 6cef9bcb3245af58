#pragma once
// FakeFileDialogs: open and save dialogs that answer what the test set and keep the requests.
#include <QString>
#include <QStringList>
#include <vector>

#include "app/file_dialogs.h"

namespace dvk::test {

class FakeFileDialogs : public FileDialogs {
public:
    OpenChoice Open(QWidget*, const OpenRequest& r) override {
        opens.push_back(r);
        return {openFiles, 1};
    }
    QString Save(QWidget*, const SaveRequest& r) override {
        saves.push_back(r);
        return saveAs;
    }
    std::vector<OpenRequest> opens;
    std::vector<SaveRequest> saves;
    QStringList openFiles;
    QString saveAs;  // empty: cancelled
};

}  // namespace dvk::test
