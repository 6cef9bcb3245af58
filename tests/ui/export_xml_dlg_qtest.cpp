// The supplier export dialog: what it opens with (remembered header, else the firm's settings),
// the file name following code and number, and what OK leaves behind: the header in the key
// store (the date as 8 bytes), the request file, the question before replacing one and the
// offer to open it. A file that could not be written is not uploaded.
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QProgressDialog>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>
#include <QTimer>
#include <cstring>
#include <functional>

#include "app/app_context.h"
#include "app/setup.h"
#include "catalog/config/configuration.h"
#include "catalog/config/key_store.h"
#include "common/file_io.h"
#include "documents/order.h"
#include "exports/export_fixture.h"
#include "exports/request_params.h"
#include "ui/export_xml_dlg.h"
#include "ui/order_form.h"
#include "ui/prop_dlg_context.h"
#include "ui/prop_dlg_screenshot.h"

using namespace dvk;

// Each case builds a fresh export fixture, a key store in its config folder and an application
// context with its own export folder. opened and askedOpen record what the open-file callbacks
// were asked.
class ExportXmlDlgTest : public QObject {
    Q_OBJECT

    std::unique_ptr<test::ExportFixture> data;
    std::unique_ptr<KeyStore> keys;
    std::unique_ptr<AppContext> ctx;
    QStringList opened;
    int askedOpen = 0;

    QString ExportDir() const { return QString::fromStdString(ctx->paths.ExportDir); }
    // The first callback counts the question whether to open the written file and gives the fixed
    // answer. The second records each file it was asked to open.
    ExportXmlQuestions Questions(bool openIt) {
        return {[this, openIt](QWidget*) {
                    ++askedOpen;
                    return openIt;
                },
                [this](const QString& file) { opened << file; }};
    }
    // Runs the export with the dialog handled by act (which accepts or rejects it).
    bool Run(const std::function<void(TKDExpVBHDlg&)>& act, bool openIt = false) {
        // The zero timer fires inside the modal dialog's event loop. It finds the dialog and lets
        // act end it with accept or reject, and only then does RunExportXmlDlg return.
        QTimer::singleShot(0, this, [act] {
            auto* dialog = qobject_cast<TKDExpVBHDlg*>(QApplication::activeModalWidget());
            if (!dialog) qFatal("the export dialog is not open");
            act(*dialog);
        });
        return RunExportXmlDlg(nullptr, *ctx, &data->o.order, Questions(openIt));
    }
    // A server on 127.0.0.1 that takes connections and never answers; the account points at
    // it. Returns its socket, for the caller to close.
    int HangingServer() {
        // The address is zeroed, so port 0 lets the system choose a free port. With listen and no
        // accept, a client connects but never gets a byte back.
        const int listener = socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        if (bind(listener, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 ||
            listen(listener, 1) != 0)
            qFatal("no local server");
        // getsockname reads back the port the system chose, and the FTP settings are then pointed
        // at it.
        socklen_t len = sizeof addr;
        getsockname(listener, reinterpret_cast<sockaddr*>(&addr), &len);
        ctx->setup->ftpHost = "127.0.0.1";
        ctx->setup->ftpPort = ntohs(addr.sin_port);
        return listener;
    }
    // Once the upload's progress window shows, hands it to seen and presses its cancel button.
    void CancelUploadWhenShown(QTimer& watch, std::function<void(QProgressDialog&)> seen) {
        // Checks the top-level windows every 50 ms for a visible progress window. Stopping the
        // timer first makes seen run only once. The timer is captured by reference, so it must
        // outlive the upload.
        connect(&watch, &QTimer::timeout, this, [&watch, seen] {
            for (QWidget* w : QApplication::topLevelWidgets())
                if (auto* p = qobject_cast<QProgressDialog*>(w); p && p->isVisible()) {
                    watch.stop();
                    seen(*p);
                    // The progress window's push button is its cancel button, and clicking it ends
                    // the upload.
                    p->findChild<QPushButton*>()->click();
                    return;
                }
        });
        watch.start(50);
    }
    std::vector<std::string> Errors() const {
        return data->prompt.Texts(RecordingPrompt::Kind::Error);
    }

private slots:
    void init() {
        data = std::make_unique<test::ExportFixture>();
        // The clock is fixed, so the dialog's proposed date and the stored date can be compared
        // exactly.
        data->clock.Set(MakeDate(2026, 12, 13));
        keys = std::make_unique<KeyStore>(data->folder.Path() / "config");
        ctx = std::make_unique<AppContext>(data->prompt, data->clock, *keys);
        ctx->paths.ExportDir = (data->folder.Path() / "Export").string();
        // The firm code, name and upload flag set here are what the dialog shows when the key
        // store holds no header.
        ctx->setup = std::make_unique<TdvkSetup>(ctx->paths, *keys, data->prompt);
        ctx->setup->INN = "7701234567";
        ctx->setup->Name = "ООО Окна";
        ctx->setup->ftpUpload = true;
        ctx->workspace = std::make_unique<Workspace>(*data->catalog, data->prompt, data->clock);
        opened.clear();
        askedOpen = 0;
    }
    void cleanup() {
        // The context is built on the key store and on the fixture's prompt and clock, so it is
        // released before them.
        ctx.reset();
        keys.reset();
        data.reset();
    }

    void opensWithTheFirmsSettingsWhereNothingIsStored() {
        const bool ok = Run([this](TKDExpVBHDlg& d) {
            QCOMPARE(d.windowTitle(), QString("Экспорт XML"));
            QCOMPARE(test::Find<QLineEdit>(d, "firmCode")->text(), QString("7701234567"));
            QCOMPARE(test::Find<QLineEdit>(d, "firmName")->text(), QString("ООО Окна"));
            QCOMPARE(test::Find<QSpinBox>(d, "requestNo")->value(), 1);
            QCOMPARE(test::Find<QDateEdit>(d, "date")->date(), QDate(2026, 12, 13));
            QCOMPARE(test::Find<QLineEdit>(d, "orderList")->text(), QString("A-1"));
            QCOMPARE(test::Find<QLineEdit>(d, "comment")->text(), QString());
            // The default name is "Z", then the firm code, then the request number in four digits:
            // code 7701234567 and number 1 give Z77012345670001.xml.
            QCOMPARE(test::Find<QLineEdit>(d, "fileName")->text(),
                     ExportDir() + "/Z77012345670001.xml");
            QVERIFY(test::Find<QCheckBox>(d, "upload")->isChecked());
            // Every field is announced by its label.
            for (QLabel* label : d.findChildren<QLabel*>())
                QVERIFY2(label->buddy(), qPrintable(label->text()));
            // Rejecting gives false, stores no header, creates no export folder and asks nothing
            // about opening.
            d.reject();
        });
        QVERIFY(!ok);
        QVERIFY(!keys->ValueExists(kConfigKey, "FirmID"));
        QVERIFY(!std::filesystem::exists(ctx->paths.ExportDir));
        QCOMPARE(askedOpen, 0);
    }

    void opensWithTheRememberedHeaderAndTheNextNumber() {
        // A stored number of 5 makes the dialog offer 6, so the file name becomes Z77010006.xml.
        SaveRequestHeader(*keys, {"7701", "Фирма", 5, MakeDate(2026, 3, 5), "", ""}, "x.xml");
        Run([this](TKDExpVBHDlg& d) {
            QCOMPARE(test::Find<QLineEdit>(d, "firmCode")->text(), QString("7701"));
            QCOMPARE(test::Find<QLineEdit>(d, "firmName")->text(), QString("Фирма"));
            QCOMPARE(test::Find<QSpinBox>(d, "requestNo")->value(), 6);
            QCOMPARE(test::Find<QDateEdit>(d, "date")->date(), QDate(2026, 3, 5));
            QCOMPARE(test::Find<QLineEdit>(d, "fileName")->text(), ExportDir() + "/Z77010006.xml");
            d.reject();
        });
        QVERIFY(Errors().empty());
    }

    void fileNameFollowsCodeAndNumber() {
        TKDExpVBHDlg d({"7701", "", 5, MakeDate(2026, 3, 5), "", ""}, "/data/Export", false,
                       data->prompt);
        auto* file = test::Find<QLineEdit>(d, "fileName");
        QCOMPARE(file->text(), QString("/data/Export/Z77010005.xml"));
        // Changing the code rebuilds the name: code 12 with number 5 gives Z120005.xml.
        test::Find<QLineEdit>(d, "firmCode")->setText("12");
        QCOMPARE(file->text(), QString("/data/Export/Z120005.xml"));
        file->setText("/tmp/mine.xml");  // edited freely ...
        QCOMPARE(d.FileName(), QString("/tmp/mine.xml"));
        test::Find<QSpinBox>(d, "requestNo")->setValue(42);  // ... until the number changes
        QCOMPARE(file->text(), QString("/data/Export/Z120042.xml"));

        // A code no file name may hold keeps the dialog open and says why.
        test::Find<QLineEdit>(d, "firmCode")->setText("12/3");
        d.show();
        d.accept();
        QVERIFY(d.isVisible());
        QCOMPARE(Errors().size(), size_t{1});
        QVERIFY(Errors()[0].starts_with("Шифр фирмы [12/3]"));
    }

    void okRemembersTheHeaderWritesTheFileAndOffersToOpenIt() {
        const bool ok = Run(
            [](TKDExpVBHDlg& d) {
                test::Find<QLineEdit>(d, "firmCode")->setText("7701");
                test::Find<QSpinBox>(d, "requestNo")->setValue(5);
                test::Find<QDateEdit>(d, "date")->setDate(QDate(2026, 3, 5));
                test::Find<QLineEdit>(d, "comment")->setText("срочно");
                test::Find<QCheckBox>(d, "upload")->setChecked(false);
                d.accept();
            },
            true);
        QVERIFY(ok);
        const QString file = ExportDir() + "/Z77010005.xml";
        QCOMPARE(keys->ReadString(kConfigKey, "FirmID"), std::string("7701"));
        // The firm name was not changed in the dialog, so the name from the settings is stored.
        QCOMPARE(keys->ReadString(kConfigKey, "FirmName"), std::string("ООО Окна"));
        QCOMPARE(keys->ReadInt(kConfigKey, "OrderNo"), 5);
        QCOMPARE(keys->ReadString(kConfigKey, "FileName"), file.toStdString());
        // The date is stored as 8 raw bytes holding a double day count, read back here with
        // memcpy.
        const std::string date = keys->ReadBinary(kConfigKey, "OrderDate");
        QCOMPARE(date.size(), size_t{8});
        double days = 0;
        std::memcpy(&days, date.data(), 8);
        QCOMPARE(days, MakeDate(2026, 3, 5).Days);
        const std::string xml = ReadWholeFile(file.toStdString());
        QVERIFY(xml.find("FileName=\"Z77010005.xml\"") != std::string::npos);
        QVERIFY(xml.find("Comment=\"срочно\"") != std::string::npos);
        QCOMPARE(opened, QStringList{file});
        // Nothing else was asked or reported along the way.
        QVERIFY(data->prompt.Silent());
    }

    void anExistingFileIsReplacedOnlyWhenTheUserAgrees() {
        const std::string file = ctx->paths.ExportDir + "/Z77012345670001.xml";
        std::filesystem::create_directories(ctx->paths.ExportDir);
        WriteFileAtomically(file, "earlier");
        // The single answer declines the question about replacing the file.
        data->prompt.answers = {false};
        Run([](TKDExpVBHDlg& d) {
            test::Find<QCheckBox>(d, "upload")->setChecked(false);
            d.accept();
        });
        QCOMPARE(data->prompt.Texts(RecordingPrompt::Kind::Confirm),
                 std::vector<std::string>{"Файл [" + file + "] уже существует!\r\nПереписать?"});
        QCOMPARE(ReadWholeFile(file), std::string("earlier"));
        // Even when the file is kept, the open question is asked once, and it is answered no.
        QCOMPARE(askedOpen, 1);
        QVERIFY(opened.isEmpty());
    }

    // The server is one nobody listens on: an attempted upload would add its own failure.
    void aFileThatCouldNotBeWrittenIsNotUploaded() {
        data->o.order.Items(1).Active = true;  // an article the catalog does not know
        ctx->setup->ftpHost = "127.0.0.1";
        ctx->setup->ftpPort = 9;
        Run([](TKDExpVBHDlg& d) { d.accept(); });
        // Exactly one error means the upload added no failure of its own.
        QCOMPARE(Errors().size(), size_t{1});
        QVERIFY(Errors()[0].starts_with("Ошибка записи данных в файл экспорта XML "));
        QVERIFY(Errors()[0].find("[GHOST]") != std::string::npos);
        QCOMPARE(keys->ReadInt(kConfigKey, "OrderNo"), 1);  // remembered all the same
    }

    // A server that takes the connection and never answers: the upload waits in its worker
    // thread while the progress window's cancel button still answers.
    void cancelStopsAnUploadThatHangs() {
        const int listener = HangingServer();
        bool cancelled = false;
        QTimer watch;
        CancelUploadWhenShown(watch, [&](QProgressDialog&) { cancelled = true; });
        Run([](TKDExpVBHDlg& d) { d.accept(); });
        // The socket is closed only after the run returns, so it stays open for the whole upload.
        close(listener);
        QVERIFY(cancelled);
        QCOMPARE(Errors(), std::vector<std::string>{"Неудачная попытка отправки файла на сервер. "
                                                    "Операция прервана пользователем"});
        // The file was written before the upload began, and cancelling does not remove it.
        QVERIFY(std::filesystem::exists(ctx->paths.ExportDir + "/Z77012345670001.xml"));
    }

    // The order window's command: only with an included position, after its confirmation and,
    // for a partly included order, the second question.
    void theOrderWindowAsksBeforeExporting() {
        data->o.Save(data->folder.Path() / "a.dfo370");
        TOrderForm form(*ctx, OrderEditors{});
        QVERIFY(
            form.LoadOrder(QString::fromStdString((data->folder.Path() / "a.dfo370").string())));
        QAction* command = form.Action(OrderCmd::ExportXml);
        QVERIFY(command->isEnabled());
        // Yes to the export question and no to the partly-included one, so the export stops after
        // both questions.
        data->prompt.answers = {true, false};
        command->trigger();
        QCOMPARE(data->prompt.Texts(RecordingPrompt::Kind::Confirm),
                 (std::vector<std::string>{
                     "Экспортировать данные в формат \"XML\"?",
                     "Заказ включен в расчет не полностью!\r\nПродолжать работу с выборкой?"}));
        // With no active position left, refreshing the commands must disable the export command.
        for (int i = 0; i < form.Order().Count(); ++i) form.Order().Items(i).Active = false;
        form.UpdateCommands();
        QVERIFY(!command->isEnabled());
    }

    // Pictures to look at under a real X server (DVK_SCREENSHOT_DIR; not compared).
    void screenshots() {
        const QString dir = qEnvironmentVariable("DVK_SCREENSHOT_DIR");
        if (dir.isEmpty()) QSKIP("DVK_SCREENSHOT_DIR not set");
        TKDExpVBHDlg dialog(
            {"7701", "ООО \"Окна и двери\"", 5, MakeDate(2026, 3, 5), "A-1, B-1", "к понедельнику"},
            ExportDir(), true, data->prompt);
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        test::SaveScreenshot(dialog, dir + "/export-xml.png");
        dialog.hide();
        const int listener = HangingServer();
        QTimer watch;
        // The upload window is saved after a short wait, then cancelled by the watcher, which ends
        // the upload and lets the call return.
        CancelUploadWhenShown(watch, [&dir](QProgressDialog& p) {
            QTest::qWait(300);
            test::SaveScreenshot(p, dir + "/export-xml-upload.png");
        });
        // Runs the upload part directly with the header shown in the dialog, so the progress
        // window appears without an accepted dialog.
        ExportXmlRequest(nullptr, *ctx, &data->o.order, dialog.Header(),
                         ExportDir() + "/Z77010005.xml", true, Questions(false));
        close(listener);
    }
};

QTEST_MAIN(ExportXmlDlgTest)
#include "export_xml_dlg_qtest.moc"
