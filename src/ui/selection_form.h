#pragma once
// TSelectionForm: the window of one selection. It owns the selection document and shows its
// items in a list (inclusion check box, order, position, size, pieces, name, order file) under
// a strip with the selection's number and name. It adds the positions of order files, deletes,
// includes, excludes, sorts and refreshes items, saves the selection (renaming its file after a
// number change), lists the material of the included items and hands the selection to
// printing and to the supplier XML export.
//
// Messages and questions go through ctx.prompt, file dialogs through FileDialogs; no error of
// the core escapes a command. While it is the active window the selection's currency, rates
// and VAT are the pricing context; closing takes them away again.
#include <QWidget>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/app_context.h"
#include "app/child_window.h"
#include "app/file_dialogs.h"
#include "ui/order_form.h"

class QAction;
class QLineEdit;
class QTableView;

namespace dvk {

class SelectionItemModel;
class TSelectionMaterialsDlg;
class TdvkOrderSelection;

enum class SelectionCmd {
    Properties,
    AddOrders,
    DeletePosition,
    Refresh,
    SortByOrder,
    SortByPos,
    SortByName,
    SortByFile,
    Materials,
    ExportXml,
    Count_
};

inline constexpr const char* kNewSelectionFileName = "NewSel.dfs370";

class TSelectionForm final : public QWidget, public ChildWindow {
    Q_OBJECT
public:
    // A new selection with the currency and VAT of the settings and the catalog's rates.
    // dialogs defaults to the Qt file dialogs.
    explicit TSelectionForm(AppContext& ctx, FileDialogs* dialogs = nullptr,
                            QWidget* parent = nullptr);
    ~TSelectionForm() override;

    // ChildWindow
    ChildKind Kind() const override { return ChildKind::Selection; }
    QWidget* Widget() override { return this; }
    bool WasSaved() const override { return !IsNewSelection; }
    QString FileName() const override { return SelectionFileName; }
    QString SuggestedFileName() const override;
    bool SaveToFile(const QString& file) override;
    void RunCommand(Cmd command) override;
    void UpdateMenuItems(TMainForm& main) override;
    QList<QMenu*> Menus() override;

    // Loads the file; false (after the load's message) when it could not be read.
    [[nodiscard]] bool LoadSelection(const QString& file);
    // Saves to the file (save as), or with an empty name to the selection's own file, with the
    // number check and the rename after a number change.
    bool SaveSelection(const QString& file);
    // Adds the positions of the order files, in their order.
    void AddOrderFiles(const std::vector<std::string>& files);
    void AddOrders();
    // The properties dialog; on OK the currency is applied and the document is changed.
    // Either way, order files waiting from the registry are added after it.
    void EditProperties();
    void QueueEditProperties();
    // Order files to add once, after the properties dialog of a new selection.
    void SetPendingOrderFiles(std::vector<std::string> files) { pending_ = std::move(files); }
    void DeletePosition();
    void RefreshItems();
    void Sort(SelectionCmd by);
    void ToggleAll();
    // The material list of the included items, built behind a progress dialog.
    void ShowMaterials();
    void ExportXml();
    void Print();
    void UpdateCommands();
    // The selection's currency, rates and VAT become the pricing context.
    void ApplySelectionContext();

    TdvkOrderSelection& Selection() { return *selection_; }
    QTableView* List() const { return list_; }
    SelectionItemModel* Model() const { return model_; }
    QAction* Action(SelectionCmd command) const { return actions_[static_cast<int>(command)]; }

    QString SelectionFileName = kNewSelectionFileName;
    bool IsNewSelection = true;
    bool IsUnmodified = true;
    std::string LastSavedNumber;

    // The close question; a message box unless replaced (tests answer it themselves).
    std::function<SaveAnswer(QWidget* parent, const QString& text)> AskSave;
    // The properties dialog; the real one unless replaced.
    std::function<bool(QWidget* parent, TdvkOrderSelection& selection)> PropertiesDialog;
    // Shows the built material list; a modal run unless replaced.
    std::function<void(TSelectionMaterialsDlg& dialog)> MaterialsDialog;

protected:
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void CreateLayout();
    void CreateActions();
    void CreateMenus();
    void HeaderClicked(int column);
    void RefreshStatus();
    void Rebuild(int currentRow);
    void SelectRow(int row);
    void MarkModified();
    bool CanPrint() const;
    SaveRequest SelectionSaveRequest() const;
    TMainForm* MainWindow() const;
    void Guarded(const std::function<void()>& action);

    // Marks a long run (refreshing, listing material) that lets events through: the window's
    // commands and its closing wait for its end.
    class BusyScope {
    public:
        explicit BusyScope(bool& busy) : busy_(busy) { busy_ = true; }
        ~BusyScope() { busy_ = false; }
        BusyScope(const BusyScope&) = delete;
        BusyScope& operator=(const BusyScope&) = delete;

    private:
        bool& busy_;
    };

    AppContext& ctx_;
    std::unique_ptr<FileDialogs> ownDialogs_;
    FileDialogs& dialogs_;
    std::unique_ptr<TdvkOrderSelection> selection_;

    SelectionItemModel* model_ = nullptr;
    QTableView* list_ = nullptr;
    QLineEdit* numberText_ = nullptr;
    QLineEdit* nameText_ = nullptr;
    QAction* actions_[static_cast<int>(SelectionCmd::Count_)] = {};
    QList<QMenu*> menus_;
    std::vector<std::string> pending_;
    bool placed_ = false;
    bool busy_ = false;
};

}  // namespace dvk
