// The designer window's frame: menus, tool bar, canvas and dock area. Files are handled in
// report_designer_files.cpp.
#include "ui/designer/report_designer_form.h"

#include <QActionGroup>
#include <QClipboard>
#include <QDockWidget>
#include <QEvent>
#include <QGuiApplication>
#include <QInputDialog>
#include <QMenuBar>
#include <QScreen>
#include <QScrollArea>
#include <QStatusBar>
#include <QToolBar>
#include <algorithm>

#include "app/file_dialogs.h"
#include "app/icons.h"
#include "common/prompt.h"
#include "ui/child_form_parts.h"

namespace dvk {
namespace {

// The combo box is editable, so a source missing from the list can be typed in. Blank input, like
// Cancel, gives an empty string, which AddBand treats as cancelled.
QString AskSourceBox(QWidget* parent, const QStringList& sources) {
    bool ok = false;
    const QString source =
        QInputDialog::getItem(parent, "Бэнд данных", "&Источник данных:", sources, 0, true, &ok);
    return ok ? source.trimmed() : QString();
}

}  // namespace

// doc_ is declared before canvas_, so the canvas is built on a document that is already
// constructed.
TReportDesignerForm::TReportDesignerForm(QString folder, Prompt& prompt, FileDialogs& dialogs,
                                         QWidget* parent)
    : QMainWindow(parent),
      folder_(std::move(folder)),
      prompt_(prompt),
      dialogs_(dialogs),
      canvas_(new DesignCanvas(doc_)),
      scroll_(new QScrollArea) {
    setObjectName("ReportDesigner");
    // Closing deletes the window. That clears the pointer the designer service keeps, so the next
    // request builds a fresh window.
    setAttribute(Qt::WA_DeleteOnClose);
    AskSave = AskSaveBox;
    AskSource = AskSourceBox;
    doc_.New((folder_ + "/" + kNewReportTitle + ".xml").toStdString());
    scroll_->setWidget(canvas_);
    scroll_->setBackgroundRole(QPalette::Dark);
    // Resizing the viewport reaches eventFilter, which refits the drawing while fit-to-width is
    // on.
    scroll_->viewport()->installEventFilter(this);
    setCentralWidget(scroll_);
    setDockOptions(QMainWindow::AnimatedDocks | QMainWindow::AllowTabbedDocks);
    // BuildMenus must come first: it sets viewMenu_, which AddPanel (called from BuildPanels) adds
    // each dock's toggle to.
    BuildMenus();
    BuildPanels();
    connect(&doc_, &DesignDocument::refused, this,
            [this](const QString& problem) { statusBar()->showMessage(problem, 8000); });
    // UpdateActions looks actions up by name, so it can only run once the menus exist.
    connect(&doc_, &DesignDocument::selectionChanged, this, &TReportDesignerForm::UpdateActions);
    connect(&doc_.UndoStack(), &QUndoStack::cleanChanged, this, &TReportDesignerForm::UpdateTitle);
    connect(QGuiApplication::clipboard(), &QClipboard::dataChanged, this,
            &TReportDesignerForm::UpdateActions);
    // The status bar is created now, so messages about refused changes have a place to appear.
    statusBar();
    UpdateTitle();
    UpdateActions();
    // Most of the screen, as a drawing window wants; never more than the screen holds.
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    // Example: an available area of 1366×728 gives min(1280,1229) × min(960,655), i.e. 1229×655;
    // on 1920×1080 the window is 1280×960.
    resize(std::min(1280, screen.width() * 9 / 10), std::min(960, screen.height() * 9 / 10));
    canvas_->setFocus();
}

QAction* TReportDesignerForm::AddAction(QMenu* menu, const QString& text, const char* name,
                                        const QKeySequence& keys,
                                        const std::function<void()>& run) {
    // The object name set here is how Action(), the tool bar and UpdateActions find the command.
    // An empty key sequence leaves the action without a shortcut.
    auto* action = menu->addAction(text);
    action->setObjectName(name);
    if (!keys.isEmpty()) action->setShortcut(keys);
    connect(action, &QAction::triggered, this, [run] { run(); });
    return action;
}

void TReportDesignerForm::BuildMenus() {
    QMenu* file = menuBar()->addMenu("&Файл");
    AddAction(file, "&Новый", "actNew", QKeySequence::New, [this] { NewReport(); });
    AddAction(file, "&Открыть...", "actOpen", QKeySequence::Open, [this] { OpenReport(); });
    AddAction(file, "&Сохранить", "actSave", QKeySequence::Save, [this] { Save(); });
    AddAction(file, "Сохранить &как...", "actSaveAs", QKeySequence::SaveAs, [this] { SaveAs(); });
    file->addSeparator();
    AddAction(file, "&Просмотр...", "actPreview", QKeySequence(Qt::CTRL | Qt::Key_P), [this] {
        // This passes the template as it stands, unsaved edits included. UpdateActions disables
        // the action while the hook is unset.
        if (previewHook) previewHook(this, doc_.Template());
    });
    AddAction(file, "&Зарегистрировать в каталоге...", "actRegister", {}, [this] {
        // The catalog names a file, so what is registered must be on disk as it is shown.
        const bool saved = !file_.isEmpty() && !doc_.IsModified();
        // When there is no saved file or it is out of date, Save runs first (possibly through the
        // Save As dialog). If that save fails or is cancelled, nothing is registered. The title is
        // read after the save, since WriteTo may have set it from the file name.
        if (registerHook && (saved || Save())) registerHook(this, file_, doc_.Template().Title);
    });
    file->addSeparator();
    AddAction(file, "&Закрыть", "actClose", QKeySequence::Close, [this] { close(); });
    BuildEditMenu(menuBar()->addMenu("&Правка"));
    BuildInsertMenu(menuBar()->addMenu("&Вставка"));
    BuildBandMenu(menuBar()->addMenu("&Бэнд"));
    // viewMenu_ is kept because AddPanel later appends each dock's show/hide action to this menu.
    viewMenu_ = menuBar()->addMenu("&Вид");
    BuildViewMenu(viewMenu_);

    BuildToolBar();
}

// Icons only, so that every command fits beside the panels; the tool tip and what a screen
// reader says are the command's text.
void TReportDesignerForm::BuildToolBar() {
    QToolBar* bar = addToolBar("Панель инструментов");
    // Qt's saved window state identifies tool bars by their object name.
    bar->setObjectName("designerToolBar");
    bar->setToolButtonStyle(Qt::ToolButtonIconOnly);
    // An entry with an empty name stands for a separator.
    static const struct {
        const char* name;
        const char* icon;
    } buttons[] = {{"actNew", "document-new"},
                   {"actOpen", "document-open"},
                   {"actSave", "document-save"},
                   {"actPreview", "document-print-preview"},
                   {"", ""},
                   {"actUndo", "edit-undo"},
                   {"actRedo", "edit-redo"},
                   {"", ""},
                   {"actCut", "edit-cut"},
                   {"actCopy", "edit-copy"},
                   {"actPaste", "edit-paste"},
                   {"", ""},
                   {"actInsertText", "insert-text"},
                   {"actInsertLine", "draw-line"},
                   {"actInsertRect", "draw-rectangle"},
                   {"actInsertPicture", "insert-image"},
                   {"actInsertSketch", "dvk-sketch"},
                   {"actInsertBarcode", "dvk-barcode"}};
    for (const auto& b : buttons) {
        if (!*b.name) {
            bar->addSeparator();
            continue;
        }
        // Action must find every name listed here, so each builder that creates these actions has
        // to run before BuildToolBar.
        QAction* action = Action(b.name);
        // The tool tip and accessible text come from the menu text with the mnemonic removed:
        // "&Новый" becomes "Новый".
        action->setIcon(ThemeIcon(b.icon, QString(action->text()).remove('&')));
        bar->addAction(action);
    }
}

void TReportDesignerForm::BuildEditMenu(QMenu* menu) {
    // The undo stack keeps these actions enabled and labelled itself. They are parented to the
    // window, so Action() finds them by name.
    QAction* undo = doc_.UndoStack().createUndoAction(this, "Отменить");
    undo->setObjectName("actUndo");
    undo->setShortcut(QKeySequence::Undo);
    QAction* redo = doc_.UndoStack().createRedoAction(this, "Повторить");
    redo->setObjectName("actRedo");
    redo->setShortcut(QKeySequence::Redo);
    menu->addAction(undo);
    menu->addAction(redo);
    menu->addSeparator();
    // Warn shows a warning only when the document returns a non-empty problem text.
    AddAction(menu, "Вырезат&ь", "actCut", QKeySequence::Cut, [this] { Warn(doc_.Cut()); });
    AddAction(menu, "&Копировать", "actCopy", QKeySequence::Copy, [this] { doc_.Copy(); });
    AddAction(menu, "Вст&авить", "actPaste", QKeySequence::Paste, [this] { Warn(doc_.Paste()); });
    AddAction(menu, "&Удалить", "actDelete", {}, [this] { Warn(doc_.DeleteSelection()); });
    menu->addSeparator();
    AddAction(menu, "Выделить &все", "actSelectAll", QKeySequence::SelectAll,
              [this] { doc_.SelectAll(); });
}

void TReportDesignerForm::BuildInsertMenu(QMenu* menu) {
    using K = PageObject::Kind;
    AddAction(menu, "&Текст", "actInsertText", {}, [this] { InsertObject(K::Text); });
    AddAction(menu, "&Линия", "actInsertLine", {}, [this] { InsertObject(K::Line); });
    AddAction(menu, "&Прямоугольник", "actInsertRect", {}, [this] { InsertObject(K::Rect); });
    AddAction(menu, "&Рисунок...", "actInsertPicture", {}, [this] { InsertPicture(); });
    AddAction(menu, "&Эскиз створки", "actInsertSketch", {}, [this] {
        InsertObject(K::Sketch);
    })->setToolTip("Вставить эскиз створки");
    AddAction(menu, "&Штрихкод", "actInsertBarcode", {}, [this] { InsertObject(K::Barcode); });
}

void TReportDesignerForm::BuildBandMenu(QMenu* menu) {
    using B = ReportBandKind;
    const struct {
        B Kind;
        const char* Name;
    } kinds[] = {{B::ReportTitle, "actBandTitle"},     {B::PageHeader, "actBandPageHeader"},
                 {B::MasterData, "actBandMaster"},     {B::DetailData, "actBandDetail"},
                 {B::Header, "actBandHeader"},         {B::Footer, "actBandFooter"},
                 {B::PageFooter, "actBandPageFooter"}, {B::ReportSummary, "actBandSummary"}};
    for (const auto& k : kinds)
        AddAction(menu, BandKindTitle(k.Kind), k.Name, {},
                  [this, kind = k.Kind] { AddBand(kind); });
    menu->addSeparator();
    AddAction(menu, "&Удалить бэнд", "actBandRemove", {},
              [this] { Warn(doc_.RemoveBand(doc_.CurrentBand())); });
}

void TReportDesignerForm::BuildViewMenu(QMenu* menu) {
    AddAction(menu, "Свойства &отчета", "actReportProperties", QKeySequence(Qt::CTRL | Qt::Key_R),
              [this] { ShowReportProperties(); });
    menu->addSeparator();
    QAction* grid = AddAction(menu, "&Сетка", "actGrid", {},
                              [this] { canvas_->SetShowGrid(Action("actGrid")->isChecked()); });
    grid->setCheckable(true);
    grid->setChecked(canvas_->ShowsGrid());
    QAction* snap = AddAction(menu, "&Привязка к сетке", "actSnap", {},
                              [this] { doc_.SetSnapToGrid(Action("actSnap")->isChecked()); });
    snap->setCheckable(true);
    snap->setChecked(doc_.SnapToGrid());
    menu->addSeparator();
    AddAction(menu, "По &ширине", "actZoomFit", {}, [this] {
        // Fit-to-width stays on, so later viewport resizes refit the drawing; any fixed zoom
        // through SetZoom turns it off.
        fitWidth_ = true;
        canvas_->FitWidth(scroll_->viewport()->width());
    });
    for (int percent : {50, 100, 150, 200, 400})
        AddAction(menu, QString("%1 %").arg(percent),
                  QString("actZoom%1").arg(percent).toLatin1().constData(), {},
                  [this, percent] { SetZoom(percent); });
    AddAction(menu, "&Увеличить", "actZoomIn", QKeySequence::ZoomIn,
              [this] { SetZoom(canvas_->ZoomPercent() + 25); });
    AddAction(menu, "У&меньшить", "actZoomOut", QKeySequence::ZoomOut,
              [this] { SetZoom(canvas_->ZoomPercent() - 25); });
    menu->addSeparator();
}

void TReportDesignerForm::SetZoom(int percent) {
    fitWidth_ = false;
    canvas_->SetZoomPercent(percent);
}

void TReportDesignerForm::showEvent(QShowEvent* event) {
    // The designer service sets the hooks after constructing the window, so the preview and
    // register actions are re-enabled here.
    UpdateActions();  // the hooks are set after construction
    QMainWindow::showEvent(event);
}

bool TReportDesignerForm::eventFilter(QObject* watched, QEvent* event) {
    // Only resizes of the viewport count. The event is still passed on.
    if (watched == scroll_->viewport() && event->type() == QEvent::Resize && fitWidth_)
        canvas_->FitWidth(scroll_->viewport()->width());
    return QMainWindow::eventFilter(watched, event);
}

QAction* TReportDesignerForm::Action(const QString& name) const {
    // findChild searches all descendants and returns null for an unknown name; callers here use
    // the result without checking.
    return findChild<QAction*>(name);
}

QDockWidget* TReportDesignerForm::AddPanel(const QString& title, QWidget* panel) {
    auto* dock = new QDockWidget(title, this);
    // The dock's name is built from the panel's, e.g. "properties" gives "dockproperties", so
    // panels need their object name set first.
    dock->setObjectName("dock" + panel->objectName());
    dock->setWidget(panel);
    addDockWidget(Qt::RightDockWidgetArea, dock);
    viewMenu_->addAction(dock->toggleViewAction());
    return dock;
}

void TReportDesignerForm::Warn(const std::string& problem) {
    if (!problem.empty()) prompt_.ShowWarning(problem);
}

void TReportDesignerForm::InsertObject(PageObject::Kind kind) {
    // A new object is placed at the origin of the current band. Focus returns to the canvas, so
    // keys act on the drawing.
    Warn(doc_.InsertObject(kind, doc_.CurrentBand(), {0, 0}));
    canvas_->setFocus();
}

void TReportDesignerForm::InsertPicture() {
    OpenRequest request;
    request.title = "Рисунок";
    request.filters = SplitFilter(
        "Рисунки (*.png *.jpg *.jpeg *.bmp *.gif)|*.png;*.jpg;*.jpeg;*.bmp;*.gif|Все файлы|*");
    request.folder = folder_;
    const OpenChoice choice = dialogs_.Open(this, request);
    // A cancelled dialog inserts nothing; otherwise only the first chosen file is used.
    if (choice.files.isEmpty()) return;
    Warn(doc_.InsertObject(PageObject::Kind::Picture, doc_.CurrentBand(), {0, 0},
                           choice.files.front().toStdString()));
    canvas_->setFocus();
}

void TReportDesignerForm::AddBand(ReportBandKind kind) {
    std::string source;
    // Only data bands ask for a source; all other kinds are added with an empty one.
    if (kind == ReportBandKind::MasterData || kind == ReportBandKind::DetailData) {
        source = AskSource(this, KnownReportSources()).toStdString();
        if (source.empty()) return;
    }
    Warn(doc_.AddBand(kind, source));
}

void TReportDesignerForm::UpdateActions() {
    const bool selected = !doc_.Selection().empty();
    // Cut, copy and delete need a selection. Paste depends on the clipboard, which is why the
    // constructor also connects clipboard changes here.
    for (const char* name : {"actCut", "actCopy", "actDelete"}) Action(name)->setEnabled(selected);
    Action("actPaste")->setEnabled(DesignDocument::CanPaste());
    // These stay disabled until the program fills the hooks.
    Action("actRegister")->setEnabled(static_cast<bool>(registerHook));
    Action("actPreview")->setEnabled(static_cast<bool>(previewHook));
}

}  // namespace dvk
