#pragma once
// A report template as read from its XML file (docs/formats/report-template.md): the page, the
// default font and a tree of bands holding positioned objects. Loading checks everything that
// can be checked without data (the XML, the elements and attributes, every [expression]'s
// syntax, picture files), so that a template that loads fails at layout time only for reasons
// the data gives. The model is plain data and may be built in code as well.
#include <QRectF>
#include <QSizeF>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "reports/report_expr_text.h"
#include "reports/report_pages.h"

namespace dvk {

// An aggregate call (SUM(expr), COUNT(), ...) of a footer or summary object: what it adds up and
// over the rows of which data band. Key is the argument with the blanks outside quotes removed,
// so that the call found at load time and the call the evaluator makes meet.
struct ReportAggregate {
    std::string Function;  // upper case: SUM, AVG, MIN, MAX, COUNT
    std::string Argument;  // as written
    std::string Key;
    std::string Band;    // the data band whose rows it runs over
    std::string Object;  // the object that calls it, for messages
};

struct ReportObject {
    // The object as it is placed (position relative to its band); Text holds the raw content.
    PageObject Proto;
    std::vector<ReportTextPart> Parts;  // Text objects
    std::string Format;                 // display format, "" for the default
    bool Stretch = false;
    std::string PictureFile;  // Picture objects: the file as written, relative to the template
    int Line = 0;             // where it stands in the file, for messages
};

enum class ReportBandKind {
    ReportTitle,
    PageHeader,
    MasterData,
    DetailData,
    Header,
    Footer,
    PageFooter,
    ReportSummary
};

// The element name of a band kind ("masterData", ...), as PageObject::BandKind carries it.
[[nodiscard]] const char* BandKindName(ReportBandKind kind);

struct ReportBand {
    ReportBandKind Kind = ReportBandKind::MasterData;
    std::string Name;
    std::string Source;  // data bands only
    double HeightMm = 0;
    bool Stretch = false;
    bool StartNewPage = false;
    bool KeepTogether = false;
    bool Repeat = false;  // header only
    bool PrintIfEmpty = false;
    bool OnFirstPage = true;  // page header only
    std::vector<ReportObject> Objects;
    // Data bands: the nested data bands in file order, the header and footer of each run.
    std::vector<ReportBand> Details;
    std::shared_ptr<ReportBand> Header;
    std::shared_ptr<ReportBand> Footer;
    // Footers and the summary: the aggregate calls of their objects.
    std::vector<ReportAggregate> Aggregates;
};

// The paper sizes a template names (<page size="A4">), portrait, in mm; "custom" gives its own.
struct ReportPaper {
    const char* Name;
    double WidthMm, HeightMm;
    [[nodiscard]] QSizeF Size() const { return {WidthMm, HeightMm}; }
};
inline constexpr ReportPaper kReportPapers[] = {
    {"A4", 210, 297}, {"A5", 148, 210}, {"A3", 297, 420}, {"Letter", 215.9, 279.4}};

struct ReportPageSetup {
    QSizeF SizeMm{210, 297};
    double LeftMm = 10, TopMm = 10, RightMm = 10, BottomMm = 10;
};

struct ReportTemplate {
    std::string File;  // as loaded; names the template in messages
    std::string Title;
    ReportPageSetup Page;
    ReportFont Font;
    std::optional<ReportBand> TitleBand;
    std::optional<ReportBand> PageHeader;
    std::vector<ReportBand> MasterBands;
    std::optional<ReportBand> PageFooter;
    std::optional<ReportBand> Summary;
};

// Reads a template file. Throws dvk::Error naming the file, the line and column and the problem
// for a file that is missing, not well-formed XML, or breaks the format.
ReportTemplate LoadReportTemplate(const std::string& path);

// The same for a template held in memory; path names it in messages and is the base of its
// relative picture files.
ReportTemplate ReadReportTemplate(std::string_view xml, const std::string& path);

// Objects without a band (the designer's clipboard, WriteReportObjects): an <objects> element
// holding object elements, read with font as the template's font; picture files are looked
// for beside path. Aggregates are not checked here, as the band they go to decides. Throws
// dvk::Error as above.
std::vector<ReportObject> ReadReportObjects(std::string_view xml, const ReportFont& font,
                                            const std::string& path);

}  // namespace dvk
