// The writer mirrors the reader: attributes the reader defaults are left out when they hold the
// default, so a designer's file stays as short as a hand-written one.
#include "reports/report_template_writer.h"

#include <QXmlStreamWriter>
#include <cmath>
#include <cstdio>
#include <filesystem>

#include "common/file_io.h"

namespace dvk {
namespace {

namespace fs = std::filesystem;

// Millimetres and points to a thousandth, without trailing zeros ("12.5", "10").
QString Number(double value) {
    // %.3f prints the rounded value with three decimals, which the loop and the next check then
    // trim: 12.5 prints as "12.500" and becomes "12.5"; 10 prints as "10.000", then "10.", then
    // "10".
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.3f", std::round(value * 1000) / 1000);
    std::string s = buf;
    while (s.back() == '0') s.pop_back();
    if (s.back() == '.') s.pop_back();
    // A tiny negative value such as -0.0001 rounds to minus zero and prints as "-0.000", which the
    // two trims leave as "-0"; it is written as "0".
    if (s == "-0") s = "0";
    return QString::fromStdString(s);
}

QString Str(const std::string& s) { return QString::fromStdString(s); }

// The tolerance is half a thousandth, the step Number writes in. Values closer than that count as
// equal when deciding whether an attribute holds its default or a page matches a named paper.
bool Same(double a, double b) { return std::abs(a - b) < 0.0005; }

// Writes a template, or loose objects, through one QXmlStreamWriter into the caller's QString.
// font_ is the font that text attributes are compared against; from_ and to_ are the folders that
// picture paths are moved between.
class Writer {
public:
    Writer(QString* out, const ReportFont& font, fs::path from, fs::path to)
        : xml_(out), font_(font), from_(std::move(from)), to_(std::move(to)) {
        xml_.setAutoFormatting(true);
        xml_.setAutoFormattingIndent(2);
    }

    // Bands go in a fixed order: title, page header, master bands in their order, page footer,
    // summary. Each gets an empty parent, because only headers and footers take their default name
    // from a parent. The title attribute is written even when it is empty.
    void Template(const ReportTemplate& tpl) {
        xml_.writeStartElement("report");
        xml_.writeAttribute("title", Str(tpl.Title));
        Page(tpl.Page);
        Font(tpl.Font);
        if (tpl.TitleBand) Band(*tpl.TitleBand, "");
        if (tpl.PageHeader) Band(*tpl.PageHeader, "");
        for (const ReportBand& band : tpl.MasterBands) Band(band, "");
        if (tpl.PageFooter) Band(*tpl.PageFooter, "");
        if (tpl.Summary) Band(*tpl.Summary, "");
        xml_.writeEndElement();
    }

    // The clipboard form has no page, font or bands, only the objects in their order.
    void Objects(const std::vector<ReportObject>& objects) {
        xml_.writeStartElement("objects");
        for (const ReportObject& obj : objects) Object(obj);
        xml_.writeEndElement();
    }

private:
    void Page(const ReportPageSetup& page) {
        xml_.writeEmptyElement("page");
        // The paper is matched in portrait. For example, 297 × 210 turns into 210 × 297, matches
        // A4 and is written as size A4 with orientation landscape.
        const bool landscape = page.SizeMm.width() > page.SizeMm.height();
        const QSizeF portrait = landscape ? page.SizeMm.transposed() : page.SizeMm;
        const ReportPaper* named = nullptr;
        // Each named paper is compared within Same's tolerance, so a width of 215.9004 mm still
        // counts as Letter.
        for (const ReportPaper& p : kReportPapers)
            if (Same(p.WidthMm, portrait.width()) && Same(p.HeightMm, portrait.height()))
                named = &p;
        if (named) {
            xml_.writeAttribute("size", named->Name);
            if (landscape) xml_.writeAttribute("orientation", "landscape");
        } else {
            // A size with no name is written as stored, not turned to portrait, so width and
            // height keep the page's orientation.
            xml_.writeAttribute("size", "custom");
            xml_.writeAttribute("width", Number(page.SizeMm.width()));
            xml_.writeAttribute("height", Number(page.SizeMm.height()));
        }
        // The margins are written even when they equal the ReportPageSetup defaults.
        xml_.writeAttribute("left", Number(page.LeftMm));
        xml_.writeAttribute("top", Number(page.TopMm));
        xml_.writeAttribute("right", Number(page.RightMm));
        xml_.writeAttribute("bottom", Number(page.BottomMm));
    }

    // The template font always carries its family and size; each style flag is written only when
    // it is set.
    void Font(const ReportFont& font) {
        xml_.writeEmptyElement("font");
        xml_.writeAttribute("family", Str(font.Family));
        xml_.writeAttribute("size", Number(font.SizePt));
        Flag("bold", font.Bold, false);
        Flag("italic", font.Italic, false);
        Flag("underline", font.Underline, false);
    }

    // Writes the attribute only when the value differs from what the reader assumes, so a default
    // leaves no trace in the file.
    void Flag(const char* name, bool value, bool byDefault) {
        if (value != byDefault) xml_.writeAttribute(name, value ? "true" : "false");
    }

    // Colours follow the same rule and are written by QColor::name as #rrggbb.
    void Color(const char* name, const QColor& value, const QColor& byDefault) {
        if (value != byDefault) xml_.writeAttribute(name, value.name());
    }

    static bool IsData(ReportBandKind kind) {
        return kind == ReportBandKind::MasterData || kind == ReportBandKind::DetailData;
    }

    // The name the reader gives a band written without one.
    static std::string DefaultName(const ReportBand& band, const std::string& parent) {
        if (band.Kind == ReportBandKind::Header || band.Kind == ReportBandKind::Footer)
            return parent + "/" + BandKindName(band.Kind);
        return band.Source.empty() ? BandKindName(band.Kind)
                                   : std::string(BandKindName(band.Kind)) + " " + band.Source;
    }

    // Children go in this order: header, objects, nested data bands, footer. The header, nested
    // bands and footer get this band's Name as their parent, which is what their default names are
    // built from.
    void Band(const ReportBand& band, const std::string& parent) {
        xml_.writeStartElement(BandKindName(band.Kind));
        // The name is left out when it equals the reader's default. For example, a data band with
        // source orders is named "masterData orders" by the reader, so that name is not written
        // again.
        if (band.Name != DefaultName(band, parent)) xml_.writeAttribute("name", Str(band.Name));
        // Data bands always carry their source, even when it is empty; other kinds never do.
        if (IsData(band.Kind)) xml_.writeAttribute("source", Str(band.Source));
        xml_.writeAttribute("height", Number(band.HeightMm));
        Flag("stretch", band.Stretch, false);
        Flag("startNewPage", band.StartNewPage, false);
        Flag("keepTogether", band.KeepTogether, false);
        Flag("repeat", band.Repeat, false);
        Flag("printIfEmpty", band.PrintIfEmpty, false);
        // Only a page header has printOnFirstPage, and it is written only when false, since the
        // reader's default is true.
        if (band.Kind == ReportBandKind::PageHeader)
            Flag("printOnFirstPage", band.OnFirstPage, true);
        if (band.Header) Band(*band.Header, band.Name);
        for (const ReportObject& obj : band.Objects) Object(obj);
        for (const ReportBand& detail : band.Details) Band(detail, band.Name);
        if (band.Footer) Band(*band.Footer, band.Name);
        xml_.writeEndElement();
    }

    // The empty string after the switch is reached only by a value outside the enumeration.
    static const char* Element(PageObject::Kind kind) {
        switch (kind) {
            case PageObject::Kind::Text:
                return "text";
            case PageObject::Kind::Line:
                return "line";
            case PageObject::Kind::Rect:
                return "rect";
            case PageObject::Kind::Picture:
                return "picture";
            case PageObject::Kind::Sketch:
                return "sketch";
            case PageObject::Kind::Barcode:
                return "barcode";
        }
        return "";
    }

    void Object(const ReportObject& obj) {
        const PageObject& p = obj.Proto;
        xml_.writeStartElement(Element(p.Type));
        xml_.writeAttribute("name", Str(p.Name));
        xml_.writeAttribute("left", Number(p.RectMm.left()));
        xml_.writeAttribute("top", Number(p.RectMm.top()));
        xml_.writeAttribute("width", Number(p.RectMm.width()));
        xml_.writeAttribute("height", Number(p.RectMm.height()));
        // Lines get neither frame nor fill; sketches get a frame but no fill.
        const bool line = p.Type == PageObject::Kind::Line;
        if (!line) Frame(p.Frame);
        if (!line && p.Type != PageObject::Kind::Sketch && p.Fill.isValid())
            xml_.writeAttribute("fill", p.Fill.name());
        // Line width and colour apply only to lines and rectangles, with defaults of 0.2 mm and
        // black.
        if (line || p.Type == PageObject::Kind::Rect) {
            if (!Same(p.LineWidthMm, 0.2)) xml_.writeAttribute("lineWidth", Number(p.LineWidthMm));
            Color("color", p.LineColor, Qt::black);
        }
        // An empty picture file writes no file attribute.
        if (p.Type == PageObject::Kind::Picture && !obj.PictureFile.empty())
            xml_.writeAttribute("file", Str(PictureFile(obj.PictureFile)));
        if (p.Type == PageObject::Kind::Text) TextAttributes(obj);
        if (p.Type == PageObject::Kind::Barcode) BarcodeAttributes(obj);
        // Only text and barcode objects carry content, as element text. A text's raw content with
        // its [expressions] is written, not its Parts, which the reader parses again.
        if (p.Type == PageObject::Kind::Text || p.Type == PageObject::Kind::Barcode)
            xml_.writeCharacters(Str(p.Text));
        xml_.writeEndElement();
    }

    // Sides are written as "all", as a space-separated list such as "left bottom", or not at all
    // when no side is set. Width and colour are checked against 0.2 mm and black even when there
    // are no sides.
    void Frame(const ReportFrame& f) {
        if (f.Left && f.Top && f.Right && f.Bottom) {
            xml_.writeAttribute("frame", "all");
        } else if (f.Left || f.Top || f.Right || f.Bottom) {
            QStringList sides;
            if (f.Left) sides << "left";
            if (f.Top) sides << "top";
            if (f.Right) sides << "right";
            if (f.Bottom) sides << "bottom";
            xml_.writeAttribute("frame", sides.join(' '));
        }
        if (!Same(f.WidthMm, 0.2)) xml_.writeAttribute("frameWidth", Number(f.WidthMm));
        Color("frameColor", f.Color, Qt::black);
    }

    void TextAttributes(const ReportObject& obj) {
        const PageObject& p = obj.Proto;
        // These arrays are indexed by the enumerations' values, so their order must follow
        // ReportHAlign and ReportVAlign.
        static const char* const kAlign[] = {"left", "center", "right", "justify"};
        static const char* const kVAlign[] = {"top", "middle", "bottom"};
        if (p.HAlign != ReportHAlign::Left)
            xml_.writeAttribute("align", kAlign[static_cast<int>(p.HAlign)]);
        if (p.VAlign != ReportVAlign::Top)
            xml_.writeAttribute("valign", kVAlign[static_cast<int>(p.VAlign)]);
        // Font attributes are written only where they differ from font_, so a text in the
        // template's font carries none and gets that font back on reading.
        if (p.Font.Family != font_.Family) xml_.writeAttribute("family", Str(p.Font.Family));
        if (!Same(p.Font.SizePt, font_.SizePt)) xml_.writeAttribute("size", Number(p.Font.SizePt));
        Flag("bold", p.Font.Bold, font_.Bold);
        Flag("italic", p.Font.Italic, font_.Italic);
        Flag("underline", p.Font.Underline, font_.Underline);
        // Wrapping defaults to on, so only wrap="false" is ever written.
        Flag("wrap", p.WordWrap, true);
        Color("color", p.TextColor, Qt::black);
        if (!obj.Format.empty()) xml_.writeAttribute("format", Str(obj.Format));
        Flag("stretch", obj.Stretch, false);
    }

    void BarcodeAttributes(const ReportObject& obj) {
        const PageObject& p = obj.Proto;
        // The defaults come from a default-built PageObject, so they follow whatever that type
        // initialises them to.
        if (p.BarcodeType != PageObject().BarcodeType)
            xml_.writeAttribute("type", Str(p.BarcodeType));
        Flag("showText", p.BarcodeShowText, PageObject().BarcodeShowText);
        if (!obj.Format.empty()) xml_.writeAttribute("format", Str(obj.Format));
    }

    // A relative picture file names the same file from the folder the text is written for.
    std::string PictureFile(const std::string& file) const {
        const fs::path written(file);
        // The file is kept as written when it is absolute, when either folder is unknown, or when
        // both folders are the same.
        if (written.is_absolute() || from_.empty() || to_.empty() || from_ == to_) return file;
        // Example: from_ /a/tpl, to_ /a/out and file img/logo.png give /a/tpl/img/logo.png, which
        // is written as ../tpl/img/logo.png with forward slashes.
        const fs::path full = (from_ / written).lexically_normal();
        const fs::path relative = full.lexically_relative(to_);
        // lexically_relative returns an empty path when no relative path exists, for instance
        // across different root names; the absolute path is written in that case.
        return relative.empty() ? full.string() : relative.generic_string();
    }

    QXmlStreamWriter xml_;
    ReportFont font_;
    fs::path from_, to_;
};

// Gives the absolute, normalised folder of a file path; a relative path resolves against the
// current working directory. An empty path gives an empty folder, which leaves picture files
// unchanged.
fs::path Folder(const std::string& path) {
    if (path.empty()) return {};
    return fs::absolute(fs::path(path)).lexically_normal().parent_path();
}

}  // namespace

// Writes for the file the template came from, so both folders are the same and picture files stay
// as they are.
std::string WriteReportTemplate(const ReportTemplate& tpl) {
    return WriteReportTemplate(tpl, tpl.File);
}

std::string WriteReportTemplate(const ReportTemplate& tpl, const std::string& path) {
    // A text written into a QString carries no encoding of its own, so the declaration is ours.
    QString out = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
    // Picture files move from the folder of tpl.File to the folder of path; the template's own
    // font is the one text attributes are compared with.
    Writer(&out, tpl.Font, Folder(tpl.File), Folder(path)).Template(tpl);
    // toStdString gives UTF-8, which matches the declaration, and a final newline ends the file.
    return out.toStdString() + "\n";
}

void SaveReportTemplate(const ReportTemplate& tpl, const std::string& path) {
    // path is both where the text goes and the folder that picture files are made relative to.
    WriteFileAtomically(path, WriteReportTemplate(tpl, path));
}

std::string WriteReportObjects(const std::vector<ReportObject>& objects, const ReportFont& font) {
    QString out;
    // Empty folders leave picture files as stored, and no XML declaration is written for this
    // fragment.
    Writer(&out, font, fs::path(), fs::path()).Objects(objects);
    return out.toStdString();
}

}  // namespace dvk
