// The splash window ends without running the event loop: the deferred actions the main
// window's start step queued (registry window, currency dialog, ...) must first run from the
// main loop, after the splash is gone, not from its last repaint.
#include <QTest>

#include "app/splash_form.h"

using namespace dvk;

class SplashFormTest : public QObject {
    Q_OBJECT

private slots:
    void finishingLeavesTheQueuedActionsToTheMainLoop() {
        TSplashForm splash;
        splash.show();
        splash.SetStatus("Загрузка системы...");
        splash.SetProgress(40);
        bool ranWhileShown = false;
        bool ran = false;
        QMetaObject::invokeMethod(
            &splash,
            [&] {
                ran = true;
                ranWhileShown = splash.isVisible();
            },
            Qt::QueuedConnection);
        splash.Finish();
        QVERIFY(!ran);
        QVERIFY(!splash.isVisible());
        QCoreApplication::processEvents();
        QVERIFY(ran);
        QVERIFY(!ranWhileShown);
    }
};

QTEST_MAIN(SplashFormTest)
#include "splash_form_qtest.moc"
