// The catalog drop-down lists of the fittings dialog read their rows again whenever they open
// or take the focus; a row picked in the open list must survive that.
#include <QAbstractItemView>
#include <QApplication>
#include <QTest>
#include <QVBoxLayout>

#include "ui/furn_lists.h"

using namespace dvk;

class FurnListsTest : public QObject {
    Q_OBJECT

private slots:
    // The provider counts its calls. Row 1 is picked once with the mouse and once with the keys,
    // and after each pick the list, which reads its rows again on opening and on focus, must still
    // hold code B.
    void aRowPickedInTheOpenListIsKept() {
        QWidget window;
        auto* layout = new QVBoxLayout(&window);
        auto* list = new FurnListBox("List", &window);
        layout->addWidget(list);
        int reads = 0;
        list->SetProvider([&reads] {
            ++reads;
            return std::vector<ListRow>{{"A", "Первый"}, {"B", "Второй"}, {"C", "Третий"}};
        });
        window.show();
        window.activateWindow();
        // The window must be active for setFocus to take effect; QTRY_VERIFY polls until the focus
        // arrives.
        QVERIFY(QTest::qWaitForWindowActive(&window));
        list->setFocus();
        QTRY_VERIFY(list->hasFocus());

        for (const char* how : {"mouse", "keys"}) {
            // Clearing the code first means that a B found at the end can only come from this
            // pass's pick.
            list->SetCode("");
            list->showPopup();
            QAbstractItemView* view = list->view();
            QTRY_VERIFY(view->isVisible());
            if (std::string(how) == "mouse") {
                const QRect row = view->visualRect(view->model()->index(1, 0));
                QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, row.center());
            } else {
                view->setCurrentIndex(view->model()->index(1, 0));
                QTest::keyClick(view, Qt::Key_Return);
            }
            QTRY_VERIFY(!view->isVisible());
            // Lets any reread queued by the closing popup or the returning focus run before the
            // code is checked.
            QApplication::processEvents();
            QCOMPARE(QString::fromStdString(list->Code()), QString("B"));
        }
        // At least two reads prove the rows were read again while the test ran.
        QVERIFY(reads >= 2);
    }
};

QTEST_MAIN(FurnListsTest)
#include "furn_lists_qtest.moc"
