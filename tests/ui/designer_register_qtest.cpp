// Registering a saved template from the designer: a new template adds a catalog row that the
// print dialog's query finds and Report.csv keeps, a registered one is shown with its row and
// updates it, a read-only catalog is said so at once, and a template outside the report folder
// is refused.
#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "catalog/store/database.h"
#include "catalog/store/queries.h"
#include "support/recording_prompt.h"
#include "support/table_files.h"
#include "support/temp_folder.h"
#include "ui/designer/report_register_dlg.h"

using namespace dvk;

// Each case gets a fresh report folder holding a Report.csv with one row in group 11, plus a
// database opened on it. The recording prompt keeps every message for checking.
class DesignerRegisterTest : public QObject {
    Q_OBJECT

    std::unique_ptr<test::TempFolder> dir;
    // Opened in init only after the CSV is written, so the catalog starts with exactly that one
    // row.
    std::unique_ptr<Database> db;
    RecordingPrompt prompt;

    std::string File(const char* name) const { return (dir->Path() / name).string(); }

    // Reads Report.csv back whole, to check what the dialog wrote to disk and not only to the
    // database.
    std::string Csv() const {
        std::ifstream in(dir->Path() / "Report.csv");
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }

    // "Name copies" of the rows the print dialog lists without "Показать все".
    std::vector<std::string> Offered(int group) {
        // QueryReportCatalog with false leaves out the rows marked as not in use, the same way the
        // print dialog does.
        std::vector<std::string> rows;
        RowSet set = QueryReportCatalog(*db, group, false);
        for (bool ok = set.First(); ok; ok = set.Next())
            rows.push_back(set.FieldAsString("Name") + " x" + set.FieldAsString("Copies"));
        return rows;
    }

    template <typename W>
    static W* Field(QWidget& dlg, const char* name) {
        // Gives null when no such child exists. Callers use the result straight away, except the
        // read-only label check.
        return dlg.findChild<W*>(name);
    }

private slots:
    // Runs before every case, so no case sees another case's rows, files or messages.
    void init() {
        dir = std::make_unique<test::TempFolder>();
        test::WriteCsv(dir->Path() / "Report.csv",
                       {"Name,FileName,Default,Copies,Group,SubGroup,Use",
                        "Спецификация заказа,order_positions.xml,1,1,11,0,1"});
        db = Database::Open(dir->Path());
        // A fresh prompt drops the messages of the previous case.
        prompt = RecordingPrompt();
    }

    void aNewTemplateIsAddedAndOffered() {
        // The template is not in the catalog, so the dialog adds a new row, and the given name
        // fills the name field.
        TReportRegisterDlg dlg(*db, dir->Str(), File("materials.xml"), "Материалы выборки", prompt);
        dlg.show();
        QCOMPARE(dlg.windowTitle(), QString("Регистрация отчета"));
        QVERIFY(!dlg.Updates());
        QCOMPARE(Field<QLineEdit>(dlg, "name")->text(), QString("Материалы выборки"));
        // The label shows the file name in the form the new row stores, as in the CSV line checked
        // below.
        QCOMPARE(Field<QLabel>(dlg, "file")->text(), QString("%MATERIALS.XML"));
        auto* group = Field<QComboBox>(dlg, "group");
        group->setFocus();
        // Down moves to the next group, which is stored as 12.
        QTest::keyClick(group, Qt::Key_Down);  // Выборка
        auto* copies = Field<QSpinBox>(dlg, "copies");
        copies->setFocus();
        // Up raises the copies from 1 to 2.
        QTest::keyClick(copies, Qt::Key_Up);
        QTest::keyClick(copies, Qt::Key_Return);  // OK is the default button
        QCOMPARE(dlg.result(), int(QDialog::Accepted));
        QCOMPARE(Offered(12), std::vector<std::string>({"Материалы выборки x2"}));
        // The new row is not the default, has 2 copies and is in group 12 at subgroup 0, in use.
        QVERIFY(Csv().find("Материалы выборки,%MATERIALS.XML,0,2,12,0,1") != std::string::npos);
        QVERIFY(prompt.events.empty());
    }

    void aRegisteredTemplateShowsAndUpdatesItsRow() {
        // The file is named in other letter case than the row's order_positions.xml, yet it still
        // finds that row. The name passed in is replaced by the stored one.
        TReportRegisterDlg dlg(*db, dir->Str(), File("ORDER_POSITIONS.xml"), "Другое", prompt);
        QVERIFY(dlg.Updates());
        QCOMPARE(Field<QLineEdit>(dlg, "name")->text(), QString("Спецификация заказа"));
        QVERIFY(Field<QCheckBox>(dlg, "default")->isChecked());
        QCOMPARE(Field<QComboBox>(dlg, "group")->currentText(), QString("Заказ"));
        Field<QLineEdit>(dlg, "name")->setText("Спецификация");
        // Turning off use keeps the row but takes it out of what the print dialog offers.
        Field<QCheckBox>(dlg, "use")->setChecked(false);
        dlg.accept();
        QCOMPARE(dlg.result(), int(QDialog::Accepted));
        QVERIFY(Offered(11).empty());
        RowSet all = QueryReportCatalog(*db, 11, true);
        QVERIFY(all.First());
        QCOMPARE(all.FieldAsString("Name"), std::string("Спецификация"));
        // The stored file name keeps its lower-case form rather than taking the case of the path
        // passed in.
        QCOMPARE(all.FieldAsString("FileName"), std::string("order_positions.xml"));
        QVERIFY(!all.Next());
        // Only the name and the last column, use, have changed in the file.
        QVERIFY(Csv().find("Спецификация,order_positions.xml,1,1,11,0,0") != std::string::npos);
    }

    void anEmptyNameIsAskedFor() {
        TReportRegisterDlg dlg(*db, dir->Str(), File("new.xml"), "", prompt);
        // Accepting with an empty name reports one error, and the catalog still holds only its one
        // row.
        dlg.accept();
        QCOMPARE(prompt.Texts(RecordingPrompt::Kind::Error),
                 std::vector<std::string>({"Введите название отчета"}));
        QCOMPARE(Offered(11).size(), size_t(1));
    }

    void aReadOnlyCatalogIsSaidSoBeforeTyping() {
        // The catalog file is made read-only before the dialog is built. The warning must come at
        // construction, before anything is typed.
        std::filesystem::permissions(dir->Path() / "Report.csv",
                                     std::filesystem::perms::owner_read);
        TReportRegisterDlg dlg(*db, dir->Str(), File("new.xml"), "Новый", prompt);
        QCOMPARE(prompt.Texts(RecordingPrompt::Kind::Warning).size(), size_t(1));
        QVERIFY(Field<QLabel>(dlg, "readOnly"));
        QVERIFY(!Field<QLineEdit>(dlg, "name")->isEnabled());
        QVERIFY(!dlg.findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok)->isEnabled());
        // Owner permissions are given back before the folder is removed.
        std::filesystem::permissions(dir->Path() / "Report.csv", std::filesystem::perms::owner_all);
    }

    void aTemplateOutsideTheReportFolderIsRefused() {
        test::TempFolder elsewhere;
        // The template path lies in a different temporary folder, so registration returns false
        // with one warning. No parent widget is needed for that.
        QVERIFY(!RegisterReportTemplate(nullptr, *db, dir->Str(), elsewhere.Str() + "/a.xml", "А",
                                        prompt));
        const auto warnings = prompt.Texts(RecordingPrompt::Kind::Warning);
        QCOMPARE(warnings.size(), size_t(1));
        QVERIFY(warnings.front().starts_with("Шаблон нужно сначала сохранить в папке отчетов"));
    }
};

QTEST_MAIN(DesignerRegisterTest)
#include "designer_register_qtest.moc"
