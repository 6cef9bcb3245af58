#pragma once
// WindowGeometry: windows open where the user left them. Installed as an event filter on the
// application, it keeps the geometry of the main window and of every dialog in the per-user
// key store (<program key>\Geometry, one binary value per window, named by its object name or
// else its class) when the window hides. A dialog shows again with its remembered size (or
// maximised), centred on its parent; message boxes and progress dialogs are only centred, as
// their size follows their text. The main window takes its place with Restore.
#include <QObject>
#include <QSet>
#include <string>

class QWidget;

namespace dvk {

class KeyStore;

class WindowGeometry final : public QObject {
public:
    explicit WindowGeometry(KeyStore& keys) : keys_(keys) {}

    // Gives the window its remembered geometry; false when none is remembered.
    bool Restore(QWidget& window) const;
    void Save(const QWidget& window) const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Place(QWidget& dialog);
    KeyStore& keys_;
    QSet<QObject*> placed_;  // shown windows already given their place
};

// Centres a window on its parent's window, or on its screen when it has no parent.
void CentreOnParent(QWidget& window);

}  // namespace dvk
