// Qt's own dialogs must speak Russian: the catalog the setup script installs is found and
// translates Qt's standard texts.
#include <QApplication>
#include <QDialogButtonBox>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QtTest>
#include <memory>

#include "app/qt_translations.h"

class QtTranslationsTest : public QObject {
    Q_OBJECT

private slots:
    void StandardButtonsAreRussian() {
        QVERIFY(dvk::InstallQtTranslations(*QCoreApplication::instance()));
        QDialogButtonBox box(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
        QCOMPARE(box.button(QDialogButtonBox::Cancel)->text(), QString("Отмена"));
        // The context menu of every input field (Undo, Cut, Copy, Paste...).
        QLineEdit edit;
        std::unique_ptr<QMenu> menu(edit.createStandardContextMenu());
        QStringList texts;
        for (QAction* a : menu->actions())
            if (!a->isSeparator()) texts << a->text().remove('&').section('\t', 0, 0);
        QVERIFY2(texts.contains("Копировать") && texts.contains("Вставить"),
                 qPrintable(texts.join(", ")));
    }
};

QTEST_MAIN(QtTranslationsTest)
#include "qt_translations_qtest.moc"
