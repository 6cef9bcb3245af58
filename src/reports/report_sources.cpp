/*
 * Moves the five record sources over a shared ReportState. SourceFirst sets a source on its first
 * record, SourceNext advances it, SourceEof tells when it has run out, and SourcePrior steps back
 * the two index-based sources. A step of either position source goes through SetPosition, which
 * clears the complect and resets the item index. So after each new position the complect source
 * reads as ended until SourceFirst starts it again. kSources ties each template name to its source
 * and description.
 */
#include "reports/report_sources.h"

#include "reports/report_state.h"

namespace dvk {
namespace {

// The first active position at index from or later; none past the last.
void StepOrderPositions(ReportState& s, int from) {
    // Cleared first so that when no active position is left, the state reads as ended and
    // SourceEof reports it.
    s.posIndex = -1;
    s.SetPosition(nullptr);
    if (!s.order) return;
    for (int i = from; i < s.order->Count(); ++i) {
        if (!s.order->Items(i).Active) continue;
        s.posIndex = i;
        s.SetPosition(&s.order->Items(i));
        return;
    }
}

// The first included item at index from or later, with its position when its order file
// still holds it. The order of the item before is released only now that nothing points
// into it any more.
void StepSelectionPositions(ReportState& s, int from) {
    s.selIndex = -1;
    s.selItem = nullptr;
    s.SetPosition(nullptr);
    s.loadedOrder.reset();
    if (!s.selection) return;
    for (int i = from; i < s.selection->Count(); ++i) {
        TdvkOrderSelectionItem& item = s.selection->Items(i);
        if (!item.Selected) continue;
        s.selIndex = i;
        s.selItem = &item;
        // The loaded order owns the position. Keeping it in the state keeps the position valid
        // until the next step or reset.
        LoadedPosition loaded = s.selection->LoadPosition(item);
        s.loadedOrder = std::move(loaded.Order);
        s.SetPosition(loaded.Position);
        return;
    }
}

bool ItemsEnd(const ReportState& s) {
    // An index-based source is ended with no complect, with an index below zero (SourcePrior from
    // the first item) or past the last item.
    return !s.complect || s.itemIndex < 0 ||
           s.itemIndex >= static_cast<int>(s.complect->Items.size());
}

bool MaterialsEnd(const ReportState& s) {
    // With no material list the source is ended from the start.
    return !s.matList || s.matIndex < 0 || s.matIndex >= static_cast<int>(s.matList->size());
}

const struct {
    const char* name;
    ReportSource source;
    const char* description;
} kSources[] = {
    {"frdOrderPosSpec", ReportSource::OrderPositions, "Позиции заказа (только активные)"},
    {"frdSelPosSpec", ReportSource::SelectionPositions, "Позиции выборки (только отмеченные)"},
    {"frdFrameFurnCompSpec", ReportSource::Complects, "Комплекты створок текущей позиции"},
    {"frdFurnCompItemSpec", ReportSource::ComplectItems, "Элементы текущего комплекта"},
    {"frdOrderMatList", ReportSource::Materials,
     "Список материалов (сначала вызовите _INIT_ORDERMATLIST или _INIT_SELMATLIST)"},
};

}  // namespace

std::optional<ReportSource> FindReportSource(std::string_view name) {
    for (const auto& s : kSources)
        if (name == s.name) return s.source;
    return std::nullopt;
}

std::vector<ReportName> ReportSourceNames() {
    std::vector<ReportName> names;
    // The template name fills both the first and the third field.
    for (const auto& s : kSources) names.push_back({s.name, s.description, s.name});
    return names;
}

void SourceFirst(ReportState& s, ReportSource source) {
    switch (source) {
        case ReportSource::OrderPositions:
            return StepOrderPositions(s, 0);
        case ReportSource::SelectionPositions:
            return StepSelectionPositions(s, 0);
        case ReportSource::Complects:
            // With no current position the complect source is ended at once.
            s.complect = s.position ? s.position->FirstComplect() : nullptr;
            return;
        case ReportSource::ComplectItems:
            s.itemIndex = 0;
            return;
        case ReportSource::Materials:
            s.matIndex = 0;
            return;
    }
}

void SourceNext(ReportState& s, ReportSource source) {
    switch (source) {
        case ReportSource::OrderPositions:
            // Past the end it stays there rather than starting over.
            if (s.position) StepOrderPositions(s, s.posIndex + 1);
            return;
        case ReportSource::SelectionPositions:
            // At the end selItem is null, so further steps keep it ended.
            if (s.selItem) StepSelectionPositions(s, s.selIndex + 1);
            return;
        case ReportSource::Complects:
            // Advancing is delegated to the position, which returns null past its last complect.
            s.complect = s.position ? s.position->NextComplect() : nullptr;
            return;
        case ReportSource::ComplectItems:
            ++s.itemIndex;
            return;
        case ReportSource::Materials:
            ++s.matIndex;
            return;
    }
}

void SourcePrior(ReportState& s, ReportSource source) {
    // Only the two index-based sources step back; the call does nothing for any other source.
    if (source == ReportSource::ComplectItems) --s.itemIndex;
    if (source == ReportSource::Materials) --s.matIndex;
}

bool SourceEof(const ReportState& s, ReportSource source) {
    switch (source) {
        case ReportSource::OrderPositions:
            return !s.position;
        case ReportSource::SelectionPositions:
            return !s.selItem;
        case ReportSource::Complects:
            return !s.complect;
        case ReportSource::ComplectItems:
            return ItemsEnd(s);
        case ReportSource::Materials:
            return MaterialsEnd(s);
    }
    // Reached only for a value outside the enumerators.
    return true;
}

}  // namespace dvk
