/*
 * Lays out a report by walking the template's bands in order. Each band is evaluated into a
 * BandBox by BandBoxMaker and sent as a FlowItem to the page flow, where BandPager decides its
 * position and the page breaks. Boxes of a keep-together group wait in held_ until EndKeep knows
 * their total height. Repeated headers wait in repeats_ and are placed again at the top of each
 * new page. Aggregate calls run as RunningTotal entries that each row of their band feeds and
 * their footer reads. Texts that show page numbers are recorded where they land and filled in once
 * the page count is final.
 */
#include "reports/report_layout.h"

#include <QImage>
#include <map>

#include "common/error.h"
#include "reports/report_aggregates.h"
#include "reports/report_band_box.h"
#include "reports/report_evaluator.h"
#include "reports/report_expr_text.h"
#include "reports/report_paging.h"

namespace dvk {
namespace {

// What the band driver hands to the page flow: a band to place, or a change of the headers
// that are repeated on every new page. Kept in order while a group is held together.
struct FlowItem {
    // A PushRepeat carries the header box to repeat. A PopRepeat carries an empty box and removes
    // the most recent header.
    enum class Kind { Box, PushRepeat, PopRepeat } Type = Kind::Box;
    BandBox Box;
};

// An aggregate call under way: fed on every row of its band, read by its footer or summary.
struct RunningTotal {
    // Used to match an entry in DropTotals and TotalOf, so each footer and summary keeps its own
    // totals.
    const ReportBand* Owner = nullptr;  // the footer or the summary
    const ReportAggregate* Call = nullptr;
    // Worked out once, when the totals start, instead of on every row.
    bool SingleTerm = false;
    AggregateTotal Total;
};

struct PlacedDeferred {
    // Page is 0-based. Object indexes that page's Objects.
    size_t Page = 0, Object = 0;
    DeferredText Text;
};

class LayoutRun final : public ReportObjects {
public:
    // Members are built in declaration order. pictures_ is declared before maker_, and the
    // evaluator gets this object as ReportObjects, which is how functions reach HasObject and
    // LoadPicture.
    LayoutRun(const ReportTemplate& tpl, ReportData* data)
        : tpl_(tpl),
          data_(data),
          eval_(data, *this),
          maker_(tpl, data, eval_, pictures_),
          pager_(tpl.Page.TopMm, BodyBottom(tpl)) {
        doc_.Title = tpl.Title;
    }

    ReportDocument Run() {
        BeginPage(true);
        for (const ReportBand& band : tpl_.MasterBands) RunDataBand(band);
        if (tpl_.Summary) RunFooter(*tpl_.Summary, 0, SummaryTarget());
        FinishPage();
        // Runs only after the last page is finished, so TOTALPAGES is the final count.
        FillPageNumbers();
        return std::move(doc_);
    }

    bool HasObject(const std::string& name) const override { return FindObject(name) != nullptr; }

    // Throws when there is no such object or it is not a picture, and when the file is not an
    // image. A second load for the same object replaces the first image.
    void LoadPicture(const std::string& objectName, const std::string& file) override {
        const ReportObject* obj = FindObject(objectName);
        if (!obj || obj->Proto.Type != PageObject::Kind::Picture)
            throw Error("Объект " + objectName + " не является рисунком");
        QImage image;
        if (!image.load(QString::fromStdString(file)))
            throw Error("Файл " + file + " не содержит рисунка");
        pictures_[objectName] = std::move(image);
    }

private:
    static double BodyBottom(const ReportTemplate& tpl) {
        const double footer = tpl.PageFooter ? tpl.PageFooter->HeightMm : 0;
        // On a 297 mm page with a 10 mm bottom margin and a 15 mm page footer, the body ends at
        // 272 mm.
        return tpl.Page.SizeMm.height() - tpl.Page.BottomMm - footer;
    }

    std::string SummaryTarget() const {
        return tpl_.MasterBands.empty() ? "" : tpl_.MasterBands.back().Name;
    }

    // ---- the page flow

    void BeginPage(bool first) {
        // The page is pushed before anything is placed, because PlaceBox always writes to the last
        // page.
        doc_.Pages.push_back(ReportPage{tpl_.Page.SizeMm, {}});
        pager_.NewPage();
        if (first && tpl_.TitleBand) {
            // The title goes through Place like a data band. The page header and the repeated
            // headers go through PlaceFixed.
            const BandBox title = maker_.Make(*tpl_.TitleBand, {});
            PlaceBox(title, pager_.Place(title.HeightMm));
        }
        // On the first page the header prints only when OnFirstPage is set.
        if (tpl_.PageHeader && (!first || tpl_.PageHeader->OnFirstPage)) {
            const BandBox header = maker_.Make(*tpl_.PageHeader, {});
            PlaceBox(header, pager_.PlaceFixed(header.HeightMm));
        }
        // Repeated headers are placed in the order they were pushed, so an outer band's header
        // comes above a nested band's.
        for (const BandBox& repeated : repeats_)
            PlaceBox(repeated, pager_.PlaceFixed(repeated.HeightMm));
    }

    void FinishPage() {
        if (!tpl_.PageFooter) return;
        const BandBox footer = maker_.Make(*tpl_.PageFooter, {});
        // The footer is set at the body's bottom edge directly, not through the pager.
        PlaceBox(footer, BodyBottom(tpl_));
    }

    void NextPage() {
        FinishPage();
        BeginPage(false);
    }

    void PlaceBox(const BandBox& box, double top) {
        ReportPage& page = doc_.Pages.back();
        // The index counts the objects already on the page, because the box's own objects are
        // appended after them. With 4 objects on the page and ObjectIndex 1, the text is object 5.
        for (const DeferredText& d : box.Deferred)
            placedDeferred_.push_back(
                {doc_.Pages.size() - 1, page.Objects.size() + d.ObjectIndex, d});
        for (const PageObject& obj : box.Objects) {
            PageObject& placed = page.Objects.emplace_back(obj);
            // Object rectangles are relative to the band. They are moved by the left margin and
            // the band's top on the page.
            placed.RectMm.translate(tpl_.Page.LeftMm, top);
            placed.BandInstance = bandInstance_;
            placed.BandKind = BandKindName(box.Band->Kind);
        }
        // Every placement gets a new instance number, even a box with no objects.
        ++bandInstance_;
    }

    void Emit(FlowItem item) {
        if (keepDepth_ > 0)
            held_.push_back(std::move(item));
        else
            Execute(item);
    }

    void Execute(const FlowItem& item) {
        switch (item.Type) {
            case FlowItem::Kind::Box: {
                const BandBox& box = item.Box;
                // The break is decided before placing, so a box that does not fit opens the next
                // page and goes at its top.
                if (pager_.NeedsNewPage(box.HeightMm, box.Band->StartNewPage)) NextPage();
                PlaceBox(box, pager_.Place(box.HeightMm));
                break;
            }
            case FlowItem::Kind::PushRepeat:
                // Pushing or popping a repeat changes only pages begun after this point.
                repeats_.push_back(item.Box);
                break;
            case FlowItem::Kind::PopRepeat:
                repeats_.pop_back();
                break;
        }
    }

    void BeginKeep() { ++keepDepth_; }

    // The held group goes on the next page when it does not fit on this one.
    void EndKeep() {
        // Nested keeps are part of the outer one, and only the outermost EndKeep releases the
        // group.
        if (--keepDepth_ > 0) return;
        double height = 0;
        bool newPage = false;
        for (const FlowItem& item : held_) {
            if (item.Type != FlowItem::Kind::Box) continue;
            // The group's leading box decides StartNewPage. Boxes before it that have no height do
            // not count.
            if (height == 0) newPage = item.Box.Band->StartNewPage;
            height += item.Box.HeightMm;
        }
        if (pager_.NeedsNewPage(height, newPage)) NextPage();
        // The group is moved out and held_ cleared before executing, since a moved-from vector is
        // not guaranteed to be empty.
        std::vector<FlowItem> group = std::move(held_);
        held_.clear();
        for (const FlowItem& item : group) Execute(item);
    }

    void FillPageNumbers() {
        ReportScope scope;
        scope.TotalPages = static_cast<int>(doc_.Pages.size());
        for (const PlacedDeferred& d : placedDeferred_) {
            // Page numbers shown to the template are 1-based.
            scope.Page = static_cast<int>(d.Page) + 1;
            doc_.Pages[d.Page].Objects[d.Object].Text = maker_.Finish(d.Text, scope);
        }
    }

    // ---- the data bands

    template <typename F>
    auto DataCall(const ReportBand& band, F&& call) {
        try {
            return call();
        } catch (const Error& e) {
            // Adds the template file and band name to an Error from the data, leaving object and
            // expression empty.
            throw Error(ReportErrorPrefix(tpl_.File, band.Name, "", "") + e.what());
        }
    }

    // Positions the band's source on its first record; false when there is none.
    bool First(const ReportBand& band) {
        // With no data every source counts as empty, as in the designer.
        if (!data_) return false;
        return DataCall(band, [&] {
            if (!data_->HasSource(band.Source))
                throw Error("неизвестный источник данных " + band.Source);
            data_->First(band.Source);
            return !data_->Eof(band.Source);
        });
    }

    bool Next(const ReportBand& band) {
        return DataCall(band, [&] {
            data_->Next(band.Source);
            return !data_->Eof(band.Source);
        });
    }

    void RunDataBand(const ReportBand& band) {
        // StartTotals drops any earlier entries of the same footer, so a detail band run again
        // under each master row starts its totals from nothing.
        StartTotals(band.Footer.get());
        if (tpl_.Summary && !tpl_.MasterBands.empty() && &band == &tpl_.MasterBands.back())
            StartTotals(&*tpl_.Summary);
        int line = 0;
        bool pushed = false;
        for (bool more = First(band); more; more = Next(band)) {
            ++line;
            // Each row forms its own keep group. The previous row's group closes as the next row
            // begins, and the last one closes after the footer, so the footer stays with the last
            // row.
            if (band.KeepTogether) {
                if (line > 1) EndKeep();
                BeginKeep();
            }
            // The header is emitted inside the first row's group, so it never ends a page alone.
            if (line == 1) pushed = RunHeader(band, 0);
            RunRow(band, line);
        }
        if (line == 0 && band.PrintIfEmpty) pushed = RunHeader(band, 0);
        // The repeated header is popped before the footer, so a page break at the footer does not
        // repeat it.
        if (pushed) Emit({FlowItem::Kind::PopRepeat, {}});
        // The footer gets the row count as its line. It prints for an empty run only with
        // PrintIfEmpty.
        if (band.Footer && (line > 0 || band.PrintIfEmpty))
            RunFooter(*band.Footer, line, band.Name);
        if (band.KeepTogether && line > 0) EndKeep();
        // The summary's totals are not dropped here. They must outlive the band until Run prints
        // the summary.
        DropTotals(band.Footer.get());
    }

    // Prints the run's header; true when it is repeated on new pages from now on.
    bool RunHeader(const ReportBand& band, int line) {
        if (!band.Header) return false;
        ReportScope scope;
        scope.Line = line;
        BandBox box = maker_.Make(*band.Header, scope);
        Emit({FlowItem::Kind::Box, box});
        if (!band.Header->Repeat) return false;
        // The same box is both printed now and kept for repetition on later pages.
        Emit({FlowItem::Kind::PushRepeat, std::move(box)});
        return true;
    }

    void RunRow(const ReportBand& band, int line) {
        ReportScope scope;
        scope.Line = line;
        Emit({FlowItem::Kind::Box, maker_.Make(band, scope)});
        // Totals are fed after the row's box is made and before its detail bands run.
        FeedTotals(band, scope);
        for (const ReportBand& detail : band.Details) RunDataBand(detail);
    }

    void RunFooter(const ReportBand& footer, int line, const std::string& target) {
        ReportScope scope;
        scope.Line = line;
        // Captures footer and target by reference, so it is valid only during the Make call below.
        // With an empty band, the call totals the footer's own data band, or for the summary the
        // last master band.
        scope.Aggregate = [&](const std::string& function, const std::string& key,
                              const std::string& band) {
            return TotalOf(&footer, function, key, band.empty() ? target : band);
        };
        Emit({FlowItem::Kind::Box, maker_.Make(footer, scope)});
        // Band footers have their totals dropped by RunDataBand, and the summary drops its own
        // here once printed.
        if (&footer == (tpl_.Summary ? &*tpl_.Summary : nullptr)) DropTotals(&footer);
    }

    // ---- aggregates

    void StartTotals(const ReportBand* owner) {
        if (!owner) return;
        DropTotals(owner);
        // One entry for each aggregate call in the owner's texts.
        for (const ReportAggregate& call : owner->Aggregates)
            totals_.push_back(
                {owner, &call, !call.Argument.empty() && IsSingleTerm(call.Argument), {}});
    }

    void DropTotals(const ReportBand* owner) {
        if (!owner) return;
        std::erase_if(totals_, [&](const RunningTotal& t) { return t.Owner == owner; });
    }

    void FeedTotals(const ReportBand& band, const ReportScope& scope) {
        for (RunningTotal& t : totals_) {
            // Only rows of the band the call names feed it. A footer's call naming a detail band
            // is fed while that detail runs.
            if (t.Call->Band != band.Name) continue;
            // COUNT counts rows and never evaluates its argument.
            if (t.Call->Function == "COUNT") {
                t.Total.AddRow();
                continue;
            }
            const ReportValue value = maker_.Evaluate(t.Call->Argument, t.SingleTerm, scope,
                                                      t.Owner->Name, t.Call->Object);
            try {
                t.Total.Add(value);
            } catch (const Error& e) {
                // A value the total cannot take is reported with the owner band, the object and
                // the argument.
                throw Error(
                    ReportErrorPrefix(tpl_.File, t.Owner->Name, t.Call->Object, t.Call->Argument) +
                    e.what());
            }
        }
    }

    ReportValue TotalOf(const ReportBand* owner, const std::string& function,
                        const std::string& key, const std::string& band) const {
        // The first entry matching owner, function, key and band gives the result.
        for (const RunningTotal& t : totals_)
            if (t.Owner == owner && t.Call->Function == function && t.Call->Key == key &&
                t.Call->Band == band)
                return t.Total.Result(function);
        // Reached when a footer names a total that no running entry holds.
        throw Error("итог " + function + " по бэнду " + band + " не найден");
    }

    // ---- the template's objects

    const ReportObject* FindObject(const std::string& name) const {
        // When several objects share a name, the first in ForEachBand order wins.
        const ReportObject* found = nullptr;
        ForEachBand([&](const ReportBand& band) {
            for (const ReportObject& obj : band.Objects)
                if (!found && obj.Proto.Name == name) found = &obj;
        });
        return found;
    }

    template <typename F>
    void ForEachBand(F&& visit) const {
        // The four template members are tested before visiting, since any of them may be absent.
        for (const auto* band :
             {&tpl_.TitleBand, &tpl_.PageHeader, &tpl_.PageFooter, &tpl_.Summary})
            if (*band) visit(**band);
        for (const ReportBand& band : tpl_.MasterBands) VisitTree(band, visit);
    }

    template <typename F>
    static void VisitTree(const ReportBand& band, F& visit) {
        // A band comes first, then its header and footer, then its details depth-first.
        visit(band);
        if (band.Header) visit(*band.Header);
        if (band.Footer) visit(*band.Footer);
        for (const ReportBand& detail : band.Details) VisitTree(detail, visit);
    }

    const ReportTemplate& tpl_;
    ReportData* data_;
    std::map<std::string, QImage> pictures_;
    ReportEvaluator eval_;
    BandBoxMaker maker_;
    BandPager pager_;
    ReportDocument doc_;
    int bandInstance_ = 0;
    int keepDepth_ = 0;
    std::vector<FlowItem> held_;
    std::vector<BandBox> repeats_;
    std::vector<PlacedDeferred> placedDeferred_;
    std::vector<RunningTotal> totals_;
};

}  // namespace

ReportDocument LayoutReport(const ReportTemplate& tpl, ReportData* data) {
    return LayoutRun(tpl, data).Run();
}

}  // namespace dvk
