#pragma once
// TOrderListForm: the order registry window. A grid of the registry's rows (a check box column
// marking rows, Shift extending a range, column titles sorting; the check box title marks all
// or none), a search field and a registration date range above it, and a page with the
// current row's details where the file and the remark are edited. It runs the registry
// operations of the registry band (register files, open, refresh, delete, archive, clear)
// through OrderRegistry, which asks and reports through ctx.prompt; no error of the core
// escapes a command. One such window exists at a time; it keeps the registry open for its life.
//
// Rows that other workstations change show without a click: the window reloads when the
// store signals a change and when it is activated, keeping its current row, marks, sort,
// search and date range. A remark or file being edited stays in its field and is posted with
// the version it was read at, so it never overwrites a row changed meanwhile.
#include <QWidget>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/app_context.h"
#include "app/child_window.h"
#include "app/file_dialogs.h"
#include "documents/registry_store.h"

class QAction;
class QActionGroup;
class QCheckBox;
class QDateEdit;
class QLineEdit;
class QPlainTextEdit;
class QSocketNotifier;
class QTabWidget;
class QTableView;

namespace dvk {

class OrderRegistry;
class RegistryModel;

// The window's own commands (its menu), beside the band's it routes.
enum class RegistryCmd { Register, Open, Remove, Archive, Refresh, Clear, Find, Count_ };

class TOrderListForm : public QWidget, public ChildWindow {
    Q_OBJECT
public:
    // openOrder opens an order file in a new order window (nullptr when it could not be read);
    // dialogs: the open dialog (the real one when null).
    using OpenOrder = std::function<ChildWindow*(const QString& file)>;
    // Opens the window on the registry the configuration names. When its server cannot be
    // reached or refuses the login, the user is told why and offered the local registry of the
    // registry folder; nullptr when the user declines (the window does not open). Other
    // failures are shown and leave the window with an empty grid.
    static std::unique_ptr<TOrderListForm> Open(AppContext& ctx, OpenOrder openOrder,
                                                FileDialogs* dialogs = nullptr);
    // registry: nullptr for none (an empty grid, its commands off); local: the local registry
    // stands in for the configured server, which the title says.
    TOrderListForm(AppContext& ctx, OpenOrder openOrder, FileDialogs* dialogs,
                   std::unique_ptr<OrderRegistry> registry, bool local = false);
    ~TOrderListForm() override;

    ChildKind Kind() const override { return ChildKind::Registry; }
    QWidget* Widget() override { return this; }
    void RunCommand(Cmd command) override;
    void UpdateMenuItems(TMainForm& main) override;
    QList<QMenu*> Menus() override;
    bool HasMarkedOrders() const override;

    // Full paths of the marked rows' order files, in grid order.
    std::vector<std::string> MarkedOrderFiles() const;

    // The window's commands (tests and the menu).
    void RegisterOrders();
    void OpenRegisteredOrder();
    void RemoveOrders(bool ask);
    void ArchiveOrders();
    void RefreshOrder();
    void ClearOrders();
    void Find(const QString& text);
    void UpdateCommands();
    // Reloads the rows when another program changed the registry since the last look; the
    // store's change signal and the window's activation call it.
    void RefreshFromElsewhere();

    RegistryModel* Model() const { return model_; }
    QTableView* Grid() const { return grid_; }
    QAction* Action(RegistryCmd command) const { return actions_[static_cast<int>(command)]; }
    // The number of the current row ("" when none).
    std::string CurrentNumber() const;
    void SetCurrentNumber(const std::string& number);

    // Asks the text to find (the real one opens an input box); tests replace it.
    std::function<QString(QWidget* parent, const QString& label)> AskFindText;

protected:
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void CreateLayout();
    QWidget* CreateGridPage();
    QWidget* CreateDetailsPage();
    void CreateActions();
    QMenu* CreateSortMenu();
    void Reload(const std::string& current);
    // The store part (order_list_form_store.cpp).
    void ReloadFromElsewhere();
    void WatchStore();
    bool DetailsEdited() const;
    void ShowDetails();
    void PostDetails();
    void ApplyDateRange();
    void GridClicked(const QModelIndex& index);
    void HeaderClicked(int section);
    std::vector<std::string> TargetNumbers() const;
    std::string FullPath(const std::string& stored) const;
    TMainForm* MainWindow() const;
    template <typename Op>
    void RunOperation(Op op);

    AppContext& ctx_;
    OpenOrder openOrder_;
    FileDialogs* dialogs_;
    std::unique_ptr<FileDialogs> ownDialogs_;
    std::unique_ptr<OrderRegistry> registry_;
    RegistryModel* model_ = nullptr;
    QTabWidget* pages_ = nullptr;
    QTableView* grid_ = nullptr;
    QLineEdit* search_ = nullptr;
    QCheckBox* fromOn_ = nullptr;
    QCheckBox* toOn_ = nullptr;
    QDateEdit* from_ = nullptr;
    QDateEdit* to_ = nullptr;
    QLineEdit* number_ = nullptr;
    QLineEdit* customer_ = nullptr;
    QLineEdit* object_ = nullptr;
    QLineEdit* address_ = nullptr;
    QLineEdit* phone_ = nullptr;
    QLineEdit* file_ = nullptr;
    QPlainTextEdit* note_ = nullptr;
    std::optional<RegistryRecord> details_;  // the row the details page shows, as read
    QSocketNotifier* changes_ = nullptr;     // the store's change signal, when it has one
    bool busy_ = false;              // an operation or a reload runs; it reads the rows at its end
    bool changedMeanwhile_ = false;  // a change was reported while busy
    bool holdDetails_ = false;       // a reload moves the current row without posting the details
    bool reloadFailed_ = false;      // the failure of reading the rows was shown already
    int anchorRow_ = -1;             // the last row marked by a click, where Shift+click starts
    QAction* actions_[static_cast<int>(RegistryCmd::Count_)] = {};
    QList<QMenu*> menus_;
    QActionGroup* sortItems_ = nullptr;
};

}  // namespace dvk
