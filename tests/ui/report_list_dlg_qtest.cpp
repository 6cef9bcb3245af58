// The print dialog over a report catalog of five templates: which rows it lists, marks and
// copies changed for the dialog's own prints only, a group run around a missing template file
// continued or stopped, the messages of a single preview or print, and an empty list that
// makes every command do nothing.
#include <QCheckBox>
#include <QComboBox>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <deque>
#include <filesystem>

#include "catalog/store/database.h"
#include "common/error.h"
#include "support/recording_prompt.h"
#include "support/sample_report.h"
#include "support/table_files.h"
#include "support/temp_folder.h"
#include "ui/report_list_dlg.h"

using namespace dvk;

// Drives the print dialog through a fixture that writes a five-row Report.csv and four template
// files into a temp folder, with b.xml named but never written, and opens a Database on that
// folder. The dialog gets lambdas from Actions instead of real preparation, preview, print and
// continue-question callbacks; each lambda appends to a member vector, so the tests compare what
// the dialog asked for rather than any printer output. init clears every vector, the queued
// answers and failPrepare before each test, so no test depends on another's state.
class ReportListDlgTest : public QObject {
    Q_OBJECT

    std::unique_ptr<test::TempFolder> dir;
    // Opened by init on the temp folder only after Report.csv is written, so it loads those rows.
    std::unique_ptr<Database> db;
    RecordingPrompt prompt;
    // prepare pushes the file before it may throw, so a failed preparation still appears in
    // prepared; previewed holds document titles, which prepare sets to the file path.
    std::vector<std::string> prepared, previewed;
    std::vector<std::string> printed;  // "file xN"
    std::vector<std::string> questions;
    // askContinue consumes these front first, one per question asked.
    std::deque<bool> answers;
    std::string failPrepare;  // a file whose preparation fails
    // Overwritten by each preview or print call, so it holds the printer of the last one.
    QString printerSeen;

    // A missing file is named as the catalog's stored form spells it, upper case.
    std::string File(const char* name) const { return (dir->Path() / name).string(); }

    // Each call builds fresh callbacks capturing this, so every dialog reports into the same
    // member vectors.
    ReportListActions Actions() {
        ReportListActions a;
        a.prepare = [this](const std::string& file) {
            prepared.push_back(file);
            if (file == failPrepare) throw Error("Строка 3: неизвестная переменная");
            // Every prepared document is the same one-row sample, told apart only by the Title set
            // next.
            ReportDocument doc = test::SampleReport(1);
            doc.Title = file;
            return doc;
        };
        a.preview = [this](QWidget*, const ReportDocument& doc, const QString& printer) {
            previewed.push_back(doc.Title);
            printerSeen = printer;
        };
        a.print = [this](QWidget*, const ReportDocument& doc, const QString& printer, int copies) {
            // Only the file name is kept, so a print of "<temp>/c.xml" with 5 copies records
            // "c.xml x5" whatever the temp folder is.
            printed.push_back(std::filesystem::path(doc.Title).filename().string() + " x" +
                              std::to_string(copies));
            printerSeen = printer;
        };
        a.askContinue = [this](QWidget*, const std::string& text) {
            questions.push_back(text);
            // An empty queue answers false, so answers {true} followed by two questions yields
            // true, then false.
            const bool go = !answers.empty() && answers.front();
            if (!answers.empty()) answers.pop_front();
            return go;
        };
        return a;
    }

    // Each call opens a new dialog over the same database and folder, so a second dialog shows
    // only what the catalog itself holds.
    std::unique_ptr<TReportListDlg> Dialog(int group) {
        return std::make_unique<TReportListDlg>(*db, dir->Str(), group, prompt, Actions());
    }

    static QStringList Names(const TReportListDlg& dlg) {
        QStringList names;
        // Column 2 holds the report name; column 0 is the mark and column 1 the copies, as the
        // tests below use them.
        for (int r = 0; r < dlg.Grid()->rowCount(); ++r) names << dlg.Grid()->item(r, 2)->text();
        return names;
    }

    static void ClickMark(TReportListDlg& dlg, int row) {
        QTableWidget* grid = dlg.Grid();
        const QRect cell = grid->visualRect(grid->model()->index(row, 0));
        // The click goes through the viewport at the cell's centre, as a user's would, instead of
        // setting the check state directly.
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, cell.center());
    }

private slots:
    void init() {
        dir = std::make_unique<test::TempFolder>();
        // Four rows are in group 11 and one in group 12; Архив is not in use, and the "%\" paths
        // resolve into the temp folder, as the missing-file messages show.
        test::WriteCsv(dir->Path() / "Report.csv",
                       {"Name,FileName,Group,Use,Default,Copies", "Счет,%\\a.xml,11,1,1,2",
                        "Спецификация,%\\b.xml,11,1,1,1",
                        "Эскизы,c.xml,11,1,1,3",  // a bare name: the report folder
                        "Архив,%\\d.xml,11,0,0,1", "Выборка,%\\s.xml,12,1,1,1"});
        for (const char* f : {"a.xml", "c.xml", "d.xml", "s.xml"})
            test::WriteText(dir->Path() / f, "<report/>");
        db = Database::Open(dir->Path());
        prompt = RecordingPrompt();
        prepared.clear(), previewed.clear(), printed.clear(), questions.clear();
        answers.clear();
        failPrepare.clear();
    }

    void listsTheGroupsTemplatesInUseUnlessAllAreAsked() {
        auto dlg = Dialog(kOrderReportGroup);
        QCOMPARE(dlg->windowTitle(), QString("Печать"));
        QCOMPARE(Names(*dlg), QStringList({"Счет", "Спецификация", "Эскизы"}));
        dlg->findChild<QCheckBox*>("showAll")->setChecked(true);
        QCOMPARE(Names(*dlg), QStringList({"Счет", "Спецификация", "Эскизы", "Архив"}));
        QVERIFY(prompt.waitCalls >= 2);
        QCOMPARE(prompt.waitDepth, 0);
        // Group 12 lists its one row only.
        QCOMPARE(Names(*Dialog(kSelectionReportGroup)), QStringList({"Выборка"}));
        QVERIFY(!dlg->findChild<QPushButton*>("setup")->isEnabled());
        QVERIFY(dlg->findChild<QPushButton*>("preview")->isDefault());
        QVERIFY(dlg->findChild<QComboBox*>("printer")->count() >= 1);
    }

    void marksAndCopiesApplyToTheDialogsPrintsOnly() {
        auto dlg = Dialog(kOrderReportGroup);
        ClickMark(*dlg, 0);  // a single click unmarks "Счет"
        QCOMPARE(dlg->Grid()->item(0, 0)->checkState(), Qt::Unchecked);
        // Эскизы gets 5 copies in place of its stored 3.
        dlg->Grid()->item(2, 1)->setData(Qt::EditRole, 5);
        answers = {true};
        // With Счет unmarked, the run meets the missing b.xml and asks once; the queued true lets
        // it go on, so only Эскизы prints, with the edited count.
        dlg->PrintGroup();
        QCOMPARE(printed, std::vector<std::string>({"c.xml x5"}));

        // Neither the catalog nor a new dialog saw the edits.
        printed.clear(), questions.clear();
        answers = {true};
        Dialog(kOrderReportGroup)->PrintGroup();
        // A new dialog prints a.xml with its stored 2 copies and c.xml with 3, so neither the
        // unmark nor the 5 was saved.
        QCOMPARE(printed, std::vector<std::string>({"a.xml x2", "c.xml x3"}));
    }

    void groupGoesOnOrStopsAtAMissingFile_data() {
        QTest::addColumn<bool>("goOn");
        QTest::addColumn<QStringList>("expected");
        QTest::newRow("Продолжить") << true << QStringList({"a.xml x2", "c.xml x3"});
        QTest::newRow("Остановить") << false << QStringList({"a.xml x2"});
    }
    void groupGoesOnOrStopsAtAMissingFile() {
        QFETCH(bool, goOn);
        QFETCH(QStringList, expected);
        auto dlg = Dialog(kOrderReportGroup);
        dlg->Grid()->setCurrentCell(1, 2);
        answers = {goOn};
        dlg->PrintGroup();
        QStringList seen;
        for (const auto& p : printed) seen << QString::fromStdString(p);
        QCOMPARE(seen, expected);
        QCOMPARE(questions,
                 std::vector<std::string>({"Невозможно найти файл отчета!\r\n" + File("B.XML")}));
        // The run returns the cursor to the row that was current before it.
        QCOMPARE(dlg->Grid()->currentRow(), 1);
        QVERIFY(dlg->Grid()->updatesEnabled());
    }

    void groupAsksAboutAFailedReport() {
        auto dlg = Dialog(kOrderReportGroup);
        // Unmarking Спецификация leaves the failed preparation of a.xml as the only question;
        // answering false stops the run before c.xml, so nothing prints.
        dlg->Grid()->item(1, 0)->setCheckState(Qt::Unchecked);
        failPrepare = File("a.xml");
        answers = {false};
        dlg->PrintGroup();
        QVERIFY(printed.empty());
        QCOMPARE(questions,
                 std::vector<std::string>(
                     {"Ошибка печати группы отчетов!\r\nСтрока 3: неизвестная переменная"}));
    }

    void singleCommandsSayWhyNothingCameOut() {
        auto dlg = Dialog(kOrderReportGroup);
        dlg->Grid()->setCurrentCell(1, 2);
        dlg->PreviewReport();
        dlg->PrintReport();
        // A missing file is reported before prepare is called, and in a "Файл: ... ." form unlike
        // the group question.
        QVERIFY(prepared.empty());
        const std::string missing = "Невозможно найти файл отчета!\r\nФайл: " + File("B.XML") + ".";
        QCOMPARE(prompt.Texts(RecordingPrompt::Kind::Error),
                 std::vector<std::string>({missing, missing}));

        failPrepare = File("a.xml");
        dlg->Grid()->setCurrentCell(0, 2);
        dlg->PreviewReport();
        QVERIFY(previewed.empty());
        // A failed preparation gives one message with a fixed heading and the exception text as
        // its detail, and no preview.
        QCOMPARE(prompt.events.back().kind, RecordingPrompt::Kind::ErrorDetail);
        QCOMPARE(prompt.events.back().text, std::string("Ошибка подготовки отчета"));
        QCOMPARE(prompt.events.back().detail, std::string("Строка 3: неизвестная переменная"));

        dlg->Grid()->setCurrentCell(2, 2);
        dlg->PreviewReport();
        dlg->PrintReport();
        QCOMPARE(previewed, std::vector<std::string>({File("c.xml")}));
        QCOMPARE(printed, std::vector<std::string>({"c.xml x3"}));
        QCOMPARE(printerSeen, dlg->findChild<QComboBox*>("printer")->currentText());
        QCOMPARE(prompt.waitDepth, 0);
    }

    void emptyListDoesNothing() {
        // No catalog row is in group 13.
        auto dlg = Dialog(13);
        QCOMPARE(dlg->Grid()->rowCount(), 0);
        // A fresh prompt discards anything recorded while the dialog opened, so Silent checks the
        // three commands only.
        prompt = RecordingPrompt();
        dlg->PreviewReport();
        dlg->PrintReport();
        dlg->PrintGroup();
        QVERIFY(prepared.empty() && questions.empty() && prompt.Silent());
    }
};

QTEST_MAIN(ReportListDlgTest)
#include "report_list_dlg_qtest.moc"
