#pragma once
// TMainForm: the main window, a multi-document frame hosting the order, registry and
// selection windows. It creates one action per row of the command table (commands.h), owns the
// menu, the main command bar and the two child bands (order band, registry band), routes every
// command to its handler by the kind of the active child, keeps the enabling rules
// (UpdateMenuItems), runs the deferred actions of start-up as queued invocations, offers the
// currency rates once a day, shows the news panels when a news service is registered, and
// closes its children (each may refuse) before it closes.
//
// A handler that opens a window or dialog of AppServices is available only while that service
// is registered; a command is available when some active child routes it to an available
// handler (main_form_handlers.cpp).
#include <QMainWindow>
#include <QPrinter>
#include <array>
#include <filesystem>
#include <functional>
#include <memory>

#include "app/app_context.h"
#include "app/app_services.h"
#include "app/child_window.h"
#include "app/commands.h"
#include "app/file_dialogs.h"

class QAction;
class QLabel;
class QListWidget;
class QMdiArea;
class QMdiSubWindow;
class QMenu;
class QTimer;
class QToolBar;
class QToolButton;
class QDockWidget;
class QFrame;

namespace dvk {

inline constexpr const char* kProgramTitle = "Dorvani ФУРНИТУРА";
inline constexpr const char* kNotAvailableYet = "Эта функция пока недоступна";
inline constexpr const char* kOpenFilter =
    "Заказ 370 (*.dfo370)|*.dfo370|Заказ 317 (*.dfo)|*.dfo|Выборка (*.dfs370)|*.dfs370";
inline constexpr const char* kSaveOrderFilter = "Заказ (*.dfo370)|*.dfo370|Все файлы (*.*)|*.*";
inline constexpr const char* kSaveSelectionFilter =
    "Выборка (*.dfs370)|*.dfs370|Все файлы (*.*)|*.*";

class TMainForm : public QMainWindow {
    Q_OBJECT
public:
    // ctx.setup must exist. dialogs defaults to the Qt file dialogs.
    TMainForm(AppContext& ctx, AppServices& services, FileDialogs* dialogs = nullptr);
    ~TMainForm() override;

    // The start step, after the databases are open: the stored window state, then the deferred
    // actions of start-up (registry window, presentation, daily currency rates, news).
    void Start();

    QAction* Action(Cmd command) const { return actions_[static_cast<size_t>(command)]; }
    QMdiArea* MdiArea() const { return mdi_; }
    ChildWindow* ActiveChild() const;
    QList<ChildWindow*> Children() const;  // in the order they were created

    // Adds a created child window (the "new" and "open" commands, and the factories' users):
    // shown under the busy cursor, the first child taking the stored window state.
    void AddChild(ChildWindow* child);

    // Called by the child windows on activation.
    void ShowOrderBand();
    void ShowRegistryBand();
    void HideChildBands();
    void UpdateMenuItems();

    // Runs a command as its menu item or button would (tests drive the window through this).
    void Execute(Cmd command);
    // Queues an action to run from the main loop, after the actions queued before it.
    void Queue(std::function<void()> action);

    // Closes every child from the last to the first; false when one refused (the others were
    // still asked).
    bool CloseAllChildren();
    // Whether a shut-down was refused by a child window.
    bool CloseRefused() const { return closeRefused_; }

    std::filesystem::path CurrencyDateFilePath() const;

    // The deferred actions.
    void OpenRegistryWindow();
    void ShowPresentation();
    void ShowCurrencyDialog();
    void RefreshNews();

    // News panels (the window's side of the news client).
    void UpdateNewsPanels(bool force);
    void SetNewsTimer();
    void NewsTimerTick();
    int NewsTimerInterval() const;  // milliseconds; 0 when not running

protected:
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void CreateActions();
    void CreateMenus();
    void CreateBars();
    void CreateNewsPanels();
    // What the drop-down of a main bar button offers.
    enum class PopupSource {
        NewDocument,   // "Новый": a new order or selection
        OpenDocument,  // "Открыть": the open dialog preset for orders or for selections
        Print,         // "Печать": the active selection window's reports (else nothing)
    };
    QToolButton* DropDownButton(QToolBar* bar, Cmd command, QMenu* popup);
    void BuildPopup(QMenu* popup, PopupSource source);
    void RebuildWindowMenu();
    void MergeChildMenus(ChildWindow* child);
    bool Available(Cmd command) const;
    void SetAvailable(Cmd command, bool available);

    // The handlers (main_form_handlers.cpp): the table of what each one runs, and the longer
    // ones as functions.
    struct HandlerRow;
    static const HandlerRow& HandlerOf(Handler handler);
    bool HandlerAvailable(Handler handler) const;
    void Run(Handler handler, Cmd command);
    void RaiseRegistryWindow();
    void NewOrder();
    void NewSelection(ChildWindow* registrySource);
    void NewSelectionFromRegistry();
    void OpenDocuments(int filterIndex);
    bool SaveChild(ChildWindow* child, bool askName);
    void SaveAll();
    void MinimizeAll();
    void ArrangeIcons();
    void PrinterSetup();
    void SetDebugMode();
    void RequestNews();

    static ChildWindow* ChildOf(QMdiSubWindow* window);
    void ApplyWindowState(QWidget* window, int state);
    void ShowBands(bool order, bool registry);

    AppContext& ctx_;
    TdvkSetup& setup_;
    AppServices& services_;
    std::unique_ptr<FileDialogs> ownDialogs_;
    FileDialogs& dialogs_;

    QMdiArea* mdi_;
    std::array<QAction*, static_cast<size_t>(Cmd::Count_)> actions_{};
    QMenu* fileMenu_ = nullptr;
    QMenu* newMenu_ = nullptr;
    QMenu* windowMenu_ = nullptr;
    QAction* settingsMenuAction_ = nullptr;
    QList<QMenu*> mergedMenus_;
    QMenu* newPopup_ = nullptr;
    QMenu* openPopup_ = nullptr;
    QMenu* printPopup_ = nullptr;
    QToolBar* mainBar_ = nullptr;
    QToolBar* orderBand_ = nullptr;
    QToolBar* registryBand_ = nullptr;
    QLabel* configLabel_ = nullptr;

    QFrame* personalBand_ = nullptr;
    QLabel* personalText_ = nullptr;
    QDockWidget* newsPanel_ = nullptr;
    QListWidget* newsList_ = nullptr;
    QTimer* newsTimer_ = nullptr;

    std::unique_ptr<QPrinter> printer_;
    bool closeRefused_ = false;
    bool closing_ = false;

public:
    // Main window state beyond the widgets.
    bool NewsToggle = false;
    int LastCommonNewsId = 0;
    int LastPersonalNewsId = 0;
};

}  // namespace dvk
