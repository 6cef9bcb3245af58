// The currency-rate dialog edits Currency.DB in place: a rate typed into the grid reaches the
// table, also when the dialog is cancelled with the cell still being edited; a rate that is no
// number is refused with an error and the table keeps its value. A catalog's rate reaches its
// table file; a table file that cannot be written is said so as the dialog opens, read-only.
#include <unistd.h>

#include <QLineEdit>
#include <QTableWidget>
#include <QTest>
#include <filesystem>

#include "app/currency_dlg.h"
#include "catalog/store/database.h"
#include "common/file_io.h"
#include "support/recording_prompt.h"
#include "support/table_files.h"
#include "support/temp_folder.h"

using namespace dvk;

// Each test gets a fresh temporary folder and store with two currencies, ids 1 and 2, at rates 1
// and 95.5, built in init.
class CurrencyDlgTest : public QObject {
    Q_OBJECT

    std::unique_ptr<test::TempFolder> root;
    // db is declared after root, so by default it is destroyed before the folder it lives in.
    // cleanup also resets them in that order.
    std::unique_ptr<Database> db;
    Table* currency = nullptr;
    RecordingPrompt prompt;

    // The row is looked up by ID on every call, so the result reflects what the dialog wrote. A
    // missing row gives -1, a value no test rate has.
    double Rate(int id) {
        return currency->Locate("ID", FieldValue(int64_t{id})) ? currency->FieldAsFloat("Value")
                                                               : -1;
    }
    // Types text into the rate cell of a row, leaving the editor open.
    static void TypeRate(QTableWidget* grid, int row, const QString& text) {
        // Column 1 is the rate column.
        grid->setCurrentCell(row, 1);
        grid->editItem(grid->item(row, 1));
        // The open editor is the only line edit in the viewport. A failed QVERIFY records the
        // failure and returns from this helper only.
        auto* editor = grid->viewport()->findChild<QLineEdit*>();
        QVERIFY(editor);
        // Selecting everything first makes the insert replace the shown value instead of adding to
        // it.
        editor->selectAll();
        editor->insert(text);
    }

private slots:
    void init() {
        root = std::make_unique<test::TempFolder>();
        db = Database::Open(root->Path());
        db->CreateTable("Currency.DB");
        currency = &db->OpenTable("Currency.DB");
        const struct {
            const char* name;
            int id;
            double rate;
        } rows[] = {{"руб.", 1, 1}, {"EUR", 2, 95.5}};
        for (const auto& r : rows) {
            currency->Insert();
            currency->SetField("Name", FieldValue(std::string(r.name)));
            currency->SetField("ID", FieldValue(int64_t{r.id}));
            currency->SetField("Value", FieldValue(r.rate));
            currency->Post();
        }
        // The prompts are cleared so each test sees only those its own dialog raises.
        prompt.events.clear();
    }
    void cleanup() {
        currency = nullptr;
        db.reset();
        root.reset();
    }

    void showsTheTableUnderTheCallersTitle() {
        TCurrencyDlg dialog(*db, *currency, prompt, "Курсы валют на 09.12.2026");
        auto* grid = dialog.findChild<QTableWidget*>();
        QVERIFY(grid);
        QCOMPARE(dialog.windowTitle(), QString("Курсы валют на 09.12.2026"));
        QCOMPARE(grid->horizontalHeaderItem(0)->text(), QString("Валюта"));
        QCOMPARE(grid->horizontalHeaderItem(1)->text(), QString("Курс"));
        QCOMPARE(grid->rowCount(), 2);
        QCOMPARE(grid->item(1, 0)->text(), QString("EUR"));
        // The stored 95.5 is shown with a decimal comma and padded to four fractional digits.
        QCOMPARE(grid->item(1, 1)->text(), QString("95,5000"));
    }

    void cancelKeepsARateStillBeingEdited() {
        TCurrencyDlg dialog(*db, *currency, prompt, "Курсы");
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        auto* grid = dialog.findChild<QTableWidget*>();
        TypeRate(grid, 1, "101,25");
        // The dialog is rejected while the editor is still open. The typed "101,25" must still be
        // stored, read with the decimal comma as 101.25.
        dialog.reject();
        QCOMPARE(dialog.result(), int(QDialog::Rejected));
        QCOMPARE(Rate(2), 101.25);
        // The other row must stay untouched, with no prompt at all.
        QCOMPARE(Rate(1), 1.0);
        QVERIFY(prompt.events.empty());
    }

    void aRateThatIsNoNumberIsRefused() {
        TCurrencyDlg dialog(*db, *currency, prompt, "Курсы");
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        auto* grid = dialog.findChild<QTableWidget*>();
        TypeRate(grid, 1, "много");
        // Accepting commits the open editor. The text is no number, so it must be refused.
        dialog.accept();
        QCOMPARE(Rate(2), 95.5);
        // The cell reverts to the stored value's text, and exactly one error is reported.
        QCOMPARE(grid->item(1, 1)->text(), QString("95,5000"));
        QCOMPARE(prompt.Texts(RecordingPrompt::Kind::Error).size(), size_t{1});
    }

    // A catalog of vendor files: the store is only a cache of them.
    void aRateReachesTheCatalogsTableFile() {
        test::TempFolder folder;
        const auto file = folder.Path() / "Currency.csv";
        test::WriteCsv(file, {"Name,ID,Value", "руб.,1,1", "EUR,2,95.5"});
        // In this database Currency.DB is backed by Currency.csv, so a posted rate has to be
        // written back to that file.
        auto catalog = Database::Open(folder.Path());
        TCurrencyDlg dialog(*catalog, catalog->OpenTable("Currency.DB"), prompt, "Курсы");
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        TypeRate(dialog.findChild<QTableWidget*>(), 1, "99,10");
        dialog.accept();
        // Lines end with CRLF and the untouched row keeps its form. The new rate is written with a
        // decimal point as 99.1, without the trailing zero.
        QCOMPARE(ReadWholeFile(file), std::string("Name,ID,Value\r\nруб.,1,1\r\nEUR,2,99.1\r\n"));
        QVERIFY(prompt.events.empty());
    }

    void aTableFileThatCannotBeWrittenOpensReadOnly() {
        // The superuser ignores file modes, so the read-only setup would not hold.
        if (::geteuid() == 0) QSKIP("permissions do not bind the superuser");
        test::TempFolder folder;
        const auto file = folder.Path() / "Currency.csv";
        test::WriteCsv(file, {"Name,ID,Value", "EUR,2,95.5"});
        auto catalog = Database::Open(folder.Path());
        // Write permission is removed after the database is opened and before the dialog is built,
        // so the check must happen as the dialog opens.
        std::filesystem::permissions(file, std::filesystem::perms::owner_read);
        TCurrencyDlg dialog(*catalog, catalog->OpenTable("Currency.DB"), prompt, "Курсы");
        // The warning comes from the constructor, before any show, and names the file.
        const auto warnings = prompt.Texts(RecordingPrompt::Kind::Warning);
        QCOMPARE(warnings.size(), size_t{1});
        QVERIFY(warnings[0].find(file.string()) != std::string::npos);
        auto* grid = dialog.findChild<QTableWidget*>();
        // A read-only grid allows no edit trigger at all.
        QCOMPARE(grid->editTriggers(),
                 QAbstractItemView::EditTriggers(QAbstractItemView::NoEditTriggers));
    }
};

QTEST_MAIN(CurrencyDlgTest)
#include "currency_dlg_qtest.moc"
