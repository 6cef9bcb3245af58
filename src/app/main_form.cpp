/*
 * Builds the main MDI window. Each command becomes one QAction, kept in actions_ under its Cmd
 * value, and the menus, bars and popups reuse those actions. When an action fires, Route chooses a
 * target from the command and the kind of the active child, and Run executes it. The central
 * widget stacks the personal news band over the MDI area, with the news list docked at the bottom.
 * Start, called once the data modules are open, queues the first tasks so that they run from the
 * event loop after the window is up.
 */
#include "app/main_form.h"

#include <QAction>
#include <QDockWidget>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QLocale>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QShortcut>
#include <QStatusBar>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

#include "app/currency_date.h"
#include "app/icons.h"
#include "app/news_service.h"
#include "common/datetime.h"

namespace dvk {

// A FileDialogs passed in is used but not owned. With none, this form makes and owns one
// QtFileDialogs, and dialogs_ refers to it.
TMainForm::TMainForm(AppContext& ctx, AppServices& services, FileDialogs* dialogs)
    : ctx_(ctx),
      setup_(*ctx.setup),
      services_(services),
      ownDialogs_(dialogs ? nullptr : std::make_unique<QtFileDialogs>()),
      dialogs_(dialogs ? *dialogs : *ownDialogs_),
      mdi_(new QMdiArea) {
    setWindowTitle(
        QString("%1: [%2]").arg(kProgramTitle, QString::fromStdString(ctx.paths.ConfigName)));
    setWindowIcon(ProgramIcon());
    EnsureIconTheme();
    setMinimumSize(640, 480);
    resize(640, 480);
    move(0, 0);  // the frame, not the inside, so the title bar stays on the screen
    // Number and date formats of the whole program.
    QLocale::setDefault(QLocale(QLocale::Russian, QLocale::Russia));
    // The formats are reset to their defaults each time a main form is made, so the currency text
    // is back to a single blank.
    ctx_.formats = DisplayFormats{};

    mdi_->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    mdi_->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    mdi_->setBackground(QColor(0x8a, 0x96, 0xa8));
    CreateActions();
    CreateMenus();
    CreateBars();
    CreateNewsPanels();

    configLabel_ =
        new QLabel(QString("Конфигурация: %1").arg(QString::fromStdString(ctx.paths.ConfigName)));
    statusBar()->addPermanentWidget(configLabel_);
    statusBar()->showMessage("Готово");
    // Whenever another child becomes active, or none is, its menus are merged and the enabled
    // states are refreshed.
    connect(mdi_, &QMdiArea::subWindowActivated, this, [this] {
        MergeChildMenus(ActiveChild());
        UpdateMenuItems();
    });

    QAction* currency = Action(Cmd::Currency);
    // The Currency caption ends with the context clock's date, set once here and not updated while
    // the program runs.
    currency->setText(currency->text() + " " + QString::fromStdString(FormatDate(ctx.clock.Now())));
    NewsToggle = false;
    // Without a news service, the last-seen news ids keep the values they already had.
    if (services_.news) {
        const NewsIds seen = services_.news->LastSeen();
        LastCommonNewsId = seen.Common;
        LastPersonalNewsId = seen.Personal;
    }
    UpdateMenuItems();
}

TMainForm::~TMainForm() {
    // Set before the disconnect, so code running during destruction can tell that the window is
    // closing.
    closing_ = true;
    // The client area destroys its windows after this object's members; their activation
    // signals must not reach a half-destroyed main window.
    disconnect(mdi_, nullptr, this, nullptr);
}

void TMainForm::CreateActions() {
    for (const CommandRow& row : AllCommands()) {
        auto* action = new QAction(QString::fromUtf8(row.text), this);
        if (row.icon) action->setIcon(ThemeIcon(row.icon, action->text()));
        if (row.shortcut) action->setShortcut(QKeySequence(QString::fromUtf8(row.shortcut)));
        if (row.flags & kCheckable) action->setCheckable(true);
        action->setStatusTip(action->text().remove('&').remove("..."));
        action->setData(static_cast<int>(row.id));
        // actions_ is indexed by the Cmd value, so Action(c) finds the one action made for that
        // command.
        actions_[static_cast<size_t>(row.id)] = action;
        // The command is captured by value, and the route is chosen when the action fires. The
        // same action therefore reaches whichever child is active at that moment.
        connect(action, &QAction::triggered, this, [this, c = row.id] {
            const ChildWindow* active = ActiveChild();
            Run(Route(c, active ? active->Kind() : ChildKind::None), c);
        });
    }
}

void TMainForm::CreateMenus() {
    // F10 opens the menu bar, as it does in the other desktop programs.
    connect(new QShortcut(Qt::Key_F10, this), &QShortcut::activated, this,
            [this] { menuBar()->setActiveAction(menuBar()->actions().value(0)); });
    fileMenu_ = menuBar()->addMenu("&Файл");
    fileMenu_->addAction(Action(Cmd::Registry));
    newMenu_ = fileMenu_->addMenu(ThemeIcon("document-new", "Новый"), "&Новый");
    newMenu_->addAction(Action(Cmd::NewOrder));
    newMenu_->addAction(Action(Cmd::NewSelection));
    fileMenu_->addAction(Action(Cmd::Open));
    fileMenu_->addSeparator();
    for (Cmd c : {Cmd::Save, Cmd::SaveAs, Cmd::SaveAll}) fileMenu_->addAction(Action(c));
    fileMenu_->addSeparator();
    fileMenu_->addAction(Action(Cmd::Close));
    fileMenu_->addAction(Action(Cmd::CloseAll));
    fileMenu_->addSeparator();
    fileMenu_->addAction(Action(Cmd::PrinterSetup));
    fileMenu_->addAction(Action(Cmd::ReportDesigner));
    fileMenu_->addSeparator();
    fileMenu_->addAction(Action(Cmd::Exit));

    QMenu* settings = menuBar()->addMenu("&Установки");
    settingsMenuAction_ = settings->menuAction();
    settings->addAction(Action(Cmd::Currency));
    settings->addSeparator();
    for (Cmd c : {Cmd::FirmInfo, Cmd::Options, Cmd::FtpSetup, Cmd::PartsCatalog, Cmd::PriceGroups})
        settings->addAction(Action(c));

    windowMenu_ = menuBar()->addMenu("&Окно");
    // The list is rebuilt every time the menu opens, so the titles and the check mark follow the
    // windows at that moment. The call below fills it once at start.
    connect(windowMenu_, &QMenu::aboutToShow, this, &TMainForm::RebuildWindowMenu);
    RebuildWindowMenu();

    QMenu* help = menuBar()->addMenu("&Помощь");
    help->addAction(Action(Cmd::Presentation));
    help->addAction(Action(Cmd::DebugMode));
    help->addAction(Action(Cmd::About));
    help->addSeparator();
    for (Cmd c : {Cmd::ShowNewsPanel, Cmd::ShowPersonalBand, Cmd::RequestNews})
        help->addAction(Action(c));
}

void TMainForm::RebuildWindowMenu() {
    windowMenu_->clear();
    for (Cmd c : {Cmd::Cascade, Cmd::Tile, Cmd::ArrangeIcons, Cmd::MinimizeAll})
        windowMenu_->addAction(Action(c));
    const auto windows = mdi_->subWindowList(QMdiArea::CreationOrder);
    if (!windows.isEmpty()) windowMenu_->addSeparator();
    int number = 1;
    for (QMdiSubWindow* window : windows) {
        QAction* item =
            windowMenu_->addAction(QString("&%1 %2").arg(number++).arg(window->windowTitle()), this,
                                   [this, window] { mdi_->setActiveSubWindow(window); });
        item->setCheckable(true);
        item->setChecked(window == mdi_->activeSubWindow());
    }
}

// Clicking the button runs the command's action; its arrow opens the given popup.
QToolButton* TMainForm::DropDownButton(QToolBar* bar, Cmd command, QMenu* popup) {
    auto* button = new QToolButton;
    button->setDefaultAction(Action(command));
    button->setMenu(popup);
    button->setPopupMode(QToolButton::MenuButtonPopup);
    button->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    bar->addWidget(button);
    return button;
}

void TMainForm::CreateBars() {
    auto makeBar = [this](const char* name, const QString& title) {
        QToolBar* bar = addToolBar(title);
        bar->setObjectName(name);
        bar->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
        bar->setIconSize(QSize(22, 22));
        return bar;
    };
    mainBar_ = makeBar("MainBar", "Основная");
    // The bar's buttons carry their own short captions; they run the menu's commands.
    auto barButton = [this](QToolBar* bar, Cmd command, const QString& caption) {
        auto* button = new QToolButton;
        // A separate action, owned by the button, carries the short caption while the menu keeps
        // the command's full text.
        auto* action = new QAction(Action(command)->icon(), caption, button);
        action->setStatusTip(Action(command)->statusTip());
        // Triggering forwards to the shared action, so the bar runs the same routing as the menu.
        // The changed handler copies the enabled state and hint, so the button follows the
        // command.
        connect(action, &QAction::triggered, Action(command), &QAction::trigger);
        connect(Action(command), &QAction::changed, action, [action, command, this] {
            action->setEnabled(Action(command)->isEnabled());
            action->setStatusTip(Action(command)->statusTip());
        });
        button->setDefaultAction(action);
        button->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
        bar->addWidget(button);
        return button;
    };
    barButton(mainBar_, Cmd::Registry, "Реестр");
    newPopup_ = new QMenu(this);
    openPopup_ = new QMenu(this);
    printPopup_ = new QMenu(this);
    DropDownButton(mainBar_, Cmd::NewButton, newPopup_);
    QToolButton* open = barButton(mainBar_, Cmd::Open, "Открыть");
    open->setMenu(openPopup_);
    open->setPopupMode(QToolButton::MenuButtonPopup);
    barButton(mainBar_, Cmd::Save, "Сохранить ");
    DropDownButton(mainBar_, Cmd::Print, printPopup_);
    // Each popup is filled just before it opens, so its content follows the current state.
    connect(newPopup_, &QMenu::aboutToShow, this,
            [this] { BuildPopup(newPopup_, PopupSource::NewDocument); });
    connect(openPopup_, &QMenu::aboutToShow, this,
            [this] { BuildPopup(openPopup_, PopupSource::OpenDocument); });
    connect(printPopup_, &QMenu::aboutToShow, this,
            [this] { BuildPopup(printPopup_, PopupSource::Print); });

    addToolBarBreak();  // the child bands get a row of their own
    orderBand_ = makeBar("OrderBand", "Заказ");
    for (Cmd c : {Cmd::Properties, Cmd::AddItem, Cmd::EditItem, Cmd::DeleteItem})
        orderBand_->addAction(Action(c));
    registryBand_ = makeBar("RegistryBand", "Реестр заказов");
    for (Cmd c : {Cmd::RegRegister, Cmd::RegOpen, Cmd::RegDelete, Cmd::RegArchive})
        registryBand_->addAction(Action(c));
    registryBand_->addSeparator();
    // The navigator shows icons only; the hints name the steps.
    for (Cmd c : {Cmd::NavFirst, Cmd::NavPrior, Cmd::NavNext, Cmd::NavLast, Cmd::NavEdit,
                  Cmd::NavPost, Cmd::NavCancel, Cmd::NavRefresh}) {
        auto* button = new QToolButton;
        button->setDefaultAction(Action(c));
        button->setToolButtonStyle(Qt::ToolButtonIconOnly);
        button->setAutoRaise(true);
        registryBand_->addWidget(button);
    }
    // The two child bands start hidden.
    HideChildBands();
}

void TMainForm::BuildPopup(QMenu* popup, PopupSource source) {
    popup->clear();
    switch (source) {
        case PopupSource::NewDocument:
            popup->addAction(Action(Cmd::NewOrder));
            popup->addAction(Action(Cmd::NewSelection));
            break;
        case PopupSource::OpenDocument:
            popup->addAction(Action(Cmd::OpenOrders));
            popup->addAction(Action(Cmd::OpenSelections));
            break;
        // The print list is filled only for an active Selection child; for anything else the popup
        // stays empty after clear.
        case PopupSource::Print:
            if (ChildWindow* active = ActiveChild();
                active && active->Kind() == ChildKind::Selection)
                active->FillPrintPopup(*popup);
            break;
    }
}

void TMainForm::CreateNewsPanels() {
    personalBand_ = new QFrame;
    personalBand_->setAutoFillBackground(true);
    auto* bandLayout = new QHBoxLayout(personalBand_);
    bandLayout->setContentsMargins(6, 2, 2, 2);
    personalText_ = new QLabel;
    personalText_->setObjectName("PersonalBandText");
    personalText_->setCursor(Qt::PointingHandCursor);
    personalText_->setTextFormat(Qt::PlainText);
    // Reached with Tab and opened with Enter, like the news list, for those without a mouse.
    personalText_->setFocusPolicy(Qt::StrongFocus);
    // A label draws no focus of its own; without this the user cannot see where Enter goes.
    personalText_->setStyleSheet("QLabel:focus { border: 1px dotted palette(text); }");
    bandLayout->addWidget(personalText_, 1);
    auto* closeBand = new QToolButton;
    closeBand->setAutoRaise(true);
    closeBand->setText("×");
    closeBand->setToolTip("Закрыть");
    bandLayout->addWidget(closeBand);
    // Closing the band also unchecks its menu command, so the command and the band stay in step.
    connect(closeBand, &QToolButton::clicked, this, [this] {
        Action(Cmd::ShowPersonalBand)->setChecked(false);
        personalBand_->hide();
    });
    // The form filters the label's events; the news list gets the same filter below.
    personalText_->installEventFilter(this);
    personalBand_->hide();

    auto* central = new QWidget;
    auto* layout = new QVBoxLayout(central);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(personalBand_);
    layout->addWidget(mdi_, 1);
    setCentralWidget(central);

    newsPanel_ = new QDockWidget("Новости", this);
    newsPanel_->setObjectName("NewsPanel");
    newsPanel_->setFeatures(QDockWidget::DockWidgetClosable);
    newsList_ = new QListWidget;
    newsList_->setCursor(Qt::PointingHandCursor);
    newsList_->installEventFilter(this);
    newsPanel_->setWidget(newsList_);
    addDockWidget(Qt::BottomDockWidgetArea, newsPanel_);
    newsPanel_->hide();
    connect(newsList_, &QListWidget::itemClicked, this, [this] {
        // Queued, so the news view opens after the click has been handled.
        Queue([this] {
            if (services_.news) services_.news->ShowCommonNews();
        });
    });
    // The panel's close button unchecks the menu item.
    connect(newsPanel_, &QDockWidget::visibilityChanged, this, [this](bool visible) {
        // Only a hide while the main window is shown and not minimized counts as the user closing
        // the panel. The dock also hides when the main window is minimized or hidden, and that
        // must not uncheck the item.
        if (!visible && !isMinimized() && isVisible())
            Action(Cmd::ShowNewsPanel)->setChecked(false);
    });
    // The dock was hidden just above, so the item starts unchecked.
    Action(Cmd::ShowNewsPanel)->setChecked(newsPanel_->isVisible());
    Action(Cmd::ShowPersonalBand)->setChecked(false);

    // The timer is only created and connected here; nothing in this constructor starts it.
    newsTimer_ = new QTimer(this);
    connect(newsTimer_, &QTimer::timeout, this, &TMainForm::NewsTimerTick);
}

void TMainForm::resizeEvent(QResizeEvent* event) {
    QMainWindow::resizeEvent(event);
    // A size below 640×480 is pushed back up one side at a time: 600×500 becomes 640×500.
    if (width() < 640 || height() < 480) resize(std::max(width(), 640), std::max(height(), 480));
}

std::filesystem::path TMainForm::CurrencyDateFilePath() const {
    return CurrencyDateFile(ctx_.paths.ServerDir, ctx_.programDir);
}

void TMainForm::Queue(std::function<void()> action) {
    // The action is posted to this object's event loop and runs after the current handler returns.
    // A posted call is dropped if the form is destroyed first.
    QMetaObject::invokeMethod(this, std::move(action), Qt::QueuedConnection);
}

void TMainForm::Start() {
    // The first start, with no remembered place, has set this state to 2 before Start runs.
    ApplyWindowState(this, setup_.TechnologMainWinState);
    update();
    if (setup_.AutoOpenReg) Queue([this] { OpenRegistryWindow(); });
    if (ctx_.options.PresentationEnabled) Queue([this] { ShowPresentation(); });
    // The currency dialog is queued only when CurrencyPromptDue says so, from the AutoLoadCurrency
    // setting, the date file and today's date.
    if (CurrencyPromptDue(setup_.AutoLoadCurrency, CurrencyDateFilePath(), ctx_.clock.Now()))
        Queue([this] { ShowCurrencyDialog(); });
    Queue([this] { RefreshNews(); });
    // Each document from the command line is opened by its own queued task, in the given order. A
    // name ending in ".dfs370" (in any case) goes to openSelection, any other name to openOrder,
    // and the file is skipped when that service is not set.
    for (const std::string& file : ctx_.documents)
        Queue([this, file] {
            const QString name = QString::fromStdString(file);
            auto& open = name.endsWith(".dfs370", Qt::CaseInsensitive) ? services_.openSelection
                                                                       : services_.openOrder;
            if (open) AddChild(open(name));
        });
}

}  // namespace dvk
