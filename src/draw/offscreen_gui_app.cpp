/*
 * Creates a QGuiApplication for a command-line run and lets only Qt's critical and fatal messages
 * through, to stderr. The destructor undoes both steps in reverse order.
 */
#include "draw/offscreen_gui_app.h"

#include <QGuiApplication>
#include <iostream>

namespace dvk {
namespace {

void QuietQtMessages(QtMsgType type, const QMessageLogContext&, const QString& message) {
    if (type == QtCriticalMsg || type == QtFatalMsg) std::cerr << message.toStdString() << '\n';
}

}  // namespace

// Qt keeps a reference to argc and argv, so they live beside the application.
struct OffscreenGuiApp::Impl {
    QtMessageHandler previousHandler = nullptr;
    int argc = 1;
    char name[12] = "dorvani-cli";
    char* argv[2] = {name, nullptr};
    std::unique_ptr<QGuiApplication> app;
};

OffscreenGuiApp::OffscreenGuiApp() : impl_(std::make_unique<Impl>()) {
    impl_->previousHandler = qInstallMessageHandler(QuietQtMessages);
    // Set before the application is built, since Qt picks the platform at start-up; a platform
    // already named in the environment is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    impl_->app = std::make_unique<QGuiApplication>(impl_->argc, impl_->argv);
}

OffscreenGuiApp::~OffscreenGuiApp() {
    // Destroying the application first keeps teardown messages on the quiet handler.
    impl_->app.reset();
    qInstallMessageHandler(impl_->previousHandler);
}

}  // namespace dvk
