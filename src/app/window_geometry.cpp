#include "app/window_geometry.h"

#include <QDialog>
#include <QEvent>
#include <QMainWindow>
#include <QMessageBox>
#include <QProgressDialog>
#include <QScreen>

#include "catalog/config/configuration.h"
#include "catalog/config/key_store.h"

namespace dvk {
namespace {

std::string GeometryKey() { return std::string(kProgramKey) + "\\Geometry"; }

std::string ValueName(const QWidget& window) {
    const QString name = window.objectName();
    return (name.isEmpty() ? QString(window.metaObject()->className()) : name).toStdString();
}

// Windows whose size follows their contents are placed afresh every time.
bool SizedByContents(const QObject& window) {
    return qobject_cast<const QMessageBox*>(&window) ||
           qobject_cast<const QProgressDialog*>(&window);
}

bool Remembered(const QObject& window) {
    return (qobject_cast<const QDialog*>(&window) && !SizedByContents(window)) ||
           qobject_cast<const QMainWindow*>(&window);
}

}  // namespace

void CentreOnParent(QWidget& window) {
    const QWidget* parent = window.parentWidget() ? window.parentWidget()->window() : nullptr;
    QRect area;
    // A parent just maximised may not have heard back from the window manager yet; its
    // screen is where it will be.
    if (parent && parent->isVisible() && !parent->isMaximized()) {
        area = parent->frameGeometry();
    } else if (parent && parent->isMaximized() && parent->screen()) {
        area = parent->screen()->availableGeometry();
    } else if (const QScreen* screen = window.screen()) {
        area = screen->availableGeometry();
    }
    if (area.isEmpty()) return;
    QRect frame = window.frameGeometry();
    frame.moveCenter(area.center());
    window.move(frame.topLeft());
}

bool WindowGeometry::Restore(QWidget& window) const {
    try {
        const std::string bytes = keys_.ReadBinary(GeometryKey(), ValueName(window));
        return !bytes.empty() && window.restoreGeometry(QByteArray(
                                     bytes.data(), static_cast<qsizetype>(bytes.size())));
    } catch (const std::exception&) {
        return false;  // a damaged value only costs the remembered place
    }
}

void WindowGeometry::Save(const QWidget& window) const {
    const QByteArray bytes = window.saveGeometry();
    try {
        keys_.WriteBinary(GeometryKey(), ValueName(window), bytes.toStdString());
    } catch (const std::exception&) {
        // The key store reports its faults where the settings are written; a place is not
        // worth a message of its own.
    }
}

// A dialog keeps the size the user gave it but always opens over its parent, wherever that
// window has moved since.
void WindowGeometry::Place(QWidget& dialog) {
    if (!SizedByContents(dialog) && Restore(dialog) && dialog.isMaximized()) return;
    CentreOnParent(dialog);
}

bool WindowGeometry::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::Show && event->type() != QEvent::Hide) return false;
    auto* window = qobject_cast<QWidget*>(watched);
    if (!window || !window->isWindow() || !qobject_cast<QDialog*>(window)) {
        if (window && event->type() == QEvent::Hide && window->isWindow() && Remembered(*window))
            Save(*window);
        return false;
    }
    if (event->type() == QEvent::Show) {
        if (!placed_.contains(window)) {
            placed_.insert(window);
            connect(window, &QObject::destroyed, this, [this, window] { placed_.remove(window); });
            Place(*window);
        }
    } else {
        placed_.remove(window);
        if (Remembered(*window)) Save(*window);
    }
    return false;
}

}  // namespace dvk
