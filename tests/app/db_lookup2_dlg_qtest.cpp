// The lookup chooser: caption, prompt text and columns as given, the cursor on the current row
// (the first one when current is out of range), Enter, a double click or OK confirm the row
// under the cursor, Escape gives -1 while the row under the cursor stays readable, F3 switches
// whole-row selection. QtPrompt offers a choice among several columns through it.
#include <QApplication>
#include <QDialogButtonBox>
#include <QLabel>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <QTimer>
#include <functional>

#include "app/db_lookup2_dlg.h"
#include "app/qt_prompt.h"

using namespace dvk;

namespace {

const std::vector<std::string> kColumns = {"Артикул", "Наименование"};
const std::vector<std::vector<std::string>> kRows = {
    {"A1", "Петля верхняя"}, {"A2", "Петля нижняя"}, {"A3", "Ножницы"}};

// Runs fn on the modal chooser as soon as it is open.
void OnChooser(std::function<void(TDBLookup2Dlg&)> fn) {
    QTimer::singleShot(0, [fn] {
        auto* dialog = qobject_cast<TDBLookup2Dlg*>(QApplication::activeModalWidget());
        QVERIFY(dialog);
        fn(*dialog);
        if (dialog->isVisible()) dialog->reject();  // never leave the test blocked
    });
}

}  // namespace

class DBLookup2DlgTest : public QObject {
    Q_OBJECT

private slots:
    void showsCaptionTextColumnsAndTheCurrentRow() {
        const struct {
            int current;
            int shown;
        } cases[] = {{2, 2}, {0, 0}, {-1, 0}, {3, 0}};
        for (const auto& c : cases) {
            TDBLookup2Dlg dialog("Список артикулов", "Выберите\r\nнужный элемент.", kColumns, kRows,
                                 c.current);
            QCOMPARE(dialog.windowTitle(), QString("Список артикулов"));
            QCOMPARE(dialog.findChild<QLabel*>("PromptText")->text(),
                     QString("Выберите\nнужный элемент."));
            QTableView* grid = dialog.Grid();
            QCOMPARE(grid->model()->headerData(1, Qt::Horizontal).toString(),
                     QString("Наименование"));
            QCOMPARE(grid->model()->index(2, 1).data().toString(), QString("Ножницы"));
            QCOMPARE(dialog.CurrentRow(), c.shown);
        }
        TDBLookup2Dlg empty("Список", "", kColumns, {}, 0);
        QCOMPARE(empty.CurrentRow(), -1);
    }

    void confirmsTheRowUnderTheCursorOrCancels() {
        const struct {
            const char* name;
            std::function<void(TDBLookup2Dlg&)> act;
            int chosen;
        } cases[] = {
            {"Enter", [](TDBLookup2Dlg& d) { QTest::keyClick(d.Grid(), Qt::Key_Return); }, 1},
            {"keypad Enter", [](TDBLookup2Dlg& d) { QTest::keyClick(d.Grid(), Qt::Key_Enter); }, 1},
            {"OK",
             [](TDBLookup2Dlg& d) {
                 QTest::mouseClick(d.findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok),
                                   Qt::LeftButton);
             },
             1},
            {"double click",
             [](TDBLookup2Dlg& d) {
                 QTableView* g = d.Grid();
                 const QPoint at = g->visualRect(g->model()->index(2, 0)).center();
                 // The view takes a double click only on the row the press went to.
                 QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, at);
                 QTest::mouseDClick(g->viewport(), Qt::LeftButton, {}, at);
             },
             2},
            {"Escape", [](TDBLookup2Dlg& d) { QTest::keyClick(d.Grid(), Qt::Key_Escape); }, -1},
        };
        for (const auto& c : cases) {
            OnChooser([&c](TDBLookup2Dlg& d) {
                QTest::keyClick(d.Grid(), Qt::Key_Down);  // from the current row 0 to 1
                c.act(d);
            });
            QVERIFY2(RunDBLookup2Dlg(nullptr, "Список", "", kColumns, kRows, 0) == c.chosen,
                     c.name);
        }
    }

    void escapeKeepsTheRowUnderTheCursorReadable() {
        TDBLookup2Dlg dialog("Список", "", kColumns, kRows, 2);
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        QTest::keyClick(dialog.Grid(), Qt::Key_Up);
        QTest::keyClick(dialog.Grid(), Qt::Key_Escape);
        QCOMPARE(dialog.result(), int(QDialog::Rejected));
        QCOMPARE(dialog.CurrentRow(), 1);
    }

    void f3SwitchesWholeRowSelection() {
        TDBLookup2Dlg dialog("Список", "", kColumns, kRows, 1);
        QTableView* grid = dialog.Grid();
        const auto selectedCells = [grid] {
            return grid->selectionModel()->selectedIndexes().size();
        };
        QCOMPARE(selectedCells(), 2);
        QTest::keyClick(grid, Qt::Key_F3);
        QCOMPARE(grid->selectionBehavior(), QAbstractItemView::SelectItems);
        QCOMPARE(selectedCells(), 1);
        QTest::keyClick(grid, Qt::Key_F3);
        QCOMPARE(grid->selectionBehavior(), QAbstractItemView::SelectRows);
        QCOMPARE(selectedCells(), 2);
        QCOMPARE(dialog.CurrentRow(), 1);
    }

    // Several qualifying articles come to the user through the Prompt the engine holds.
    void qtPromptChoosesAmongSeveralColumnsWithTheChooser() {
        QtPrompt prompt;
        OnChooser([](TDBLookup2Dlg& d) {
            QCOMPARE(d.windowTitle(), QString("Список артикулов"));
            QCOMPARE(d.CurrentRow(), 1);
            QTest::keyClick(d.Grid(), Qt::Key_Down);
            QTest::keyClick(d.Grid(), Qt::Key_Return);
        });
        QCOMPARE(prompt.ChooseRow("Список артикулов", "Выберите", kColumns, kRows, 1), 2);
    }

    // The choice among qualifying articles always picks: closing the list takes the row
    // under the cursor, the first one when the user did not move.
    void qtPromptPicksTheRowUnderTheCursorHoweverTheListCloses() {
        const struct {
            const char* name;
            int downs;
            Qt::Key close;
            int picked;
        } cases[] = {{"Escape after moving", 2, Qt::Key_Escape, 2},
                     {"Escape at once", 0, Qt::Key_Escape, 0},
                     {"Enter", 1, Qt::Key_Return, 1}};
        for (const auto& c : cases) {
            QtPrompt prompt;
            OnChooser([&c](TDBLookup2Dlg& d) {
                for (int i = 0; i < c.downs; ++i) QTest::keyClick(d.Grid(), Qt::Key_Down);
                QTest::keyClick(d.Grid(), c.close);
            });
            QVERIFY2(prompt.PickRow("Список артикулов", "Выберите", kColumns, kRows) == c.picked,
                     c.name);
        }
    }
};

QTEST_MAIN(DBLookup2DlgTest)
#include "db_lookup2_dlg_qtest.moc"
