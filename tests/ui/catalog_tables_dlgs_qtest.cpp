// The price group and parts catalog dialogs edit their tables in place: a cell edit reaches
// the table file, typed text that is no number is refused, a new price group is written when
// posted (also when the dialog closes) and dropped when cancelled; the catalog's currency and
// price group are chosen by name and stored as codes.
#include <QAction>
#include <QComboBox>
#include <QLineEdit>
#include <QTabWidget>
#include <QTest>

#include "app/display_formats.h"
#include "catalog/store/database.h"
#include "catalog/store/table.h"
#include "common/file_io.h"
#include "support/recording_prompt.h"
#include "support/table_files.h"
#include "support/temp_folder.h"
#include "ui/catalog_dlg.h"
#include "ui/catalog_print.h"
#include "ui/price_group_dlg.h"
#include "ui/table_grid.h"
#include "ui/table_navigator.h"

using namespace dvk;

namespace {

// Types text into a cell, leaving the editor open.
void Type(TableGrid& grid, int row, int column, const QString& text) {
    // The cell must be current before editItem, because the editor is then fetched as the index
    // widget at the current index.
    grid.setCurrentCell(row, column);
    grid.editItem(grid.item(row, column));
    auto* editor = qobject_cast<QLineEdit*>(grid.indexWidget(grid.currentIndex()));
    // Inside this helper, a failed QVERIFY returns only from Type, so the calling test goes on and
    // fails on its own checks.
    QVERIFY(editor);
    // Selecting all first makes the typed text replace the cell's value rather than add to it. The
    // editor stays open, so the edit is committed by whatever closes it next, such as accept or
    // Post.
    editor->selectAll();
    editor->insert(text);
}

void Step(QWidget& dialog, NavStep step) {
    // Navigator actions are found by object name, "Nav" followed by the NavStep's integer value.
    // Triggering one acts like clicking its button.
    auto* action = dialog.findChild<QAction*>(QString("Nav%1").arg(static_cast<int>(step)));
    QVERIFY(action);
    action->trigger();
}

}  // namespace

// Each test function gets its own temporary folder holding CSV tables, a Database opened on it,
// and a prompt that records messages instead of showing them.
class CatalogTablesDlgsTest : public QObject {
    Q_OBJECT

    std::unique_ptr<test::TempFolder> root;
    std::unique_ptr<Database> db;
    RecordingPrompt prompt;

    std::filesystem::path File(const char* name) { return root->Path() / name; }
    // Reads the price group CSV as raw text, so tests compare its exact bytes, CRLFs included.
    std::string Groups() { return ReadWholeFile(File("PriceGrp.csv")); }

private slots:
    void init() {
        root = std::make_unique<test::TempFolder>();
        // Catalog row A1 points at currency 2 (EUR) and price group 1 (Опт). Row A2 points at
        // currency 1 and group 0, which matches no group.
        test::WriteCsv(File("PriceGrp.csv"), {"GroupID,Name,Reduce_1", "1,Опт,-5", "2,Розница,10"});
        test::WriteCsv(File("Currency.csv"), {"Name,ID,Value", "руб.,1,1", "EUR,2,95.5"});
        test::WriteCsv(File("Catalog.csv"),
                       {"ID,Article,ProdArticle,Price,Currency,PriceGrp,Name,Unit,Virtual",
                        "A1,100,P-100,12.5,2,1,Петля,шт,0", "A2,200,P-200,3,1,0,Ручка,шт,1"});
        db = Database::Open(root->Path());
        prompt.events.clear();
    }
    void cleanup() {
        // The database is released before its folder is removed.
        db.reset();
        root.reset();
    }

    void priceGroupsShowTheirTableOnTheFirstPage() {
        TPriceGroupDlg d(*db, db->OpenTable("PriceGrp.DB"), prompt);
        QCOMPARE(d.windowTitle(), QString("Справочник ценновых групп (скидки)"));
        auto* pages = d.findChild<QTabWidget*>();
        QCOMPARE(pages->currentIndex(), 0);
        QCOMPARE(pages->tabText(0), QString("Группы скидок"));
        QVERIFY(!pages->isTabVisible(1));
        TableGrid& grid = d.Grid();
        QCOMPARE(grid.horizontalHeaderItem(2)->text(), QString("Скидка, %"));
        QCOMPARE(grid.rowCount(), 2);
        QCOMPARE(grid.item(1, 1)->text(), QString("Розница"));
        // A stored -5 is shown with a comma and two decimals: "-5,00".
        QCOMPARE(grid.item(0, 2)->text(), QString("-5,00"));
        Step(d, NavStep::Last);
        QCOMPARE(grid.currentRow(), 1);
        QStringList hints;
        for (QAction* action : d.findChildren<QAction*>())
            if (action->objectName().startsWith("Nav")) hints << action->toolTip();
        QCOMPARE(hints, (QStringList{"Первая", "Предыдущая", "Следующая", "Последняя", "Новая",
                                     "Редактировать", "Записать изменения",
                                     "Отказаться от изменений", "Обновить экран"}));
    }

    // Each row: the column typed into, the text, what the file holds afterwards.
    void anEditReachesTheFileOrIsRefused() {
        const struct {
            int column;
            const char* typed;
            const char* file;
            bool refused;
        } cases[] = {
            {2, "12,5", "GroupID,Name,Reduce_1\r\n1,Опт,-5\r\n2,Розница,12.5\r\n", false},
            {2, "много", "GroupID,Name,Reduce_1\r\n1,Опт,-5\r\n2,Розница,10\r\n", true},
            {0, "7", "GroupID,Name,Reduce_1\r\n1,Опт,-5\r\n7,Розница,10\r\n", false},
            {1, "Дилер", "GroupID,Name,Reduce_1\r\n1,Опт,-5\r\n2,Дилер,10\r\n", false},
        };
        // Each case calls init again, so it starts from the original three CSV files and a freshly
        // opened database.
        for (const auto& c : cases) {
            init();
            TPriceGroupDlg d(*db, db->OpenTable("PriceGrp.DB"), prompt);
            d.show();
            QVERIFY(QTest::qWaitForWindowExposed(&d));
            // Every case edits row 1, the Розница group, and accept then commits the open editor.
            Type(d.Grid(), 1, c.column, c.typed);
            d.accept();
            // A comma typed in "12,5" is stored as "12.5". The refused "много" leaves the 10 in
            // the file.
            QCOMPARE(Groups(), std::string(c.file));
            // A refused edit gives exactly one error message, and an accepted one gives none.
            QCOMPARE(prompt.Texts(RecordingPrompt::Kind::Error).size(), size_t{c.refused});
            if (c.refused) QCOMPARE(d.Grid().item(1, 2)->text(), QString("10,00"));
        }
    }

    void aNewGroupIsWrittenWhenPostedAndDroppedWhenCancelled() {
        TPriceGroupDlg d(*db, db->OpenTable("PriceGrp.DB"), prompt);
        d.show();
        QVERIFY(QTest::qWaitForWindowExposed(&d));
        TableGrid& grid = d.Grid();
        // Insert adds a third row at index 2.
        Step(d, NavStep::Insert);
        QCOMPARE(grid.rowCount(), 3);
        Type(grid, 2, 0, "3");
        Type(grid, 2, 1, "Партнер");
        Step(d, NavStep::Cancel);
        Step(d, NavStep::Cancel);
        // After the two Cancel steps, the inserted row is gone and nothing was written.
        QCOMPARE(grid.rowCount(), 2);
        Step(d, NavStep::Insert);
        Type(grid, 2, 0, "3");
        Type(grid, 2, 1, "Партнер");
        Step(d, NavStep::Post);
        // Reduce_1 was never typed, so the posted row ends with an empty field: "3,Партнер,".
        QCOMPARE(Groups(), std::string("GroupID,Name,Reduce_1\r\n1,Опт,-5\r\n2,Розница,10\r\n"
                                       "3,Партнер,\r\n"));
        QCOMPARE(grid.rowCount(), 3);
        QCOMPARE(grid.currentRow(), 2);
        // A new row still open when the dialog closes is kept.
        Step(d, NavStep::Insert);
        Type(grid, 3, 0, "4");
        d.accept();
        // A row holding only GroupID 4 is written with both other fields empty.
        QVERIFY(Groups().ends_with("3,Партнер,\r\n4,,\r\n"));
        QVERIFY(prompt.events.empty());
    }

    void theCatalogShowsCurrencyAndPriceGroupByName() {
        DisplayFormats formats;
        formats.CurrencyString = "EUR";
        TCatalogDlg d(*db, db->OpenTable("Catalog.DB"), db->OpenTable("Currency.DB"),
                      db->OpenTable("PriceGrp.DB"), prompt, formats);
        QCOMPARE(d.windowTitle(), QString("Справочник комплектующих"));
        TableGrid& grid = d.Grid();
        QStringList titles;
        // The titles come from the dialog, not from the CSV header: ten columns against nine CSV
        // fields.
        for (int c = 0; c < grid.columnCount(); ++c) titles << grid.horizontalHeaderItem(c)->text();
        QCOMPARE(titles,
                 (QStringList{"Артикул", "Артикул производителя #1", "Артикул производителя #2",
                              "Артикул производителя #3", "Цена", "Валюта", "Ценовая группа",
                              "Наименование", "Ед.изм.", "Фиктивный"}));
        // The stored currency code 2 is shown by its name from the Currency table, and price group
        // 1 by its name Опт. Group 0 matches nothing and shows as empty.
        QCOMPARE(grid.item(0, 5)->text(), QString("EUR"));
        QCOMPARE(grid.item(0, 6)->text(), QString("Опт"));
        QCOMPARE(grid.item(1, 6)->text(), QString());
        // The price keeps its own decimals, "12,5", unlike the two-decimal discount.
        QCOMPARE(grid.item(0, 4)->text(), QString("12,5"));
        d.show();
        QVERIFY(QTest::qWaitForWindowExposed(&d));
        // Showing the dialog changes the caller's DisplayFormats: the "EUR" set above becomes a
        // single space.
        QCOMPARE(formats.CurrencyString, std::string(" "));

        // The currency of the second article chosen from the drop-down.
        grid.setCurrentCell(1, 5);
        grid.editItem(grid.item(1, 5));
        // The currency column edits through a combo box of currency names.
        auto* box = qobject_cast<QComboBox*>(grid.indexWidget(grid.currentIndex()));
        QVERIFY(box);
        box->setCurrentIndex(box->findText("EUR"));
        Step(d, NavStep::Post);
        Table& articles = db->OpenTable("Catalog.DB");
        QVERIFY(articles.Locate("ID", FieldValue("A2")));
        // Choosing "EUR" by name stores its code 2, both in the table and in the CSV row below.
        QCOMPARE(articles.FieldAsInteger("Currency"), int64_t{2});
        QCOMPARE(grid.item(1, 5)->text(), QString("EUR"));
        QVERIFY(ReadWholeFile(File("Catalog.csv")).find("A2,200,P-200,3,2,0") != std::string::npos);
        QVERIFY(prompt.events.empty());
    }

    void theCatalogPrintsAsAList() {
        const ReportDocument doc =
            CatalogListReport(db->OpenTable("Catalog.DB"), db->OpenTable("Currency.DB"));
        QCOMPARE(doc.Title, std::string("Справочник комплектующих"));
        QCOMPARE(doc.Pages.size(), size_t{1});
        std::vector<std::string> texts;
        for (const PageObject& object : doc.Pages[0].Objects) texts.push_back(object.Text);
        for (const char* expected : {"Петля", "P-200", "EUR", "руб.", "шт"})
            QVERIFY2(std::find(texts.begin(), texts.end(), expected) != texts.end(), expected);
    }
};

QTEST_MAIN(CatalogTablesDlgsTest)
#include "catalog_tables_dlgs_qtest.moc"
