// The order window: defaults of a new order, the enabling of its commands, the check boxes
// and their header, reordering by drag and drop, new and edited positions, the close question,
// saving (number checks, rename, move into the orders folder, registry), copying positions
// between orders, a failed load, and a failed recalculation.
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QHeaderView>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QMimeData>
#include <QScopeGuard>
#include <QTableView>
#include <QTest>
#include <deque>
#include <filesystem>
#include <fstream>
#include <memory>

#include "app/main_form.h"
#include "catalog/config/key_store.h"
#include "documents/last_number.h"
#include "documents/order.h"
#include "documents/registry.h"
#include "support/fake_file_dialogs.h"
#include "support/fixture_catalog.h"
#include "support/recording_prompt.h"
#include "support/sample_position.h"
#include "support/temp_folder.h"
#include "ui/order_form.h"
#include "ui/order_services.h"
#include "ui/position_model.h"
#include "ui/position_transfer.h"

using namespace dvk;
namespace fs = std::filesystem;

namespace {

using FakeDialogs = test::FakeFileDialogs;

// Scripted dialogs of the order window: each answers what the test set and counts its calls.
struct FakeEditors {
    // Answers the scripted dialogs return; priceChanged is handed out through the properties
    // dialog's changed flag.
    bool propertiesAnswer = true, priceChanged = false;
    bool positionAnswer = true, fittingsAnswer = true;
    // Written into the order only when the properties dialog answers yes and this is not empty.
    std::string newNumber;  // set as the order number by the properties dialog
    int properties = 0, positions = 0, fittings = 0;
    // The construction the fittings dialog last received, so a test can tell whether a copy or the
    // original ended up in the order.
    TdvkConstruction* lastFitted = nullptr;

    // Builds a new callback table that captures this, so this FakeEditors must outlive every
    // window given the table; init and some tests replace its values by assignment, which keeps
    // the same object.
    OrderEditors Table() {
        OrderEditors e;
        e.orderProperties = [this](QWidget*, TdvkOrder& order, bool& changed) {
            ++properties;
            if (propertiesAnswer && !newNumber.empty()) order.OrderNo = newNumber;
            changed = priceChanged;
            return propertiesAnswer;
        };
        // Fills fixed values and a 700 by 1400 contour whatever it answers, so only the return
        // value decides whether the position is kept.
        e.newPosition = [this](QWidget*, TdvkOrder&, TdvkConstruction& c) {
            ++positions;
            c.PosNo = "001", c.Name = "Окно", c.Number = 2;
            c.BuildContour({.Width = 700, .Height = 1400}, 0);
            return positionAnswer;
        };
        e.fittings = [this](QWidget*, TdvkOrder&, TdvkConstruction& c) {
            ++fittings;
            lastFitted = &c;
            c.Name = "Окно подобрано";
            return fittingsAnswer;
        };
        return e;
    }
};

// Converts a path to QString through its narrow string form.
QString Q(const fs::path& p) { return QString::fromStdString(p.string()); }

}  // namespace

// init rebuilds the folder, catalog, keys, prompt, clock and context for each test; windows are
// kept in forms so they live until cleanup.
class OrderFormTest : public QObject {
    Q_OBJECT

    std::unique_ptr<test::TempFolder> root;
    std::unique_ptr<test::FixtureCatalog> catalog;
    std::unique_ptr<KeyStore> keys;
    std::unique_ptr<RecordingPrompt> prompt;
    std::unique_ptr<FixedClock> clock;
    std::unique_ptr<AppContext> ctx;
    FakeDialogs dialogs;
    FakeEditors editors;
    // Every window made by MakeForm; they refer to ctx, editors and dialogs, so cleanup destroys
    // them before ctx is reset.
    std::vector<std::unique_ptr<TOrderForm>> forms;

    TOrderForm& MakeForm() {
        forms.push_back(std::make_unique<TOrderForm>(*ctx, editors.Table(), &dialogs));
        // Replaces the close question: its text is recorded in asked and saveAnswer is returned,
        // so closing never blocks on a real message box.
        forms.back()->AskSave = [this](QWidget*, const QString& text) {
            asked << text;
            return saveAnswer;
        };
        forms.back()->show();
        return *forms.back();
    }
    // Positions "1".."n" named after their number, all included.
    TOrderForm& FormWith(int count) {
        TOrderForm& form = MakeForm();
        for (int i = 1; i <= count; ++i) {
            TdvkConstruction& c = form.Order().Add();
            c.PosNo = std::to_string(i), c.Name = "Изделие " + std::to_string(i), c.Number = 1;
        }
        // Positions were added to the order directly, past the model, so the model is reset and
        // the commands re-evaluated.
        form.Model()->Reset();
        form.UpdateCommands();
        return form;
    }
    std::vector<std::string> PosNos(TOrderForm& form) {
        std::vector<std::string> out;
        for (int i = 0; i < form.Order().Count(); ++i) out.push_back(form.Order().Items(i).PosNo);
        return out;
    }
    std::string OrdersDir() const { return ctx->paths.OrdersDir; }
    void RunQueued() {
        // Three rounds let work the window queued run, along with work queued in turn by that
        // work, before the next check.
        for (int i = 0; i < 3; ++i) QCoreApplication::processEvents();
    }
    // A saved order file with a number, away from the orders folder.
    fs::path SavedOrderFile(const std::string& folder, const std::string& number) {
        TdvkOrder order(*prompt, *clock);
        order.OrderNo = number;
        const fs::path file = root->Path() / folder / (number + ".dfo370");
        fs::create_directories(file.parent_path());
        if (!order.SaveToFile(file)) qFatal("fixture order not written");
        return file;
    }

    QStringList asked;
    // Cancel by default, so a close that asks keeps the window open unless a test says otherwise.
    SaveAnswer saveAnswer = SaveAnswer::Cancel;

private slots:
    void init() {
        root = std::make_unique<test::TempFolder>();
        catalog = std::make_unique<test::FixtureCatalog>();
        keys = std::make_unique<KeyStore>(root->Path() / "config");
        prompt = std::make_unique<RecordingPrompt>();
        clock = std::make_unique<FixedClock>(MakeDate(2026, 12, 9));
        ctx = std::make_unique<AppContext>(*prompt, *clock, *keys);
        // The orders and registry folders lie under the temporary root; the paths are set before
        // setup is built and copied into the workspace after it is built.
        ctx->paths.OrdersDir = root->Str() + "/Orders";
        ctx->paths.RegistryDir = root->Str() + "/Registry";
        ctx->setup = std::make_unique<TdvkSetup>(ctx->paths, *keys, *prompt);
        ctx->workspace = std::make_unique<Workspace>(catalog->Get(), *prompt, *clock);
        ctx->workspace->paths = ctx->paths;
        dialogs = FakeDialogs{};
        editors = FakeEditors{};
        asked.clear();
        saveAnswer = SaveAnswer::Cancel;
    }
    void cleanup() {
        // Marking each window unmodified lets it be destroyed without the save question; the
        // windows go before ctx and the catalog they refer to.
        for (auto& form : forms) form->IsUnmodified = true;
        forms.clear();
        ctx.reset();
        catalog.reset();
    }

    void newOrderTakesTheSettings() {
        // Currency 643 and a system list row FS with a base colour: the new order takes its
        // fittings colour from that row, while PS has no row, so the inner profile colour stays
        // empty.
        catalog->Add("Currency.DB",
                     {{"ID", int32_t(643)}, {"Name", std::string("руб")}, {"Value", 1.0}});
        catalog->Add("SysList.DB", {{"ID", std::string("FS")}, {"BaseColor", std::string("БЕЛ")}});
        TdvkSetup& s = *ctx->setup;
        s.DefFurnSys = "FS", s.DefProfSys = "PS", s.DefHandle = "H1", s.DefFalzType = 3;
        s.CurCurrency = 643, s.NDSTax = 20, s.PriceGrpNo = 2;
        TOrderForm& form = MakeForm();
        const TdvkOrder& o = form.Order();
        QCOMPARE(o.FurnSys, std::string("FS"));
        QCOMPARE(o.FurnColor, std::string("БЕЛ"));
        QCOMPARE(o.InnerProfColor, std::string(""));  // PS is not listed
        QCOMPARE(o.Handle, std::string("H1"));
        QCOMPARE(o.FalzType, 3);
        QCOMPARE(o.NDSTax, 20.0f);
        QCOMPARE(o.PriceGrpNo, 2);
        QCOMPARE(o.Currencies.size(), size_t(1));
        QCOMPARE(form.windowTitle(), QString("NewOrder.dfo370"));
        QVERIFY(form.IsNewOrder && form.IsUnmodified && form.LastSavedNumber.empty());
        QStringList captions;
        for (int c = 0; c < form.Model()->columnCount(); ++c)
            captions << form.Model()->headerData(c, Qt::Horizontal, Qt::DisplayRole).toString();
        QCOMPARE(captions, (QStringList{"[..]", "Позиция", "Ширина", "Высота", "Кол-во",
                                        "Наименование", "Цена", "Стоимость"}));
        // Activation publishes the order's currency for prices and money texts.
        form.Order().Add().Price = Money::FromUnits(12345678);
        form.Model()->Reset();
        // Activation publishes the order's currency, its rate list and its VAT rate into the
        // workspace.
        form.ApplyOrderContext();
        QCOMPARE(ctx->workspace->pricing.CurOrderCurrency, 643);
        QCOMPARE(ctx->workspace->pricing.CurOrderCurrencies, &form.Order().Currencies);
        QCOMPARE(ctx->workspace->CurOrderNDSTax, 20.0f);
        QCOMPARE(form.Model()->index(0, PositionModel::Price).data().toString(),
                 QString("1 234,5678 руб"));
        // Destroying the window withdraws the rate list and empties the currency text.
        forms.clear();  // a closed window takes its rates out of the pricing context
        QCOMPARE(ctx->workspace->pricing.CurOrderCurrencies, nullptr);
        QCOMPARE(ctx->formats.CurrencyString, std::string());
    }

    void commandsFollowTheOrderAndTheSelection() {
        // Each row builds a new window in a given state; commands in on must be enabled, those in
        // off disabled, and commands listed in neither are not checked for that row.
        struct Row {
            const char* state;
            int positions;
            bool included, select, clipboard;
            std::vector<OrderCmd> on, off;
        } rows[] = {
            {"empty",
             0,
             true,
             false,
             false,
             {OrderCmd::NewPosition, OrderCmd::AddFromFile, OrderCmd::Properties},
             {OrderCmd::Copy, OrderCmd::Paste, OrderCmd::SelectAll, OrderCmd::EditPosition,
              OrderCmd::DeletePosition, OrderCmd::Recalculate, OrderCmd::Clear}},
            {"nothing selected",
             2,
             true,
             false,
             false,
             {OrderCmd::SelectAll, OrderCmd::Recalculate, OrderCmd::Clear},
             {OrderCmd::Copy, OrderCmd::EditPosition, OrderCmd::DeletePosition}},
            {"a row selected",
             2,
             true,
             true,
             false,
             {OrderCmd::Copy, OrderCmd::EditPosition, OrderCmd::DeletePosition},
             {OrderCmd::Paste}},
            {"nothing included", 2, false, true, false, {OrderCmd::Copy}, {OrderCmd::Recalculate}},
            {"positions on the clipboard", 1, true, false, true, {OrderCmd::Paste}, {}},
        };
        for (const Row& r : rows) {
            // Cleared before each row so that an earlier row's data cannot enable Paste; for
            // enabling, only the format is looked at, so the bytes x suffice.
            QApplication::clipboard()->clear();
            if (r.clipboard) {
                auto* mime = new QMimeData;
                mime->setData(kPositionsMimeType, "x");
                QApplication::clipboard()->setMimeData(mime);
            }
            TOrderForm& form = FormWith(r.positions);
            // The same included flag goes to every position; with nothing included, Recalculate
            // stays disabled even though a row is selected.
            for (int i = 0; i < r.positions; ++i) form.Order().Items(i).Active = r.included;
            form.List()->clearSelection();
            if (r.select) form.List()->selectRow(0);
            // Called again because the flags and the selection changed after FormWith updated the
            // commands.
            form.UpdateCommands();
            for (OrderCmd c : r.on) QVERIFY2(form.Action(c)->isEnabled(), r.state);
            for (OrderCmd c : r.off) QVERIFY2(!form.Action(c)->isEnabled(), r.state);
        }
        QApplication::clipboard()->clear();
    }

    void checkBoxesAndTheirHeader() {
        struct Row {
            // Clicking the check column's header looks only at the first row: if it is checked all
            // are cleared, otherwise all are checked, as the third row shows.
            std::vector<bool> before, after;
        } rows[] = {
            {{true, true, true}, {false, false, false}},    // all checked: all off
            {{false, true, true}, {true, true, true}},      // first unchecked: all on
            {{true, false, false}, {false, false, false}},  // only the first row counts
        };
        for (const Row& r : rows) {
            TOrderForm& form = FormWith(int(r.before.size()));
            for (size_t i = 0; i < r.before.size(); ++i)
                form.Order().Items(int(i)).Active = r.before[i];
            // The header's signal is emitted directly, without a mouse click.
            form.List()->horizontalHeader()->sectionClicked(PositionModel::Check);
            std::vector<bool> after;
            for (int i = 0; i < form.Order().Count(); ++i)
                after.push_back(form.Order().Items(i).Active);
            QCOMPARE(after, r.after);
            QVERIFY(!form.IsUnmodified);
        }
        // Space on a row toggles its own check box only.
        TOrderForm& form = FormWith(2);
        form.List()->setFocus();
        form.List()->selectRow(1);
        // Space on the selected second row clears only that row's box; the first stays checked.
        QTest::keyClick(form.List(), Qt::Key_Space);
        QVERIFY(form.Order().Items(0).Active);
        QVERIFY(!form.Order().Items(1).Active);
        QVERIFY(!form.IsUnmodified);
    }

    void headerSortsByNumberAndByName() {
        TOrderForm& form = FormWith(3);
        // The positions are now 3/А, 2/Изделие 2 and 1/В; the number header sorts them 1, 2, 3,
        // and the name header sorts А, В, Изделие, giving 3, 1, 2. Sorting reorders the order
        // itself and counts as a change.
        form.Order().Items(0).PosNo = "3", form.Order().Items(0).Name = "А";
        form.Order().Items(2).PosNo = "1", form.Order().Items(2).Name = "В";
        form.List()->horizontalHeader()->sectionClicked(PositionModel::PosNo);
        QCOMPARE(PosNos(form), (std::vector<std::string>{"1", "2", "3"}));
        form.List()->horizontalHeader()->sectionClicked(PositionModel::Name);
        QCOMPARE(PosNos(form), (std::vector<std::string>{"3", "1", "2"}));  // А, В, И(зделие)
        QVERIFY(!form.IsUnmodified);
    }

    void draggingTheFirstOntoTheThirdGivesTwoThreeOneFour() {
        TOrderForm& form = FormWith(4);
        PositionModel& model = *form.Model();
        // Row 0 dropped onto row 2, with row and column -1 so the index is the target: the dragged
        // item takes index 2 and the two in between move up, 1 2 3 4 becoming 2 3 1 4, and the
        // selection follows it to 2.
        std::unique_ptr<QMimeData> drag(model.mimeData({model.index(0, 1)}));
        QVERIFY(model.canDropMimeData(drag.get(), Qt::MoveAction, -1, -1, model.index(2, 1)));
        model.dropMimeData(drag.get(), Qt::MoveAction, -1, -1, model.index(2, 1));
        QCOMPARE(PosNos(form), (std::vector<std::string>{"2", "3", "1", "4"}));
        QVERIFY(!form.IsUnmodified);
        QCOMPARE(form.SelectedIndex, 2);
        // A row dragged from another order window is refused.
        TOrderForm& other = FormWith(2);
        // Data made by another window's model is refused both by the check and by the drop, and
        // the order keeps its sequence.
        std::unique_ptr<QMimeData> foreign(other.Model()->mimeData({other.Model()->index(0, 1)}));
        QVERIFY(!model.canDropMimeData(foreign.get(), Qt::MoveAction, -1, -1, model.index(0, 1)));
        QVERIFY(!model.dropMimeData(foreign.get(), Qt::MoveAction, -1, -1, model.index(0, 1)));
        QCOMPARE(PosNos(form), (std::vector<std::string>{"2", "3", "1", "4"}));
    }

    void keysRunTheirCommands() {
        TOrderForm& form = FormWith(3);
        // Shortcuts need an active window with focus in the list.
        form.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&form));
        form.List()->setFocus();
        QApplication::clipboard()->clear();
        QTest::keyClick(form.List(), Qt::Key_A, Qt::ControlModifier);
        QCOMPARE(form.List()->selectionModel()->selectedRows().size(), 3);
        QTest::keyClick(form.List(), Qt::Key_C, Qt::ControlModifier);
        QVERIFY(QApplication::clipboard()->mimeData()->hasFormat(kPositionsMimeType));
        // Insert opens the new position dialog; both scripted answers are yes by default.
        QTest::keyClick(form.List(), Qt::Key_Insert);
        QCOMPARE(editors.positions, 1);
        form.List()->selectRow(0);
        // Answers are used in turn: the first by the delete question, the second by the
        // recalculation question, so nothing is deleted or recalculated.
        prompt->answers = {false, false};
        QTest::keyClick(form.List(), Qt::Key_Delete, Qt::ControlModifier);
        QTest::keyClick(form.List(), Qt::Key_R, Qt::ControlModifier);
        QCOMPARE(
            prompt->Texts(RecordingPrompt::Kind::Confirm),
            (std::vector<std::string>{"Удалить позицию?",
                                      "Пересчитать выделенные изделия с текущими установками?"}));
        QApplication::clipboard()->clear();
    }

    void newPositionIsAddedOnlyWhenBothDialogsConfirm() {
        // A position is added only when both dialogs answer yes; the fittings dialog is opened
        // only after the position dialog said yes, and a cancelled addition leaves the order
        // unmodified.
        struct Row {
            bool position, fittings;
            int count;
        } rows[] = {{false, true, 0}, {true, false, 0}, {true, true, 1}};
        for (const Row& r : rows) {
            editors = FakeEditors{};
            editors.positionAnswer = r.position, editors.fittingsAnswer = r.fittings;
            TOrderForm& form = MakeForm();
            form.NewPosition();
            QCOMPARE(form.Order().Count(), r.count);
            QCOMPARE(form.IsUnmodified, r.count == 0);
            QCOMPARE(editors.fittings, r.position ? 1 : 0);
        }
        // The window of the last row, where both said yes: the new position is selected, shows the
        // contour's width and puts fittings text in the information line.
        TOrderForm& form = *forms.back();
        QCOMPARE(form.SelectedIndex, 0);
        QCOMPARE(form.Model()->index(0, PositionModel::Width).data().toInt(), 700);
        QVERIFY(form.InfoText().startsWith("Фурнитура: "));
    }

    void editWorksOnACopyAndDeleteAsks() {
        TOrderForm& form = FormWith(2);
        form.List()->selectRow(1);
        TdvkConstruction* original = &form.Order().Items(1);
        editors.fittingsAnswer = false;
        // Return on the selected row edits it; the fittings dialog works on a copy, so when it is
        // cancelled the copy is dropped and the original object stays at index 1 with its name,
        // and the order stays unmodified.
        QTest::keyClick(form.List(), Qt::Key_Return);
        QCOMPARE(editors.fittings, 1);
        QCOMPARE(&form.Order().Items(1), original);  // cancelled: the copy went
        QCOMPARE(original->Name, std::string("Изделие 2"));
        QVERIFY(form.IsUnmodified);
        editors.fittingsAnswer = true;
        form.EditPosition();
        // When accepted, the edited copy replaces the original in the order and keeps its position
        // number.
        QCOMPARE(&form.Order().Items(1), editors.lastFitted);
        QCOMPARE(form.Order().Items(1).Name, std::string("Окно подобрано"));
        QCOMPARE(form.Order().Items(1).PosNo, std::string("2"));
        QVERIFY(!form.IsUnmodified);

        // The first delete is refused and both positions stay; the second removes the selected row
        // and the selection moves to the remaining one.
        prompt->answers = {false, true};
        form.DeletePosition();
        QCOMPARE(form.Order().Count(), 2);
        form.DeletePosition();
        QCOMPARE(PosNos(form), (std::vector<std::string>{"1"}));
        QCOMPARE(form.SelectedIndex, 0);
        QCOMPARE(prompt->Texts(RecordingPrompt::Kind::Confirm),
                 (std::vector<std::string>{"Удалить позицию?", "Удалить позицию?"}));
    }

    void closeAsksOnlyForAChangedOrder() {
        // A changed order asks once whether to save: Cancel keeps the window, No closes it
        // unsaved, and Yes opens the save dialog, whose cancelling keeps the window too. The
        // dialog suggests A_1 for the number A/1.
        struct Row {
            const char* name;
            bool modified;
            SaveAnswer answer;
            QString saveAs;  // the save dialog's answer
            bool closes;
            int saveDialogs;
        } rows[] = {
            {"unchanged", false, SaveAnswer::Cancel, {}, true, 0},
            {"cancel", true, SaveAnswer::Cancel, {}, false, 0},
            {"no", true, SaveAnswer::No, {}, true, 0},
            {"yes, dialog cancelled", true, SaveAnswer::Yes, {}, false, 1},
            {"yes, saved", true, SaveAnswer::Yes, "elsewhere/A_1.dfo370", true, 1},
        };
        for (const Row& r : rows) {
            dialogs = FakeDialogs{};
            // An empty answer makes the fake dialog act as cancelled; otherwise it returns a file
            // under root/elsewhere.
            dialogs.saveAs =
                r.saveAs.isEmpty() ? QString() : Q(root->Path() / r.saveAs.toStdString());
            asked.clear();
            saveAnswer = r.answer;
            // Registration is off so that saving writes only the file.
            ctx->setup->AutoReg = false;
            TOrderForm& form = MakeForm();
            form.Order().OrderNo = "A/1";
            form.IsUnmodified = !r.modified;
            QCOMPARE(form.close(), r.closes);
            QCOMPARE(asked.size(), r.modified ? 1 : 0);
            if (r.modified) QCOMPARE(asked.front(), QString("Сохранить заказ?"));
            QCOMPARE(int(dialogs.saves.size()), r.saveDialogs);
            if (r.saveDialogs) QCOMPARE(dialogs.saves.front().fileName, QString("A_1"));
        }
        // The file picked in elsewhere by the last row ends up in the orders folder.
        QVERIFY(fs::exists(fs::path(OrdersDir()) / "A_1.dfo370"));  // saved into the orders folder
    }

    void saveChecksTheNumberAndMovesTheFile() {
        struct Row {
            const char* name;
            std::string number;        // the order's number at the save
            bool loaded;               // loaded from Archive/L-1 (else new, saved as Else/X)
            std::deque<bool> answers;  // in the order the questions come
            QString dialog;            // the save dialog's answer for the rename
            std::string existing;      // another order's file already there (relative)
            bool saved;
            std::string file;  // where the order is afterwards (relative to the root)
            std::string error;
        };
        // The order registered before the loop is numbered А-7, so a row numbered а-7, differing
        // only in letter case, counts as already registered.
        const std::string duplicate =
            "Заказ с номером а-7 был зарегистрирован 09.12.2026!\r\nУкажите другой номер заказа.";
        // clang-format off
        const Row rows[] = {
            {"no number", "", false, {}, {}, "", false, "", "Не указан номер заказа!"},
            {"registered in another case", "а-7", false, {}, {}, "", false, "", duplicate},
            {"new order into the orders folder", "N-1", false, {}, {}, "", true, "Orders/X.dfo370", ""},
            // The dialog showed another folder; the orders folder holds a file of that name.
            {"save as onto another order's file, declined", "N-2", false, {false}, {}, "Orders/X", false,
             "Orders/X.dfo370", ""},
            {"loaded from the archive", "L-1", true, {}, {}, "", true, "Orders/L-1.dfo370", ""},
            {"number changed, rename declined", "L-2", true, {false}, {}, "", true, "Orders/L-1.dfo370", ""},
            {"number changed, renamed", "L-2", true, {true}, "L-2.dfo370", "", true, "Orders/L-2.dfo370", ""},
            {"rename dialog cancelled", "L-2", true, {true}, {}, "", false, "Archive/L-1.dfo370", ""},
            // Written under its old name, and the save reported as failed.
            {"rename target kept", "L-2", true, {true, false}, "L-2.dfo370", "Orders/L-2", false,
             "Archive/L-1.dfo370", ""},
        };
        // clang-format on
        {
            TdvkOrder taken(*prompt, *clock);
            taken.OrderNo = "А-7";
            OrderRegistry registry(*ctx->workspace);
            // Registered once for the whole table; the Orders folder is emptied before each row,
            // but the registry folder is not.
            QVERIFY(registry.RegisterOrder(taken, OrdersDir() + "/A7.dfo370", "", true));
        }
        ctx->setup->AutoReg = false;
        for (const Row& r : rows) {
            // Each row starts with no orders folder and no archive, so files from earlier rows
            // cannot interfere.
            fs::remove_all(OrdersDir());
            fs::remove_all(root->Path() / "Archive");
            prompt->events.clear();
            dialogs = FakeDialogs{};
            // When set, the rename dialog answers with a file under root/Picked.
            if (!r.dialog.isEmpty())
                dialogs.saveAs = Q(root->Path() / "Picked" / r.dialog.toStdString());
            TOrderForm& form = MakeForm();
            // Loaded rows open Archive/L-1 first, so the window has a file name and is not a new
            // order.
            if (r.loaded) QVERIFY(form.LoadOrder(Q(SavedOrderFile("Archive", "L-1"))));
            if (!r.existing.empty()) {
                const fs::path other = root->Path() / r.existing;
                // Writes another order's file at that relative path, numbered with its file name:
                // Orders/X becomes Orders/X.dfo370 holding number X.
                SavedOrderFile(other.parent_path().filename().string(), other.filename().string());
            }
            form.Order().OrderNo = r.number;
            prompt->answers = r.answers;
            // A loaded order saves to its own file name through the empty argument; a new one is
            // given root/Else/X.dfo370, which the save moves into the orders folder under the same
            // name.
            const bool saved = r.loaded ? form.SaveOrder({})
                                        : form.SaveOrder(Q(root->Path() / "Else" / "X.dfo370"));
            QVERIFY2(saved == r.saved, r.name);
            const auto errors = prompt->Texts(RecordingPrompt::Kind::Error);
            // Only the two number rows show an error; every other row must show none.
            QVERIFY2(errors.empty() == r.error.empty(), r.name);
            if (!r.error.empty()) QCOMPARE(errors.front(), r.error);
            if (!r.file.empty()) {
                QVERIFY2(fs::exists(root->Path() / r.file), r.name);
                // After a successful save the window's file name is the file's final place.
                if (r.saved) QCOMPARE(form.OrderFileName, Q(root->Path() / r.file));
            }
            if (r.saved) QVERIFY(form.IsUnmodified);
            // A failed save leaves the window's state as it was: still new for a new order, still
            // loaded for a loaded one.
            if (!r.saved) QVERIFY2(form.IsNewOrder == !r.loaded, r.name);
        }
        RunQueued();
        // The number errors open the properties dialog through queued calls, so they are run
        // before counting; at least two come from the two error rows.
        QVERIFY(editors.properties >= 2);  // the number errors send the user to the properties
    }

    void aReadOnlyFileIsReplacedOnlyWhenTheUserAgrees() {
        ctx->setup->AutoReg = false;
        const fs::path file = SavedOrderFile("Orders", "RO-1");
        // Read-only for everyone; the loaded order is then changed so that the save has something
        // to write.
        fs::permissions(file,
                        fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
        TOrderForm& form = MakeForm();
        QVERIFY(form.LoadOrder(Q(file)));
        form.Order().Customer = "изменён";
        for (bool agree : {false, true}) {
            prompt->events.clear();
            prompt->answers = {agree};
            // Both rounds ask the same question and show no error; after a no the save fails and
            // the file keeps its empty customer, after a yes it is replaced.
            QCOMPARE(form.SaveOrder({}), agree);
            QCOMPARE(prompt->Texts(RecordingPrompt::Kind::Confirm),
                     (std::vector<std::string>{"Файл " + file.string() +
                                               " доступен только для чтения.\r\nЗаменить его?"}));
            QVERIFY(prompt->Texts(RecordingPrompt::Kind::Error).empty());
            TdvkOrder stored(*prompt, *clock);
            QVERIFY(stored.LoadFromFile(file));
            QCOMPARE(stored.Customer, std::string(agree ? "изменён" : ""));
        }
    }

    void autoRegistrationFollowsTheSetting() {
        // The last saved number is set whether or not registration is on, but only the order saved
        // with it on is found in the registry.
        for (bool autoReg : {false, true}) {
            ctx->setup->AutoReg = autoReg;
            TOrderForm& form = MakeForm();
            form.Order().OrderNo = autoReg ? "R-on" : "R-off";
            QVERIFY(form.SaveOrder(Q(root->Path() / "x.dfo370")));
            QCOMPARE(form.LastSavedNumber, form.Order().OrderNo);
        }
        OrderRegistry registry(*ctx->workspace);
        QVERIFY(!registry.FindRegisteredNumber("R-off"));
        QVERIFY(registry.FindRegisteredNumber("R-on"));
        // After both saves the last-number record in the orders folder reads R-on.
        QCOMPARE(ReadLastNumber(OrdersDir()), std::string("R-on"));
    }

    void positionsCopiedFromOneOrderArePastedIntoAnother() {
        // The source holds the sample position and one more; only the selected first row is
        // copied.
        TOrderForm& source = FormWith(0);
        source.Order().Insert(0, test::SamplePosition());
        source.Order().Add().PosNo = "skip";
        source.Model()->Reset();
        source.List()->selectRow(0);
        source.CopyPositions();
        TOrderForm& target = FormWith(2);
        target.UpdateCommands();
        QVERIFY(target.Action(OrderCmd::Paste)->isEnabled());
        // After pasting, a recalculation question is queued and answered no; RunQueued below lets
        // it run.
        prompt->answers = {false};  // the recalculation offered afterwards
        target.PastePositions();
        // The pasted position comes after the target's two as 003, points back at the target order
        // and keeps its fittings parts.
        QCOMPARE(PosNos(target), (std::vector<std::string>{"1", "2", "003"}));
        const TdvkConstruction& pasted = target.Order().Items(2);
        QCOMPARE(pasted.Order, &target.Order());
        QCOMPARE(pasted.Name, std::string("Окно: Комплект штульповый"));
        QCOMPARE(pasted.Flugel2->FurnComp->MainComplect, std::string("MAIN-R"));
        QCOMPARE(pasted.Flugel1->FurnComp->Items.size(), size_t(2));
        QVERIFY(!target.IsUnmodified);
        QCOMPARE(target.SelectedIndex, 2);
        RunQueued();
        QCOMPARE(
            prompt->Texts(RecordingPrompt::Kind::Confirm),
            (std::vector<std::string>{"Пересчитать выделенные изделия с текущими установками?"}));
        // Damaged bytes of our type add nothing.
        auto* mime = new QMimeData;
        mime->setData(kPositionsMimeType, "damaged");
        QApplication::clipboard()->setMimeData(mime);
        target.Action(OrderCmd::Paste)->trigger();
        QCOMPARE(target.Order().Count(), 3);
        QVERIFY(prompt->Texts(RecordingPrompt::Kind::Error)
                    .back()
                    .starts_with("Ошибка вставки позиций из буфера обмена!"));
        QApplication::clipboard()->clear();
    }

    void addFromFileAppendsThePositionsOfTheFile() {
        TdvkOrder other(*prompt, *clock);
        other.Insert(0, test::SamplePosition());
        const fs::path file = root->Path() / "other.dfo370";
        QVERIFY(other.SaveToFile(file));
        const fs::path broken = root->Path() / "broken.dfo370";
        std::ofstream(broken) << "no order";
        TOrderForm& form = FormWith(1);
        // The broken file is taken first: nothing is added and the error names its path.
        dialogs.openFiles = {Q(broken)};
        form.AddFromFile();
        QCOMPARE(form.Order().Count(), 1);
        QVERIFY(
            prompt->Texts(RecordingPrompt::Kind::Error)
                .back()
                .starts_with("Ошибка добаления изделий из файла [" + broken.string() + "]!\r\n("));
        dialogs.openFiles = {Q(file)};
        // The good file's position is appended as 002, followed by a warning that the order must
        // be recalculated; the open dialog offered both order file formats.
        prompt->answers = {false};
        form.AddFromFile();
        QCOMPARE(PosNos(form), (std::vector<std::string>{"1", "002"}));
        QCOMPARE(prompt->Texts(RecordingPrompt::Kind::Warning),
                 (std::vector<std::string>{"Для корректной работы необходимо пересчитать заказ!"}));
        QCOMPARE(dialogs.opens.back().filters,
                 (QStringList{"Заказ 370 (*.dfo370)", "Заказ 317 (*.dfo)"}));
    }

    void aFailedLoadOpensNothing() {
        AppServices services;
        // Registration fills the services' hooks; openOrder returns a window the caller owns, or
        // nullptr when the load fails.
        RegisterOrderWindows(*ctx, services, [this] { return editors.Table(); });
        const fs::path broken = root->Path() / "broken.dfo370";
        std::ofstream(broken) << "no order";
        QCOMPARE(services.openOrder(Q(broken)), nullptr);
        QVERIFY(prompt->Texts(RecordingPrompt::Kind::Error)
                    .back()
                    .starts_with("Ошибка загрузки заказа!"));
        const fs::path good = SavedOrderFile("Orders", "G-1");
        std::unique_ptr<ChildWindow> opened(services.openOrder(Q(good)));
        QVERIFY(opened);
        QCOMPARE(opened->FileName(), Q(good));
        // A window opened from a file counts as saved.
        QVERIFY(opened->WasSaved());
    }

    void hostedByTheMainWindow() {
        AppServices services;
        RegisterOrderWindows(*ctx, services, [this] { return editors.Table(); });
        auto main = std::make_unique<TMainForm>(*ctx, services, &dialogs);
        main->show();
        // The main window must not be destroyed with a child open, even when a check fails.
        auto closeChildren = qScopeGuard([&] {
            saveAnswer = SaveAnswer::No;
            main->close();
        });
        // Even when its properties are cancelled, the new order's window stays open.
        editors.propertiesAnswer = false;
        main->Execute(Cmd::NewOrder);
        RunQueued();
        auto* form = dynamic_cast<TOrderForm*>(main->ActiveChild());
        QVERIFY(form);
        QCOMPARE(editors.properties, 1);  // a new order starts with its properties
        QMdiSubWindow* frame = main->MdiArea()->activeSubWindow();
        QCOMPARE(frame->pos(), QPoint(0, 0));
        frame->showMaximized();
        // Maximising the frame stores state 2 in the settings and restoring it stores 0.
        QCOMPARE(int(ctx->setup->TechnologOrderWinState), 2);  // given to the next first window
        frame->showNormal();
        QCOMPARE(int(ctx->setup->TechnologOrderWinState), 0);
        QStringList menus;
        for (QAction* a : main->menuBar()->actions()) menus << a->text();
        QVERIFY(menus.contains("&Редактировать") && menus.contains("&Заказ") &&
                menus.contains("&Сервис"));
        // A new unchanged order cannot be saved but can be saved under a name; the header click
        // below is a change that enables Save.
        QVERIFY(!main->Action(Cmd::Save)->isEnabled());
        QVERIFY(main->Action(Cmd::SaveAs)->isEnabled());
        form->Order().Add().PosNo = "1";
        form->Model()->Reset();
        form->HeaderClicked(PositionModel::Check);  // a change
        QVERIFY(main->Action(Cmd::Save)->isEnabled());
        QCOMPARE(ctx->workspace->pricing.CurOrderCurrencies, &form->Order().Currencies);
        // A save through the main window's dialog lands in the orders folder.
        form->Order().OrderNo = "M-1";
        dialogs.saveAs = Q(root->Path() / "M-1.dfo370");
        main->Execute(Cmd::SaveAs);
        QVERIFY(fs::exists(fs::path(OrdersDir()) / "M-1.dfo370"));
        // Closing all children queues their deletion; sending the deferred deletes destroys them,
        // which removes the order menu and withdraws the rate list.
        QVERIFY(main->CloseAllChildren());
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        menus.clear();
        for (QAction* a : main->menuBar()->actions()) menus << a->text();
        QVERIFY(!menus.contains("&Заказ"));
        QCOMPARE(ctx->workspace->pricing.CurOrderCurrencies, nullptr);
    }

    void aFailedRecalculationRestoresThePosition() {
        TOrderForm& form = FormWith(0);
        // The sample position is made included so the recalculation takes it; the later position
        // is added after it.
        auto position = test::SamplePosition();
        position->Active = true;
        form.Order().Insert(0, std::move(position));
        form.Order().Add().PosNo = "later";
        form.Model()->Reset();
        form.UpdateCommands();
        // Its serialised bytes before the recalculation; answering yes starts a recalculation that
        // fails, after which the bytes must match and exactly one error names the position.
        const std::string before = test::BytesOf(form.Order().Items(0));
        prompt->answers = {true};
        form.Action(OrderCmd::Recalculate)->trigger();
        QCOMPARE(test::BytesOf(form.Order().Items(0)), before);
        const auto errors = prompt->Texts(RecordingPrompt::Kind::Error);
        QCOMPARE(errors.size(), size_t(1));
        QVERIFY(errors.front().ends_with("\r\n[Позиция: 001a]"));
        // Even the failed recalculation leaves the order marked as changed.
        QVERIFY(!form.IsUnmodified);
    }
};

QTEST_MAIN(OrderFormTest)
#include "order_form_qtest.moc"
