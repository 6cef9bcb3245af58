/*
 * Runs the fittings dialog for one position and builds its three pages: the main choices, the
 * additional complects and the item list. The lists and sash buttons drive the working copy
 * through the handlers in the controls file. Apply is the one path that writes the position. It
 * validates the handle height, stores the controls into the edited sash's buffer, and checks the
 * main complects before SetComplectRestoring applies both buffers. Opening the item page and OK
 * both go through Apply. RunSetFurnDlg installs the item editor and complect chooser, and turns
 * any exception from building the dialog into an error box.
 */
#include "ui/set_furn_dlg.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QScrollArea>
#include <QSplitter>
#include <QTabWidget>
#include <QVBoxLayout>
#include <algorithm>

#include "app/app_context.h"
#include "common/error.h"
#include "common/memory_stream.h"
#include "common/values.h"
#include "documents/order.h"
#include "documents/pricing.h"
#include "ui/furn_lists.h"
#include "ui/furn_preview.h"
#include "ui/furn_prop_pages.h"
#include "ui/select_complect_dlg.h"

namespace dvk {
namespace {

// The complect slots' lists: object name and label, in slot order.
const std::array<std::pair<const char*, const char*>, 7> kComplectLists = {{
    {"mainComplect", "Осн. комплект"},
    {"handle", "Ручка"},
    {"hingeComplect", "Комплект петель"},
    {"lock", "Замок дверной"},
    {"cylinder", "Цилиндр"},
    {"doorCloser", "Доводчик"},
    {"bolts", "Шпингалеты"},
}};

// The label is parented to the group box and set as the field's buddy, so its mnemonic moves focus
// to the field.
QLabel* Buddy(const char* text, QWidget* field, QWidget* parent) {
    auto* label = new QLabel(QString::fromUtf8(text), parent);
    label->setBuddy(field);
    return label;
}

// Profile sizes range from 0 to 1000 with one decimal; the spin box clamps anything typed outside
// that range.
QDoubleSpinBox* ProfileField(const char* name, QWidget* parent) {
    auto* box = new QDoubleSpinBox(parent);
    box->setObjectName(name);
    box->setRange(0, 1000);
    box->setDecimals(1);
    box->setSuffix(" мм");
    return box;
}

ProfileColors OrderColors(const TdvkOrder& order) {
    return {order.OuterProfColor, order.InnerProfColor};
}

}  // namespace

bool RunSetFurnDlg(QWidget* parent, AppContext& ctx, TdvkOrder& order,
                   TdvkConstruction* construction) {
    if (!construction) {
        ctx.prompt.ShowError("Указатель на текущий объект = nil!");
        return false;
    }
    // The dialog binds ws_ to *ctx.workspace, so it cannot be built without a workspace.
    if (!ctx.workspace) return false;
    try {
        TSetFurnDlg dialog(ctx, order, *construction, parent);
        Catalog& catalog = ctx.workspace->catalog;
        // catalog is captured by reference; it outlives the callbacks because they run only during
        // exec, inside this scope.
        dialog.SetItemEditor([&catalog](QWidget* owner, FurnItemValues& values) {
            return RunChangeFurnDlg(owner, catalog, values);
        });
        dialog.SetComplectChooser(
            [&catalog](QWidget* owner) { return RunSelectComplectDlg(owner, catalog); });
        return dialog.exec() == QDialog::Accepted;
    } catch (const std::exception& e) {
        ctx.prompt.ShowError(e.what());
        return false;
    }
}

TSetFurnDlg::TSetFurnDlg(AppContext& ctx, TdvkOrder& order, TdvkConstruction& construction,
                         QWidget* parent)
    : QDialog(parent),
      ctx_(ctx),
      ws_(*ctx.workspace),
      order_(order),
      pos_(construction),
      work_(std::make_unique<TdvkConstruction>(&order)),
      kinds_(KindFiltersFor(construction.ObjectType)) {
    setObjectName("TSetFurnDlg");
    setWindowTitle("Фурнитура");
    // The working copy starts as a full copy of the position; previews change only work_, never
    // pos_.
    work_->AssignFrom(pos_);
    // Pricing needs the order and workspace set before the pages are built, since the item page
    // prices items.
    SetPricingContext(ws_, order_);
    BuildLayout();
    SetProviders();
    FillControls();
    // With no setup, the user may always choose a handle height; otherwise the setup's flag
    // decides.
    userHeight_->setEnabled(!ctx_.setup || ctx_.setup->UserDefineHeight);
    tabs_->setCurrentIndex(0);
}

TSetFurnDlg::~TSetFurnDlg() = default;

void TSetFurnDlg::SetItemEditor(ItemEditor editor) { spec_->SetEditor(std::move(editor)); }
void TSetFurnDlg::SetComplectChooser(ComplectChooser chooser) {
    extra_->SetChooser(std::move(chooser));
}

void TSetFurnDlg::BuildLayout() {
    info_ = new QLabel(this);
    info_->setObjectName("positionInfo");
    info_->setText(QString("Позиция № %1    Количество: %2")
                       .arg(QString::fromStdString(pos_.PosNo))
                       .arg(pos_.Number));
    tabs_ = new QTabWidget(this);
    tabs_->setObjectName("pages");
    tabs_->addTab(BuildMainPage(), "Комплектация");
    extra_ = new FurnExtraPage(ws_.catalog, this);
    tabs_->addTab(extra_, "Доп. комплектация");
    spec_ = new FurnItemsPage(ws_, this);
    tabs_->addTab(spec_, "Спецификация");
    connect(tabs_, &QTabWidget::currentChanged, this, &TSetFurnDlg::TabChanged);
    // The hint under the sash box is visible exactly while the additional page holds at least one
    // code.
    connect(extra_, &FurnExtraPage::Changed, this,
            [this] { extraHint_->setVisible(!extra_->Codes().empty()); });

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->button(QDialogButtonBox::Ok)->setText("OK");
    buttons->button(QDialogButtonBox::Cancel)->setText("Отмена");
    connect(buttons, &QDialogButtonBox::accepted, this, &TSetFurnDlg::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &TSetFurnDlg::reject);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(info_);
    layout->addWidget(tabs_, 1);
    layout->addWidget(buttons);
    const QRect room = screen() ? screen()->availableGeometry() : QRect(0, 0, 1366, 768);
    // Example: on a 1366 x 768 screen the size is min(1300, 1326) x min(700, 708), which gives
    // 1300 x 700.
    resize(std::min(1300, room.width() - 40), std::min(700, room.height() - 60));
}

QWidget* TSetFurnDlg::BuildMainPage() {
    auto* page = new QWidget(this);
    page->setObjectName("mainPage");
    // Created in reading order, which is the order Tab walks them in.
    QWidget* common = BuildCommonBox();
    QWidget* sash = BuildSashBox();
    props_ = new FurnPropPages(page);
    auto* scroll = new QScrollArea(page);
    scroll->setObjectName("propArea");
    scroll->setWidget(props_);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);

    // System and properties on the left, the edited sash in the middle, the sketch on the
    // right: the whole page fits a 1366 x 768 screen without scrolling the lists.
    auto* left = new QVBoxLayout;
    left->addWidget(common);
    left->addWidget(scroll, 1);
    auto* middle = new QVBoxLayout;
    middle->addWidget(sash);
    middle->addStretch(1);

    preview_ = new FurnPreview(page);
    // The sketch draws work_, so choices that have not been applied show there while the position
    // stays untouched.
    preview_->SetConstruction(work_.get());

    auto* layout = new QHBoxLayout(page);
    layout->addLayout(left);
    layout->addLayout(middle);
    layout->addWidget(preview_, 1);
    return page;
}

QWidget* TSetFurnDlg::BuildCommonBox() {
    auto* box = new QGroupBox("Система", this);
    system_ = new FurnListBox("furnSystem", box);
    strikePlate_ = new FurnListBox("strikePlate", box);
    color_ = new FurnListBox("furnColor", box);
    falz_ = new FurnListBox("falzType", box);
    stulp_ = new FurnListBox("stulpType", box);
    open_ = new FurnListBox("flugelType", box);
    profWidth_ = ProfileField("profWidth", box);
    profThickness_ = ProfileField("profThickness", box);
    auto* form = new QFormLayout(box);
    form->addRow(Buddy("Фурнитура: ", system_, box), system_);
    form->addRow(Buddy("Отв. планка:", strikePlate_, box), strikePlate_);
    form->addRow(Buddy("Цвет накладок: ", color_, box), color_);
    form->addRow(Buddy("Фальц: ", falz_, box), falz_);
    form->addRow(Buddy("Тип штульпа: ", stulp_, box), stulp_);
    form->addRow(Buddy("Тип створки: ", open_, box), open_);
    form->addRow(Buddy("Ширина профиля:", profWidth_, box), profWidth_);
    form->addRow(Buddy("Толщина профиля:", profThickness_, box), profThickness_);
    connect(system_, &FurnListBox::Chosen, this, &TSetFurnDlg::SystemChosen);
    return box;
}

QWidget* TSetFurnDlg::BuildSashBox() {
    auto* box = new QGroupBox("Створка", this);
    leftSash_ = new QRadioButton("Левая створка", box);
    rightSash_ = new QRadioButton("Правая створка", box);
    leftSash_->setObjectName("leftSash");
    rightSash_->setObjectName("rightSash");
    // The radio buttons map to sash numbers 1 (left) and 2 (right), which index buffers_ as number
    // minus one.
    connect(leftSash_, &QRadioButton::clicked, this, [this] { SelectSash(1); });
    connect(rightSash_, &QRadioButton::clicked, this, [this] { SelectSash(2); });
    auto* sashes = new QHBoxLayout;
    sashes->addWidget(leftSash_);
    sashes->addWidget(rightSash_);

    dorn_ = new FurnListBox("dornType", box);
    auto* form = new QFormLayout;
    form->addRow(sashes);
    form->addRow(Buddy("Дорнмасс: ", dorn_, box), dorn_);
    for (int slot = 0; slot < 7; ++slot) {
        auto* list = new FurnListBox(kComplectLists[slot].first, box);
        complects_[slot] = list;
        form->addRow(Buddy(kComplectLists[slot].second, list, box), list);
        // slot is captured by value, so each list's handlers report their own slot even after the
        // loop ends.
        connect(list, &FurnListBox::Chosen, this, [this, slot] { ComplectChosen(slot); });
        connect(list, &FurnListBox::Cleared, this, [this, slot] { ComplectCleared(slot); });
    }
    userHeight_ = new QCheckBox("Определить свою высоту ручки", box);
    userHeight_->setObjectName("userHeight");
    height_ = new QLineEdit(box);
    height_->setObjectName("handleHeight");
    connect(userHeight_, &QCheckBox::clicked, this, &TSetFurnDlg::UserHeightToggled);
    // A height the check refuses is reset in the field and shown as an error, and the sketch is
    // not redrawn.
    connect(height_, &QLineEdit::editingFinished, this, [this] {
        if (TakeHandleHeight()) RunPreview();
    });
    form->addRow(userHeight_);
    form->addRow(Buddy("Высота ручки, мм:", height_, box), height_);
    falzSize_ = new QLabel("0 x 0", box);
    falzSize_->setObjectName("falzSize");
    form->addRow(Buddy("Размер по фальцу:", falzSize_, box), falzSize_);
    extraHint_ = new QLabel(">> Смотри также дополнительную комплектацию <<", box);
    extraHint_->setObjectName("extraHint");
    extraHint_->setStyleSheet("QLabel { color: #0000c0; }");
    form->addRow(extraHint_);
    box->setLayout(form);
    return box;
}

ConstructionChoice TSetFurnDlg::Choice() const {
    // The falz, stulp and opening lists hold numeric codes as text; an empty or non-numeric code
    // becomes 0.
    return {system_->Code(),
            strikePlate_->Code(),
            color_->Code(),
            StrToIntOrZero(falz_->Code()),
            StrToIntOrZero(stulp_->Code()),
            StrToIntOrZero(open_->Code()),
            static_cast<float>(profWidth_->value()),
            static_cast<float>(profThickness_->value())};
}

bool TSetFurnDlg::MainComplectsGiven() {
    const char* missing = nullptr;
    // A single sash needs only buffer 0's main complect. Two sashes need both, and only the first
    // missing one is reported: left before right, whichever sash is main.
    if (pos_.FlugelMode == SashMode::Single) {
        if (buffers_[0].Codes.Main.empty()) missing = "Не указан комплект фурнитуры!";
    } else if (buffers_[0].Codes.Main.empty()) {
        missing = "Не указан левый комплект фурнитуры!";
    } else if (buffers_[1].Codes.Main.empty()) {
        missing = "Не указан правый комплект фурнитуры!";
    }
    if (missing) ctx_.prompt.ShowError(missing);
    return !missing;
}

bool TSetFurnDlg::Apply() {
    // The height is checked first so that StoreBuffer saves an accepted handleHeight_; storing
    // comes before the complect check so that both buffers reflect the controls as shown.
    if (!TakeHandleHeight()) return false;
    StoreBuffer();
    if (!MainComplectsGiven()) return false;
    const ConstructionChoice choice = Choice();
    WorkspacePrices prices(ws_);
    try {
        // Unlike the preview, this writes the position itself, using both sash buffers and the
        // order's profile colours.
        SetComplectRestoring(ws_, pos_, choice, buffers_[0], buffers_[1], OrderColors(order_),
                             prices);
    } catch (const std::exception& e) {
        // The restore made new items: the page must not keep pointing at the old ones.
        ShowSpecItems();
        // The sketch outlines the sash FailingSash names; 0 outlines none.
        preview_->SetProblem(FailingSash(choice), e.what());
        ctx_.prompt.ShowError(e.what());
        return false;
    }
    // On success, any earlier failure's outline and message are removed from the sketch.
    preview_->ClearProblem();
    return true;
}

// Which sash a failed application concerns: the sashes are set again on a scratch copy, main
// sash first as the position does it, until one fails.
int TSetFurnDlg::FailingSash(const ConstructionChoice& choice) {
    try {
        TdvkConstruction scratch(&order_);
        scratch.AssignFrom(pos_);
        const FittingsSystems systems{choice.FurnSys, choice.ProfSys, choice.Color};
        const bool rightMain = pos_.FlugelMode == SashMode::TwoRightMain;
        // Example: with TwoRightMain the sashes are tried as 2 then 1; in every other mode as 1
        // then 2.
        const int order[2] = {rightMain ? 2 : 1, rightMain ? 1 : 2};
        for (int sashNo : order) {
            // In Single mode the order is 1 then 2, so only sash 1 is tried.
            if (sashNo == 2 && pos_.FlugelMode == SashMode::Single) break;
            TdvkFlugel& sash = sashNo == 1 ? *scratch.Flugel1 : *scratch.Flugel2;
            try {
                SetComplect(ws_, sash, systems, buffers_[sashNo - 1], OrderColors(order_));
            } catch (const std::exception&) {
                return sashNo;
            }
        }
    } catch (const std::exception&) {
    }
    return 0;
}

void TSetFurnDlg::OpenSpecPage() { tabs_->setCurrentWidget(spec_); }

bool TSetFurnDlg::ShowSpecItems() {
    // While another page is shown, the item list is emptied instead of priced.
    if (tabs_->currentWidget() != spec_) {
        spec_->Clear();
        return true;
    }
    try {
        spec_->Show(pos_);
        return true;
    } catch (const std::exception& e) {
        ctx_.prompt.ShowError(e.what());
        return false;
    }
}

void TSetFurnDlg::TabChanged(int index) {
    // applying_ blocks re-entry: setCurrentIndex(0) below, or a tab change during Apply's error
    // boxes, emits currentChanged again.
    if (tabs_->widget(index) != spec_ || applying_) return;
    applying_ = true;
    // On either failure the item page is emptied and the main page is shown again, so the list
    // never shows items of a failed application.
    if (!Apply() || !ShowSpecItems()) {
        spec_->Clear();
        tabs_->setCurrentIndex(0);
    }
    applying_ = false;
}

void TSetFurnDlg::accept() {
    // When the item page reports NoRecalc, OK skips Apply and only reprices the position as it
    // stands; a pricing error keeps the dialog open.
    if (spec_->NoRecalc()) {
        WorkspacePrices prices(ws_);
        try {
            pos_.RecalcPrice(prices);
        } catch (const std::exception& e) {
            ctx_.prompt.ShowError(e.what());
            return;
        }
        QDialog::accept();
        return;
    }
    // A failed Apply has already shown its reason, and the dialog stays open.
    if (Apply()) QDialog::accept();
}

void TSetFurnDlg::done(int result) {
    // done runs for OK and Cancel alike, so the profile sizes shown become the setup's defaults
    // either way.
    if (ctx_.setup) {
        ctx_.setup->DefProfWidth = static_cast<float>(profWidth_->value());
        ctx_.setup->DefProfThickness = static_cast<float>(profThickness_->value());
    }
    QDialog::done(result);
}

}  // namespace dvk
