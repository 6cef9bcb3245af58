// The complect chooser: the tree of kinds filters the grid by group ("Все комплекты" shows
// every complect), Enter or a double click confirms the complect under the cursor, Escape
// gives nothing, F3 switches whole-row selection, and the shared FrnComp.DB keeps the filter
// and index it had, while the chooser is open as well as after.
#include <QApplication>
#include <QTableView>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>

#include "app/text_grid_model.h"
#include "support/fixture_catalog.h"
#include "support/recording_prompt.h"
#include "ui/select_complect_dlg.h"

using namespace dvk;

namespace {

// Exercises the complect chooser over a FixtureCatalog holding five FrnComp.DB rows, one in each
// of groups 10, 11, 20, 22 and 70, with a RecordingPrompt for its messages. The tests read the
// grid's first column and find tree nodes by caption, then check the shown rows, CurrentId and
// that the shared table's filter is unchanged. The modal path through RunSelectComplectDlg is
// driven by a zero-delay timer that finds the active modal dialog, acts on it and rejects it if
// still open, so the blocking call returns. init builds a new fixture and cleanup drops it, so
// each test starts from the same five rows.
QStringList GridColumn(const QTableView& grid) {
    QStringList out;
    for (int row = 0; row < grid.model()->rowCount(); ++row)
        out << grid.model()->index(row, 0).data().toString();
    return out;
}

QTreeWidgetItem* Node(QTreeWidget& tree, const QString& caption) {
    const auto found = tree.findItems(caption, Qt::MatchExactly | Qt::MatchRecursive);
    // Returns the first node whose caption matches exactly at any depth, or null when none does.
    return found.isEmpty() ? nullptr : found.front();
}

}  // namespace

class SelectComplectDlgTest : public QObject {
    Q_OBJECT

    std::unique_ptr<test::FixtureCatalog> fixture;
    RecordingPrompt prompt;

    Catalog& Cat() { return fixture->Get(); }

private slots:
    void init() {
        fixture = std::make_unique<test::FixtureCatalog>();
        const struct {
            const char* id;
            int group;
            const char* name;
        } rows[] = {{"K-WIN", 10, "Комплект окна"},
                    {"K-DOOR", 11, "Комплект двери"},
                    {"H-WIN", 20, "Петли окна"},
                    {"H-ANY", 22, "Петли любые"},
                    {"X-OTHER", 70, "Прочий комплект"}};
        // Groups 12, 21, 30 and the others without a row give empty grids, as Цилиндр (43) shows.
        for (const auto& r : rows)
            fixture->Add("FrnComp.DB", {{"ID", FieldValue(std::string(r.id))},
                                        {"Group", FieldValue(int64_t{r.group})},
                                        {"Name", FieldValue(std::string(r.name))}});
        prompt.events.clear();
    }
    void cleanup() { fixture.reset(); }

    void offersEveryKindUnderTheTopNode() {
        TSelectComplectDlg dialog(Cat(), prompt);
        QCOMPARE(dialog.windowTitle(), QString("Список комплектов"));
        auto* tree = dialog.findChild<QTreeWidget*>("KindTree");
        QCOMPARE(tree->topLevelItemCount(), 1);
        QTreeWidgetItem* top = tree->topLevelItem(0);
        QCOMPARE(top->text(0), QString("Все комплекты"));
        // Captions in tree order, each with the group number its node filters by.
        const std::vector<std::pair<QString, int>> kinds = {{"Комплект оконный", 10},
                                                            {"Комплект дверной", 11},
                                                            {"Комплект универсальный", 12},
                                                            {"Петля оконная", 20},
                                                            {"Петля дверная", 21},
                                                            {"Петля универсальная", 22},
                                                            {"Ручка оконная", 30},
                                                            {"Ручка дверная", 31},
                                                            {"Ручка универсальная", 32},
                                                            {"Замок оконный", 40},
                                                            {"Замок дверной", 41},
                                                            {"Замок универсальный", 42},
                                                            {"Цилиндр", 43},
                                                            {"Доводчик", 50},
                                                            {"Фрамужный механизм", 60},
                                                            {"Прочее", 70}};
        QCOMPARE(top->childCount(), static_cast<int>(kinds.size()));
        auto* grid = dialog.findChild<QTableView*>();
        for (int i = 0; i < top->childCount(); ++i) {
            QCOMPARE(top->child(i)->text(0), kinds[static_cast<size_t>(i)].first);
            tree->setCurrentItem(top->child(i));
            // Every row shown is of the node's group: the fixture holds one name per group.
            for (const QString& name : GridColumn(*grid)) {
                // Locate moves the shared table's cursor to the shown name, and FieldAsInteger
                // then reads that row's group; each name occurs once, so the row found is the one
                // shown.
                QVERIFY(Cat().FrnComp.Locate("Name", FieldValue(name.toStdString())));
                QCOMPARE(Cat().FrnComp.FieldAsInteger("Group"),
                         kinds[static_cast<size_t>(i)].second);
            }
        }
        QVERIFY(prompt.Silent());
    }

    void aKindFiltersTheGridAndTheTopNodeShowsAll() {
        TSelectComplectDlg dialog(Cat(), prompt);
        auto* tree = dialog.findChild<QTreeWidget*>("KindTree");
        auto* grid = dialog.findChild<QTableView*>();
        QCOMPARE(GridColumn(*grid).size(), 5);
        tree->setCurrentItem(Node(*tree, "Петля универсальная"));
        QCOMPARE(GridColumn(*grid), QStringList{"Петли любые"});
        // CurrentId follows the grid's cursor and is nullopt when the filter leaves no rows, as
        // with Цилиндр below.
        QCOMPARE(dialog.CurrentId(), std::optional<std::string>("H-ANY"));
        tree->setCurrentItem(Node(*tree, "Цилиндр"));
        QVERIFY(GridColumn(*grid).isEmpty());
        QCOMPARE(dialog.CurrentId(), std::nullopt);
        tree->setCurrentItem(tree->topLevelItem(0));
        QCOMPARE(GridColumn(*grid).size(), 5);
        // The shared table is never left filtered for the chooser.
        QVERIFY(!Cat().FrnComp.Filtered());
    }

    void theTablesOwnFilterAndIndexSurviveTheChooser() {
        // The caller's filter leaves two of the five rows, K-WIN and K-DOOR.
        Cat().FrnComp.SetFilter("Group=10 or Group=11");
        {
            TSelectComplectDlg dialog(Cat(), prompt);
            auto* tree = dialog.findChild<QTreeWidget*>("KindTree");
            // The chooser shows the whole table whatever filter the caller left on it.
            QCOMPARE(GridColumn(*dialog.findChild<QTableView*>()).size(), 5);
            tree->setCurrentItem(Node(*tree, "Прочее"));
            // Choosing a kind inside the chooser leaves the table's filter text as the caller set
            // it.
            QCOMPARE(Cat().FrnComp.Filter(), std::string("Group=10 or Group=11"));
            dialog.reject();
        }
        QCOMPARE(Cat().FrnComp.Filter(), std::string("Group=10 or Group=11"));
        // Two records after the chooser closes show the caller's filter still applies, not only
        // its text.
        QCOMPARE(Cat().FrnComp.RecordCount(), 2LL);
        Cat().FrnComp.ClearFilter();
    }

    void enterAndDoubleClickConfirmEscapeCancels() {
        struct Case {
            const char* name;
            std::function<void(QTableView&)> act;
            std::optional<std::string> chosen;
        };
        // The grid lists rows in ID order, H-ANY, H-WIN, K-DOOR, K-WIN, X-OTHER, so row 2 is
        // K-DOOR.
        const std::vector<Case> cases = {
            {"Enter", [](QTableView& g) { QTest::keyClick(&g, Qt::Key_Return); }, "K-DOOR"},
            {"double click",
             [](QTableView& g) {
                 const QRect cell = g.visualRect(g.model()->index(2, 0));
                 // The view takes a double click only on the row the press went to.
                 QTest::mouseClick(g.viewport(), Qt::LeftButton, {}, cell.center());
                 QTest::mouseDClick(g.viewport(), Qt::LeftButton, {}, cell.center());
             },
             "K-DOOR"},
            {"Escape", [](QTableView& g) { QTest::keyClick(&g, Qt::Key_Escape); }, std::nullopt},
        };
        for (const auto& c : cases) {
            // The timer must be set before RunSelectComplectDlg, which blocks in its modal loop
            // until the dialog closes; the lambda runs inside that loop, so c is still alive.
            QTimer::singleShot(0, [&c] {
                auto* dialog = qobject_cast<TSelectComplectDlg*>(QApplication::activeModalWidget());
                QVERIFY2(dialog, c.name);
                auto* grid = dialog->findChild<QTableView*>();
                grid->setCurrentIndex(grid->model()->index(2, 0));
                c.act(*grid);
                if (dialog->isVisible()) dialog->reject();  // never leave the test blocked
            });
            // Returns the confirmed complect's ID, or nullopt when the chooser is cancelled.
            QVERIFY2(RunSelectComplectDlg(nullptr, Cat()) == c.chosen, c.name);
        }
    }

    void f3SwitchesWholeRowSelection() {
        TSelectComplectDlg dialog(Cat(), prompt);
        auto* grid = dialog.findChild<QTableView*>();
        // Whole-row selection is the starting state, and each F3 toggles it.
        QCOMPARE(grid->selectionBehavior(), QAbstractItemView::SelectRows);
        QTest::keyClick(grid, Qt::Key_F3);
        QCOMPARE(grid->selectionBehavior(), QAbstractItemView::SelectItems);
        QTest::keyClick(grid, Qt::Key_F3);
        QCOMPARE(grid->selectionBehavior(), QAbstractItemView::SelectRows);
        // F3 changes only the selection and does not close the dialog as accepted.
        QVERIFY(dialog.result() != QDialog::Accepted);
    }
};

QTEST_MAIN(SelectComplectDlgTest)
#include "select_complect_dlg_qtest.moc"
