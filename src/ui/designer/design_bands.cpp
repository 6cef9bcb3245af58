/*
 * Resolves BandRef and ObjectRef paths into a template's band tree and lists them in display
 * order. RootBand picks a fixed slot, or walks MasterBands and then Details by the path's indices.
 * FindBand steps on to a data band's header or footer, and FindObject indexes into the band's
 * objects; each returns nullptr when something is absent or out of range. BandsInOrder and
 * ObjectsInOrder produce refs that these lookups resolve, and the captions and names are derived
 * from those refs.
 */
#include "ui/designer/design_bands.h"

namespace dvk {
namespace {

ReportBand* RootBand(ReportTemplate& tpl, const BandRef& ref) {
    // An empty optional slot yields nullptr.
    auto slot = [](std::optional<ReportBand>& band) { return band ? &*band : nullptr; };
    switch (ref.root) {
        case BandRef::Root::Title:
            return slot(tpl.TitleBand);
        case BandRef::Root::PageHeader:
            return slot(tpl.PageHeader);
        case BandRef::Root::Summary:
            return slot(tpl.Summary);
        case BandRef::Root::PageFooter:
            return slot(tpl.PageFooter);
        case BandRef::Root::Data:
            break;
    }
    // A data ref with an empty path names no band.
    if (ref.path.empty()) return nullptr;
    auto at = [](std::vector<ReportBand>& bands, int i) {
        return i >= 0 && i < static_cast<int>(bands.size()) ? &bands[static_cast<size_t>(i)]
                                                            : nullptr;
    };
    // Example: path {1, 0} is MasterBands[1].Details[0]. An index out of range at any step ends
    // the walk with nullptr.
    ReportBand* band = at(tpl.MasterBands, ref.path.front());
    for (size_t i = 1; band && i < ref.path.size(); ++i) band = at(band->Details, ref.path[i]);
    return band;
}

// path is taken by value and used as a stack. Each band's index is pushed before the band and its
// nested bands are recorded and popped afterwards, so every ref carries the full path.
void AddDataBands(const std::vector<ReportBand>& bands, std::vector<int> path,
                  std::vector<BandRef>& out) {
    for (size_t i = 0; i < bands.size(); ++i) {
        const ReportBand& band = bands[i];
        path.push_back(static_cast<int>(i));
        if (band.Header) out.push_back({BandRef::Root::Data, path, BandRef::Part::Header});
        out.push_back({BandRef::Root::Data, path, BandRef::Part::Band});
        AddDataBands(band.Details, path, out);
        if (band.Footer) out.push_back({BandRef::Root::Data, path, BandRef::Part::Footer});
        path.pop_back();
    }
}

}  // namespace

ReportBand* FindBand(ReportTemplate& tpl, const BandRef& ref) {
    ReportBand* band = RootBand(tpl, ref);
    if (!band || ref.part == BandRef::Part::Band) return band;
    // Header and Footer parts exist only on data bands, so on a fixed slot they resolve to
    // nullptr. An absent header or footer gives nullptr through get().
    if (ref.root != BandRef::Root::Data) return nullptr;
    return ref.part == BandRef::Part::Header ? band->Header.get() : band->Footer.get();
}

const ReportBand* FindBand(const ReportTemplate& tpl, const BandRef& ref) {
    // const is cast away only to share the lookup; the code it calls only reads the template.
    return FindBand(const_cast<ReportTemplate&>(tpl), ref);
}

const ReportObject* FindObject(const ReportTemplate& tpl, const ObjectRef& ref) {
    const ReportBand* band = FindBand(tpl, ref.band);
    if (!band || ref.index < 0 || ref.index >= static_cast<int>(band->Objects.size()))
        return nullptr;
    return &band->Objects[static_cast<size_t>(ref.index)];
}

std::vector<BandRef> BandsInOrder(const ReportTemplate& tpl) {
    std::vector<BandRef> out;
    if (tpl.TitleBand) out.push_back({BandRef::Root::Title, {}, BandRef::Part::Band});
    if (tpl.PageHeader) out.push_back({BandRef::Root::PageHeader, {}, BandRef::Part::Band});
    AddDataBands(tpl.MasterBands, {}, out);
    if (tpl.Summary) out.push_back({BandRef::Root::Summary, {}, BandRef::Part::Band});
    if (tpl.PageFooter) out.push_back({BandRef::Root::PageFooter, {}, BandRef::Part::Band});
    return out;
}

std::vector<ObjectRef> ObjectsInOrder(const ReportTemplate& tpl) {
    std::vector<ObjectRef> out;
    for (const BandRef& ref : BandsInOrder(tpl)) {
        // This is dereferenced without a check because every ref comes from BandsInOrder on the
        // same template, and it emits header and footer refs only when they exist.
        const int count = static_cast<int>(FindBand(tpl, ref)->Objects.size());
        for (int i = 0; i < count; ++i) out.push_back({ref, i});
    }
    return out;
}

BandRef DataBandOf(const BandRef& ref) { return {ref.root, ref.path, BandRef::Part::Band}; }

bool IsDataBandRef(const BandRef& ref) {
    return ref.root == BandRef::Root::Data && ref.part == BandRef::Part::Band;
}

const char* BandKindTitle(ReportBandKind kind) {
    switch (kind) {
        case ReportBandKind::ReportTitle:
            return "Заголовок отчета";
        case ReportBandKind::PageHeader:
            return "Верхний колонтитул";
        case ReportBandKind::MasterData:
            return "Данные";
        case ReportBandKind::DetailData:
            return "Вложенные данные";
        case ReportBandKind::Header:
            return "Заголовок данных";
        case ReportBandKind::Footer:
            return "Подвал данных";
        case ReportBandKind::PageFooter:
            return "Нижний колонтитул";
        case ReportBandKind::ReportSummary:
            return "Итог отчета";
    }
    // Reached only for a value outside the kinds listed above.
    return "";
}

std::string BandCaption(const ReportBand& band) {
    std::string caption = BandKindTitle(band.Kind);
    // The source is appended for any kind whose source is non-empty: "Данные" with source "X"
    // gives "Данные: X".
    if (!band.Source.empty()) caption += ": " + band.Source;
    return caption;
}

std::vector<std::string> ObjectNames(const ReportTemplate& tpl) {
    std::vector<std::string> names;
    // Names come in display order, and duplicates are kept.
    for (const ObjectRef& ref : ObjectsInOrder(tpl))
        names.push_back(FindObject(tpl, ref)->Proto.Name);
    return names;
}

}  // namespace dvk
