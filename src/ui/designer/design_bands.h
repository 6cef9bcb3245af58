#pragma once
// Where a band or an object stands in a template's band tree, for the designer. A band is
// reached from its root slot (title, page header, a data band, page footer, summary) along the
// indices of nested data bands, then optionally to that data band's header or footer. The
// designer shows the bands top to bottom in BandsInOrder's order: title, page header, each data
// band with its header before it, its nested bands after it and its footer last, then the
// summary and the page footer.
#include <string>
#include <vector>

#include "reports/report_template.h"

namespace dvk {

struct BandRef {
    enum class Root { Title, PageHeader, Data, Summary, PageFooter };
    enum class Part { Band, Header, Footer };
    Root root = Root::Data;
    std::vector<int> path;  // Data: the data band's index, then the nested bands' indices
    Part part = Part::Band;
    friend bool operator==(const BandRef&, const BandRef&) = default;
};

struct ObjectRef {
    BandRef band;
    int index = -1;
    friend bool operator==(const ObjectRef&, const ObjectRef&) = default;
};

// nullptr when the template has no such band.
[[nodiscard]] ReportBand* FindBand(ReportTemplate& tpl, const BandRef& ref);
[[nodiscard]] const ReportBand* FindBand(const ReportTemplate& tpl, const BandRef& ref);
[[nodiscard]] const ReportObject* FindObject(const ReportTemplate& tpl, const ObjectRef& ref);

[[nodiscard]] std::vector<BandRef> BandsInOrder(const ReportTemplate& tpl);
[[nodiscard]] std::vector<ObjectRef> ObjectsInOrder(const ReportTemplate& tpl);

// The data band a band belongs to: itself, or the data band of a header or footer; the root
// slots have none (Part::Band with an empty path).
[[nodiscard]] BandRef DataBandOf(const BandRef& ref);
[[nodiscard]] bool IsDataBandRef(const BandRef& ref);

// The kind's Russian name as the band menu lists it ("Данные", "Заголовок данных", ...).
[[nodiscard]] const char* BandKindTitle(ReportBandKind kind);
// The strip's caption: the kind and, for data bands, the source ("Данные: frdOrderPosSpec").
[[nodiscard]] std::string BandCaption(const ReportBand& band);

// Every object name the template uses.
[[nodiscard]] std::vector<std::string> ObjectNames(const ReportTemplate& tpl);

}  // namespace dvk
