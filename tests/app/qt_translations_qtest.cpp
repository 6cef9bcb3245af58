// Qt's own dialogs must speak Russian: the catalog the setup script installs is found and
// translates Qt's standard texts.
#include <QApplication>
#include <QDialogButtonBox>
#include <QPushButton>
#include <QtTest>

#include "app/qt_translations.h"

class QtTranslationsTest : public QObject {
    Q_OBJECT

private slots:
    void StandardButtonsAreRussian() {
        QVERIFY(dvk::InstallQtTranslations(*QCoreApplication::instance()));
        QDialogButtonBox box(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
        QCOMPARE(box.button(QDialogButtonBox::Cancel)->text(), QString("Отмена"));
    }
};

QTEST_MAIN(QtTranslationsTest)
#include "qt_translations_qtest.moc"
