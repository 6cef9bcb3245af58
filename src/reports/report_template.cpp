// The XML reader of report templates walks the document once, building the model and checking
// as it goes; each problem is reported where the reader stands in the file.
#include "reports/report_template.h"

#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QXmlStreamReader>
#include <filesystem>
#include <functional>
#include <set>

#include "common/error.h"
#include "common/text.h"
#include "model/formula.h"
#include "reports/report_aggregates.h"
#include "reports/report_barcode.h"
#include "reports/report_display.h"
#include "reports/report_xml_attrs.h"

namespace dvk {
namespace {

// Every template error begins with this prefix naming the file. Fail appends the line and column,
// and the file-level errors append their own reason.
std::string Where(const std::string& path) { return "Ошибка в шаблоне отчёта " + path; }

// Indented XML content: a line break with the blanks around it is one line break, and blanks
// holding a line break at either end go.
std::string ContentText(const QString& raw) {
    // Example: "\n    Total\n  " becomes "Total", while "a\n\n  b" becomes "a\nb". A single blank
    // " " stays " ", because no line break surrounds it.
    std::string out;
    const std::string s = raw.toStdString();
    size_t i = 0;
    while (i < s.size()) {
        if (s[i] != '\n' && s[i] != '\r') {
            out += s[i++];
            continue;
        }
        while (!out.empty() && (out.back() == ' ' || out.back() == '\t')) out.pop_back();
        while (i < s.size() && static_cast<unsigned char>(s[i]) <= ' ') ++i;
        out += '\n';
    }
    const size_t begin = out.find_first_not_of(" \t\n");
    // Text of blanks only is kept when it holds no line break, and dropped when it is just
    // indentation.
    if (begin == std::string::npos) return out.find('\n') == std::string::npos ? out : "";
    const bool leadingBreak = out.substr(0, begin).find('\n') != std::string::npos;
    const size_t end = out.find_last_not_of(" \t\n") + 1;
    const bool trailingBreak = out.substr(end).find('\n') != std::string::npos;
    // Blanks at an end are cut only when a line break stands among them, so " x" keeps its blank
    // but "\n  x" loses it.
    return out.substr(leadingBreak ? begin : 0,
                      (trailingBreak ? end : out.size()) - (leadingBreak ? begin : 0));
}

// One Reader parses one XML text, either a whole template through Read or a bare object list
// through ReadObjects. Its members carry state across the walk: objectCount_ numbers unnamed
// objects, and dataBandNames_ keeps data band names unique across the whole template, nested bands
// included.
class Reader {
public:
    Reader(std::string_view xml, std::string path)
        : xml_(QByteArray(xml.data(), static_cast<qsizetype>(xml.size()))), path_(std::move(path)) {
        tpl_.File = path_;
        // The default title is the file's stem, for example "invoice" for "reports/invoice.xml". A
        // title attribute on report replaces it.
        tpl_.Title = std::filesystem::path(path_).stem().string();
    }

    ReportTemplate Read() {
        if (!NextElement() || xml_.name() != u"report") Fail("корневой элемент должен быть report");
        ReadRoot();
        // The rest of the input is read so that a second top-level element is reported, not
        // ignored.
        while (!xml_.atEnd()) {
            xml_.readNext();
            if (xml_.isStartElement()) Fail("лишний элемент после report");
        }
        CheckXml();
        // Summary aggregates are resolved only after the root is fully read, because they target
        // the last masterData band, which may come after reportSummary in the file.
        ResolveSummaryAggregates();
        return std::move(tpl_);
    }

    std::vector<ReportObject> ReadObjects(const ReportFont& font) {
        // Text, bar code and sketch objects copy this font as their default.
        tpl_.Font = font;
        if (!NextElement() || xml_.name() != u"objects")
            Fail("корневой элемент должен быть objects");
        Attrs().Finish();
        std::vector<ReportObject> objects;
        while (NextElement()) objects.push_back(ReadObject(Element()));
        CheckXml();
        return objects;
    }

private:
    // The line and column are where the reader stands when the problem is found, which may be past
    // the start of the element at fault.
    [[noreturn]] void Fail(const std::string& problem) const {
        throw Error(Where(path_) + ", строка " + std::to_string(xml_.lineNumber()) + ", столбец " +
                    std::to_string(xml_.columnNumber()) + ":\r\n" + problem);
    }

    void CheckXml() const {
        if (xml_.hasError()) Fail("ошибка XML: " + xml_.errorString().toStdString());
    }

    // The next start element inside the current one; false at its end.
    bool NextElement() {
        while (!xml_.atEnd()) {
            xml_.readNext();
            if (xml_.isStartElement()) return true;
            if (xml_.isEndElement()) return false;
            // Text between elements that is not whitespace is an error. Comments and processing
            // instructions fall through and are skipped.
            if (xml_.isCharacters() && !xml_.isWhitespace())
                Fail("текст вне объекта: " + xml_.text().toString().trimmed().toStdString());
        }
        // At the end of input, a malformed document is reported here instead of looking like a
        // normal end.
        CheckXml();
        return false;
    }

    XmlAttrs Attrs() {
        // Attribute errors go through Fail, so they carry the reader's line and column too.
        return XmlAttrs(xml_.attributes(), [this](const std::string& p) { Fail(p); });
    }

    std::string Element() const { return xml_.name().toString().toStdString(); }

    void ReadRoot() {
        XmlAttrs a = Attrs();
        tpl_.Title = a.Text("title", tpl_.Title);
        a.Finish();
        // Children may come in any order. An object copies the template font when it is read, so a
        // font element affects only the objects read after it.
        while (NextElement()) {
            const std::string name = Element();
            if (name == "page")
                ReadPage();
            else if (name == "font")
                ReadFont(tpl_.Font);
            else if (name == "reportTitle")
                Single(tpl_.TitleBand, ReportBandKind::ReportTitle);
            else if (name == "pageHeader")
                Single(tpl_.PageHeader, ReportBandKind::PageHeader);
            else if (name == "pageFooter")
                Single(tpl_.PageFooter, ReportBandKind::PageFooter);
            else if (name == "reportSummary")
                Single(tpl_.Summary, ReportBandKind::ReportSummary);
            else if (name == "masterData")
                tpl_.MasterBands.push_back(ReadBand(ReportBandKind::MasterData, ""));
            else
                Fail("неизвестный элемент " + name);
        }
    }

    void Single(std::optional<ReportBand>& slot, ReportBandKind kind) {
        // Each of the four single bands may appear only once; a second one is an error.
        if (slot) Fail(std::string("второй бэнд ") + BandKindName(kind));
        slot = ReadBand(kind, "");
    }

    void ReadPage() {
        XmlAttrs a = Attrs();
        ReportPageSetup& p = tpl_.Page;
        // Indices 0 to 3 pick entries of kReportPapers, so the order of this list must follow that
        // table. Index 4, custom, takes width and height from attributes instead.
        const int size = a.Choice("size", {"A4", "A5", "A3", "Letter", "custom"}, 0);
        p.SizeMm = size == 4 ? QSizeF(a.RequiredNumber("width", 1), a.RequiredNumber("height", 1))
                             : kReportPapers[size].Size();
        // Landscape swaps the sides, so a 210 by 297 paper becomes 297 by 210.
        if (a.Choice("orientation", {"portrait", "landscape"}, 0) == 1) p.SizeMm.transpose();
        p.LeftMm = a.Number("left", p.LeftMm);
        p.TopMm = a.Number("top", p.TopMm);
        p.RightMm = a.Number("right", p.RightMm);
        p.BottomMm = a.Number("bottom", p.BottomMm);
        a.Finish();
        // The margins must leave room on both axes. With width 210, left 20 and right 190 fail,
        // because 210 is not more than 210.
        if (p.LeftMm + p.RightMm >= p.SizeMm.width() || p.TopMm + p.BottomMm >= p.SizeMm.height())
            Fail("поля не оставляют места на странице");
        // A page element has no children, and any child is rejected.
        if (NextElement()) Fail("неизвестный элемент " + Element());
    }

    void ReadFontAttrs(XmlAttrs& a, ReportFont& font) {
        // Each attribute defaults to the font's current value, so only the attributes given change
        // it.
        font.Family = a.Text("family", font.Family);
        font.SizePt = a.Number("size", font.SizePt, 1);
        font.Bold = a.Flag("bold", font.Bold);
        font.Italic = a.Flag("italic", font.Italic);
        font.Underline = a.Flag("underline", font.Underline);
    }

    void ReadFont(ReportFont& font) {
        XmlAttrs a = Attrs();
        ReadFontAttrs(a, font);
        a.Finish();
        if (NextElement()) Fail("неизвестный элемент " + Element());
    }

    static bool IsDataBand(ReportBandKind kind) {
        return kind == ReportBandKind::MasterData || kind == ReportBandKind::DetailData;
    }

    std::string DefaultBandName(ReportBandKind kind, const std::string& source,
                                const std::string& parent) const {
        // Header and footer names extend their parent's name, for example "masterData
        // frdOrderPosSpec/footer". A data band becomes its kind plus its source. Two masterData
        // bands over one source therefore clash in dataBandNames_ unless one is given a name.
        if (kind == ReportBandKind::Header || kind == ReportBandKind::Footer)
            return parent + "/" + BandKindName(kind);
        return source.empty() ? BandKindName(kind) : std::string(BandKindName(kind)) + " " + source;
    }

    ReportBand ReadBand(ReportBandKind kind, const std::string& parent) {
        ReportBand band;
        band.Kind = kind;
        XmlAttrs a = Attrs();
        if (IsDataBand(kind)) band.Source = a.Required("source");
        band.Name = a.Text("name", DefaultBandName(kind, band.Source, parent));
        // Aggregates name the data band they run over, so the names must tell bands apart.
        if (IsDataBand(kind) && !dataBandNames_.insert(band.Name).second)
            a.Fail("второй бэнд данных с именем " + band.Name + " (задайте атрибут name)");
        band.HeightMm = a.RequiredNumber("height", 0.01);
        band.Stretch = a.Flag("stretch", false);
        // startNewPage is read only for these kinds, and keepTogether and printIfEmpty only for
        // data bands.
        if (IsDataBand(kind) || kind == ReportBandKind::Header || kind == ReportBandKind::Footer ||
            kind == ReportBandKind::ReportSummary)
            band.StartNewPage = a.Flag("startNewPage", false);
        if (IsDataBand(kind)) {
            band.KeepTogether = a.Flag("keepTogether", false);
            band.PrintIfEmpty = a.Flag("printIfEmpty", false);
        }
        if (kind == ReportBandKind::Header) band.Repeat = a.Flag("repeat", false);
        if (kind == ReportBandKind::PageHeader) band.OnFirstPage = a.Flag("printOnFirstPage", true);
        a.Finish();
        ReadBandContent(band);
        // Only footers and the report summary may hold aggregates; in any other band
        // ReportTextPart aggregates are an error.
        if (kind == ReportBandKind::Footer || kind == ReportBandKind::ReportSummary)
            CollectAggregates(band);
        else
            RejectAggregates(band);
        return band;
    }

    void ReadBandContent(ReportBand& band) {
        while (NextElement()) {
            const std::string name = Element();
            // detailData, header and footer nest only in data bands. Inside other bands these
            // names reach ReadObject and fail there as unknown elements.
            if (IsDataBand(band.Kind) && name == "detailData") {
                band.Details.push_back(ReadBand(ReportBandKind::DetailData, band.Name));
            } else if (IsDataBand(band.Kind) && (name == "header" || name == "footer")) {
                const bool header = name == "header";
                std::shared_ptr<ReportBand>& slot = header ? band.Header : band.Footer;
                if (slot) Fail("второй элемент " + name + " в бэнде " + band.Name);
                slot = std::make_shared<ReportBand>(
                    ReadBand(header ? ReportBandKind::Header : ReportBandKind::Footer, band.Name));
            } else {
                band.Objects.push_back(ReadObject(name));
            }
        }
        // The footer's targets are checked only after the whole band is read, because a detail
        // band it names may come after the footer in the file.
        if (band.Footer) ResolveFooter(band);
    }

    ReportObject ReadObject(const std::string& element) {
        static const std::vector<std::pair<std::string, PageObject::Kind>> kinds = {
            {"text", PageObject::Kind::Text},     {"line", PageObject::Kind::Line},
            {"rect", PageObject::Kind::Rect},     {"picture", PageObject::Kind::Picture},
            {"sketch", PageObject::Kind::Sketch}, {"barcode", PageObject::Kind::Barcode}};
        const auto kind = std::find_if(kinds.begin(), kinds.end(),
                                       [&](const auto& k) { return k.first == element; });
        if (kind == kinds.end()) Fail("неизвестный элемент " + element);
        ReportObject obj;
        // The line is taken before the attributes are read, so it is the object's start tag.
        obj.Line = static_cast<int>(xml_.lineNumber());
        PageObject& p = obj.Proto;
        p.Type = kind->second;
        XmlAttrs a = Attrs();
        // The default name counts every object read so far, of any kind. For example, a text that
        // is the third object becomes "text3".
        p.Name = a.Text("name", element + std::to_string(++objectCount_));
        const bool line = p.Type == PageObject::Kind::Line;
        // A line may be zero wide or high, as in a horizontal or vertical rule. Every other object
        // needs at least 0.01.
        const double minSize = line ? 0 : 0.01;
        p.RectMm = QRectF(a.Number("left", 0), a.Number("top", 0),
                          a.RequiredNumber("width", minSize), a.RequiredNumber("height", minSize));
        if (!line) ReadFrame(a, p.Frame);
        // Lines get neither frame nor fill, and sketches get a frame but no fill.
        if (p.Type != PageObject::Kind::Sketch && !line) p.Fill = a.Color("fill", QColor());
        switch (p.Type) {
            case PageObject::Kind::Text:
                ReadTextAttrs(a, obj);
                break;
            case PageObject::Kind::Line:
            case PageObject::Kind::Rect:
                p.LineWidthMm = a.Number("lineWidth", p.LineWidthMm);
                p.LineColor = a.Color("color", p.LineColor);
                break;
            case PageObject::Kind::Picture:
                ReadPictureFile(a, obj);
                break;
            case PageObject::Kind::Sketch:
                p.Font = tpl_.Font;
                break;
            case PageObject::Kind::Barcode:
                ReadBarcodeAttrs(a, obj);
                break;
        }
        a.Finish();
        // Text and bar code objects take their content from the element text; every other kind
        // must be empty.
        if (p.Type == PageObject::Kind::Text || p.Type == PageObject::Kind::Barcode)
            ReadTextContent(obj);
        else if (NextElement())
            Fail("неизвестный элемент " + Element());
        return obj;
    }

    void ReadFrame(XmlAttrs& a, ReportFrame& frame) {
        const std::string sides = a.Text("frame", "none");
        if (sides == "all")
            frame.Left = frame.Top = frame.Right = frame.Bottom = true;
        else if (sides != "none")
            ReadFrameSides(a, sides, frame);
        frame.WidthMm = a.Number("frameWidth", frame.WidthMm);
        frame.Color = a.Color("frameColor", frame.Color);
    }

    static void ReadFrameSides(XmlAttrs& a, const std::string& sides, ReportFrame& frame) {
        std::string word;
        // The loop runs one step past the end to flush the last word. Repeated separators give
        // empty words, which are skipped, so "left, top" sets two sides.
        for (size_t i = 0; i <= sides.size(); ++i) {
            if (i < sides.size() && sides[i] != ' ' && sides[i] != ',') {
                word += sides[i];
                continue;
            }
            if (word == "left")
                frame.Left = true;
            else if (word == "top")
                frame.Top = true;
            else if (word == "right")
                frame.Right = true;
            else if (word == "bottom")
                frame.Bottom = true;
            else if (!word.empty())
                a.Fail("атрибут frame: неизвестная сторона \"" + word + "\"");
            word.clear();
        }
    }

    void ReadTextAttrs(XmlAttrs& a, ReportObject& obj) {
        PageObject& p = obj.Proto;
        p.HAlign =
            static_cast<ReportHAlign>(a.Choice("align", {"left", "center", "right", "justify"}, 0));
        p.VAlign = static_cast<ReportVAlign>(a.Choice("valign", {"top", "middle", "bottom"}, 0));
        p.Font = tpl_.Font;
        ReadFontAttrs(a, p.Font);
        // Text wraps unless wrap is switched off.
        p.WordWrap = a.Flag("wrap", true);
        p.TextColor = a.Color("color", p.TextColor);
        ReadFormat(a, obj);
        obj.Stretch = a.Flag("stretch", false);
    }

    static void ReadFormat(XmlAttrs& a, ReportObject& obj) {
        obj.Format = a.Text("format", "");
        if (!IsKnownFormat(obj.Format))
            a.Fail("атрибут format: неизвестный формат \"" + obj.Format + "\"");
    }

    void ReadBarcodeAttrs(XmlAttrs& a, ReportObject& obj) {
        PageObject& p = obj.Proto;
        p.BarcodeType = a.OneOf("type", ReportBarcodeTypes(), p.BarcodeType);
        p.BarcodeShowText = a.Flag("showText", p.BarcodeShowText);
        p.Font = tpl_.Font;
        ReadFormat(a, obj);
    }

    void ReadPictureFile(XmlAttrs& a, ReportObject& obj) {
        PageObject& p = obj.Proto;
        const std::optional<std::string> file = a.Text("file");
        // Without a file attribute the object stays without a picture, and that is not an error.
        if (!file) return;
        obj.PictureFile = *file;
        // The picture path is relative to the template's folder and is loaded now, so a missing
        // picture fails when the template is read.
        const std::filesystem::path full = std::filesystem::path(path_).parent_path() / *file;
        if (!p.Picture.load(QString::fromStdString(full.string())))
            a.Fail("файл " + full.string() + " не найден или не содержит рисунка");
    }

    void ReadTextContent(ReportObject& obj) {
        // A child element inside the text is an XML error, which CheckXml then reports.
        const QString raw = xml_.readElementText(QXmlStreamReader::ErrorOnUnexpectedElement);
        CheckXml();
        obj.Proto.Text = ContentText(raw);
        try {
            obj.Parts = SplitReportText(obj.Proto.Text);
            for (ReportTextPart& part : obj.Parts)
                if (part.Expression) ExamineExpression(part);
        } catch (const Error& e) {
            // Errors from splitting the text are reported again with the object's name and the
            // reader's position.
            Fail("объект " + obj.Proto.Name + ": " + e.what());
        }
    }

    static void ExamineExpression(ReportTextPart& part) {
        for (const FormulaName& name : FormulaNames(part.Text)) {
            const std::string upper = UpperCase(name.Name);
            // The match ignores case and counts only a plain name, not a call of that name. Such a
            // part is marked as depending on page numbers.
            if (!name.Call && (upper == "PAGE" || upper == "TOTALPAGES")) part.PageNumbers = true;
        }
        // SingleTerm is computed once here, when the template is read.
        part.SingleTerm = IsSingleTerm(part.Text);
    }

    std::vector<ReportAggregate> AggregatesOf(const ReportObject& obj) const {
        std::vector<ReportAggregate> found;
        try {
            for (const ReportTextPart& part : obj.Parts)
                if (part.Expression)
                    for (ReportAggregate& agg : FindAggregates(part.Text)) {
                        // Each aggregate records the object it belongs to.
                        agg.Object = obj.Proto.Name;
                        found.push_back(std::move(agg));
                    }
        } catch (const Error& e) {
            Fail("объект " + obj.Proto.Name + ": " + e.what());
        }
        return found;
    }

    // Aggregates of a footer run over its data band (or a band nested in it).
    void CollectAggregates(ReportBand& footer) const {
        for (const ReportObject& obj : footer.Objects)
            for (ReportAggregate& agg : AggregatesOf(obj))
                footer.Aggregates.push_back(std::move(agg));
    }

    // Other bands have no run of rows to add up.
    void RejectAggregates(const ReportBand& band) const {
        for (const ReportObject& obj : band.Objects) {
            const std::vector<ReportAggregate> found = AggregatesOf(obj);
            if (!found.empty())
                Fail("объект " + obj.Proto.Name + ": функция " + found.front().Function +
                     " допустима только в footer или reportSummary");
        }
    }

    void ResolveFooter(ReportBand& band) {
        for (ReportAggregate& agg : band.Footer->Aggregates) ResolveTarget(band, agg);
    }

    void ResolveTarget(const ReportBand& owner, ReportAggregate& agg) {
        // An aggregate with no band runs over its owner. A named band must be the owner or nested
        // in it at any depth. For example, a footer of band A with a detail B may name A or B, but
        // no other top-level band.
        if (agg.Band.empty()) agg.Band = owner.Name;
        if (!FindDataBand(owner, agg.Band))
            Fail("бэнд " + agg.Band + " функции " + agg.Function + " не вложен в бэнд " +
                 owner.Name);
    }

    static const ReportBand* FindDataBand(const ReportBand& band, const std::string& name) {
        // Searches depth-first by name, which is unique among data bands.
        if (band.Name == name) return &band;
        for (const ReportBand& d : band.Details)
            if (const ReportBand* found = FindDataBand(d, name)) return found;
        return nullptr;
    }

    void ResolveSummaryAggregates() {
        if (!tpl_.Summary) return;
        if (tpl_.Summary->Aggregates.empty()) return;
        // Summary aggregates run over the last masterData band, so a summary with aggregates needs
        // at least one.
        if (tpl_.MasterBands.empty()) Fail("итоговая функция в отчёте без бэнда данных");
        for (ReportAggregate& agg : tpl_.Summary->Aggregates)
            ResolveTarget(tpl_.MasterBands.back(), agg);
    }

    QXmlStreamReader xml_;
    std::string path_;
    ReportTemplate tpl_;
    // Only counts objects for default names; it is never reset within one Reader.
    int objectCount_ = 0;
    std::set<std::string> dataBandNames_;
};

}  // namespace

// The returned names match the element names in templates, and they are used in messages and
// default band names.
const char* BandKindName(ReportBandKind kind) {
    switch (kind) {
        case ReportBandKind::ReportTitle:
            return "reportTitle";
        case ReportBandKind::PageHeader:
            return "pageHeader";
        case ReportBandKind::MasterData:
            return "masterData";
        case ReportBandKind::DetailData:
            return "detailData";
        case ReportBandKind::Header:
            return "header";
        case ReportBandKind::Footer:
            return "footer";
        case ReportBandKind::PageFooter:
            return "pageFooter";
        case ReportBandKind::ReportSummary:
            return "reportSummary";
    }
    // Reached only for a value outside the enumerators.
    return "";
}

ReportTemplate ReadReportTemplate(std::string_view xml, const std::string& path) {
    return Reader(xml, path).Read();
}

std::vector<ReportObject> ReadReportObjects(std::string_view xml, const ReportFont& font,
                                            const std::string& path) {
    return Reader(xml, path).ReadObjects(font);
}

ReportTemplate LoadReportTemplate(const std::string& path) {
    QFile file(QString::fromStdString(path));
    // A missing file and an unreadable one get separate messages, both naming the path.
    if (!QFileInfo(file).isFile()) throw Error(Where(path) + ":\r\nфайл не найден");
    if (!file.open(QIODevice::ReadOnly))
        throw Error(Where(path) +
                    ":\r\nне удалось прочитать файл: " + file.errorString().toStdString());
    const QByteArray bytes = file.readAll();
    // The path is passed on both for messages and to resolve picture files next to the template.
    return ReadReportTemplate(
        std::string_view(bytes.constData(), static_cast<size_t>(bytes.size())), path);
}

}  // namespace dvk
