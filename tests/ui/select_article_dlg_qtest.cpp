// The article chooser over Catalog.DB: the group tree filters the grid (a group with children
// covers its hundred, a leaf its own number, the top node nothing) and the label names the
// filter; "Найти" finds the first row starting with the typed text, letter case aside, Cyrillic
// too; a click on a column title sorts by the field's index and makes it the search field, or
// says that no index orders by it; Up and Down leave the search box for the grid.
#include <QApplication>
#include <QComboBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QTableView>
#include <QTest>
#include <QTreeWidget>

#include "support/fixture_catalog.h"
#include "support/recording_prompt.h"
#include "ui/select_article_dlg.h"

using namespace dvk;

namespace {

QStringList GridColumn(const QTableView& grid, int column) {
    QStringList out;
    for (int row = 0; row < grid.model()->rowCount(); ++row)
        out << grid.model()->index(row, column).data().toString();
    return out;
}

QString CurrentCell(const QTableView& grid, int column) {
    return grid.model()->index(grid.currentIndex().row(), column).data().toString();
}

// Types text key by key, as a keyboard with a Russian layout sends it (QTest's own typing
// knows Latin letters only).
void TypeText(QWidget* widget, const QString& text) {
    for (const QChar ch : text) {
        QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(ch));
        QApplication::sendEvent(widget, &press);
    }
}

}  // namespace

class SelectArticleDlgTest : public QObject {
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
        } rows[] = {{"A100", 201, "замок средний"}, {"A200", 213, "Петля верхняя"},
                    {"A300", 213, "ПЕТЛЯ нижняя"},  {"A400", 226, "Ёрш дверной"},
                    {"B100", 1000, "Уплотнитель"},  {"B200", 300, "Профиль"},
                    {"C100", 199, "Anchor plate"}};
        for (const auto& r : rows)
            fixture->Add("Catalog.DB", {{"ID", FieldValue(std::string(r.id))},
                                        {"Group", FieldValue(int64_t{r.group})},
                                        {"Name", FieldValue(std::string(r.name))}});
        prompt.events.clear();
    }
    void cleanup() { fixture.reset(); }

    void theGroupTreeFiltersAndTheLabelNamesIt() {
        TSelectArticleDlg dialog(Cat(), prompt, "");
        QCOMPARE(dialog.windowTitle(), QString("Список"));
        auto* tree = dialog.findChild<QTreeWidget*>("GroupTree");
        auto* grid = dialog.findChild<QTableView*>();
        auto* label = dialog.findChild<QLabel*>("FilterLabel");
        const struct {
            const char* node;
            QStringList ids;
        } cases[] = {
            // A group with children covers 200 up to 299, not 199 nor 300.
            {"Фурнитура", {"A100", "A200", "A300", "A400"}},
            {"Петля оконная", {"A200", "A300"}},
            {"Ножницы", {}},
            {"Прочие материалы", {"B100"}},
        };
        for (const auto& c : cases) {
            const auto nodes =
                tree->findItems(QString::fromUtf8(c.node), Qt::MatchExactly | Qt::MatchRecursive);
            QCOMPARE(nodes.size(), 1);
            tree->setCurrentItem(nodes.front());
            QCOMPARE(GridColumn(*grid, 0), c.ids);
            QCOMPARE(label->text(), "Текущий фильтр: " + QString::fromUtf8(c.node));
        }
        tree->setCurrentItem(tree->topLevelItem(0));
        QCOMPARE(GridColumn(*grid, 0).size(), 7);
        QCOMPARE(label->text(), QString("Текущий фильтр: Отключен"));
        QCOMPARE(tree->topLevelItem(0)->child(0)->childCount(), 26);
        QVERIFY(!Cat().Articles.Filtered());
    }

    void searchFindsThePrefixWhateverTheLetterCase() {
        TSelectArticleDlg dialog(Cat(), prompt, "");
        auto* grid = dialog.findChild<QTableView*>();
        auto* field = dialog.findChild<QComboBox*>("SearchField");
        auto* search = dialog.findChild<QLineEdit*>("SearchEdit");
        field->setCurrentIndex(1);
        const struct {
            const char* typed;
            const char* found;  // the ID of the row the cursor stands on afterwards
        } cases[] = {
            {"петля", "A200"},    // the first of two rows in key order
            {"ПЕТЛЯ Н", "A300"},  // upper case finds a mixed-case name
            {"ЗАМ", "A100"},      // upper case finds a lower-case name
            {"ё", "A400"},        // Ё has a lower case too
            {"anch", "C100"},     // Latin letters
            {"петля x", "A200"},  // no such row: the cursor stays on the last match
        };
        for (const auto& c : cases) {
            search->clear();
            TypeText(search, QString::fromUtf8(c.typed));
            QVERIFY2(CurrentCell(*grid, 0) == c.found, c.typed);
        }
        // Searching by the other column looks at the IDs.
        field->setCurrentIndex(0);
        search->clear();
        QTest::keyClicks(search, "b2");
        QCOMPARE(CurrentCell(*grid, 0), QString("B200"));
    }

    void aColumnTitleSortsByItsIndexAndBecomesTheSearchField() {
        TSelectArticleDlg dialog(Cat(), prompt, "",
                                 {{"ID", "Артикул"}, {"Name", "Наименование"}, {"Unit", "Ед."}});
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        auto* grid = dialog.findChild<QTableView*>();
        auto* field = dialog.findChild<QComboBox*>("SearchField");
        QHeaderView* header = grid->horizontalHeader();
        const auto clickTitle = [&](int column) {
            QTest::mouseClick(header->viewport(), Qt::LeftButton, {},
                              QPoint(header->sectionViewportPosition(column) + 5, 5));
        };
        clickTitle(1);
        // NameIndex ignores letter case, Cyrillic included, and orders by the cp1251 bytes,
        // where Ё comes before А.
        QCOMPARE(GridColumn(*grid, 1),
                 QStringList({"Anchor plate", "Ёрш дверной", "замок средний", "Петля верхняя",
                              "ПЕТЛЯ нижняя", "Профиль", "Уплотнитель"}));
        QCOMPARE(field->currentIndex(), 1);
        QCOMPARE(header->sortIndicatorSection(), 1);
        QVERIFY(prompt.Silent());

        clickTitle(2);
        QCOMPARE(prompt.Texts(RecordingPrompt::Kind::Error),
                 std::vector<std::string>{"Не могу установить индекс по данному полю"});
        QCOMPARE(field->currentIndex(), 1);
        QCOMPARE(header->sortIndicatorSection(), 1);
        QCOMPARE(GridColumn(*grid, 1).front(), QString("Anchor plate"));

        clickTitle(0);
        QCOMPARE(GridColumn(*grid, 0).front(), QString("A100"));
        QCOMPARE(field->currentIndex(), 0);
        QVERIFY(Cat().Articles.IndexName().empty());
    }

    void opensOnTheCurrentArticleAndArrowsLeaveTheSearchBox() {
        TSelectArticleDlg dialog(Cat(), prompt, "B100");
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        auto* grid = dialog.findChild<QTableView*>();
        auto* search = dialog.findChild<QLineEdit*>("SearchEdit");
        QCOMPARE(dialog.CurrentId(), std::optional<std::string>("B100"));
        for (const auto key : {Qt::Key_Down, Qt::Key_Up}) {
            search->setFocus();
            QVERIFY(search->hasFocus());
            QTest::keyClick(search, key);
            QVERIFY(grid->hasFocus());
        }
        TSelectArticleDlg unknown(Cat(), prompt, "NO-SUCH");
        QCOMPARE(unknown.CurrentId(), std::optional<std::string>("A100"));
    }
};

QTEST_MAIN(SelectArticleDlgTest)
#include "select_article_dlg_qtest.moc"
