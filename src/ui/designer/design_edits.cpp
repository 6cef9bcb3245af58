// The designer's edits on objects and bands. Each works on a fresh copy of the template
// (DesignDocument::Edit); a dvk::Error thrown here refuses the edit with its message.
#include <algorithm>
#include <filesystem>
#include <functional>

#include "common/error.h"
#include "common/text.h"
#include "ui/designer/design_document.h"

namespace dvk {
namespace {

// Merge ids handed to Edit. Keeping them distinct lets a run of arrow-key moves merge into one
// undo step without absorbing a following run of resizes.
constexpr int kNudgeMerge = 1;
constexpr int kResizeMerge = 2;
// The smallest width or height that KeptSize lets a non-line object keep.
constexpr double kMinSizeMm = 0.5;
// The height every band made by NewBand starts with.
constexpr double kNewBandMm = 10;

// The Error here refuses the whole edit with this message. ObjectAt and DeleteSelection also reach
// bands through it, so a stale band reference in a selection refuses the step too.
ReportBand& BandAt(ReportTemplate& tpl, const BandRef& ref) {
    ReportBand* band = FindBand(tpl, ref);
    if (!band) throw Error("Выберите бэнд, в который поместить объект");
    return *band;
}

// FindObject is checked first, so the index into the band's Objects is known to be in range. The
// reference returned points into the working copy that Edit hands the change.
ReportObject& ObjectAt(ReportTemplate& tpl, const ObjectRef& ref) {
    if (!FindObject(tpl, ref)) throw Error("Объект не найден");
    return BandAt(tpl, ref.band).Objects[static_cast<size_t>(ref.index)];
}

// Width and height in mm of a newly inserted object; a line starts flat, 40 wide and 0 high. The
// final return covers a kind value outside the listed cases.
QSizeF DefaultSize(PageObject::Kind kind) {
    switch (kind) {
        case PageObject::Kind::Text:
            return {40, 5};
        case PageObject::Kind::Line:
            return {40, 0};
        case PageObject::Kind::Rect:
            return {30, 15};
        case PageObject::Kind::Picture:
            return {30, 20};
        case PageObject::Kind::Sketch:
            return {80, 50};
        case PageObject::Kind::Barcode:
            return {40, 15};
    }
    return {20, 10};
}

// Lines may be flat in one direction; everything else keeps a size.
double KeptSize(PageObject::Kind kind, double size, double was) {
    // For a line, a negative size becomes 0, so a line can be shrunk flat in either direction.
    if (kind == PageObject::Kind::Line) return std::max(size, 0.0);
    // A size below kMinSizeMm is not clamped but refused: the object keeps its old size, or
    // kMinSizeMm if that was smaller still. For example, a text 5 high shrunk to 0.3 stays 5.
    return size >= kMinSizeMm ? size : std::max(was, kMinSizeMm);
}

// Collects the names of all data bands, nested ones included through Details, but not headers,
// footers or the template-wide slots. It then numbers "kind source" until the name is free: with
// "kind source" and "kind source 2" taken, it returns "kind source 3". The match is exact, not
// case-insensitive.
std::string DataBandName(const ReportTemplate& tpl, ReportBandKind kind,
                         const std::string& source) {
    std::vector<std::string> used;
    std::function<void(const std::vector<ReportBand>&)> collect =
        [&](const std::vector<ReportBand>& bands) {
            for (const ReportBand& band : bands) {
                used.push_back(band.Name);
                collect(band.Details);
            }
        };
    collect(tpl.MasterBands);
    const std::string base = std::string(BandKindName(kind)) + " " + source;
    std::string name = base;
    for (int n = 2; std::find(used.begin(), used.end(), name) != used.end(); ++n)
        name = base + " " + std::to_string(n);
    return name;
}

// AddBand overwrites the name for data bands and for headers and footers. Only the template-wide
// bands keep the plain kind name.
ReportBand NewBand(ReportBandKind kind) {
    ReportBand band;
    band.Kind = kind;
    band.Name = BandKindName(kind);
    band.HeightMm = kNewBandMm;
    return band;
}

// The template-wide band slots hold one band each.
std::optional<BandRef::Root> RootOf(ReportBandKind kind) {
    // Data, detail, header and footer kinds give nullopt, which sends AddBand to its other
    // branches.
    switch (kind) {
        case ReportBandKind::ReportTitle:
            return BandRef::Root::Title;
        case ReportBandKind::PageHeader:
            return BandRef::Root::PageHeader;
        case ReportBandKind::PageFooter:
            return BandRef::Root::PageFooter;
        case ReportBandKind::ReportSummary:
            return BandRef::Root::Summary;
        default:
            return std::nullopt;
    }
}

// The default case maps any other root to Summary. The callers only pass roots from RootOf, or
// roots they have checked are not Data.
std::optional<ReportBand>& SlotOf(ReportTemplate& tpl, BandRef::Root root) {
    switch (root) {
        case BandRef::Root::Title:
            return tpl.TitleBand;
        case BandRef::Root::PageHeader:
            return tpl.PageHeader;
        case BandRef::Root::PageFooter:
            return tpl.PageFooter;
        default:
            return tpl.Summary;
    }
}

// Each attribute that still equals the old template default takes the new default, and one the
// object set otherwise stays. For example, with the size going from 10 to 11, an object at 10
// becomes 11 and one at 12 stays 12.
void FollowFont(ReportFont& font, const ReportFont& was, const ReportFont& now) {
    if (font.Family == was.Family) font.Family = now.Family;
    if (font.SizePt == was.SizePt) font.SizePt = now.SizePt;
    if (font.Bold == was.Bold) font.Bold = now.Bold;
    if (font.Italic == was.Italic) font.Italic = now.Italic;
    if (font.Underline == was.Underline) font.Underline = now.Underline;
}

}  // namespace

std::string DesignDocument::InsertObject(PageObject::Kind kind, const BandRef& band,
                                         QPointF topLeftMm, const std::string& pictureFile) {
    // The edit works on the working copy tpl, and its results for selection and current band go
    // into after.
    return Edit("Вставить объект", [&](ReportTemplate& tpl, Snapshot& after) {
        ReportBand& target = BandAt(tpl, band);
        ReportObject obj;
        obj.Proto.Type = kind;
        obj.Proto.Name = FreshName(tpl, kind, {});
        obj.Proto.Font = tpl.Font;
        // The top-left is snapped and kept at or right of and below the band's origin. The size
        // comes from DefaultSize.
        obj.Proto.RectMm =
            QRectF(QPointF(std::max(0.0, Snap(topLeftMm.x())), std::max(0.0, Snap(topLeftMm.y()))),
                   DefaultSize(kind));
        if (!pictureFile.empty())
            obj.PictureFile =
                PictureFileName(std::filesystem::path(file_).parent_path().string(), pictureFile);
        // Bars to see from the start; empty data would print the refusal instead.
        if (kind == PageObject::Kind::Barcode) obj.Proto.Text = "12345678";
        // The object goes through PlaceApart in a one-element vector, the form paste uses, before
        // it joins the band.
        std::vector<ReportObject> placed{obj};
        PlaceApart(target, placed);
        target.Objects.push_back(placed.front());
        // After push_back the new object is the band's last, so that index becomes the whole
        // selection. The target band becomes current.
        after.Selection = {{band, static_cast<int>(target.Objects.size()) - 1}};
        after.Current = band;
    });
}

std::string DesignDocument::SetGeometry(const std::vector<std::pair<ObjectRef, QRectF>>& rects) {
    // The rectangles go in unsnapped and unclamped, and no merge id is given. One unknown ref
    // throws and refuses every rectangle of the call.
    return Edit("Переместить", [&](ReportTemplate& tpl, Snapshot&) {
        for (const auto& [ref, rect] : rects) ObjectAt(tpl, ref).Proto.RectMm = rect;
    });
}

std::string DesignDocument::MoveSelection(double dxMm, double dyMm, bool snap) {
    return Edit(
        "Переместить",
        [&](ReportTemplate& tpl, Snapshot&) {
            for (const ObjectRef& ref : selection_) {
                QRectF& r = ObjectAt(tpl, ref).Proto.RectMm;
                double x = r.left() + dxMm, y = r.top() + dyMm;
                // Only an axis that actually moves is snapped, so a horizontal nudge leaves an
                // off-grid top where it was.
                if (snap && dxMm != 0) x = Snap(x);
                if (snap && dyMm != 0) y = Snap(y);
                // moveTopLeft keeps the size. The max with 0 keeps the object inside the band's
                // left and top edges.
                r.moveTopLeft({std::max(0.0, x), std::max(0.0, y)});
            }
        },
        kNudgeMerge);
}

std::string DesignDocument::ResizeSelection(double dwMm, double dhMm, bool snap) {
    return Edit(
        "Изменить размер",
        [&](ReportTemplate& tpl, Snapshot&) {
            for (const ObjectRef& ref : selection_) {
                PageObject& p = ObjectAt(tpl, ref).Proto;
                QRectF& r = p.RectMm;
                // The moved edges are the right and bottom ones. The left and top stay, and the
                // new size is worked out from them after snapping.
                double right = r.right() + dwMm, bottom = r.bottom() + dhMm;
                if (snap && dwMm != 0) right = Snap(right);
                if (snap && dhMm != 0) bottom = Snap(bottom);
                r.setWidth(KeptSize(p.Type, right - r.left(), r.width()));
                r.setHeight(KeptSize(p.Type, bottom - r.top(), r.height()));
            }
        },
        kResizeMerge);
}

std::string DesignDocument::DeleteSelection() {
    // An empty selection pushes no undo step and reports success.
    if (selection_.empty()) return {};
    return Edit("Удалить", [&](ReportTemplate& tpl, Snapshot& after) {
        std::vector<ObjectRef> doomed = selection_;
        // Later indices first, so the earlier ones still point where they did.
        std::sort(doomed.begin(), doomed.end(),
                  [](const ObjectRef& a, const ObjectRef& b) { return a.index > b.index; });
        for (const ObjectRef& ref : doomed) {
            auto& objects = BandAt(tpl, ref.band).Objects;
            objects.erase(objects.begin() + ref.index);
        }
        after.Selection.clear();
    });
}

std::string DesignDocument::ReplaceObject(const ObjectRef& ref, const ReportObject& object) {
    return Edit("Изменить объект", [&](ReportTemplate& tpl, Snapshot&) {
        ReportObject& target = ObjectAt(tpl, ref);
        // Names are compared case-insensitively against every other object in every band. Skipping
        // ref itself lets an object keep its own name.
        for (const ObjectRef& other : ObjectsInOrder(tpl))
            if (!(other == ref) &&
                SameTextCI(FindObject(tpl, other)->Proto.Name, object.Proto.Name))
                throw Error("Объект с именем " + object.Proto.Name + " уже есть");
        // The whole object is replaced, geometry included.
        target = object;
    });
}

std::string DesignDocument::ReplaceBand(const BandRef& ref, const ReportBand& a) {
    return Edit("Изменить бэнд", [&](ReportTemplate& tpl, Snapshot&) {
        ReportBand* band = FindBand(tpl, ref);
        if (!band) throw Error("Бэнд не найден");
        // Only these attributes are copied. The band's kind, objects, nested bands, header and
        // footer stay as they were.
        band->Name = a.Name;
        band->Source = a.Source;
        band->HeightMm = a.HeightMm;
        band->Stretch = a.Stretch;
        band->StartNewPage = a.StartNewPage;
        band->KeepTogether = a.KeepTogether;
        band->Repeat = a.Repeat;
        band->PrintIfEmpty = a.PrintIfEmpty;
        band->OnFirstPage = a.OnFirstPage;
    });
}

std::string DesignDocument::ReplaceReport(const std::string& title, const ReportPageSetup& page,
                                          const ReportFont& font) {
    return Edit("Изменить отчет", [&](ReportTemplate& tpl, Snapshot&) {
        // The objects must follow the font before tpl.Font is overwritten, because FollowFont
        // needs the old default as its reference.
        for (const ObjectRef& ref : ObjectsInOrder(tpl))
            FollowFont(ObjectAt(tpl, ref).Proto.Font, tpl.Font, font);
        tpl.Title = title;
        tpl.Page = page;
        tpl.Font = font;
    });
}

std::string DesignDocument::AddBand(ReportBandKind kind, const std::string& source) {
    return Edit("Добавить бэнд", [&](ReportTemplate& tpl, Snapshot& after) {
        BandRef ref;
        if (const std::optional<BandRef::Root> root = RootOf(kind)) {
            std::optional<ReportBand>& slot = SlotOf(tpl, *root);
            // Each template-wide slot holds at most one band, so a filled slot refuses the edit.
            if (slot)
                throw Error(std::string("В отчете уже есть бэнд «") + BandKindTitle(kind) + "»");
            slot = NewBand(kind);
            ref.root = *root;
        } else if (kind == ReportBandKind::MasterData) {
            if (source.empty()) throw Error("Укажите источник данных бэнда");
            ReportBand band = NewBand(kind);
            band.Source = source;
            band.Name = DataBandName(tpl, kind, source);
            // A master band goes after all others, and its reference path is just its index among
            // MasterBands.
            tpl.MasterBands.push_back(std::move(band));
            ref.path = {static_cast<int>(tpl.MasterBands.size()) - 1};
        } else {
            // The parent is the data band of the current band, as DataBandOf gives it. A current
            // band in a template-wide slot finds no parent and refuses.
            ref = DataBandOf(current_);
            ReportBand* parent = ref.root == BandRef::Root::Data ? FindBand(tpl, ref) : nullptr;
            if (!parent) throw Error("Выберите бэнд данных, к которому добавить бэнд");
            if (kind == ReportBandKind::DetailData) {
                if (source.empty()) throw Error("Укажите источник данных бэнда");
                ReportBand band = NewBand(kind);
                band.Source = source;
                band.Name = DataBandName(tpl, kind, source);
                parent->Details.push_back(std::move(band));
                // The nested band's path is the parent's path extended by its index among the
                // parent's Details.
                ref.path.push_back(static_cast<int>(parent->Details.size()) - 1);
            } else {
                const bool header = kind == ReportBandKind::Header;
                std::shared_ptr<ReportBand>& slot = header ? parent->Header : parent->Footer;
                if (slot)
                    throw Error(std::string("У бэнда ") + parent->Name + " уже есть бэнд «" +
                                BandKindTitle(kind) + "»");
                ReportBand band = NewBand(kind);
                band.Name = parent->Name + "/" + BandKindName(kind);
                // A fresh shared_ptr is created, so the new header or footer is the working copy's
                // own.
                slot = std::make_shared<ReportBand>(std::move(band));
                ref.part = header ? BandRef::Part::Header : BandRef::Part::Footer;
            }
        }
        // The new band becomes current. The selection is cleared because it may name objects by
        // indices of other bands.
        after.Current = ref;
        after.Selection.clear();
    });
}

std::string DesignDocument::RemoveBand(const BandRef& ref) {
    return Edit("Удалить бэнд", [&](ReportTemplate& tpl, Snapshot& after) {
        // Checking the band first means the later FindBand results here are non-null.
        if (!FindBand(tpl, ref)) throw Error("Бэнд не найден");
        if (ref.root != BandRef::Root::Data) {
            SlotOf(tpl, ref.root).reset();
        } else if (ref.part != BandRef::Part::Band) {
            ReportBand* band = FindBand(tpl, DataBandOf(ref));
            (ref.part == BandRef::Part::Header ? band->Header : band->Footer).reset();
        } else {
            // A path of one element names a master band, whose siblings are MasterBands. Otherwise
            // the siblings are the Details of the band one level up. Erasing takes the band's
            // objects, nested bands, header and footer with it.
            BandRef parent = ref;
            parent.path.pop_back();
            auto& siblings = parent.path.empty() ? tpl.MasterBands : FindBand(tpl, parent)->Details;
            siblings.erase(siblings.begin() + ref.path.back());
        }
        // Selection and current band are cleared, since indices of later siblings have shifted.
        after.Selection.clear();
        after.Current = {};
    });
}

}  // namespace dvk
