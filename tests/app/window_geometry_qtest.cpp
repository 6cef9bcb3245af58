// Windows open as the user left them: a dialog's size comes back the next time it (or another
// dialog of its name) shows, always centred on its parent; the main window's place and size
// come back whole.
#include <QDialog>
#include <QMainWindow>
#include <QMessageBox>
#include <QtTest>

#include "app/window_geometry.h"
#include "catalog/config/key_store.h"
#include "support/temp_folder.h"

namespace dvk {

class WindowGeometryTest : public QObject {
    Q_OBJECT

    static void ExpectCentredOn(const QWidget& window, const QWidget& parent) {
        const QPoint offset = window.frameGeometry().center() - parent.frameGeometry().center();
        QVERIFY2(offset.manhattanLength() <= 2,
                 qPrintable(QString("offset %1,%2").arg(offset.x()).arg(offset.y())));
    }

private slots:
    void dialogsAreCentredThenRemembered() {
        test::TempFolder root;
        KeyStore keys(root.Path());
        WindowGeometry geometry(keys);
        qApp->installEventFilter(&geometry);
        QMainWindow main;
        main.setGeometry(100, 80, 900, 700);
        main.show();

        {
            QDialog dialog(&main);
            dialog.setObjectName("SomeDlg");
            dialog.resize(300, 200);
            dialog.show();
            ExpectCentredOn(dialog, main);
            dialog.setGeometry(40, 50, 420, 260);
            dialog.hide();
        }
        QDialog again(&main);
        again.setObjectName("SomeDlg");
        again.show();
        QCOMPARE(again.size(), QSize(420, 260));
        ExpectCentredOn(again, main);
        again.hide();

        QMessageBox box(QMessageBox::Information, "t", "text", QMessageBox::Ok, &main);
        box.show();
        ExpectCentredOn(box, main);
        box.hide();

        // The main window is kept too; a fresh store knows none.
        main.hide();
        QMainWindow next;
        QVERIFY(geometry.Restore(next));
        QCOMPARE(next.geometry(), main.geometry());
        test::TempFolder other;
        KeyStore empty(other.Path());
        QVERIFY(!WindowGeometry(empty).Restore(next));
        qApp->removeEventFilter(&geometry);
    }
};

}  // namespace dvk

QTEST_MAIN(dvk::WindowGeometryTest)
#include "window_geometry_qtest.moc"
