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
        return {openFiles, openFilter ? openFilter : r.filterIndex};
    }
    QString Save(QWidget*, const SaveRequest& r) override {
        saves.push_back(r);
        return saveAs;
    }
    std::vector<OpenRequest> opens;
    std::vector<SaveRequest> saves;
    QStringList openFiles;
    int openFilter = 0;  // the filter confirmed; 0: the preset one
    QString saveAs;      // empty: cancelled
};

}  // namespace dvk::test
