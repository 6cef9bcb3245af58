// The registry window: its columns, marking rows (click, Shift range, the title of the check
// box column), the search and the date range, sorting by a column title, find, registering
// files (failures listed at the end, cancelling), refreshing a row, deleting and archiving
// with and without the recycle bin, opening a row whose file is gone, an empty registry.
#include <QAction>
#include <QCheckBox>
#include <QDateEdit>
#include <QElapsedTimer>
#include <QHeaderView>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QProgressDialog>
#include <QTableView>
#include <QTest>
#include <QTimer>
#include <filesystem>
#include <memory>

#include "catalog/config/key_store.h"
#include "catalog/store/database.h"
#include "catalog/store/write_transaction.h"
#include "documents/order.h"
#include "documents/registry.h"
#include "documents/registry_local.h"
#include "support/fake_file_dialogs.h"
#include "support/fixture_catalog.h"
#include "support/recording_prompt.h"
#include "support/temp_folder.h"
#include "ui/order_list_form.h"
#include "ui/registry_model.h"

using namespace dvk;
namespace fs = std::filesystem;

namespace {

struct Sample {
    const char* no;
    const char* customer;
    const char* object;
    int day;  // of December 2026
};

// Numbers in one order, customers and dates in others, so that every sort shows.
const Sample kSamples[] = {
    {"10", "Сиваков", "Дача", 3},
    {"11", "Иванов", "Офис", 1},
    {"12", "Петров", "Склад", 5},
    {"13", "иваненко", "Квартира", 2},
};

}  // namespace

class OrderListFormTest : public QObject {
    Q_OBJECT

    std::unique_ptr<test::TempFolder> root;
    std::unique_ptr<test::FixtureCatalog> catalog;
    std::unique_ptr<KeyStore> keys;
    std::unique_ptr<RecordingPrompt> prompt;
    std::unique_ptr<FixedClock> clock;
    std::unique_ptr<AppContext> ctx;
    test::FakeFileDialogs dialogs;
    QStringList opened;

    fs::path OrderFile(const std::string& number) const {
        return fs::path(ctx->paths.OrdersDir) / (number + ".dfo");
    }
    void RegisterSamples() {
        std::vector<std::string> files;
        for (const Sample& s : kSamples) {
            TdvkOrder order(*prompt, *clock);
            order.OrderNo = s.no, order.Customer = s.customer, order.ObjectName = s.object;
            order.RegDate = MakeDate(2026, 12, s.day);
            fs::create_directories(OrderFile(s.no).parent_path());
            if (!order.SaveToFile(OrderFile(s.no))) qFatal("fixture order not written");
            files.push_back(OrderFile(s.no).string());
        }
        OrderRegistry registry(*ctx->workspace);
        registry.RegisterOrderFiles(files);
        if (!prompt->Silent()) qFatal("fixture orders not registered");
    }
    // The local registry's store file, for holding it from another connection.
    std::filesystem::path StoreFile() const {
        return LocalRegistryStore(ctx->paths.RegistryDir, *prompt).StoreFile();
    }
    // Order files for the open dialog, one per number ("" for an order without one).
    QStringList NewOrderFiles(const QStringList& numbers) {
        QStringList files;
        for (qsizetype i = 0; i < numbers.size(); ++i) {
            TdvkOrder order(*prompt, *clock);
            order.OrderNo = numbers[i].toStdString();
            order.Customer = "Новиков";
            const fs::path file = OrderFile("new" + std::to_string(i));
            if (!order.SaveToFile(file)) qFatal("fixture order not written");
            files << QString::fromStdString(file.string());
        }
        return files;
    }
    std::unique_ptr<TOrderListForm> MakeForm() {
        auto form = TOrderListForm::Open(
            *ctx,
            [this](const QString& file) -> ChildWindow* {
                opened << file;
                return nullptr;
            },
            &dialogs);
        form->resize(900, 500);
        form->show();
        return form;
    }
    static QStringList Column(const TOrderListForm& form, int column) {
        QStringList out;
        for (int row = 0; row < form.Model()->rowCount(); ++row)
            out << form.Model()->index(row, column).data().toString();
        return out;
    }
    static void ClickMark(TOrderListForm& form, int row, Qt::KeyboardModifiers keys = {}) {
        QTableView* grid = form.Grid();
        const QRect cell = grid->visualRect(form.Model()->index(row, RegistryModel::Selected));
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, keys, cell.center());
    }
    static void ClickTitle(TOrderListForm& form, int column) {
        QHeaderView* header = form.Grid()->horizontalHeader();
        const int x = header->sectionViewportPosition(column) + header->sectionSize(column) / 2;
        QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, QPoint(x, header->height() / 2));
    }

private slots:
    void init() {
        root = std::make_unique<test::TempFolder>();
        catalog = std::make_unique<test::FixtureCatalog>();
        keys = std::make_unique<KeyStore>(root->Path() / "config");
        prompt = std::make_unique<RecordingPrompt>();
        clock = std::make_unique<FixedClock>(MakeDate(2026, 12, 9));
        ctx = std::make_unique<AppContext>(*prompt, *clock, *keys);
        ctx->paths.OrdersDir = root->Str() + "/Orders";
        ctx->paths.RegistryDir = root->Str() + "/Registry";
        ctx->paths.RecycledDir = root->Str() + "/Recycled";
        ctx->paths.ArchiveDir = root->Str() + "/Archive";
        ctx->setup = std::make_unique<TdvkSetup>(ctx->paths, *keys, *prompt);
        ctx->workspace = std::make_unique<Workspace>(catalog->Get(), *prompt, *clock);
        ctx->workspace->paths = ctx->paths;
        dialogs = test::FakeFileDialogs{};
        opened.clear();
    }
    void cleanup() {
        ctx.reset();
        catalog.reset();
    }

    void columnsAndMarking() {
        RegisterSamples();
        auto form = MakeForm();
        QStringList captions;
        for (int c = 0; c < form->Model()->columnCount(); ++c)
            captions << form->Model()->headerData(c, Qt::Horizontal, Qt::DisplayRole).toString();
        QCOMPARE(captions,
                 (QStringList{"[...]", "Номер заказа", "Дата", "Заказчик", "Объект", "Стоимость"}));
        QCOMPARE(Column(*form, RegistryModel::No), (QStringList{"10", "11", "12", "13"}));
        QCOMPARE(form->Model()->index(1, RegistryModel::RegDate).data().toString(),
                 QString("01.12.2026"));
        QVERIFY(!form->HasMarkedOrders());

        ClickMark(*form, 1);
        ClickMark(*form, 3, Qt::ShiftModifier);  // 1..3
        ClickMark(*form, 2);                     // toggles one back
        QCOMPARE(form->MarkedOrderFiles(),
                 (std::vector<std::string>{OrderFile("11").string(), OrderFile("13").string()}));
        QCOMPARE(form->Model()->index(1, 0).data(Qt::CheckStateRole).toInt(), int(Qt::Checked));

        // The title of the check box column: all when none is marked, else none.
        ClickTitle(*form, RegistryModel::Selected);
        QVERIFY(!form->HasMarkedOrders());
        ClickTitle(*form, RegistryModel::Selected);
        QCOMPARE(form->MarkedOrderFiles().size(), size_t(4));
        QCOMPARE(Column(*form, RegistryModel::No), (QStringList{"10", "11", "12", "13"}));
    }

    void sortingByTitles() {
        RegisterSamples();
        auto form = MakeForm();
        struct Case {
            int column;
            QStringList numbers;
        };
        const Case cases[] = {
            {RegistryModel::Customer, {"13", "11", "12", "10"}},  // letter case ignored
            {RegistryModel::RegDate, {"11", "13", "10", "12"}},
            {RegistryModel::Object, {"10", "13", "11", "12"}},
            {RegistryModel::No, {"10", "11", "12", "13"}},
        };
        for (const Case& c : cases) {
            form->Grid()->horizontalHeader()->setSortIndicator(c.column, Qt::AscendingOrder);
            ClickTitle(*form, c.column);  // a second click would turn the order round
            form->Model()->sort(c.column, Qt::AscendingOrder);
            QCOMPARE(Column(*form, RegistryModel::No), c.numbers);
        }
        // A title click checks the matching radio item of the sort menu.
        ClickTitle(*form, RegistryModel::Customer);
        QStringList checked;
        for (QAction* item : form->Menus().at(1)->actions())
            if (item->isChecked()) checked << item->text();
        QCOMPARE(checked, QStringList{"По Ф.И.О. заказчика"});

        // The current row and the marks follow their orders through a sort.
        ClickMark(*form, form->Model()->RowOfNumber("10"));
        form->SetCurrentNumber("12");
        form->Model()->sort(RegistryModel::No, Qt::DescendingOrder);
        QCOMPARE(form->CurrentNumber(), std::string("12"));
        QCOMPARE(form->MarkedOrderFiles(), (std::vector<std::string>{OrderFile("10").string()}));
    }

    void searchDateRangeAndFind() {
        RegisterSamples();
        auto form = MakeForm();
        struct Case {
            QString text;
            QStringList numbers;
        };
        const Case cases[] = {
            {"ива", {"10", "11", "13"}},  // anywhere in the customer, any letter case
            {"ИВАН", {"11", "13"}},
            {"склад", {"12"}},  // the object
            {"13", {"13"}},     // the number
            {"нет такого", {}},
            {"", {"10", "11", "12", "13"}},
        };
        auto* search = form->findChild<QLineEdit*>("Search");
        QVERIFY(search);
        for (const Case& c : cases) {
            search->clear();
            search->insert(c.text);  // typed text (QTest types Latin-1 only)
            QCOMPARE(Column(*form, RegistryModel::No), c.numbers);
        }
        // The registration dates from 2 to 3 December, both days included.
        form->findChild<QDateEdit*>("DateFrom")->setDate(QDate(2026, 12, 2));
        form->findChild<QDateEdit*>("DateTo")->setDate(QDate(2026, 12, 3));
        form->findChild<QCheckBox*>("DateFromOn")->setChecked(true);
        form->findChild<QCheckBox*>("DateToOn")->setChecked(true);
        QCOMPARE(Column(*form, RegistryModel::No), (QStringList{"10", "13"}));
        form->findChild<QCheckBox*>("DateFromOn")->setChecked(false);
        QCOMPARE(Column(*form, RegistryModel::No), (QStringList{"10", "11", "13"}));
        form->findChild<QCheckBox*>("DateToOn")->setChecked(false);

        // Find goes to the first row beginning with the text; nothing found keeps the row.
        form->SetCurrentNumber("12");
        form->Find("ива");
        QCOMPARE(form->CurrentNumber(), std::string("11"));
        form->Find("вано");
        QCOMPARE(form->CurrentNumber(), std::string("11"));
        QVERIFY(prompt->Silent());
    }

    void deleteAndArchive_data() {
        QTest::addColumn<bool>("recycle");
        QTest::newRow("into the recycle bin") << true;
        QTest::newRow("files stay") << false;
    }
    void deleteAndArchive() {
        QFETCH(bool, recycle);
        RegisterSamples();
        ctx->setup->MoveToRecycled = recycle;
        auto form = MakeForm();
        ClickMark(*form, 0);
        ClickMark(*form, 2);
        // Ctrl+Delete deletes the marked rows without asking.
        form->Grid()->setFocus();
        QTest::keyClick(form->Grid(), Qt::Key_Delete, Qt::ControlModifier);
        QCOMPARE(Column(*form, RegistryModel::No), (QStringList{"11", "13"}));
        QVERIFY(prompt->Texts(RecordingPrompt::Kind::Confirm).empty());
        QCOMPARE(fs::exists(OrderFile("10")), !recycle);
        QCOMPARE(fs::exists(fs::path(ctx->paths.RecycledDir) / "10.dfo"), recycle);
        QVERIFY(!form->HasMarkedOrders());

        // The menu's delete asks once; a "no" keeps everything.
        prompt->answers = {false};
        form->SetCurrentNumber("13");
        form->Action(RegistryCmd::Remove)->trigger();
        QCOMPARE(prompt->Texts(RecordingPrompt::Kind::Confirm),
                 (std::vector<std::string>{"Удалить заказ?"}));
        QCOMPARE(form->Model()->rowCount(), 2);

        // Archiving moves the file whatever the recycle setting says.
        prompt->answers = {true};
        form->Action(RegistryCmd::Archive)->trigger();
        QCOMPARE(Column(*form, RegistryModel::No), (QStringList{"11"}));
        QVERIFY(!fs::exists(OrderFile("13")));
        QVERIFY(fs::exists(fs::path(ctx->paths.ArchiveDir) / "13.dfo"));
        QCOMPARE(form->CurrentNumber(), std::string("11"));
    }

    // Another program holding the store's write lock: the delete fails as a whole with its
    // message, and the grid still shows every row.
    void lockedStore() {
        RegisterSamples();
        auto form = MakeForm();
        form->SetCurrentNumber("11");
        {
            auto other = Database::OpenStoreFile(StoreFile());
            WriteTransaction hold(*other);
            QTest::keyClick(form->Grid(), Qt::Key_Delete, Qt::ControlModifier);
        }
        const auto errors = prompt->Texts(RecordingPrompt::Kind::Error);
        QCOMPARE(errors.size(), size_t(1));
        QVERIFY(QString::fromStdString(errors[0]).startsWith("Ошибка удаления из реестра!"));
        QCOMPARE(form->Model()->rowCount(), 4);
        QCOMPARE(form->CurrentNumber(), std::string("11"));
        QVERIFY(fs::exists(OrderFile("11")));
    }

    // Files picked in the open dialog: one file keeps its plain message; of many, the files
    // that fail are listed once at the end and the others are entered. The grid shows the
    // new rows and stays on the row it was on.
    void registeringFiles_data() {
        QTest::addColumn<QStringList>("numbers");  // one file each; "" for no number
        QTest::addColumn<QStringList>("entered");
        QTest::addColumn<QString>("error");  // the one error shown, its start
        QTest::newRow("one file without number")
            << QStringList{""} << QStringList{} << QString("Загружаемый заказ не имеет номера!");
        QTest::newRow("one taken number")
            << QStringList{"11"} << QStringList{} << QString("Загружаемый заказ № 11 уже");
        QTest::newRow("many, two failing")
            << QStringList{"20", "", "11", "21"} << QStringList{"20", "21"}
            << QString("Не зарегистрированы заказы из файлов:\r\n\r\n");
        QTest::newRow("many, none failing")
            << QStringList{"20", "21"} << QStringList{"20", "21"} << QString();
    }
    void registeringFiles() {
        QFETCH(QStringList, numbers);
        QFETCH(QStringList, entered);
        QFETCH(QString, error);
        RegisterSamples();
        auto form = MakeForm();
        form->SetCurrentNumber("12");
        dialogs.openFiles = NewOrderFiles(numbers);
        form->Action(RegistryCmd::Register)->trigger();

        QCOMPARE(Column(*form, RegistryModel::No), QStringList({"10", "11", "12", "13"}) + entered);
        QCOMPARE(form->CurrentNumber(), std::string("12"));
        const auto errors = prompt->Texts(RecordingPrompt::Kind::Error);
        QCOMPARE(errors.size(), size_t(error.isEmpty() ? 0 : 1));
        if (error.isEmpty()) return;
        const QString shown = QString::fromStdString(errors[0]);
        QVERIFY2(shown.startsWith(error), qPrintable(shown));
        // In the list each failing file is named, with its message below it.
        if (numbers.size() > 1) {
            QVERIFY(shown.contains(dialogs.openFiles[1] + "\r\n    Загружаемый заказ не имеет"));
            QVERIFY(shown.contains(dialogs.openFiles[2] + "\r\n    Загружаемый заказ № 11"));
            QVERIFY(!shown.contains(dialogs.openFiles[0]));
        }
    }

    // "Отмена" of the progress stops before the next file: the files entered stay, nothing is
    // said about the stop, and the grid reloads on its row. A cancel while the store is held
    // by another program ends the wait at once, without the question whether to go on.
    void cancellingRegistration_data() {
        QTest::addColumn<bool>("locked");
        QTest::addColumn<QStringList>("entered");
        QTest::newRow("after two files") << false << QStringList{"20", "21"};
        QTest::newRow("waiting for the store") << true << QStringList{};
    }
    void cancellingRegistration() {
        QFETCH(bool, locked);
        QFETCH(QStringList, entered);
        RegisterSamples();
        auto form = MakeForm();
        form->SetCurrentNumber("12");
        dialogs.openFiles = NewOrderFiles({"20", "21", "22", "23"});
        QTimer canceller;
        connect(&canceller, &QTimer::timeout, form.get(), [&] {
            auto* progress = form->findChild<QProgressDialog*>("WorkProgress");
            if (!progress) return;
            const bool due =
                locked ? progress->labelText().startsWith("Ожидание") : progress->value() >= 2;
            if (due) progress->cancel();
        });
        canceller.start(0);
        std::unique_ptr<Database> other;
        std::unique_ptr<WriteTransaction> hold;
        if (locked) {
            other = Database::OpenStoreFile(StoreFile());
            hold = std::make_unique<WriteTransaction>(*other);
        }
        QElapsedTimer took;
        took.start();
        form->Action(RegistryCmd::Register)->trigger();
        QVERIFY(took.elapsed() < 4000);  // well within the store's wait
        hold.reset();

        QCOMPARE(Column(*form, RegistryModel::No), QStringList({"10", "11", "12", "13"}) + entered);
        QCOMPARE(form->CurrentNumber(), std::string("12"));
        QVERIFY(prompt->Silent());
    }

    // "Обновить данные" takes the row's file again; a row whose file is gone says so.
    void refreshingARow() {
        RegisterSamples();
        auto form = MakeForm();
        TdvkOrder order(*prompt, *clock);
        QVERIFY(order.LoadFromFile(OrderFile("12")));
        order.Customer = "Петрова";
        QVERIFY(order.SaveToFile(OrderFile("12")));
        form->SetCurrentNumber("12");
        form->Action(RegistryCmd::Refresh)->trigger();
        QCOMPARE(prompt->Texts(RecordingPrompt::Kind::Confirm),
                 (std::vector<std::string>{"Обновить данные по заказу?"}));
        QCOMPARE(form->CurrentNumber(), std::string("12"));
        QCOMPARE(form->Model()->FindRow("12")->Customer, std::string("Петрова"));
        QCOMPARE(form->findChild<QLineEdit*>("DetailCustomer")->text(), QString("Петрова"));

        fs::remove(OrderFile("11"));
        form->SetCurrentNumber("11");
        form->Action(RegistryCmd::Refresh)->trigger();
        const auto errors = prompt->Texts(RecordingPrompt::Kind::Error);
        QCOMPARE(errors.size(), size_t(1));
        QVERIFY(QString::fromStdString(errors[0]).startsWith("Невозможно найти файл заказа № 11!"));
        QCOMPARE(form->Model()->FindRow("11")->Customer, std::string("Иванов"));
        QCOMPARE(form->CurrentNumber(), std::string("11"));
    }

    void openingARow() {
        RegisterSamples();
        auto form = MakeForm();
        form->SetCurrentNumber("11");
        QTest::keyClick(form->Grid(), Qt::Key_Return);
        QCOMPARE(opened, QStringList{QString::fromStdString(OrderFile("11").string())});

        fs::remove(OrderFile("12"));
        form->SetCurrentNumber("12");
        form->Action(RegistryCmd::Open)->trigger();
        QCOMPARE(opened.size(), 1);
        // The registry keeps paths in upper case; a file that is gone keeps that spelling.
        const auto errors = prompt->Texts(RecordingPrompt::Kind::Error);
        QCOMPARE(errors.size(), size_t(1));
        const QString expected = QString::fromStdString(
            "Невозможно найти файл заказа № 12!\r\nФайл: " + OrderFile("12").string() + ".");
        QCOMPARE(QString::fromStdString(errors[0]).toLower(), expected.toLower());
    }

    void detailsPage() {
        RegisterSamples();
        {
            auto form = MakeForm();
            form->SetCurrentNumber("13");
            QCOMPARE(form->findChild<QLineEdit*>("DetailCustomer")->text(), QString("иваненко"));
            QVERIFY(form->findChild<QLineEdit*>("DetailCustomer")->isReadOnly());
            auto* note = form->findChild<QPlainTextEdit*>("DetailNote");
            QVERIFY(!note->isReadOnly());
            note->setFocus();
            QTest::keyClicks(note, "call first");
            form->SetCurrentNumber("10");  // leaving the row posts the remark
            QCOMPARE(note->toPlainText(), QString());
        }
        auto form = MakeForm();  // read again from the store
        form->SetCurrentNumber("13");
        QCOMPARE(form->findChild<QPlainTextEdit*>("DetailNote")->toPlainText(),
                 QString("call first"));
        QVERIFY(prompt->Silent());
    }

    void emptyRegistry() {
        auto form = MakeForm();
        QCOMPARE(form->Model()->rowCount(), 0);
        for (RegistryCmd c :
             {RegistryCmd::Open, RegistryCmd::Remove, RegistryCmd::Archive, RegistryCmd::Refresh})
            QVERIFY(!form->Action(c)->isEnabled());
        QVERIFY(form->Action(RegistryCmd::Register)->isEnabled());
        QVERIFY(form->findChild<QPlainTextEdit*>("DetailNote")->isReadOnly());
        form->Action(RegistryCmd::Open)->trigger();
        QVERIFY(prompt->Silent());
    }
};

QTEST_MAIN(OrderListFormTest)
#include "order_list_form_qtest.moc"
