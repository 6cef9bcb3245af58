// The fittings dialog over a small catalog of one system (1201, family 1200): main complects
// for every sash role (one that does not fit the sash), handles and locks of every group,
// one property list, articles priced in currency 1. The dialog is driven through its lists
// as a user picks from them; the position is checked through its stored bytes.
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QSet>
#include <QTabWidget>
#include <QTableView>
#include <QTest>
#include <deque>
#include <optional>

#include "app/app_context.h"
#include "catalog/config/key_store.h"
#include "documents/order.h"
#include "support/engine_fixture.h"
#include "support/sample_position.h"
#include "ui/furn_filters.h"
#include "ui/furn_lists.h"
#include "ui/furn_preview.h"
#include "ui/set_furn_dlg.h"

using namespace dvk;
using Codes = QStringList;

namespace {

// init() turns each role into a complect of the given Group and SubGroup, with four sides, a
// simple element and an article priced 10.5.
struct Role {
    const char* code;
    int group, subGroup;
    int maxSide;  // longest side the complect takes, mm
};

// Every complect's sides: four of them, none longer than maxSide.
void AddSides(test::EngineFixture& f, const std::string& code, int maxSide) {
    // Sides 1 to 4 each get MaxSize maxSide and MaxAngle 360, and only side 3 is marked Handled.
    for (int side = 1; side <= 4; ++side)
        f.Add("FrnSide.DB", {{"ID", code},
                             {"Side", side},
                             {"MaxSize", maxSide},
                             {"MaxAngle", 360.0},
                             {"Handled", side == 3 ? 1 : 0}});
}

}  // namespace

// Each case gets a fresh catalog, context and order from init(). The dialog edits a position of
// that order, and only a successful OK changes it.
class SetFurnDlgTest : public QObject {
    Q_OBJECT

    std::unique_ptr<test::EngineFixture> f;
    std::unique_ptr<test::TempFolder> root;
    std::unique_ptr<KeyStore> keys;
    std::unique_ptr<AppContext> ctx;
    std::unique_ptr<TdvkOrder> order;
    FixedClock clock{DateTime{45000}};

    // HX is half the width and HY the rest, so together they always make the full width. For
    // example, 1201 gives 600 and 601. The systems, colour and falz, stulp and sash types match
    // the fixture's catalog rows and the order's values.
    TdvkConstruction& Position(ShapeKind kind, int width, int height,
                               ProductType type = ProductType::Window) {
        TdvkConstruction& pos = order->Add();
        const int half = width / 2;
        pos.BuildContour(
            {.Width = width, .Height = height, .Kind = kind, .HX = half, .HY = width - half}, 201);
        pos.ObjectType = type;
        pos.PosNo = "1";
        pos.Number = 2;
        pos.FurnSys = "1201";
        pos.ProfSys = "PVC13";
        pos.Color = "WHT";
        pos.FalzType = 101;
        pos.StulpType = 301;
        pos.FlugelType = 401;
        return pos;
    }

    // Looks a list up by object name; the result is null if no list has that name.
    static FurnListBox* List(TSetFurnDlg& d, const char* name) {
        return d.findChild<FurnListBox*>(name);
    }
    // The codes a list offers when it opens.
    static Codes Offered(TSetFurnDlg& d, const char* name) {
        Codes out;
        // Collects the code of each row the list offers when it opens.
        for (const ListRow& row : List(d, name)->Offered()) out << QString::fromStdString(row.Code);
        return out;
    }
    // Picks code from the open list, as a user would.
    static void Pick(TSetFurnDlg& d, const char* name, const QString& code) {
        FurnListBox* list = List(d, name);
        // The list is refilled before findData because its rows are read when it opens. activated
        // is emitted by hand because setCurrentIndex alone does not emit it, and activated is the
        // signal of a user's pick.
        list->Refill();
        const int i = list->findData(code);
        // A failing QVERIFY2 returns only from this helper. The failure is still recorded, but the
        // caller goes on.
        QVERIFY2(i >= 0, qPrintable(code));
        list->setCurrentIndex(i);
        emit list->activated(i);
    }
    // Changes one column of a complect row through Locate, Edit, SetField and Post. If the row is
    // missing, the helper stops with a recorded failure.
    void SetPropKey(const std::string& complect, int key) {
        Table& comp = f->Cat().FrnComp;
        QVERIFY(comp.Locate("ID", FieldValue(complect)));
        comp.Edit();
        comp.SetField("PropKey", FieldValue(int64_t{key}));
        comp.Post();
    }
    std::vector<std::string> Errors() const {
        return f->prompt.Texts(RecordingPrompt::Kind::Error);
    }
    // Lists each item of the sash as "ID xCount". The list is empty when the sash has no FurnComp.
    static std::vector<std::string> ItemIds(const TdvkFlugel& sash) {
        std::vector<std::string> ids;
        if (sash.FurnComp)
            for (const auto& it : sash.FurnComp->Items)
                ids.push_back(it->ID + " x" + std::to_string(it->Count));
        return ids;
    }

private slots:
    // One furniture system, 1201 in group 1. Profile PVC13 maps to the furniture system family
    // 1200, and colour WHT belongs to system 1201.
    void init() {
        f = std::make_unique<test::EngineFixture>();
        f->Add(
            "SysList.DB",
            {{"ID", "1201"}, {"Group", 1}, {"Use", 1}, {"CommonGrp", 1201}, {"Name", "Комфорт"}});
        f->Add("SysProf.DB", {{"SchlSysID", "PVC13"}, {"FurnSysID", "1200"}, {"Name", "ПВХ"}});
        f->Add("SysColor.db", {{"ID", "WHT"}, {"System", "1201"}});
        // NARROW's sides take at most 300 mm, less than the test sashes, and OTHERMAT has Material
        // 2 while the order uses 1. Neither is ever offered in mainComplectsFollowTheSashRole.
        // DOOR is the only group 11 complect, and it is offered for doors.
        const Role roles[] = {
            {"SINGLE", 10, 0, 3000}, {"NARROW", 10, 0, 300},    {"ML", 10, 11, 3000},
            {"PR22", 10, 22, 3000},  {"PR23", 10, 23, 3000},    {"PR24", 10, 24, 3000},
            {"DOOR", 11, 0, 3000},   {"OTHERMAT", 10, 0, 3000}, {"PL13", 10, 13, 3000},
            {"MR", 10, 21, 3000},
        };
        for (const Role& r : roles) {
            f->AddComplect(r.code, {{"Group", r.group},
                                    {"SubGroup", r.subGroup},
                                    {"Use", 1},
                                    {"CommonGrp", 1200},
                                    {"Material", r.code == std::string("OTHERMAT") ? 2 : 1}});
            AddSides(*f, r.code, r.maxSide);
            // Each role gets element E-<code> and article A-<code>. These A- articles are the
            // items the specification page lists.
            f->AddSimple(r.code, std::string("E-") + r.code, std::string("A-") + r.code);
            f->AddArticle(std::string("A-") + r.code, {{"Currency", 1}, {"Price", 10.5}});
        }
        // Bare complects for the handle and lock groups, without sides or articles; the handle and
        // lock lists offer them.
        for (int group : {30, 31, 33, 34, 40, 41, 42, 43, 44})
            f->AddComplect("G" + std::to_string(group),
                           {{"Group", group}, {"Use", 1}, {"CommonGrp", 1200}});
        // HAND at 2.0 is what the item editor types in itemListPageAndHandCorrections. Three of
        // them add 3 × 2.0 = 6 to the price.
        f->AddArticle("HAND", {{"Currency", 1}, {"Price", 2.0}});
        // Property list 7 of the single-sash complect: micro-ventilation, "Да" by default.
        f->Add("SysProp.DB",
               {{"ID", 11}, {"GroupName", "Микропроветривание"}, {"ValueName", "Нет"}});
        f->Add("SysProp.DB",
               {{"ID", 12}, {"GroupName", "Микропроветривание"}, {"ValueName", "Да"}});
        // Values 11 and 12 both belong to property list 7, and 12 ("Да") is the default.
        f->Add("FrnProp.db", {{"ID", 11}, {"PropKey", 7}});
        f->Add("FrnProp.db", {{"ID", 12}, {"PropKey", 7}, {"Default", 1}});
        // Only SINGLE is linked to property list 7 to begin with;
        // sharedPropertyListGoesToTheHigherSlot also links G30.
        SetPropKey("SINGLE", 7);

        root = std::make_unique<test::TempFolder>();
        keys = std::make_unique<KeyStore>(root->Path() / "config");
        ctx = std::make_unique<AppContext>(f->prompt, clock, *keys);
        ctx->setup = std::make_unique<TdvkSetup>(ctx->paths, *keys, f->prompt);
        // itemListPageAndHandCorrections checks afterwards that OK left DefProfWidth at 70.
        ctx->setup->DefProfWidth = 70;
        ctx->setup->DefProfThickness = 68;
        ctx->workspace = std::make_unique<Workspace>(f->Cat(), f->prompt, clock);
        order = std::make_unique<TdvkOrder>(f->prompt, clock);
        // A single rate of 1.0 for currency 1 keeps the article prices unchanged in totals, so
        // 10.5 + 10.5 shows as 21.0000.
        order->Currencies = {{1, 1.0f}};
        order->CurCurrency = 1;
        order->Material = 1;
        order->FalzType = 101;
        order->StulpType = 301;
        order->FlugelType = 401;
        // Clearing the messages from setup means each case sees only what its own steps raised.
        f->prompt.events.clear();
    }
    // Resets run from the users to what they use: the order and the context go before the keys,
    // the folder and the fixture whose prompt the context was given.
    void cleanup() {
        order.reset();
        ctx.reset();
        keys.reset();
        root.reset();
        f.reset();
    }

    // Screen readers name every field by its label, and the pages by their tabs.
    void fieldsAreLabelledAndPagesNamed() {
        // Picking SINGLE brings its property picker "prop0=10", which is among the fields that
        // must have a label.
        TdvkConstruction& pos = Position(ShapeKind::Rectangle, 1200, 1400);
        TSetFurnDlg d(*ctx, *order, pos);
        Pick(d, "mainComplect", "SINGLE");
        QSet<QWidget*> labelled;
        for (QLabel* label : d.findChildren<QLabel*>())
            if (label->buddy()) labelled.insert(label->buddy());
        QList<QWidget*> fields;
        for (FurnListBox* list : d.findChildren<FurnListBox*>()) fields << list;
        for (const char* name : {"handleHeight", "profWidth", "profThickness", "prop0=10"})
            fields << d.findChild<QWidget*>(name);
        // Seven common lists, seven complect lists, three named fields and the property picker: 18
        // widgets, each of which must be the buddy of some label.
        QCOMPARE(fields.size(), 7 + 7 + 4);  // common lists, complect lists, the rest
        for (QWidget* field : fields)
            QVERIFY2(labelled.contains(field), qPrintable(field->objectName()));
        auto* pages = d.findChild<QTabWidget*>("pages");
        QStringList names;
        for (int i = 0; i < pages->count(); ++i) names << pages->tabText(i);
        QCOMPARE(names, (QStringList{"Комплектация", "Доп. комплектация", "Спецификация"}));
        // The focus chain runs from the property header straight to its picker.
        QCOMPARE(d.findChild<QWidget*>("propHeader0")->nextInFocusChain(),
                 d.findChild<QWidget*>("prop0=10"));
    }

    // The lists read their rows with the catalog's own filter texts and leave the shared
    // tables unfiltered.
    void filterTexts() {
        const ComplectScope s{1201, 3};
        const KindFilters window = KindFiltersFor(ProductType::Window);
        const KindFilters door = KindFiltersFor(ProductType::DoorWithThreshold);
        // Single quotes inside values are doubled, so 12'01 becomes '12''01'. An empty furniture
        // system gives an empty strike plate filter. The door lock groups for handle 34 are 41, 44
        // and 42, while window handle 30 gives 40 and 42. PropertyValueFilter(20, …) covers IDs 20
        // to 29.
        const std::pair<std::string, std::string> cases[] = {
            {SystemFilter(), "Group=1 and Use=1"},
            {StrikePlateFilter("1201"), "FurnSysID='1200'"},
            {StrikePlateFilter(""), ""},
            {ColorFilter("12'01"), "System='12''01'"},
            {MainComplectFilter(s, window, MainSubGroups(SashMode::TwoLeftMain, 2)),
             "(CommonGrp=1201 or CommonGrp=1200 or CommonGrp=0) and (Group=10 or Group=12) and "
             "(SubGroup=22 or SubGroup=23 or SubGroup=24) and Use=1 and (Material=3 or "
             "Material=0)"},
            {HandleFilter(s, door),
             "(CommonGrp=1201 or CommonGrp=1200 or CommonGrp=0) and (Group=31 or Group=33 or "
             "Group=34 or Group=32) and Use=1 and (Material=3 or Material=0)"},
            {HingeFilter(s, window),
             "(CommonGrp=1201 or CommonGrp=1200 or CommonGrp=0) and (Group=20 or Group=22) and "
             "Use=1 and (Material=3 or Material=0)"},
            {LockFilter(s, door, 34),
             "(CommonGrp=1201 or CommonGrp=1200 or CommonGrp=0) and (Group=41 or Group=44 or "
             "Group=42) and Use=1 and (Material=3 or Material=0)"},
            {LockFilter(s, window, 30),
             "(CommonGrp=1201 or CommonGrp=1200 or CommonGrp=0) and (Group=40 or Group=42) and "
             "Use=1 and (Material=3 or Material=0)"},
            {CylinderFilter(s),
             "(CommonGrp=1201 or CommonGrp=1200 or CommonGrp=0) and Group=45 and Use=1 and "
             "(Material=3 or Material=0)"},
            {DoorCloserFilter(s),
             "(CommonGrp=1201 or CommonGrp=1200 or CommonGrp=0) and Group=50 and Use=1 and "
             "(Material=3 or Material=0)"},
            {BoltsFilter(s),
             "(CommonGrp=1201 or CommonGrp=1200 or CommonGrp=0) and Group=46 and Use=1"},
            {PropertyValueFilter(20, "RC'2"), "(ID >=20 and ID < 30 and ValueName='RC''2')"},
        };
        for (const auto& [text, expected] : cases) QCOMPARE(text, expected);

        TdvkConstruction& pos = Position(ShapeKind::Rectangle, 1200, 1400);
        TSetFurnDlg d(*ctx, *order, pos);
        // Every list is refilled, and afterwards none of the shared catalog tables may be left
        // filtered.
        for (FurnListBox* list : d.findChildren<FurnListBox*>()) list->Refill();
        for (Table* t : {&f->Cat().FrnComp, &f->Cat().SysList, &f->Cat().SysProf,
                         &f->Cat().SysColor, &f->Cat().FalzList})
            QVERIFY2(!t->Filtered(), t->Name().c_str());
    }

    void withoutPositionSaysSoAndRefuses() {
        // With no position, the call returns false and shows one error.
        QVERIFY(!RunSetFurnDlg(nullptr, *ctx, *order, nullptr));
        QCOMPARE(Errors(), std::vector<std::string>{"Указатель на текущий объект = nil!"});
    }

    // The main complect list offers the sub-groups of the sash's role, and only complects
    // whose sides fit the sash and whose material is the order's or any.
    void mainComplectsFollowTheSashRole_data() {
        QTest::addColumn<int>("kind");
        QTest::addColumn<int>("type");
        QTest::addColumn<int>("sash");
        QTest::addColumn<Codes>("offered");
        const int window = int(ProductType::Window), door = int(ProductType::DoorWithThreshold);
        QTest::newRow("single window")
            << int(ShapeKind::Rectangle) << window << 1 << Codes{"SINGLE"};
        QTest::newRow("single door") << int(ShapeKind::Rectangle) << door << 1 << Codes{"DOOR"};
        QTest::newRow("left main, left")
            << int(ShapeKind::TwoLeftMain) << window << 1 << Codes{"ML"};
        QTest::newRow("left main, right")
            << int(ShapeKind::TwoLeftMain) << window << 2 << Codes{"PR22", "PR23", "PR24"};
        QTest::newRow("right main, left")
            << int(ShapeKind::TwoRightMain) << window << 1 << Codes{"PL13"};
        QTest::newRow("right main, right")
            << int(ShapeKind::TwoRightMain) << window << 2 << Codes{"MR"};
    }
    // The sash is selected before the offer is read, so the list reflects that sash's role.
    void mainComplectsFollowTheSashRole() {
        QFETCH(int, kind);
        QFETCH(int, type);
        QFETCH(int, sash);
        QFETCH(Codes, offered);
        TdvkConstruction& pos = Position(ShapeKind(kind), 1200, 1400, ProductType(type));
        TSetFurnDlg d(*ctx, *order, pos);
        d.SelectSash(sash);
        QCOMPARE(d.EditedSash(), sash);
        QCOMPARE(Offered(d, "mainComplect"), offered);
    }

    void lockGroupsFollowTheHandle_data() {
        QTest::addColumn<QString>("handle");
        QTest::addColumn<Codes>("locks");
        QTest::newRow("33") << "G33" << Codes{"G41", "G42", "G43"};
        QTest::newRow("34") << "G34" << Codes{"G41", "G42", "G44"};
        QTest::newRow("other") << "G31" << Codes{"G41", "G42", "G43", "G44"};
    }
    void lockGroupsFollowTheHandle() {
        QFETCH(QString, handle);
        QFETCH(Codes, locks);
        TdvkConstruction& pos =
            Position(ShapeKind::Rectangle, 900, 2100, ProductType::DoorWithThreshold);
        TSetFurnDlg d(*ctx, *order, pos);
        // Doors offer handles G31, G33 and G34 but not G30.
        QCOMPARE(Offered(d, "handle"), (Codes{"G31", "G33", "G34"}));
        Pick(d, "lock", "G41");
        Pick(d, "handle", handle);
        // A lock is picked first so the check can show that choosing a handle clears it.
        QCOMPARE(List(d, "lock")->Code(), std::string());  // a new handle drops the lock
        // The lock groups offered depend on the handle: G33 gives 41, 42 and 43; G34 gives 41, 42
        // and 44; any other handle gives all four.
        QCOMPARE(Offered(d, "lock"), locks);
    }

    void switchingSashesKeepsEachSashsChoices() {
        TdvkConstruction& pos = Position(ShapeKind::TwoLeftMain, 1200, 1400);
        TSetFurnDlg d(*ctx, *order, pos);
        auto* leftSash = d.findChild<QWidget*>("leftSash");
        QVERIFY(leftSash->property("text").toString().endsWith(" (Главная)"));
        Pick(d, "mainComplect", "ML");
        // Turning on the own height fills the field with 700 for this 1400 mm high position.
        d.findChild<QCheckBox*>("userHeight")->click();
        auto* height = d.findChild<QLineEdit*>("handleHeight");
        QCOMPARE(height->text(), QString("700"));
        height->setText("650");
        // editingFinished is emitted by hand because setText does not emit it, and the dialog
        // takes the value on that signal.
        emit height->editingFinished();
        d.SelectSash(2);
        // Sash 2 starts with no complect and no own height; the first sash's choices do not leak
        // into it.
        QCOMPARE(List(d, "mainComplect")->Code(), std::string());
        QVERIFY(!d.findChild<QCheckBox*>("userHeight")->isChecked());
        Pick(d, "mainComplect", "PR23");
        d.SelectSash(1);
        QCOMPARE(List(d, "mainComplect")->Code(), std::string("ML"));
        QCOMPARE(height->text(), QString("650"));
        // Buffer(2) holds sash 2's codes while sash 1 is shown.
        QCOMPARE(d.Buffer(2).Codes.Main, std::string("PR23"));
        d.SelectSash(2);
        QCOMPARE(List(d, "mainComplect")->Code(), std::string("PR23"));
        // The preview put both complects on the working copy, not on the position.
        QCOMPARE(d.WorkingCopy().Flugel1->FurnComp->MainComplect, std::string("ML"));
        QCOMPARE(d.WorkingCopy().Flugel1->FurnComp->UserHandleHeight, 650);
        QVERIFY(!pos.Flugel1->FurnComp);
    }

    // The default "Да" is value 12. Choosing "Нет" stores "0=11", which is slot 0 with value ID
    // 11. A new dialog on the same position shows "Нет" again.
    void propertyChoicesAreStoredAndShownAgain() {
        TdvkConstruction& pos = Position(ShapeKind::Rectangle, 1200, 1400);
        TSetFurnDlg d(*ctx, *order, pos);
        Pick(d, "mainComplect", "SINGLE");
        auto* picker = d.findChild<QComboBox*>("prop0=10");
        QVERIFY(picker);
        QCOMPARE(picker->currentText(), QString("Да"));  // the default value
        picker->setCurrentIndex(picker->findText("Нет"));
        d.accept();
        QCOMPARE(d.result(), int(QDialog::Accepted));
        QCOMPARE(pos.Flugel1->FurnComp->Properties, std::vector<std::string>{"0=11"});

        TSetFurnDlg again(*ctx, *order, pos);
        QCOMPARE(again.findChild<QComboBox*>("prop0=10")->currentText(), QString("Нет"));
    }

    // Two chosen complects with one property list: the list's properties belong to the higher
    // slot when the pages are built together; choosing one complect rebuilds only its page.
    void sharedPropertyListGoesToTheHigherSlot() {
        // G30 is linked to the same property list 7 as SINGLE, so picking both builds a picker in
        // slot 0 and in slot 1, and OK stores the default 12 for each.
        SetPropKey("G30", 7);
        TdvkConstruction& pos = Position(ShapeKind::Rectangle, 1200, 1400);
        TSetFurnDlg d(*ctx, *order, pos);
        Pick(d, "mainComplect", "SINGLE");
        Pick(d, "handle", "G30");
        QVERIFY(d.findChild<QComboBox*>("prop0=10"));
        QVERIFY(d.findChild<QComboBox*>("prop1=10"));
        d.accept();
        QCOMPARE(pos.Flugel1->FurnComp->Properties, (std::vector<std::string>{"0=12", "1=12"}));

        TSetFurnDlg again(*ctx, *order, pos);
        // A dialog that builds every page at once gives the shared list only to slot 1.
        QVERIFY(!again.findChild<QComboBox*>("prop0=10"));
        QVERIFY(again.findChild<QComboBox*>("prop1=10"));
    }

    void rebateSizeAndOwnHandleHeight() {
        TdvkConstruction& pos = Position(ShapeKind::Rectangle, 1200, 1400);
        TSetFurnDlg d(*ctx, *order, pos);
        // The label shows the rebate size as width x height.
        QCOMPARE(d.findChild<QLabel*>("falzSize")->text(), QString("1200 x 1400"));
        auto* own = d.findChild<QCheckBox*>("userHeight");
        auto* height = d.findChild<QLineEdit*>("handleHeight");
        QVERIFY(own->isEnabled());
        QVERIFY(!height->isEnabled());
        own->click();
        QCOMPARE(height->text(), QString("700"));
        // Refused: text, nothing, and heights outside the sash; the last good value stays.
        for (const char* bad : {"семьсот", "", "1401", "0", "-5"}) {
            f->prompt.events.clear();
            height->setText(bad);
            emit height->editingFinished();
            QCOMPARE(Errors().size(), size_t(1));
            QCOMPARE(height->text(), QString("700"));
        }
        own->click();
        // Turning the own height off sets the field back to "0".
        QCOMPARE(height->text(), QString("0"));
    }

    void ownHandleHeightNeedsTheSetting() {
        // With UserDefineHeight off, the own-height check box is disabled.
        ctx->setup->UserDefineHeight = false;
        TdvkConstruction& pos = Position(ShapeKind::Rectangle, 1200, 1400);
        TSetFurnDlg d(*ctx, *order, pos);
        QVERIFY(!d.findChild<QCheckBox*>("userHeight")->isEnabled());
    }

    void okNeedsTheMainComplects_data() {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("left");
        QTest::addColumn<QString>("right");
        QTest::addColumn<QString>("message");
        QTest::newRow("single") << int(ShapeKind::Rectangle) << ""
                                << ""
                                << "Не указан комплект фурнитуры!";
        QTest::newRow("no left") << int(ShapeKind::TwoLeftMain) << ""
                                 << "PR22"
                                 << "Не указан левый комплект фурнитуры!";
        QTest::newRow("no right") << int(ShapeKind::TwoLeftMain) << "ML"
                                  << ""
                                  << "Не указан правый комплект фурнитуры!";
    }
    void okNeedsTheMainComplects() {
        QFETCH(int, kind);
        QFETCH(QString, left);
        QFETCH(QString, right);
        QFETCH(QString, message);
        TdvkConstruction& pos = Position(ShapeKind(kind), 1200, 1400);
        // A byte snapshot taken before the dialog opens shows that a refused OK leaves the
        // position unchanged.
        const std::string before = test::BytesOf(pos);
        TSetFurnDlg d(*ctx, *order, pos);
        if (!left.isEmpty()) Pick(d, "mainComplect", left);
        if (!right.isEmpty()) {
            d.SelectSash(2);
            Pick(d, "mainComplect", right);
        }
        d.accept();
        QCOMPARE(d.result(), int(QDialog::Rejected));
        QCOMPARE(Errors(), std::vector<std::string>{message.toStdString()});
        QCOMPARE(test::BytesOf(pos), before);
    }

    // A stored complect the catalog does not know: OK says why, outlines the sash, and the
    // position stays as it was.
    void unknownComplectLeavesThePositionUntouched_data() {
        QTest::addColumn<int>("kind");
        QTest::addColumn<int>("ghostSash");
        QTest::newRow("single") << int(ShapeKind::Rectangle) << 1;
        QTest::newRow("passive sash") << int(ShapeKind::TwoLeftMain) << 2;
        QTest::newRow("main sash") << int(ShapeKind::TwoLeftMain) << 1;
    }
    // The position gets stored complects directly: GHOST on ghostSash, otherwise ML on sash 1 and
    // PR22 on sash 2. The second pass is skipped for a single sash. Profile system and colour are
    // set to the position's values, so only the unknown code makes OK fail.
    void unknownComplectLeavesThePositionUntouched() {
        QFETCH(int, kind);
        QFETCH(int, ghostSash);
        TdvkConstruction& pos = Position(ShapeKind(kind), 1200, 1400);
        for (int sashNo : {1, 2}) {
            if (sashNo == 2 && pos.FlugelMode == SashMode::Single) break;
            TdvkFlugel& sash = sashNo == 1 ? *pos.Flugel1 : *pos.Flugel2;
            TdvkFurnComp& comp = f->Choose(sash, sashNo == ghostSash ? "GHOST"
                                                 : sashNo == 1       ? "ML"
                                                                     : "PR22");
            comp.ProfSys = "PVC13";
            comp.Color = "WHT";
        }
        const std::string before = test::BytesOf(pos);
        TSetFurnDlg d(*ctx, *order, pos);
        // The dialog opens on sash 1, so the list shows sash 1's stored code.
        QCOMPARE(List(d, "mainComplect")->Code(), std::string(ghostSash == 1 ? "GHOST" : "ML"));
        d.accept();
        QCOMPARE(d.result(), int(QDialog::Rejected));
        QCOMPARE(Errors().size(), size_t(1));
        QVERIFY2(Errors()[0].find("GHOST") != std::string::npos, Errors()[0].c_str());
        QCOMPARE(test::BytesOf(pos), before);
        auto* preview = d.findChild<FurnPreview*>();
        QCOMPARE(preview->ProblemSash(), ghostSash);
        QVERIFY(preview->ProblemText().contains("GHOST"));
    }

    void missingPropertyRowsAreReported() {
        // Property row 95 of list 7 has no SysProp row. The preview reports "[95]" with
        // ProblemSash 0, which ties the problem to no sash, and the position stays unchanged.
        f->Add("FrnProp.db", {{"ID", 95}, {"PropKey", 7}});
        TdvkConstruction& pos = Position(ShapeKind::Rectangle, 1200, 1400);
        const std::string before = test::BytesOf(pos);
        TSetFurnDlg d(*ctx, *order, pos);
        Pick(d, "mainComplect", "SINGLE");
        auto* preview = d.findChild<FurnPreview*>();
        QVERIFY2(preview->ProblemText().contains("[95]"), qPrintable(preview->ProblemText()));
        QCOMPARE(preview->ProblemSash(), 0);
        QVERIFY(d.findChild<QComboBox*>("prop0=10"));  // the known values still offered
        QCOMPARE(test::BytesOf(pos), before);
    }

    void emptyCatalogListsOfferNothing() {
        // With empty system and complect tables nothing is offered, and OK fails with the
        // single-sash message.
        f->Cat().SysList.Empty();
        f->Cat().FrnComp.Empty();
        TdvkConstruction& pos = Position(ShapeKind::Rectangle, 1200, 1400);
        const std::string before = test::BytesOf(pos);
        TSetFurnDlg d(*ctx, *order, pos);
        QCOMPARE(Offered(d, "furnSystem"), Codes{});
        QCOMPARE(Offered(d, "mainComplect"), Codes{});
        d.accept();
        QCOMPARE(Errors(), std::vector<std::string>{"Не указан комплект фурнитуры!"});
        QCOMPARE(test::BytesOf(pos), before);
    }

    // The item list page applies the dialog to the position each time it opens, so hand
    // corrections last only until then; OK with "Не пересчитывать комплект" keeps them.
    void itemListPageAndHandCorrections() {
        TdvkConstruction& pos = Position(ShapeKind::TwoLeftMain, 1200, 1400);
        TSetFurnDlg d(*ctx, *order, pos);
        // The item editor is replaced. Each add or change takes whatever typed holds at that
        // moment and reports acceptance.
        FurnItemValues typed{"HAND", 3, 0, "", 0};
        d.SetItemEditor([&](QWidget*, FurnItemValues& v) {
            v = typed;
            return true;
        });
        Pick(d, "mainComplect", "ML");
        d.SelectSash(2);
        Pick(d, "mainComplect", "PR22");
        // Opening the page applies the dialog to pos itself, so each sash gets its complect's
        // article once.
        d.OpenSpecPage();
        auto* tabs = d.findChild<QTabWidget*>("pages");
        QCOMPARE(tabs->tabText(tabs->currentIndex()), QString("Спецификация"));
        QCOMPARE(ItemIds(*pos.Flugel1), std::vector<std::string>{"A-ML x1"});
        QCOMPARE(ItemIds(*pos.Flugel2), std::vector<std::string>{"A-PR22 x1"});
        auto* spec = d.findChild<FurnItemsPage*>();
        FurnItemsModel& model = spec->Model();
        // Each sash's article costs 10.5, so the total is 10.5 + 10.5 = 21.0000.
        QCOMPARE(model.rowCount(), 3);  // first sash, separator, second sash
        QCOMPARE(model.index(0, 0).data().toString(), QString("1."));
        QCOMPARE(model.index(0, 7).data().toString(), QString("10.5000"));
        QCOMPARE(model.index(1, 1).data().toString(), QString());
        QCOMPARE(d.findChild<QLabel*>("total")->text(), QString("21.0000"));

        spec->AddItem();
        // Two adds of HAND x3 join into one HAND x6, and the total becomes 21 + 6 × 2.0 = 33.0000.
        // Adding by hand also sets NoRecalc.
        spec->AddItem();  // the same article again joins the first one
        QCOMPARE(ItemIds(*pos.Flugel1), (std::vector<std::string>{"A-ML x1", "HAND x6"}));
        QVERIFY(spec->NoRecalc());
        QCOMPARE(d.findChild<QLabel*>("total")->text(), QString("33.0000"));

        spec->View()->setCurrentIndex(model.index(0, 0));
        // Changing the row keeps its ParentComplect, and the length 250 shows as "250.0".
        typed = {"A-ML", 4, 250, "своя", 2};
        spec->ChangeItem();
        const TdvkFurnItem& changed = *pos.Flugel1->FurnComp->Items[0];
        QCOMPARE(changed.Count, 4);
        QCOMPARE(changed.ParentComplect, std::string("ML"));  // kept
        QCOMPARE(model.index(0, 3).data().toString(), QString("250.0"));

        // Row 3 is sash 2's only item: sash 1 fills rows 0 and 1 and row 2 is the separator.
        spec->View()->setCurrentIndex(model.index(3, 0));
        QTest::keyClick(spec->View(), Qt::Key_Delete);
        QVERIFY(ItemIds(*pos.Flugel2).empty());

        // Copy puts a tab-separated header and one line per row on the clipboard.
        QTest::keySequence(spec->View(), QKeySequence::Copy);
        const QStringList lines = QApplication::clipboard()->text().split('\n');
        QCOMPARE(lines[0], QString("№\tАртикул #1\tАртикул #2\tДлина, мм\tСторона №\tКол.\t"
                                   "Наименование\tЦена\tСтоимость\tКомплект\tКомментарий"));
        QVERIFY(lines[1].startsWith("1.\t"));

        // Opening the page again applies the dialog anew, whatever the check box says.
        tabs->setCurrentIndex(0);
        d.OpenSpecPage();
        QCOMPARE(ItemIds(*pos.Flugel1), std::vector<std::string>{"A-ML x1"});
        QCOMPARE(ItemIds(*pos.Flugel2), std::vector<std::string>{"A-PR22 x1"});

        // A failed OK restores the position: the page then lists the restored items.
        spec->SetNoRecalc(false);
        d.SelectSash(2);
        List(d, "mainComplect")->SetCode("GHOST");
        d.accept();
        QCOMPARE(d.result(), int(QDialog::Rejected));
        // The model now points at the restored position's items, not at the ones it showed before.
        QCOMPARE(model.ItemAt(0), pos.Flugel1->FurnComp->Items[0].get());
        QCOMPARE(ItemIds(*pos.Flugel2), std::vector<std::string>{"A-PR22 x1"});
        // The valid code is put back so the last OK can succeed.
        List(d, "mainComplect")->SetCode("PR22");

        // Only one HAND x3 is added this time, so the price is 10.5 + 3 × 2.0 + 10.5. OK with
        // NoRecalc keeps the hand-added item.
        typed = {"HAND", 3, 0, "", 0};
        spec->AddItem();
        d.accept();
        QCOMPARE(d.result(), int(QDialog::Accepted));
        QCOMPARE(ItemIds(*pos.Flugel1), (std::vector<std::string>{"A-ML x1", "HAND x3"}));
        QCOMPARE(pos.Price, Money::FromDouble(10.5 + 6 + 10.5));
        QCOMPARE(ctx->setup->DefProfWidth, 70.0f);
    }

    void additionalComplects() {
        TdvkConstruction& pos = Position(ShapeKind::Rectangle, 1200, 1400);
        TSetFurnDlg d(*ctx, *order, pos);
        std::deque<std::string> chosen = {"G30", "GHOST", "G40"};
        // Each Insert takes the next code in order: G30, then GHOST, then G40. An unknown code
        // gets the warning text and shows the hint.
        d.SetComplectChooser([&](QWidget*) -> std::optional<std::string> {
            std::string code = chosen.front();
            chosen.pop_front();
            return code;
        });
        auto* hint = d.findChild<QLabel*>("extraHint");
        QVERIFY(hint->isHidden());
        auto* list = d.findChild<QListWidget*>("extraList");
        for (int i = 0; i < 3; ++i) QTest::keyClick(list, Qt::Key_Insert);
        QCOMPARE(list->item(0)->text(), QString("1. Комплект G30"));
        QCOMPARE(list->item(1)->text(),
                 QString("2. ------ НЕИЗВЕСТНЫЙ КОМПЛЕКТ: ПРОВЕРЬТЕ ДАННЫЕ ------"));
        QVERIFY(!hint->isHidden());
        list->setCurrentRow(1);
        // Deleting row 1 renumbers G40 as "2." and leaves row 1 current. Deleting the last row
        // moves the current row up to 0, so only G30 is stored.
        QTest::keyClick(list, Qt::Key_Delete);
        QCOMPARE(list->count(), 2);
        QCOMPARE(list->item(1)->text(), QString("2. Комплект G40"));
        QCOMPARE(list->currentRow(), 1);
        QTest::keyClick(list, Qt::Key_Delete);
        QCOMPARE(list->currentRow(), 0);
        Pick(d, "mainComplect", "SINGLE");
        d.accept();
        QCOMPARE(pos.Flugel1->FurnComp->ExtraComplects, std::vector<std::string>{"G30"});
    }

    void deleteClearsAComplectList() {
        TdvkConstruction& pos = Position(ShapeKind::Rectangle, 1200, 1400);
        TSetFurnDlg d(*ctx, *order, pos);
        Pick(d, "mainComplect", "SINGLE");
        QVERIFY(d.WorkingCopy().Flugel1->FurnComp);
        QVERIFY(d.findChild<QComboBox*>("prop0=10"));
        // Delete on the complect list clears its code and drops the working copy's FurnComp
        // together with its property pickers.
        QTest::keyClick(List(d, "mainComplect"), Qt::Key_Delete);
        QCOMPARE(List(d, "mainComplect")->Code(), std::string());
        QVERIFY(!d.WorkingCopy().Flugel1->FurnComp);
        QVERIFY(!d.findChild<QComboBox*>("prop0=10"));
    }
};

QTEST_MAIN(SetFurnDlgTest)
#include "set_furn_dlg_qtest.moc"
