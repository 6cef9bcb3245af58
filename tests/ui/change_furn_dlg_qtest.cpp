// The item editor: OK writes back the values typed, with a comma or a point in the length;
// a value that is wrong is refused with a message naming it, the dialog stays open on that
// field and nothing is written back; Отмена changes nothing; the button beside the article
// opens the catalog chooser on the article typed and takes the one chosen.
#include <QApplication>
#include <QLineEdit>
#include <QTableView>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include "support/fixture_catalog.h"
#include "support/recording_prompt.h"
#include "ui/change_furn_dlg.h"
#include "ui/select_article_dlg.h"

using namespace dvk;

// Each test function gets a fixture catalog with articles A1, A2 and A3, each named after its ID,
// and a prompt that records messages.
class ChangeFurnDlgTest : public QObject {
    Q_OBJECT

    std::unique_ptr<test::FixtureCatalog> fixture;
    RecordingPrompt prompt;

    Catalog& Cat() { return fixture->Get(); }
    // Finds an editor by object name; the result is null if there is no such child.
    static QLineEdit* Edit(QDialog& dialog, const char* name) {
        return dialog.findChild<QLineEdit*>(name);
    }

private slots:
    void init() {
        fixture = std::make_unique<test::FixtureCatalog>();
        for (const char* id : {"A1", "A2", "A3"})
            fixture->Add("Catalog.DB", {{"ID", FieldValue(std::string(id))},
                                        {"Name", FieldValue(std::string("Артикул ") + id)}});
        prompt.events.clear();
    }
    void cleanup() { fixture.reset(); }

    void showsTheItemAndWritesBackWhatWasTyped() {
        // The values are, in order: article, count, length, comment and side, as the shown texts
        // below confirm.
        TChangeFurnDlg dialog(Cat(), prompt, {"A1", 3, 1250.5, "у петли", 2});
        QCOMPARE(dialog.windowTitle(), QString("Изменить"));
        const struct {
            const char* field;
            QString shown;
            QString typed;
        } fields[] = {{"ArticleEdit", "A1", " A2 "},
                      {"CountEdit", "3", "12"},
                      {"LengthEdit", "1250,5", "800.25"},
                      {"CommentEdit", "у петли", "верх"},
                      {"SideEdit", "2", "4"}};
        for (const auto& f : fields) {
            QCOMPARE(Edit(dialog, f.field)->text(), f.shown);
            Edit(dialog, f.field)->setText(f.typed);
        }
        dialog.accept();
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
        const FurnItemValues& v = dialog.Values();
        QCOMPARE(v.Article, std::string("A2"));
        QCOMPARE(v.Count, 12);
        QCOMPARE(v.Length, 800.25);
        QCOMPARE(v.Comment, std::string("верх"));
        QCOMPARE(v.Side, 4);
        // A successful accept shows no message at all.
        QVERIFY(prompt.Silent());
    }

    void wrongValuesAreRefusedOnTheirField() {
        const struct {
            const char* field;
            const char* typed;
            // A refused value names the field in its error message.
            const char* message;  // empty: accepted
        } cases[] = {
            {"ArticleEdit", "", "Не указан артикул!"},
            {"ArticleEdit", "   ", "Не указан артикул!"},
            {"ArticleEdit", "A\xF0\x9F\x98\x80",
             "Артикул содержит знаки, которые программа не может сохранить!"},
            {"CountEdit", "0", "Количество должно быть целым числом не меньше 1!"},
            {"CountEdit", "-2", "Количество должно быть целым числом не меньше 1!"},
            {"CountEdit", "1,5", "Количество должно быть целым числом не меньше 1!"},
            {"CountEdit", "два", "Количество должно быть целым числом не меньше 1!"},
            {"CountEdit", "99999999999", "Количество должно быть целым числом не меньше 1!"},
            {"CountEdit", "", "Количество должно быть целым числом не меньше 1!"},
            {"LengthEdit", "длинная", "Длина L, мм должна быть числом от 0 до 1000000!"},
            {"LengthEdit", "-1", "Длина L, мм должна быть числом от 0 до 1000000!"},
            {"LengthEdit", "1e400", "Длина L, мм должна быть числом от 0 до 1000000!"},
            {"LengthEdit", "nan", "Длина L, мм должна быть числом от 0 до 1000000!"},
            {"SideEdit", "-1", "Номер стороны должен быть целым числом не меньше 0!"},
            {"SideEdit", "первая", "Номер стороны должен быть целым числом не меньше 0!"},
            {"CommentEdit", "\xF0\x9F\x98\x80",
             "Комментарий содержит знаки, которые программа не может сохранить!"},
            // Empty optional fields count as 0; blanks around numbers do not matter.
            {"LengthEdit", "", ""},
            {"SideEdit", "", ""},
            {"CountEdit", " 7 ", ""},
        };
        // Each case gets a fresh dialog starting from A1, count 1, length 10, no comment and side
        // 1.
        for (const auto& c : cases) {
            prompt.events.clear();
            TChangeFurnDlg dialog(Cat(), prompt, {"A1", 1, 10, "", 1});
            dialog.show();
            QVERIFY(QTest::qWaitForWindowExposed(&dialog));
            QLineEdit* edit = Edit(dialog, c.field);
            edit->setText(QString::fromUtf8(c.typed));
            dialog.accept();
            const std::string expected = c.message;
            if (expected.empty()) {
                QVERIFY2(prompt.Silent(), c.typed);
                QCOMPARE(dialog.result(), int(QDialog::Accepted));
                continue;
            }
            // A refused value keeps the dialog open and gives exactly one error message. Focus
            // moves to the offending field.
            QVERIFY2(dialog.isVisible(), c.typed);
            QCOMPARE(prompt.Texts(RecordingPrompt::Kind::Error),
                     std::vector<std::string>{expected});
            QVERIFY2(edit->hasFocus(), c.typed);
            // None of the values, even valid ones, are written back while any field is refused.
            QCOMPARE(dialog.Values().Article, std::string("A1"));
            QCOMPARE(dialog.Values().Count, 1);
        }
    }

    void cancelLeavesTheValuesAlone() {
        FurnItemValues values{"A1", 2, 0, "", 0};
        // RunChangeFurnDlg blocks in a modal loop, so the zero-delay timer runs inside that loop
        // and finds the dialog as the active modal widget.
        QTimer::singleShot(0, [] {
            auto* dialog = qobject_cast<TChangeFurnDlg*>(QApplication::activeModalWidget());
            QVERIFY(dialog);
            Edit(*dialog, "CountEdit")->setText("5");
            QTest::keyClick(dialog, Qt::Key_Escape);
        });
        // Escape rejects: the call returns false and the 5 typed into the count never reaches
        // values.
        QVERIFY(!RunChangeFurnDlg(nullptr, Cat(), values));
        QCOMPARE(values.Count, 2);

        QTimer::singleShot(0, [] {
            auto* dialog = qobject_cast<TChangeFurnDlg*>(QApplication::activeModalWidget());
            QVERIFY(dialog);
            Edit(*dialog, "CountEdit")->setText("5");
            // Return in the count field accepts the dialog, so the typed 5 is written back.
            QTest::keyClick(Edit(*dialog, "CountEdit"), Qt::Key_Return);
        });
        QVERIFY(RunChangeFurnDlg(nullptr, Cat(), values));
        QCOMPARE(values.Count, 5);
    }

    void theButtonChoosesTheArticleFromTheCatalog() {
        TChangeFurnDlg dialog(Cat(), prompt, {"A2", 1, 0, "", 0});
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        std::optional<std::string> openedOn;
        // The chooser also opens modally. The lambda records the article it opened on, then picks
        // row 2, which the test expects to be A3, and confirms with Return.
        QTimer::singleShot(0, [&openedOn] {
            auto* chooser = qobject_cast<TSelectArticleDlg*>(QApplication::activeModalWidget());
            QVERIFY(chooser);
            openedOn = chooser->CurrentId();
            auto* grid = chooser->findChild<QTableView*>();
            grid->setCurrentIndex(grid->model()->index(2, 0));
            QTest::keyClick(grid, Qt::Key_Return);
        });
        QTest::mouseClick(dialog.findChild<QToolButton*>("ChooseArticleButton"), Qt::LeftButton);
        // The chooser opened on the article already in the field, A2.
        QCOMPARE(openedOn, std::optional<std::string>("A2"));
        QCOMPARE(Edit(dialog, "ArticleEdit")->text(), QString("A3"));
        // Choosing an article fills the field but leaves the item dialog open.
        QVERIFY(dialog.isVisible());
    }
};

// QTEST_MAIN creates the application and runs each private slot, with init before it and cleanup
// after it.
QTEST_MAIN(ChangeFurnDlgTest)
#include "change_furn_dlg_qtest.moc"
