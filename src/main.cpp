// dorvani: the desktop program.
#include <QApplication>
#include <string>
#include <vector>

#include "app/desktop_app.h"
#include "app/icons.h"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setApplicationName("dorvani");
    QApplication::setApplicationVersion("3.81");
    QApplication::setWindowIcon(dvk::ProgramIcon());
    dvk::EnsureIconTheme();
    const std::vector<std::string> params(argv + 1, argv + argc);
    return dvk::RunDesktop(app, params, {});
}
