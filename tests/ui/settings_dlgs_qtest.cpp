// The dialogs over the settings: options and firm data show the settings on opening and store
// them on OK only; the firm's logo previews any picture Qt reads and keeps a path to a missing
// or broken file with an empty preview; start-up asks for the firm data while a required
// field is empty. The about box and the vendor page show what they are given.
#include <QCheckBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QTableWidget>
#include <QTest>
#include <QToolButton>

#include "app/setup.h"
#include "catalog/config/key_store.h"
#include "support/fake_file_dialogs.h"
#include "support/recording_prompt.h"
#include "support/table_files.h"
#include "support/temp_folder.h"
#include "ui/about_dlg.h"
#include "ui/firm_info_dlg.h"
#include "ui/options_dlg.h"
#include "ui/prop_dlg_context.h"
#include "ui/vendor_page_dlg.h"

using namespace dvk;

// Shared fixture for every test below: root must be declared before keys, because members
// initialise in declaration order and keys is built from root.Path(). The same temporary folder
// serves all tests, so files written by one test remain for the next.
class SettingsDlgsTest : public QObject {
    Q_OBJECT

    test::TempFolder root;
    PathSet paths;
    KeyStore keys{root.Path() / "keys"};
    RecordingPrompt prompt;
    test::FakeFileDialogs dialogs;
    // Rebuilt by init() before each test, so edits a test makes to the settings never reach
    // another test.
    std::unique_ptr<TdvkSetup> setup;

    // Writes a 24 by 16 dark-green picture named name into the temporary folder in the given Qt
    // format and returns its path. qFatal stops the whole run if the picture cannot be written,
    // since later checks would then fail for an unrelated reason.
    QString Picture(const char* name, const char* format) {
        const QString file = QString::fromStdString((root.Path() / name).string());
        QImage image(24, 16, QImage::Format_RGB32);
        image.fill(Qt::darkGreen);
        if (!image.save(file, format)) qFatal("cannot write %s", name);
        return file;
    }

private slots:
    void init() {
        setup = std::make_unique<TdvkSetup>(paths, keys, prompt);
        setup->Name = "ООО Окна";
        setup->Phone1 = "222-33-44";
        setup->EMail = "info@okna.ru";
        // The logo points at a file that is never created, so every dialog opens without a preview
        // unless a test changes Logo.
        setup->Logo = (root.Path() / "нет такого.bmp").string();
        // Cleared here so that checks on prompt events and on dialog calls count only what the
        // current test caused.
        prompt.events.clear();
        dialogs = {};
    }

    // The expectation after the rejected pass, i != 2, requires the four switches other than
    // AutoReg to start true in a fresh setup.
    void optionsStoreTheSwitchesOnOkOnly() {
        const char* names[] = {"AlertIfNotFull", "AutoLoadCurrency", "AutoReg", "AutoOpenReg",
                               "MoveToRecycled"};
        // Indexed in step with names: each check box's object name equals the name of the member
        // it edits.
        bool TdvkSetup::*values[] = {&TdvkSetup::AlertIfNotFull, &TdvkSetup::AutoLoadCurrency,
                                     &TdvkSetup::AutoReg, &TdvkSetup::AutoOpenReg,
                                     &TdvkSetup::MoveToRecycled};
        (*setup).*values[2] = false;
        // Both passes use the same setup. After the rejected first pass nothing has changed, so
        // the accepted second pass flips every value from its starting state: AutoReg becomes true
        // and the others false.
        for (bool confirm : {false, true}) {
            TOptionsDlg d(*setup);
            QCOMPARE(d.windowTitle(), QString("Параметры"));
            for (size_t i = 0; i < std::size(names); ++i) {
                auto* box = test::Find<QCheckBox>(d, names[i]);
                QCOMPARE(box->isChecked(), (*setup).*values[i]);
                box->toggle();
            }
            confirm ? d.accept() : d.reject();
            for (size_t i = 0; i < std::size(names); ++i)
                QCOMPARE((*setup).*values[i], confirm ? i == 2 : i != 2);
        }
    }

    void firmDataStoredUntrimmedOnOkOnly() {
        {
            TFirmInfoDlg d(*setup, prompt, dialogs);
            QCOMPARE(d.windowTitle(), QString("Реквизиты фирмы"));
            // A label with no object name is a caption, and each caption must have a buddy field.
            // The failure message shows the label's text.
            for (QLabel* label : d.findChildren<QLabel*>())
                if (label->objectName().isEmpty())
                    QVERIFY2(label->buddy(), qPrintable(label->text()));
            QCOMPARE(test::Find<QLineEdit>(d, "Name")->text(), QString("ООО Окна"));
            test::Find<QLineEdit>(d, "Name")->setText("другое");
            d.reject();
            QCOMPARE(setup->Name, std::string("ООО Окна"));
        }
        TFirmInfoDlg d(*setup, prompt, dialogs);
        // Each FirmKey pairs the line edit's object name with the setup member it fills. The test
        // surrounds every value with spaces to check they survive untrimmed.
        for (const FirmKey& key : kFirmKeys)
            test::Find<QLineEdit>(d, key.name)->setText(QString(" %1 ").arg(key.name));
        d.accept();
        QCOMPARE(d.result(), int(QDialog::Accepted));
        for (const FirmKey& key : kFirmKeys)
            QCOMPARE((*setup).*key.field, " " + std::string(key.name) + " ");
    }

    void aTextTheSettingsFileCannotHoldIsRefused() {
        TFirmInfoDlg d(*setup, prompt, dialogs);
        // Shown so that isVisible() can prove the refused accept left the dialog open.
        d.show();
        // The emoji cannot be stored in the settings file's encoding, so accept raises exactly one
        // error and leaves Director at its empty starting value.
        test::Find<QLineEdit>(d, "Director")->setText("Иванов 🙂");
        d.accept();
        QVERIFY(d.isVisible());
        QCOMPARE(prompt.Texts(RecordingPrompt::Kind::Error).size(), size_t{1});
        QCOMPARE(setup->Director, std::string());
    }

    // Missing file, a file that is no picture, and pictures of formats beyond the bitmap.
    void theLogoPreviewShowsWhatReads() {
        // Has a bitmap extension but text content, so the preview depends on what Qt can decode,
        // not on the name.
        const auto notAPicture = root.Path() / "logo.bmp";
        test::WriteText(notAPicture, "не рисунок");
        const struct {
            QString path;
            bool preview;
        } cases[] = {{QString::fromStdString(setup->Logo), false},
                     {QString::fromStdString(notAPicture.string()), false},
                     {Picture("logo.png", "PNG"), true},
                     {Picture("logo.jpg", "JPG"), true},
                     {Picture("logo2.bmp", "BMP"), true}};
        // Accepting keeps the path exactly as it was, even when no preview could be made, and no
        // case raises any prompt.
        for (const auto& c : cases) {
            setup->Logo = c.path.toStdString();
            TFirmInfoDlg d(*setup, prompt, dialogs);
            QCOMPARE(d.HasPreview(), c.preview);
            d.accept();
            QCOMPARE(QString::fromStdString(setup->Logo), c.path);
        }
        QVERIFY(prompt.events.empty());
    }

    void theLogoButtonPutsTheChosenFileIntoTheField() {
        TFirmInfoDlg d(*setup, prompt, dialogs);
        QVERIFY(!d.HasPreview());
        dialogs.openFiles = {Picture("chosen.png", "PNG")};
        QTest::mouseClick(d.findChild<QToolButton*>(), Qt::LeftButton);
        QCOMPARE(dialogs.opens.size(), size_t{1});
        // The first filter must offer PNG, and some filter in the list must still offer BMP.
        QVERIFY(dialogs.opens[0].filters.front().contains("*.png"));
        QVERIFY(dialogs.opens[0].filters.join(' ').contains("*.bmp"));
        QCOMPARE(test::Find<QLineEdit>(d, "Logo")->text(), dialogs.openFiles.front());
        QVERIFY(d.HasPreview());
        dialogs.openFiles.clear();  // cancelled: the field keeps its path
        QTest::mouseClick(d.findChild<QToolButton*>(), Qt::LeftButton);
        QVERIFY(d.HasPreview());
    }

    void startUpNeedsNamePhoneAndEMail() {
        QVERIFY(FirmRequiredFilled(*setup));
        for (std::string TdvkSetup::*field :
             {&TdvkSetup::Name, &TdvkSetup::Phone1, &TdvkSetup::EMail}) {
            // Works on a copy, so each iteration clears only one field and *setup stays complete.
            TdvkSetup s = *setup;
            (s.*field).clear();
            QVERIFY(!FirmRequiredFilled(s));
        }
        // Address and Phone2 may be empty without blocking start-up.
        TdvkSetup s = *setup;
        s.Address.clear();
        s.Phone2.clear();
        QVERIFY(FirmRequiredFilled(s));
    }

    void aboutShowsTheVersions() {
        TAboutDlg d;
        QCOMPARE(d.windowTitle(), QString("О программе"));
        QCOMPARE(test::Find<QLabel>(d, "ProductName")->text(), QString("DORVANI ФУРНИТУРА"));
        auto* table = test::Find<QTableWidget>(d, "Versions");
        QStringList rows;
        for (int r = 0; r < table->rowCount(); ++r)
            rows << table->item(r, 0)->text() + "=" + table->item(r, 1)->text();
        QCOMPARE(rows, (QStringList{"Версия=3.81", "Сборка=" + BuildVersion(), "Редакция=Русская",
                                    "Версия *.dvk=26.12.2019", "Версия *.dsf=06.10.2015",
                                    "Модификация=3.81.5.400"}));
        QVERIFY(!BuildVersion().isEmpty());
    }

    // A settings file without the section, none at all, and one describing its vendor.
    void theVendorPageFallsBackToTheProgramsOwn() {
        const auto file = root.Path() / "DORovadirud.ini";
        // The file does not exist yet, and the result is still empty.
        QVERIFY(ReadVendorInfo(file).Empty());
        test::WriteText(file, "[Firm]\r\nName=ООО Окна\r\n");
        QVERIFY(ReadVendorInfo(file).Empty());
        {
            // The empty info makes the page fall back to the program's own vendor name.
            TVendorPageDlg d(ReadVendorInfo(file), root.Path());
            QCOMPARE(test::Find<QLabel>(d, "VendorName")->text(), QString("Dorvani ФУРНИТУРА"));
        }
        Picture("vendor.png", "PNG");
        // Written in CP1251 with CRLF line ends. Logo is a bare file name, resolved against the
        // folder passed to the dialog, where Picture put vendor.png.
        test::WriteText(file, ToCp1251("[Vendor]\r\nName=Поставщик\r\nAddress=Москва\r\n"
                                       "Logo=vendor.png\r\n"));
        const VendorInfo vendor = ReadVendorInfo(file);
        QCOMPARE(vendor.Name, QString("Поставщик"));
        TVendorPageDlg d(vendor, root.Path());
        QCOMPARE(test::Find<QLabel>(d, "VendorAddress")->text(), QString("Москва"));
        QVERIFY(!test::Find<QLabel>(d, "VendorLogo")->pixmap().isNull());
        // No phone is given, so its label is hidden.
        QVERIFY(test::Find<QLabel>(d, "VendorPhone")->isHidden());
    }
};

QTEST_MAIN(SettingsDlgsTest)
#include "settings_dlgs_qtest.moc"
