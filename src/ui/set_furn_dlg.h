#pragma once
// TSetFurnDlg ("Фурнитура"): the fittings of one position. Every choice is tried at once on a
// working copy of the position, which the sketch shows; the position itself changes only when
// the item list page is opened (the dialog is applied as OK applies it) or on OK. A
// failed application leaves the position as it was before the attempt and says why, in an
// error box and in the panel under the sketch, with the sash concerned outlined in red.
//
// The two sashes share the system, colour and profile values; each keeps its own complects,
// handle height, backset, property choices and additional complects in a buffer, so that
// switching between them loses nothing.
#include <QDialog>
#include <array>
#include <memory>
#include <string>

#include "engine/complect_assign.h"
#include "ui/furn_extra_page.h"
#include "ui/furn_filters.h"
#include "ui/furn_items_page.h"

class QCheckBox;
class QDoubleSpinBox;
class QLabel;
class QLineEdit;
class QRadioButton;
class QTabWidget;

namespace dvk {

struct AppContext;
class FurnListBox;
class FurnPreview;
class FurnPropPages;
class TdvkConstruction;
class TdvkOrder;

// Opens the dialog for construction; true when the user confirmed with OK and the position
// was updated. Without a construction it says "Указатель на текущий объект = nil!" and
// returns false.
bool RunSetFurnDlg(QWidget* parent, AppContext& ctx, TdvkOrder& order,
                   TdvkConstruction* construction);

class TSetFurnDlg : public QDialog {
    Q_OBJECT
public:
    // Copies the position into the working copy; a copy that fails raises dvk::Error.
    TSetFurnDlg(AppContext& ctx, TdvkOrder& order, TdvkConstruction& construction,
                QWidget* parent = nullptr);
    ~TSetFurnDlg() override;

    // The item editor and the complect chooser the pages open.
    void SetItemEditor(ItemEditor editor);
    void SetComplectChooser(ComplectChooser chooser);

    // Stores the controls into the edited sash's buffer and loads those of sashNo (1 or 2).
    void SelectSash(int sashNo);
    int EditedSash() const { return edited_; }
    // The buffer of a sash as the controls last stored it.
    const SashSet& Buffer(int sashNo) const { return buffers_[sashNo - 1]; }
    const TdvkConstruction& WorkingCopy() const { return *work_; }

    // Tries the chosen complects on the working copy and redraws it.
    void RunPreview();
    // Applies the dialog to the position as OK does, without closing; false (the position
    // unchanged, the reason shown) when it fails.
    bool Apply();
    // Opens the item list page (applying the dialog first).
    void OpenSpecPage();

    void accept() override;
    void done(int result) override;

private:
    void BuildLayout();
    QWidget* BuildMainPage();
    QWidget* BuildCommonBox();
    QWidget* BuildSashBox();
    void SetProviders();
    void FillControls();
    void LoadBuffer();
    void StoreBuffer();
    void RebuildProperties(int onlySlot = -1);
    void RefreshSashInfo();
    void SystemChosen();
    void ComplectChosen(int slot);
    void ComplectCleared(int slot);
    void UserHeightToggled(bool on);
    [[nodiscard]] bool TakeHandleHeight();
    int32_t RebateHeight() const;
    [[nodiscard]] bool MainComplectsGiven();
    ConstructionChoice Choice() const;
    int FailingSash(const ConstructionChoice& choice);
    ComplectScope Scope() const;
    void TabChanged(int index);
    // Lists the position's items while the item list page is shown, else empties it;
    // false (said why) when an item cannot be priced.
    bool ShowSpecItems();

    AppContext& ctx_;
    Workspace& ws_;
    TdvkOrder& order_;
    TdvkConstruction& pos_;
    std::unique_ptr<TdvkConstruction> work_;
    std::array<SashSet, 2> buffers_;
    int edited_ = 1;
    KindFilters kinds_;
    int32_t handleHeight_ = 0;
    std::string propNote_;  // properties the catalog lacks, shown under the sketch

    QLabel* info_ = nullptr;
    QTabWidget* tabs_ = nullptr;
    FurnListBox* system_ = nullptr;
    FurnListBox* strikePlate_ = nullptr;
    FurnListBox* color_ = nullptr;
    FurnListBox* falz_ = nullptr;
    FurnListBox* stulp_ = nullptr;
    FurnListBox* dorn_ = nullptr;
    FurnListBox* open_ = nullptr;
    QDoubleSpinBox* profWidth_ = nullptr;
    QDoubleSpinBox* profThickness_ = nullptr;
    QRadioButton* leftSash_ = nullptr;
    QRadioButton* rightSash_ = nullptr;
    std::array<FurnListBox*, 7> complects_{};  // by complect slot
    QCheckBox* userHeight_ = nullptr;
    QLineEdit* height_ = nullptr;
    QLabel* falzSize_ = nullptr;
    QLabel* extraHint_ = nullptr;
    FurnPreview* preview_ = nullptr;
    FurnPropPages* props_ = nullptr;
    FurnExtraPage* extra_ = nullptr;
    FurnItemsPage* spec_ = nullptr;
    bool applying_ = false;
};

}  // namespace dvk
