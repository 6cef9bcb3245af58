// dorvani: the desktop program.
#include <QApplication>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "app/desktop_app.h"
#include "app/icons.h"
#include "app/qt_translations.h"
#include "ui/ui_services.h"

namespace {

bool Set(const char* name) {
    const char* value = std::getenv(name);
    return value && *value;
}

// A platform chosen by hand (QT_QPA_PLATFORM or -platform) needs no screen of ours.
bool HasScreen(int argc, char** argv) {
    for (int i = 1; i < argc; ++i)
        if (std::string(argv[i]) == "-platform") return true;
    return Set("QT_QPA_PLATFORM") || Set("DISPLAY") || Set("WAYLAND_DISPLAY");
}

}  // namespace

int main(int argc, char** argv) {
    // Without a screen Qt only aborts with a note about its platform plugins.
    if (!HasScreen(argc, argv)) {
        std::fputs(
            "Нет графического экрана (DISPLAY и WAYLAND_DISPLAY не заданы): окно программы "
            "показать негде.\nЗапустите программу из графического сеанса или на виртуальном "
            "экране: xvfb-run -a ./run.sh\n",
            stderr);
        return 1;
    }
    QApplication app(argc, argv);
    QApplication::setApplicationName("dorvani");
    QApplication::setApplicationVersion("3.81");
    QApplication::setWindowIcon(dvk::ProgramIcon());
    dvk::EnsureIconTheme();
    dvk::InstallQtTranslations(app);
    const std::vector<std::string> params(argv + 1, argv + argc);
    return dvk::RunDesktop(app, params, dvk::RegisterUiServices);
}
