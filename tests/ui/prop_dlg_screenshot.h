#pragma once
// SaveScreenshot: the dialog as drawn into the file, and beside it (name + "-screen.png") the
// whole X screen with the window manager's frame, when a display and ImageMagick's `import`
// are there.
#include <QDialog>
#include <QProcess>
#include <QStandardPaths>
#include <QTest>

namespace dvk::test {

inline void SaveScreenshot(QDialog& dialog, const QString& file) {
    QVERIFY(dialog.grab().save(file));
    if (qEnvironmentVariableIsEmpty("DISPLAY") ||
        QStandardPaths::findExecutable("import").isEmpty())
        return;
    QString screen = file;
    screen.replace(".png", "-screen.png");
    QCOMPARE(QProcess::execute("import", {"-window", "root", screen}), 0);
}

}  // namespace dvk::test
