// The first start of a user without any configuration (a fresh home): the program offers to
// make one, opens it without the chooser, and from then on starts with the chooser as usual.
// A vendor folder that is no catalog keeps the dialog open and makes nothing.
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QtTest>
#include <memory>

#include "app/first_start_dlg.h"
#include "app/startup.h"
#include "catalog/catalog.h"
#include "catalog/config/configuration.h"
#include "catalog/config/key_store.h"
#include "catalog/config/user_dirs.h"
#include "support/recording_prompt.h"
#include "support/table_files.h"
#include "support/temp_folder.h"

namespace dvk {
namespace fs = std::filesystem;
using Kind = RecordingPrompt::Kind;

// Each test gets a fresh temporary home: init points HOME into it and unsets the XDG variables, so
// the user folders fall back to their defaults under that home, such as home/.local/share/dorvani
// for configurations.
class FirstStartTest : public QObject {
    Q_OBJECT

    // One run's start-up, with the first-start dialog driven as a user would.
    struct Run {
        // With no choose function, Prepare's callback returns an empty name, which PrepareRun
        // takes as the user declining the first start. The shipped data is looked up from a folder
        // with no installed share/dorvani next to it.
        explicit Run(const std::function<void(TFirstStartDlg&)>& choose = {}) : choose_(choose) {
            ctx.shippedDir = FindShippedData(DVK_SOURCE_DIR "/build/none");
        }
        // Hands PrepareRun a callback that is called only when no configuration exists. The
        // callback counts the offer, builds the first-start dialog over the shipped and user data
        // roots, lets choose_ drive it, and returns the name of the configuration the dialog
        // created.
        bool Prepare() {
            return PrepareRun(ctx, {}, random, UserCacheRoot() / "dorvani" / "temp", [this] {
                ++offered;
                TFirstStartDlg dialog(keys, prompt, {ctx.shippedDir, UserDataRoot()});
                if (!choose_) return std::string();
                choose_(dialog);
                return dialog.CreatedName();
            });
        }
        // keys, prompt and clock are declared before ctx because ctx is built from references to
        // them, and members are initialised in declaration order.
        KeyStore keys{UserConfigRoot()};
        RecordingPrompt prompt;
        FixedClock clock{DateTime{45000}};
        AppContext ctx{prompt, clock, keys};
        // A fixed seed makes every run's random choices repeatable.
        std::mt19937 random{3};
        int offered = 0;
        std::function<void(TFirstStartDlg&)> choose_;
    };

    // Held by a pointer so that init can create a new temporary folder for each test and cleanup
    // can remove it.
    std::unique_ptr<test::TempFolder> home_;

private slots:
    void init() {
        home_ = std::make_unique<test::TempFolder>();
        qputenv("HOME", (home_->Path() / "home").c_str());
        for (const char* xdg : {"XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME"})
            qunsetenv(xdg);
    }
    void cleanup() { home_.reset(); }

    void demoIsMadeAndOpenedThenTheChooserReturns() {
        Run first([](TFirstStartDlg& d) {
            QCOMPARE(d.windowTitle(), QString("Первый запуск"));
            QVERIFY(d.DemoChoice()->isChecked());
            QVERIFY(!d.NameEdit()->isEnabled());
            d.show();  // Enter takes the Demo, the choice already made
            QTest::keyClick(&d, Qt::Key_Return);
            QCOMPARE(d.result(), int(QDialog::Accepted));
        });
        QVERIFY(first.Prepare());
        QCOMPARE(first.offered, 1);
        QVERIFY(first.prompt.events.empty());  // no chooser, no message
        QCOMPARE(QString::fromStdString(first.ctx.paths.ConfigName), QString("Demo"));
        const fs::path demo = home_->Path() / "home" / ".local/share/dorvani/Demo";
        QCOMPARE(first.ctx.paths.CatalogDir, (demo / "Catalog").string());
        QCOMPARE(QString::fromStdString(first.ctx.setup->Name), QString("ООО «Северное окно»"));
        // The shipped order file under Data/Orders shows that the demo's data was copied, not just
        // its catalog.
        QVERIFY(fs::exists(demo / "Data" / "Orders" / "1431_25.dfo370"));

        // An older Demo without templates gains them at its next start.
        fs::remove_all(demo / "Reports");
        Run second;
        // Answers the configuration chooser with the first entry; offered staying 0 shows the
        // first-start dialog is skipped once a configuration exists.
        second.prompt.choices = {0};
        QVERIFY(second.Prepare());
        QCOMPARE(second.offered, 0);
        QCOMPARE(second.prompt.Texts(Kind::Choose), std::vector<std::string>{"Конфигурация"});
        QVERIFY(fs::exists(demo / "Reports" / "order_invoice.xml"));
    }

    void aFolderWithoutTheTablesKeepsTheDialogOpen() {
        test::TempFolder vendor;
        // The folder gets every required table except FrnSet.DB, so the error must name exactly
        // that one table.
        std::vector<std::string> tables = RequiredCatalogTables();
        std::erase(tables, "FrnSet.DB");
        test::WriteEmptyTables(vendor.Path(), tables);
        Run run([&](TFirstStartDlg& d) {
            d.FolderChoice()->setChecked(true);
            QVERIFY(d.NameEdit()->isEnabled());
            // Each label with an accelerator mark must have a buddy, or its shortcut would have no
            // field to move focus to.
            for (QLabel* label : d.findChildren<QLabel*>())
                if (label->text().startsWith("&")) QVERIFY(label->buddy());
            d.FolderEdit()->setText(QString::fromStdString(vendor.Path().string()));
            d.NameEdit()->setText("Поставщик");
            // accept() is called directly, so the dialog's own check of the folder decides; a
            // failed check leaves the result Rejected.
            d.accept();
            QCOMPARE(d.result(), int(QDialog::Rejected));  // still open for another folder
        });
        // After the failed creation, CreatedName is empty, so Prepare reports no configuration. No
        // configuration key and no folder named after the entered name may remain.
        QVERIFY(!run.Prepare());
        QCOMPARE(run.prompt.Texts(Kind::Error),
                 std::vector<std::string>{"В папке [" + vendor.Path().string() +
                                          "] нет таблиц каталога: FrnSet.DB"});
        QVERIFY(run.keys.SubKeys(kConfigKey).empty());
        QVERIFY(!fs::exists(home_->Path() / "home" / ".local/share/dorvani/Поставщик"));
    }

    void declinedFirstStartEndsQuietly() {
        Run run;
        QVERIFY(!run.Prepare());
        QCOMPARE(run.offered, 1);
        QVERIFY(run.prompt.events.empty());
    }

    // An installed binary in prefix/bin finds prefix/share/dorvani; a start folder with no
    // share/dorvani near it falls back to the source tree's data folder.
    void installedProgramFindsItsSharedData() {
        const fs::path prefix = home_->Path() / "usr";
        fs::create_directories(prefix / "bin");
        fs::create_directories(prefix / "share" / "dorvani" / "demo-catalog");
        QCOMPARE(FindShippedData(prefix / "bin"), prefix / "share" / "dorvani");
        QCOMPARE(FindShippedData(home_->Path()), fs::path(DVK_SOURCE_DIR "/data"));
    }
};

}  // namespace dvk

QTEST_MAIN(dvk::FirstStartTest)
#include "first_start_qtest.moc"
