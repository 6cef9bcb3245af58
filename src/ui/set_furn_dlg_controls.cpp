// The controls of the fittings dialog: the lists' rows, filling the controls when the dialog
// opens, the sash buffers, the property pages, the handle height and the preview.
#include <QCheckBox>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>

#include "app/app_context.h"
#include "catalog/lookup/complects.h"
#include "catalog/lookup/systems.h"
#include "common/memory_stream.h"
#include "common/values.h"
#include "documents/order.h"
#include "model/catalog_lookups.h"
#include "model/complect_fit.h"
#include "ui/furn_lists.h"
#include "ui/furn_preview.h"
#include "ui/furn_prop_pages.h"
#include "ui/set_furn_dlg.h"

namespace dvk {
namespace {

// Maps a complect slot to its field in ComplectCodes, returning a reference so that LoadBuffer
// reads and StoreBuffer writes through the same mapping; Bolts and any value outside the enum map
// to Latch.
std::string& SlotCode(ComplectCodes& c, int slot) {
    switch (static_cast<ComplectSlot>(slot)) {
        case ComplectSlot::Main:
            return c.Main;
        case ComplectSlot::Handle:
            return c.Handle;
        case ComplectSlot::Hinges:
            return c.Hinge;
        case ComplectSlot::Lock:
            return c.Lock;
        case ComplectSlot::Cylinder:
            return c.Cylinder;
        case ComplectSlot::DoorCloser:
            return c.Drive;
        case ComplectSlot::Bolts:
            break;
    }
    return c.Latch;
}

// Code 0 becomes an empty text, so the list shows no choice instead of a row with code 0.
std::string CodeText(int32_t code) { return code == 0 ? std::string() : std::to_string(code); }

// The key is read from FrnComp's current record after the existence check; an empty or unknown
// code gives key 0.
int32_t PropKeyOf(Catalog& catalog, const std::string& code) {
    if (code.empty() || !ComplectExists(catalog, code)) return 0;
    return static_cast<int32_t>(catalog.FrnComp.FieldAsInteger("PropKey"));
}

constexpr int kHandleSlot = static_cast<int>(ComplectSlot::Handle);
constexpr int kLockSlot = static_cast<int>(ComplectSlot::Lock);

}  // namespace

// The scope follows the system list's current code, so each complect list is filtered by the
// system chosen when the list is filled.
ComplectScope TSetFurnDlg::Scope() const {
    return {GetSystemCommonGrp(ws_.catalog, system_->Code(), true), order_.Material};
}

void TSetFurnDlg::SetProviders() {
    Catalog& cat = ws_.catalog;
    // Each provider runs when its list is refilled; the lambdas capture this, so filters read the
    // other lists' codes at that moment.
    system_->SetProvider([&cat] { return TableRows(cat.SysList, SystemFilter(), "ID", "Name"); });
    strikePlate_->SetProvider([this, &cat] {
        return TableRows(cat.SysProf, StrikePlateFilter(system_->Code()), "SchlSysID", "Name");
    });
    color_->SetProvider([this, &cat] {
        // Rows start with the code as text; the text becomes "name (code)" only when the catalog
        // knows a colour name.
        auto rows = TableRows(cat.SysColor, ColorFilter(system_->Code()), "ID", "ID");
        for (ListRow& r : rows) {
            const std::string name = GetColorName(cat, r.Code);
            if (!name.empty()) r.Text = name + " (" + r.Code + ")";
        }
        return rows;
    });
    falz_->SetProvider([&cat] { return TableRows(cat.FalzList, "", "ID", "Name"); });
    stulp_->SetProvider([&cat] { return TableRows(cat.StulpList, "", "ID", "Name"); });
    dorn_->SetProvider([&cat] { return TableRows(cat.DornList, "", "ID", "Name"); });
    open_->SetProvider([&cat] { return TableRows(cat.OpenList, "", "ID", "Name"); });

    const auto complectRows = [&cat](const std::string& filter) {
        return TableRows(cat.FrnComp, filter, "ID", "Name");
    };
    complects_[0]->SetProvider([this, &cat, complectRows] {
        // Main complects are filtered by scope, kinds and the sub-groups for the sash mode and
        // edited sash. Rows that do not fit the working copy's edited sash are then removed.
        auto rows = complectRows(
            MainComplectFilter(Scope(), kinds_, MainSubGroups(pos_.FlugelMode, edited_)));
        const TdvkFlugel& sash = edited_ == 1 ? *work_->Flugel1 : *work_->Flugel2;
        CatalogLookups lookups(cat);
        std::erase_if(rows,
                      [&](const ListRow& r) { return !ComplectFitsSash(sash, r.Code, lookups); });
        return rows;
    });
    complects_[kHandleSlot]->SetProvider(
        [this, complectRows] { return complectRows(HandleFilter(Scope(), kinds_)); });
    complects_[2]->SetProvider(
        [this, complectRows] { return complectRows(HingeFilter(Scope(), kinds_)); });
    complects_[kLockSlot]->SetProvider([this, &cat, complectRows] {
        // The lock list depends on the handle's group, which is why choosing a handle clears the
        // lock.
        const int32_t group = GetComplectGroup(cat, complects_[kHandleSlot]->Code());
        return complectRows(LockFilter(Scope(), kinds_, group));
    });
    complects_[4]->SetProvider(
        [this, complectRows] { return complectRows(CylinderFilter(Scope())); });
    complects_[5]->SetProvider(
        [this, complectRows] { return complectRows(DoorCloserFilter(Scope())); });
    complects_[6]->SetProvider([this, complectRows] { return complectRows(BoltsFilter(Scope())); });
}

void TSetFurnDlg::FillControls() {
    const bool single = pos_.FlugelMode == SashMode::Single;
    const bool rightMain = pos_.FlugelMode == SashMode::TwoRightMain;
    // With two sashes, the main sash's button gains a suffix; a single sash disables the sash
    // switch, the stulp and the bolts.
    if (!single)
        (rightMain ? rightSash_ : leftSash_)
            ->setText((rightMain ? rightSash_ : leftSash_)->text() + " (Главная)");
    leftSash_->setEnabled(!single);
    rightSash_->setEnabled(!single);
    stulp_->setEnabled(!single);
    complects_[static_cast<int>(ComplectSlot::Bolts)]->setEnabled(!single);

    buffers_[0] = StoredSet(*pos_.Flugel1);
    buffers_[1] = StoredSet(*pos_.Flugel2);
    // Editing starts on the main sash: sash 2 when the right one is main, otherwise sash 1.
    edited_ = rightMain ? 2 : 1;
    const TdvkFlugel& sash = edited_ == 1 ? *pos_.Flugel1 : *pos_.Flugel2;
    const TdvkFurnComp* comp = sash.FurnComp.get();
    // A sash that already has a complect with a system shows the position's own values. Otherwise
    // the controls take the defaults from the position, the order and the setup, and the handle
    // comes from the order only when the buffer has none.
    if (comp && !comp->FurnSys.empty()) {
        system_->SetCode(comp->FurnSys);
        strikePlate_->SetCode(comp->ProfSys);
        color_->SetCode(comp->Color);
        falz_->SetCode(CodeText(pos_.FalzType));
        stulp_->SetCode(CodeText(pos_.StulpType));
        open_->SetCode(CodeText(pos_.FlugelType));
        profWidth_->setValue(pos_.ProfWidth);
        profThickness_->setValue(pos_.ProfThickness);
    } else {
        system_->SetCode(pos_.FurnSys);
        strikePlate_->SetCode(pos_.ProfSys);
        color_->SetCode(pos_.Color);
        SashSet& buffer = buffers_[edited_ - 1];
        if (buffer.Codes.Handle.empty()) buffer.Codes.Handle = order_.Handle;
        falz_->SetCode(CodeText(order_.FalzType));
        stulp_->SetCode(CodeText(order_.StulpType));
        open_->SetCode(CodeText(order_.FlugelType));
        profWidth_->setValue(ctx_.setup ? ctx_.setup->DefProfWidth : 0);
        profThickness_->setValue(ctx_.setup ? ctx_.setup->DefProfThickness : 0);
    }
    LoadBuffer();
}

void TSetFurnDlg::LoadBuffer() {
    SashSet& b = buffers_[edited_ - 1];
    for (int slot = 0; slot < kSlotCount; ++slot)
        complects_[slot]->SetCode(SlotCode(b.Codes, slot));
    dorn_->SetCode(CodeText(b.DornType));
    userHeight_->setChecked(b.Codes.UseHandleHeight);
    // A buffer without its own height shows 0 in a disabled field.
    handleHeight_ = b.Codes.UseHandleHeight ? b.Codes.HandleHeight : 0;
    height_->setText(QString::number(handleHeight_));
    height_->setEnabled(b.Codes.UseHandleHeight);
    extra_->SetCodes(b.ExtraComplects);
    extraHint_->setVisible(!b.ExtraComplects.empty());
    // The property pages are rebuilt for the loaded complects before the stored choices are shown
    // on them.
    RebuildProperties();
    props_->ShowChoices(b.Properties);
    (edited_ == 1 ? leftSash_ : rightSash_)->setChecked(true);
    RefreshSashInfo();
}

void TSetFurnDlg::StoreBuffer() {
    SashSet& b = buffers_[edited_ - 1];
    for (int slot = 0; slot < kSlotCount; ++slot)
        SlotCode(b.Codes, slot) = complects_[slot]->Code();
    b.Codes.UseHandleHeight = userHeight_->isChecked();
    // The stored height is 0 whenever the box is unchecked, mirroring LoadBuffer.
    b.Codes.HandleHeight = b.Codes.UseHandleHeight ? handleHeight_ : 0;
    b.DornType = StrToIntOrZero(dorn_->Code());
    b.Properties = StoreChoices(ws_.catalog, props_->Choices());
    b.ExtraComplects = extra_->Codes();
}

void TSetFurnDlg::SelectSash(int sashNo) {
    if (sashNo != 1 && sashNo != 2) return;
    // A single-sash position only ever edits sash 1.
    if (pos_.FlugelMode == SashMode::Single) sashNo = 1;
    // Choosing the edited sash again, or a refused height, re-checks the edited sash's button and
    // undoes the click without switching.
    if (sashNo == edited_ || !TakeHandleHeight()) {
        (edited_ == 1 ? leftSash_ : rightSash_)->setChecked(true);
        return;
    }
    // Storing must precede the switch, since StoreBuffer writes into the buffer edited_ names.
    StoreBuffer();
    edited_ = sashNo;
    LoadBuffer();
}

void TSetFurnDlg::RebuildProperties(int onlySlot) {
    // Keys come from the lists' current codes, so the pages follow the controls, not the buffers.
    std::array<int32_t, kSlotCount> keys{};
    for (int slot = 0; slot < kSlotCount; ++slot)
        keys[slot] = PropKeyOf(ws_.catalog, complects_[slot]->Code());
    std::vector<int32_t> missing;
    try {
        const SlotProperties props = ReadSlotProperties(ws_.catalog, keys, missing, onlySlot);
        // onlySlot -1 rebuilds every slot; otherwise only that slot is replaced, and a cleared
        // list gets an empty page.
        if (onlySlot < 0)
            props_->SetAll(props);
        else
            props_->SetSlot(onlySlot, complects_[onlySlot]->Code().empty() ? std::vector<Property>{}
                                                                           : props[onlySlot]);
        propNote_ = missing.empty() ? std::string() : MissingPropertiesMessage(missing);
    } catch (const std::exception& e) {
        // A failing read leaves the pages as they were and puts its message where the note of
        // missing properties goes.
        propNote_ = e.what();
    }
    // Sash 0 outlines none; the note only fills the panel under the sketch.
    preview_->SetProblem(0, propNote_);
}

void TSetFurnDlg::RefreshSashInfo() {
    const TdvkFlugel& sash = edited_ == 1 ? *work_->Flugel1 : *work_->Flugel2;
    // A sash with no points shows "0 x 0".
    const SizeMm size = sash.Points.empty() ? SizeMm{} : sash.GetFalzSize();
    falzSize_->setText(QString::asprintf("%d x %d", size.Width, size.Height));
}

// The strike plate list is filtered by system, so a new system drops the old strike plate.
void TSetFurnDlg::SystemChosen() { strikePlate_->SetCode({}); }

void TSetFurnDlg::ComplectChosen(int slot) {
    if (slot == kHandleSlot) {
        // A new handle changes the lock list's group, so the lock is cleared and its properties
        // emptied first.
        complects_[kLockSlot]->SetCode({});
        RebuildProperties(kLockSlot);
    }
    RebuildProperties(slot);
    RunPreview();
}

void TSetFurnDlg::ComplectCleared(int slot) {
    props_->SetSlot(slot, {});
    RunPreview();
}

int32_t TSetFurnDlg::RebateHeight() const {
    const TdvkFlugel& sash = edited_ == 1 ? *work_->Flugel1 : *work_->Flugel2;
    return sash.Points.empty() ? 0 : sash.GetFalzSize().Height;
}

void TSetFurnDlg::UserHeightToggled(bool on) {
    // Example: with a rebate height of 1400 mm, ticking the box proposes 700 mm; unticking resets
    // the height to 0.
    handleHeight_ = on ? RebateHeight() / 2 : 0;
    height_->setText(QString::number(handleHeight_));
    height_->setEnabled(on);
    RunPreview();
}

bool TSetFurnDlg::TakeHandleHeight() {
    // An unticked box always passes, and handleHeight_ keeps its value.
    if (!userHeight_->isChecked()) return true;
    bool number = false;
    const int value = height_->text().trimmed().toInt(&number);
    const int32_t most = RebateHeight();
    std::string refusal;
    // Example: with a rebate height of 1400, "abc" and "1500" are refused and "0" too, while "700"
    // is taken; a refusal puts the last accepted height back in the field.
    if (!number)
        refusal = "Высота ручки должна быть целым числом миллиметров!";
    else if (value <= 0 || value > most)
        refusal = "Высота ручки должна быть от 1 до " + std::to_string(most) +
                  " мм (высота створки по фальцу)!";
    if (!refusal.empty()) {
        height_->setText(QString::number(handleHeight_));
        ctx_.prompt.ShowError(refusal);
        return false;
    }
    handleHeight_ = value;
    return true;
}

void TSetFurnDlg::RunPreview() {
    TSpecStream backup;
    // The backup is taken before any change, so a failed preview returns the working copy to its
    // last good state.
    work_->Backup(backup);
    StoreBuffer();
    int sashNo = 1;
    try {
        // The position's own preview, a sash at a time, so that a failure names its sash.
        CatalogLookups lookups(ws_.catalog);
        PreviewComplect(lookups, *work_->Flugel1, buffers_[0].Codes);
        // sashNo moves to 2 only after sash 1 succeeded, so the catch outlines the sash that
        // failed.
        sashNo = 2;
        if (work_->FlugelMode == SashMode::Single)
            ClearFlugelComplect(*work_, 2);
        else
            PreviewComplect(lookups, *work_->Flugel2, buffers_[1].Codes);
        // On success, any failure outline is dropped and only the property note remains.
        preview_->SetProblem(0, propNote_);
    } catch (const std::exception& e) {
        work_->Restore(backup);
        preview_->SetProblem(sashNo, e.what());
    }
    // Runs on success and failure alike, since either may change the working copy's sash sizes.
    RefreshSashInfo();
}

}  // namespace dvk
