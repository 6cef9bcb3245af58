#pragma once
// TOrderForm: the window of one order. It owns the order document and shows its positions in a
// list (check box, number, size, pieces, name, price, cost), the sketch and the description of
// the selected position beside it, and the order's number, customer and object above. It
// creates, edits, deletes, sorts, reorders and recalculates positions, copies positions to the
// clipboard and takes them from it or from another order file, saves the order into the orders
// folder (renaming its file after a number change) and enters it into the registry.
//
// The dialogs it opens come from OrderEditors, the open and save dialogs from FileDialogs;
// messages and questions go through ctx.prompt, and no error of the core escapes a command.
// While it is the active window its order's currency, rates and VAT are the pricing context
// and its currency's name the money symbol; closing takes them away again.
#include <QWidget>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "app/app_context.h"
#include "app/child_window.h"
#include "app/file_dialogs.h"
#include "ui/order_editors.h"

class QAction;
class QLineEdit;
class QPlainTextEdit;
class QSplitter;
class QTableView;

namespace dvk {

class PositionModel;
class SketchView;
class TdvkOrder;

// The window's own commands (its menus), beside the main window's it routes.
enum class OrderCmd {
    Copy,
    Paste,
    SelectAll,
    Clear,
    AddFromFile,
    Properties,
    NewPosition,
    EditPosition,
    DeletePosition,
    Recalculate,
    Register,
    SortByPosNo,
    SortByName,
    ExportXml,
    Count_
};

// The answer to "Сохранить заказ?" when a changed order is closed.
enum class SaveAnswer { Yes, No, Cancel };

inline constexpr const char* kNewOrderFileName = "NewOrder.dfo370";

class TOrderForm final : public QWidget, public ChildWindow {
    Q_OBJECT
public:
    // A new order with the defaults of the settings. dialogs defaults to the Qt file dialogs.
    TOrderForm(AppContext& ctx, OrderEditors editors, FileDialogs* dialogs = nullptr,
               QWidget* parent = nullptr);
    ~TOrderForm() override;

    // ChildWindow
    ChildKind Kind() const override { return ChildKind::Order; }
    QWidget* Widget() override { return this; }
    bool WasSaved() const override { return !IsNewOrder; }
    QString FileName() const override { return OrderFileName; }
    QString SuggestedFileName() const override;
    bool SaveToFile(const QString& file) override;
    void RunCommand(Cmd command) override;
    void UpdateMenuItems(TMainForm& main) override;
    QList<QMenu*> Menus() override;

    // Loads the file into the order; false (after the load's message) when it could not be
    // read, and the window is then bound to no file.
    [[nodiscard]] bool LoadOrder(const QString& file);
    // Saves to the file (save as), or with an empty name to the order's own file (save), with
    // the number checks, the rename after a number change and the move into the orders folder.
    bool SaveOrder(const QString& file);
    bool RegisterOrder(bool silent);
    void UpdateCommands();
    // What activation does: the order's currency, rates and VAT become the pricing context and
    // its currency's name the money symbol.
    void ApplyOrderContext();

    // Deferred actions: run from the event loop after what is queued before them.
    void QueueEditOrderProperties();
    void QueueRecalculateOrder();
    void EditOrderProperties();
    void RecalculateOrder();

    void NewPosition();
    void EditPosition();
    void DeletePosition();
    void ClearPositions();
    void SortPositions(bool byName);
    void SelectAllPositions();
    void HeaderClicked(int column);
    void CopyPositions();
    void PastePositions();
    void AddFromFile();
    // The supplier XML request of the included positions (order_form_export.cpp).
    void ExportXml();

    TdvkOrder& Order() { return *order_; }
    QTableView* List() const { return list_; }
    PositionModel* Model() const { return model_; }
    QAction* Action(OrderCmd command) const { return actions_[static_cast<int>(command)]; }
    QString InfoText() const;

    // Window state beyond the widgets.
    QString OrderFileName = kNewOrderFileName;
    bool IsNewOrder = true;
    bool IsUnmodified = true;
    std::string LastSavedNumber;
    // Set while a registration is owed: a save could not reach the registry, whose row of the
    // order still has this number ("" for none). The next registration starts from it rather
    // than from LastSavedNumber, so that it renames that row.
    std::optional<std::string> PendingRegistrationFrom;
    int SelectedIndex = 0;

    // The close question; a message box unless replaced (tests answer it themselves).
    std::function<SaveAnswer(QWidget* parent, const QString& text)> AskSave;

protected:
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void CreateActions();
    void CreateMenus();
    void CreateLayout();
    void RefreshStatus();
    void RefreshCaption();
    void RefreshSelection();
    void FillInfo(const TdvkConstruction& c);
    void MarkModified();
    void SelectRow(int row);
    void ResizeColumns();
    void StoreWindowState();
    QList<int> SelectedRows() const;
    TMainForm* MainWindow() const;
    // The catalog the workspace works with; nullptr while none is open.
    Catalog* CurrentCatalog() const { return ctx_.workspace ? &ctx_.workspace->catalog : nullptr; }
    void Guarded(const std::function<void()>& action);
    void Queue(void (TOrderForm::*action)());

    // Printing (order_form_print.cpp): the print dialog for the order, once the report catalog
    // and the catalog are open.
    bool CanPrint() const;
    void PrintOrder();

    // Saving (order_form_save.cpp).
    // registryFailure: why the registry could not be consulted ("" when it was).
    bool CheckNumber(std::string& registryFailure);
    // Raises dvk::Error when the registry cannot be reached.
    bool Register(bool silent);
    void RegisterSaved(std::string registryFailure);
    bool WriteOrderFile(const QString& file);
    bool SaveAs(const QString& file);
    bool SaveInPlace();
    QString IntoOrdersDir(const QString& file) const;
    SaveRequest OrderSaveRequest() const;

    AppContext& ctx_;
    OrderEditors editors_;
    std::unique_ptr<FileDialogs> ownDialogs_;
    FileDialogs& dialogs_;
    std::unique_ptr<TdvkOrder> order_;

    PositionModel* model_ = nullptr;
    QTableView* list_ = nullptr;
    QLineEdit* numberText_ = nullptr;
    QLineEdit* customerText_ = nullptr;
    QLineEdit* objectText_ = nullptr;
    SketchView* sketch_ = nullptr;
    QPlainTextEdit* info_ = nullptr;
    QSplitter* splitter_ = nullptr;
    QAction* actions_[static_cast<int>(OrderCmd::Count_)] = {};
    QList<QMenu*> menus_;
    bool placed_ = false;
};

}  // namespace dvk
