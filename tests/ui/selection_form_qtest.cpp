// The selection window over the demo orders: opening a selection file, inclusion through the
// check boxes and their header, saving and reading back, adding orders, refreshing and the
// material list (also when an order file has gone or the run is cancelled), and the close
// question.
#include <QAction>
#include <QHeaderView>
#include <QLabel>
#include <QProgressDialog>
#include <QTableView>
#include <QTest>
#include <QTimer>
#include <filesystem>
#include <memory>

#include "app/app_services.h"
#include "app/setup.h"
#include "catalog/config/key_store.h"
#include "documents/demo_data.h"
#include "documents/selection.h"
#include "support/fake_file_dialogs.h"
#include "support/recording_prompt.h"
#include "support/temp_folder.h"
#include "ui/selection_form.h"
#include "ui/selection_materials_dlg.h"
#include "ui/selection_model.h"
#include "ui/selection_services.h"

using namespace dvk;
namespace fs = std::filesystem;

namespace {

// Turns a filesystem path into a QString through its narrow string, and every path reaches the
// form's load and save calls this way.
QString Q(const fs::path& p) { return QString::fromStdString(p.string()); }

}  // namespace

// Each case runs on a fresh temporary copy of the demo orders and selection made by init(). File
// dialogs, the save question and the properties dialog are replaced, so nothing waits for a user.
class SelectionFormTest : public QObject {
    Q_OBJECT

    std::unique_ptr<test::TempFolder> root;
    // The key store lives under the temporary folder's config directory, so settings written
    // during a case stay inside it.
    std::unique_ptr<KeyStore> keys;
    std::unique_ptr<RecordingPrompt> prompt;
    std::unique_ptr<FixedClock> clock;
    std::unique_ptr<AppContext> ctx;
    test::FakeFileDialogs dialogs;
    // Forms are kept here until cleanup(), because MakeForm and Opened return references into this
    // vector.
    std::vector<std::unique_ptr<TSelectionForm>> forms;
    // The texts passed to the AskSave hook, in order; closeAsksOnlyAfterAChange counts them.
    QStringList asked;
    // The value the AskSave hook returns. It is Cancel by default, so closing a changed form is
    // refused unless a case sets another answer.
    SaveAnswer saveAnswer = SaveAnswer::Cancel;
    // How many times the PropertiesDialog hook ran; saveNeedsANumber uses it to see when the
    // dialog comes.
    int propertiesShown = 0;

    // The orders folder and the selection file lie side by side under the temporary root, as the
    // demo data lays them out.
    fs::path Orders() const { return root->Path() / "Orders"; }
    fs::path DemoSelection() const { return root->Path() / "Selection" / "25_03.dfs370"; }

    // The hooks are installed right after construction and before show(). Any save question or
    // properties dialog the form raises then goes to the recorders. The properties hook returns
    // false, as if the user cancelled.
    TSelectionForm& MakeForm() {
        forms.push_back(std::make_unique<TSelectionForm>(*ctx, &dialogs));
        forms.back()->AskSave = [this](QWidget*, const QString& text) {
            asked << text;
            return saveAnswer;
        };
        forms.back()->PropertiesDialog = [this](QWidget*, TdvkOrderSelection&) {
            ++propertiesShown;
            return false;
        };
        forms.back()->show();
        return *forms.back();
    }
    // qFatal ends the whole run when the file does not load, so no case goes on with a form that
    // has no selection.
    TSelectionForm& Opened(const fs::path& file) {
        TSelectionForm& form = MakeForm();
        if (!form.LoadSelection(Q(file))) qFatal("selection not loaded");
        return form;
    }
    // Reads a cell's text through the display role, as the table shows it.
    static QString Cell(TSelectionForm& form, int row, int column) {
        return form.Model()->index(row, column).data().toString();
    }
    // Sets the check through the model's setData with CheckStateRole, the role a check box click
    // changes. The form's modified flag and the items' Selected flags therefore follow as they
    // would for a user.
    static void SetChecked(TSelectionForm& form, int row, bool on) {
        form.Model()->setData(form.Model()->index(row, SelectionItemModel::Check),
                              on ? Qt::Checked : Qt::Unchecked, Qt::CheckStateRole);
    }
    // The progress dialog's "Отмена", pressed as soon as the run lets events through.
    static void CancelWhenShown(TSelectionForm& form) {
        // A zero-delay timer fires on the next pass of the event loop, which happens inside the
        // running work once it lets events through. If no "WorkProgress" dialog exists at that
        // moment, the lambda does nothing.
        QTimer::singleShot(0, &form, [&form] {
            if (auto* progress = form.findChild<QProgressDialog*>("WorkProgress"))
                progress->cancel();
        });
    }
    // Takes a snapshot of each item's Selected flag in selection order, so inclusion can be
    // compared across a save and a reload.
    static std::vector<bool> Flags(TSelectionForm& form) {
        std::vector<bool> out;
        for (int i = 0; i < form.Selection().Count(); ++i)
            out.push_back(form.Selection().Items(i).Selected);
        return out;
    }

private slots:
    // Only the .dfo370 files and 25_03.dfs370 are copied from the source tree. Cases that delete
    // an order file then change only this copy. OrdersDir and SelectionDir point the context at
    // it.
    void init() {
        root = std::make_unique<test::TempFolder>();
        // The demo data's own layout: the orders and, beside them, the selection naming them.
        const fs::path demo = fs::path(DVK_SOURCE_DIR) / "data" / "demo-orders";
        fs::create_directories(Orders());
        fs::create_directories(DemoSelection().parent_path());
        for (const auto& entry : fs::directory_iterator(demo)) {
            if (entry.path().extension() == ".dfo370")
                fs::copy_file(entry.path(), Orders() / entry.path().filename());
        }
        fs::copy_file(demo / "25_03.dfs370", DemoSelection());
        keys = std::make_unique<KeyStore>(root->Path() / "config");
        prompt = std::make_unique<RecordingPrompt>();
        // A fixed clock makes any date-dependent output the same on every run.
        clock = std::make_unique<FixedClock>(MakeDate(2026, 12, 9));
        ctx = std::make_unique<AppContext>(*prompt, *clock, *keys);
        ctx->paths.OrdersDir = Orders().string();
        ctx->paths.SelectionDir = DemoSelection().parent_path().string();
        // The setup is created after the paths are filled in, because TdvkSetup is built from
        // ctx->paths.
        ctx->setup = std::make_unique<TdvkSetup>(ctx->paths, *keys, *prompt);
        // The test object outlives every case, so the dialogs, the recorded questions, the answer
        // and the counter are reset here.
        dialogs = test::FakeFileDialogs{};
        asked.clear();
        saveAnswer = SaveAnswer::Cancel;
        propertiesShown = 0;
    }
    // The forms go first because they were built over *ctx. Marking each one unmodified means none
    // counts as changed when it is destroyed.
    void cleanup() {
        for (auto& form : forms) form->IsUnmodified = true;
        forms.clear();
        ctx.reset();
    }

    // Opens the demo selection through the registered service. It checks the window kind, one row
    // per item, the first order number, a File cell starting with '%', the saved and unmodified
    // flags, the absolute path as title, and "[..]" as the check column header.
    void openServiceShowsTheDemoSelection() {
        AppServices services;
        RegisterSelectionWindows(*ctx, services);
        std::unique_ptr<ChildWindow> window(services.openSelection(Q(DemoSelection())));
        QVERIFY(window);
        QCOMPARE(window->Kind(), ChildKind::Selection);
        auto& form = static_cast<TSelectionForm&>(*window);
        QVERIFY(form.Selection().Count() > 0);
        QCOMPARE(form.Model()->rowCount(), form.Selection().Count());
        QCOMPARE(Cell(form, 0, SelectionItemModel::OrderNo), QString("1412/25"));
        QVERIFY(Cell(form, 0, SelectionItemModel::File).startsWith('%'));
        QVERIFY(form.WasSaved());
        QVERIFY(form.IsUnmodified);
        QCOMPARE(form.windowTitle(), Q(fs::absolute(DemoSelection())));
        QCOMPARE(form.List()->model()->headerData(0, Qt::Horizontal).toString(), QString("[..]"));
        // The check cell says something to a screen reader.
        QVERIFY(!form.Model()->index(0, 0).data(Qt::AccessibleTextRole).toString().isEmpty());

        // A file that is not a selection opens no window, after the load's message.
        QVERIFY(!services.openSelection(Q(Orders() / "1412_25.dfo370")));
        // The failed open leaves at least one error on the prompt.
        QVERIFY(!prompt->Texts(RecordingPrompt::Kind::Error).empty());
    }

    // Unchecking row 1 marks the form modified and leaves count - 1 items included.
    void inclusionIsSavedAndReadBack() {
        TSelectionForm& form = Opened(DemoSelection());
        const int count = form.Selection().Count();
        SetChecked(form, 1, false);
        QVERIFY(!form.IsUnmodified);
        QCOMPARE(form.Selection().SelectedCount(), count - 1);

        // The header of the check column turns every row to the opposite of the first one.
        form.List()->horizontalHeader()->sectionClicked(SelectionItemModel::Check);
        // Row 0 was on, so the first header click turns every row off. Row 0 is then off, so the
        // second click turns every row back on.
        QCOMPARE(form.Selection().SelectedCount(), 0);
        form.List()->horizontalHeader()->sectionClicked(SelectionItemModel::Check);
        QCOMPARE(form.Selection().SelectedCount(), count);
        // One row is left off so the saved flags are a mix and a reload that lost them would show.
        SetChecked(form, 2, false);
        const std::vector<bool> flags = Flags(form);

        const fs::path copy = root->Path() / "Selection" / "copy.dfs370";
        // Saving under a new name also switches FileName to that file and clears the modified
        // flag.
        QVERIFY(form.SaveSelection(Q(copy)));
        QVERIFY(form.IsUnmodified);
        QCOMPARE(form.FileName(), Q(copy));
        // A second form reads the copy back with the same count and the same per-item flags.
        TSelectionForm& again = Opened(copy);
        QCOMPARE(Flags(again), flags);
        QCOMPARE(again.Selection().Count(), count);
    }

    // A click on the Width header leaves the form unmodified. A click on the PosNo header reorders
    // the items by PosNo and so marks the form modified.
    void headerClicksSortByTheirColumnOnly() {
        TSelectionForm& form = Opened(DemoSelection());
        QHeaderView* header = form.List()->horizontalHeader();
        header->sectionClicked(SelectionItemModel::Width);
        QVERIFY(form.IsUnmodified);
        header->sectionClicked(SelectionItemModel::PosNo);
        QVERIFY(!form.IsUnmodified);
        const TdvkOrderSelection& selection = form.Selection();
        for (int i = 1; i < selection.Count(); ++i)
            QVERIFY(selection.Items(i - 1).PosNo <= selection.Items(i).PosNo);
        QCOMPARE(Cell(form, 1, SelectionItemModel::PosNo), QString("001"));
    }

    // Adding the same order file twice keeps one item per position. The count stays the same, and
    // the Selected flag the user cleared survives the second add.
    void addingAnOrderAgainKeepsOnePerPosition() {
        TSelectionForm& form = MakeForm();
        const std::string order = (Orders() / "1412_25.dfo370").string();
        form.AddOrderFiles({order});
        const int count = form.Selection().Count();
        QVERIFY(count > 0);
        QVERIFY(!form.IsUnmodified);
        SetChecked(form, 0, false);
        form.AddOrderFiles({order});
        QCOMPARE(form.Selection().Count(), count);
        QVERIFY(!form.Selection().Items(0).Selected);  // the inclusion is the user's
        // The File column names the order file with a leading '%' and in upper case.
        QCOMPARE(Cell(form, 0, SelectionItemModel::File), QString("%1412_25.DFO370"));

        // A file that has gone is reported and the others are still taken.
        form.AddOrderFiles(
            {(Orders() / "gone.dfo370").string(), (Orders() / "1418_25.dfo370").string()});
        // The missing file gives exactly one error, and the items of the other file are still
        // added.
        QVERIFY(form.Selection().Count() > count);
        QCOMPARE(prompt->Texts(RecordingPrompt::Kind::Error).size(), size_t(1));
    }

    // After the removal, a refresh reports only the missing file and keeps every item. The items
    // of orders still on disk are rewritten from their files.
    void refreshListsMissingOrderFilesOnceAndTakesTheRest() {
        TSelectionForm& form = Opened(DemoSelection());
        const int count = form.Selection().Count();
        fs::remove(Orders() / "1418_25.dfo370");
        // Queues one yes answer for the prompt's question before the refresh goes on.
        prompt->answers = {true};
        form.Action(SelectionCmd::Refresh)->trigger();
        const auto errors = prompt->Texts(RecordingPrompt::Kind::Error);
        // Exactly one error, which starts with the list heading and names 1418_25 but not the
        // order that could still be read.
        QCOMPARE(errors.size(), size_t(1));
        QVERIFY(errors[0].starts_with("Не удалось прочитать файлы заказов:"));
        QVERIFY(errors[0].find("1418_25") != std::string::npos);
        QVERIFY(errors[0].find("1412_25") == std::string::npos);
        // The count is unchanged: the items of the missing order are kept, not dropped.
        QCOMPARE(form.Selection().Count(), count);
        QCOMPARE(form.Model()->rowCount(), count);
        // The items of the order still there were rewritten, the others kept their sizes.
        const TdvkOrderSelectionItem& first = form.Selection().Items(0);
        const TdvkOrderSelectionItem& last = form.Selection().Items(count - 1);
        QCOMPARE(first.OrderNo, std::string("1412/25"));
        QCOMPARE(first.Width, 0.f);
        QCOMPARE(last.OrderNo, std::string("1418/25"));
        QVERIFY(last.Width > 0);
        QVERIFY(!form.IsUnmodified);

        // Nothing left to change: the saved flag stays as it is.
        form.IsUnmodified = true;
        prompt->answers = {true};
        form.Action(SelectionCmd::Refresh)->trigger();
        QVERIFY(form.IsUnmodified);
        // The second refresh reports the still-missing file again, so there are two errors in all,
        // while the modified flag stays set to unmodified.
        QCOMPARE(prompt->Texts(RecordingPrompt::Kind::Error).size(), size_t(2));
    }

    void cancelledRefreshLeavesTheItemsAsTheyWere() {
        TSelectionForm& form = Opened(DemoSelection());
        const float width = form.Selection().Items(0).Width;
        prompt->answers = {true};
        // The cancel is armed before the trigger so it lands while the refresh is running.
        CancelWhenShown(form);
        form.Action(SelectionCmd::Refresh)->trigger();
        QCOMPARE(form.Selection().Items(0).Width, width);
        QVERIFY(form.IsUnmodified);
        QVERIFY(prompt->Texts(RecordingPrompt::Kind::Error).empty());
        // After the cancel, the progress dialog is gone as well, and the items, the modified flag
        // and the error list are unchanged.
        QVERIFY(!form.findChild<QProgressDialog*>("WorkProgress"));
    }

    void materialListFollowsInclusion() {
        // The material list needs a workspace over the demo catalog, which init() does not create.
        ctx->workspace = std::make_unique<Workspace>(test::DemoCatalog(), *prompt, *clock);
        TSelectionForm& form = Opened(DemoSelection());
        QAction* command = form.Action(SelectionCmd::Materials);
        QCOMPARE(command->text(), QString("Список материалов..."));
        QCOMPARE(command->shortcut(), QKeySequence("Ctrl+M"));
        struct Shown {
            QString title;
            int rows = 0;
            QString total, quantity;
            QVariant alignment;
        };
        std::vector<Shown> shown;
        // The hook takes the place of showing the dialog and copies what the dialog holds while it
        // still exists: title, row count, total text, and the accessible text and alignment of row
        // 0's quantity cell.
        form.MaterialsDialog = [&](TSelectionMaterialsDlg& dialog) {
            QAbstractItemModel* model = dialog.Table()->model();
            const QModelIndex quantity = model->index(0, TSelectionMaterialsDlg::Quantity);
            shown.push_back({dialog.windowTitle(), model->rowCount(), dialog.Total()->text(),
                             quantity.data(Qt::AccessibleTextRole).toString(),
                             quantity.data(Qt::TextAlignmentRole)});
        };
        QVERIFY(command->isEnabled());
        command->trigger();
        // Without the items of one order the list is shorter and cheaper.
        for (int i = 0; i < form.Selection().Count(); ++i)
            if (form.Selection().Items(i).OrderNo == "1418/25") SetChecked(form, i, false);
        command->trigger();
        // Two runs are recorded: one with every item included and one without the items of order
        // 1418/25.
        QCOMPARE(shown.size(), size_t(2));
        QCOMPARE(shown[0].title, QString("Список материалов выборки"));
        QVERIFY(shown[1].rows > 0);
        QVERIFY(shown[1].rows < shown[0].rows);
        QVERIFY(shown[0].total.startsWith("Итого: "));
        QVERIFY(shown[0].total.endsWith(" EUR"));
        QVERIFY(shown[0].total != shown[1].total);
        QVERIFY(!shown[0].quantity.isEmpty());
        QCOMPARE(shown[0].alignment.toInt(), int(Qt::AlignRight | Qt::AlignVCenter));

        // Turning every row off disables the command, and turning them back on enables it again.
        form.List()->horizontalHeader()->sectionClicked(SelectionItemModel::Check);
        QVERIFY(!command->isEnabled());
        form.List()->horizontalHeader()->sectionClicked(SelectionItemModel::Check);
        QVERIFY(command->isEnabled());
        QVERIFY(prompt->Texts(RecordingPrompt::Kind::Error).empty());

        // A cancel shows nothing.
        CancelWhenShown(form);
        // With the cancel armed, no third entry reaches the hook and no error is raised.
        command->trigger();
        QCOMPARE(shown.size(), size_t(2));
        QVERIFY(prompt->Texts(RecordingPrompt::Kind::Error).empty());
    }

    // With an included order's file removed, the material list shows no dialog and reports one
    // error naming that file.
    void materialListOfAVanishedOrderIsOneError() {
        ctx->workspace = std::make_unique<Workspace>(test::DemoCatalog(), *prompt, *clock);
        TSelectionForm& form = Opened(DemoSelection());
        int shown = 0;
        form.MaterialsDialog = [&](TSelectionMaterialsDlg&) { ++shown; };
        fs::remove(Orders() / "1418_25.dfo370");
        form.Action(SelectionCmd::Materials)->trigger();
        QCOMPARE(shown, 0);
        const auto errors = prompt->Texts(RecordingPrompt::Kind::Error);
        QCOMPARE(errors.size(), size_t(1));
        QVERIFY(errors[0].find("1418_25") != std::string::npos);
    }

    // A new form built from one order has an empty SelNo. The save is refused with one error and
    // no file is written.
    void saveNeedsANumber() {
        TSelectionForm& form = MakeForm();
        form.AddOrderFiles({(Orders() / "1412_25.dfo370").string()});
        QVERIFY(!form.SaveSelection(Q(root->Path() / "x.dfs370")));
        QCOMPARE(prompt->Texts(RecordingPrompt::Kind::Error),
                 std::vector<std::string>{"Не указан номер заказа!"});
        QVERIFY(!fs::exists(root->Path() / "x.dfs370"));
        // The properties dialog is queued to the event loop, so it only runs after
        // processEvents().
        QCOMPARE(propertiesShown, 0);  // not while the save is still running
        QCoreApplication::processEvents();
        QCOMPARE(propertiesShown, 1);

        // A number with a slash is offered as a file name with an underscore.
        form.Selection().SelNo = "7/26";
        // The slash in the number becomes an underscore in the offered name, so "7/26" gives
        // "7_26".
        QCOMPARE(form.SuggestedFileName(), QString("7_26"));
    }

    // The registered callback receives the window passed to newSelection. Its files are still
    // added after the properties dialog returns false.
    void ordersFromTheRegistryComeAlsoAfterACancelledDialog() {
        AppServices services;
        std::vector<ChildWindow*> asked_for;
        RegisterSelectionWindows(*ctx, services, [&](ChildWindow* registry) {
            asked_for.push_back(registry);
            return std::vector<std::string>{(Orders() / "1412_25.dfo370").string(),
                                            (Orders() / "1431_25.dfo370").string()};
        });
        // A plain form passed as the window; the callback only records the pointer.
        TSelectionForm registryStandIn(*ctx, &dialogs);
        std::unique_ptr<ChildWindow> window(services.newSelection(&registryStandIn));
        auto& form = static_cast<TSelectionForm&>(*window);
        int dialogs_shown = 0;
        form.PropertiesDialog = [&](QWidget*, TdvkOrderSelection&) {
            ++dialogs_shown;
            return false;
        };
        QCOMPARE(form.Selection().Count(), 0);  // the dialog comes first, from the event loop
        // The queued work runs here: first the properties dialog, then the callback and the adding
        // of its files.
        QCoreApplication::processEvents();
        QCOMPARE(dialogs_shown, 1);
        // The callback ran once, with exactly the window given to newSelection.
        QCOMPARE(asked_for, std::vector<ChildWindow*>{&registryStandIn});
        QVERIFY(form.Selection().Count() > 0);
        // The last row comes from the last file the callback listed.
        QCOMPARE(Cell(form, form.Selection().Count() - 1, SelectionItemModel::OrderNo),
                 QString("1431/25"));
        QVERIFY(!form.IsUnmodified);
        form.IsUnmodified = true;

        // A plain new selection adds nothing after its dialog.
        std::unique_ptr<ChildWindow> plain(services.newSelection(nullptr));
        auto& empty = static_cast<TSelectionForm&>(*plain);
        empty.PropertiesDialog = [](QWidget*, TdvkOrderSelection&) { return false; };
        QCoreApplication::processEvents();
        QCOMPARE(empty.Selection().Count(), 0);
        QCOMPARE(asked_for.size(), size_t(1));
    }

    // The cases: an unchanged form closes without a question; a changed form with Cancel stays
    // open; a changed form with No closes. Each changed case asks exactly once.
    void closeAsksOnlyAfterAChange() {
        struct Case {
            bool changed;
            SaveAnswer answer;
            bool closes;
        };
        for (const Case& c :
             {Case{false, SaveAnswer::Cancel, true}, Case{true, SaveAnswer::Cancel, false},
              Case{true, SaveAnswer::No, true}}) {
            asked.clear();
            saveAnswer = c.answer;
            // Each case opens its own form, and all of them stay in forms until cleanup().
            TSelectionForm& form = Opened(DemoSelection());
            if (c.changed) SetChecked(form, 0, false);
            QCOMPARE(form.close(), c.closes);
            QCOMPARE(asked.size(), c.changed ? 1 : 0);
            if (c.changed) QCOMPARE(asked.front(), QString("Сохранить выборку?"));
        }
    }
};

QTEST_MAIN(SelectionFormTest)
#include "selection_form_qtest.moc"
