// The FTP account dialog: the settings in its fields on opening, back in the settings on OK
// only; the port takes a whole number of up to eight digits; a text the settings file cannot
// hold is refused.
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QTest>

#include "app/setup.h"
#include "catalog/config/key_store.h"
#include "support/recording_prompt.h"
#include "support/temp_folder.h"
#include "ui/ftp_setup_dlg.h"
#include "ui/prop_dlg_context.h"
#include "ui/prop_dlg_screenshot.h"

using namespace dvk;

// Each test gets a fresh settings object from init, while root, paths, keys and prompt live for
// the whole run, so every test's key store points at the same temporary folder.
class FtpSetupDlgTest : public QObject {
    Q_OBJECT

    test::TempFolder root;
    PathSet paths;
    // Built from root's path, which works only because root is declared above it: members are
    // initialised in declaration order.
    KeyStore keys{root.Path()};
    RecordingPrompt prompt;
    // Held by pointer so init can build a new one per test; the settings object takes paths, keys
    // and prompt when it is constructed.
    std::unique_ptr<TdvkSetup> setup;

private slots:
    void init() {
        // Known values the dialog must show on opening; ftpUpload starts false so the test can see
        // the check box switch it on.
        setup = std::make_unique<TdvkSetup>(paths, keys, prompt);
        setup->ftpHost = "ftp.example.org";
        setup->ftpPort = 2121;
        setup->ftpUserName = "firm";
        setup->ftpPassword = "secret";
        setup->ftpDir = "/in";
        setup->ftpUpload = false;
        // Messages recorded while the settings were built are dropped, so later counts of errors
        // see only what the dialog does.
        prompt.events.clear();
    }

    void showsTheSettingsAndWritesThemBackOnOk() {
        TFTPSetupDlg d(*setup, prompt);
        QCOMPARE(d.windowTitle(), QString("Настройка FTP"));
        // Each field is found by its object name and must show its setting unchanged, the password
        // too, in normal echo mode; then it gets a new text. The new password has only Cyrillic
        // letters, which cp1251 can hold, so accept must take it.
        const struct {
            const char* name;
            const char* shown;
            const char* typed;
        } fields[] = {{"ftpHost", "ftp.example.org", "ftp.vendor.ru"},
                      {"ftpPort", "2121", "21"},
                      {"ftpUserName", "firm", "firm2"},
                      {"ftpPassword", "secret", "другой"},
                      {"ftpDir", "/in", "orders"}};
        for (const auto& f : fields) {
            auto* field = test::Find<QLineEdit>(d, f.name);
            QCOMPARE(field->text(), QString(f.shown));
            QCOMPARE(field->echoMode(), QLineEdit::Normal);
            field->setText(f.typed);
        }
        // Every label must have a buddy; when one lacks it, the failure message is that label's
        // text.
        for (QLabel* label : d.findChildren<QLabel*>())
            QVERIFY2(label->buddy(), qPrintable(label->text()));
        QVERIFY(!test::Find<QCheckBox>(d, "ftpUpload")->isChecked());
        test::Find<QCheckBox>(d, "ftpUpload")->setChecked(true);
        // accept is called directly; the new values are expected in setup only after it.
        d.accept();
        QCOMPARE(d.result(), int(QDialog::Accepted));
        QCOMPARE(setup->ftpHost, std::string("ftp.vendor.ru"));
        QCOMPARE(setup->ftpPort, 21);
        QCOMPARE(setup->ftpUserName, std::string("firm2"));
        QCOMPARE(setup->ftpPassword, std::string("другой"));
        QCOMPARE(setup->ftpDir, std::string("orders"));
        QVERIFY(setup->ftpUpload);
    }

    void cancelChangesNothing() {
        TFTPSetupDlg d(*setup, prompt);
        test::Find<QLineEdit>(d, "ftpHost")->setText("other");
        test::Find<QCheckBox>(d, "ftpUpload")->setChecked(true);
        // After reject, the typed host and the ticked check box must not reach setup.
        d.reject();
        QCOMPARE(setup->ftpHost, std::string("ftp.example.org"));
        QVERIFY(!setup->ftpUpload);
    }

    void portTakesUpToEightDigits() {
        TFTPSetupDlg d(*setup, prompt);
        auto* port = test::Find<QLineEdit>(d, "ftpPort");
        port->clear();
        // The keys arrive one by one: the field drops the two digits after the eighth and the
        // letter, leaving 12345678.
        QTest::keyClicks(port, "1234567890x");
        QCOMPARE(port->text(), QString("12345678"));
    }

    void aTextWithoutACp1251FormIsRefused() {
        TFTPSetupDlg d(*setup, prompt);
        // Shown first, so that isVisible after accept tells whether the dialog refused to close.
        d.show();
        test::Find<QLineEdit>(d, "ftpPassword")->setText("пароль🙂");
        d.accept();
        // The emoji has no cp1251 form, so the dialog stays open, reports exactly one error and
        // leaves the stored password as it was.
        QVERIFY(d.isVisible());
        QCOMPARE(prompt.Texts(RecordingPrompt::Kind::Error).size(), size_t{1});
        QCOMPARE(setup->ftpPassword, std::string("secret"));
    }

    // A picture to look at under a real X server (DVK_SCREENSHOT_DIR; not compared).
    void screenshots() {
        const QString dir = qEnvironmentVariable("DVK_SCREENSHOT_DIR");
        // Skipped unless the variable names a folder; waiting for the window to be exposed makes
        // sure it has been painted before the capture.
        if (dir.isEmpty()) QSKIP("DVK_SCREENSHOT_DIR not set");
        TFTPSetupDlg d(*setup, prompt);
        d.show();
        QVERIFY(QTest::qWaitForWindowExposed(&d));
        test::SaveScreenshot(d, dir + "/ftp-setup.png");
    }
};

QTEST_MAIN(FtpSetupDlgTest)
#include "ftp_setup_dlg_qtest.moc"
