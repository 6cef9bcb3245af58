/*
 * Builds the printed catalog list from an XML template: a centred caption, a master band over the
 * source frdCatalog with a header repeated on each page, and page numbers in the footer.
 * LayoutReport reads the band's rows from CatalogData, which steps through the articles table and
 * answers the template's _CAT_ names from the current row. CatalogData answers no other variable,
 * no function and no sketch, so those return nullopt or an empty painter.
 */
#include "ui/catalog_print.h"

#include "catalog/store/table.h"
#include "reports/report_data.h"
#include "reports/report_layout.h"
#include "reports/report_template.h"

namespace dvk {
namespace {

// Must match the masterData source attribute in kTemplate, or HasSource rejects the band.
constexpr const char* kSource = "frdCatalog";

// The A4 width of 210 less margins of 15 and 10 leaves 185, the caption's width and the sum of the
// column widths 25+30+80+12+24+14; rows stretch to fit long text.
constexpr const char* kTemplate = R"(<?xml version="1.0" encoding="UTF-8"?>
<report title="Справочник комплектующих">
  <page size="A4" orientation="portrait" left="15" top="10" right="10" bottom="10"/>
  <font family="DejaVu Sans" size="8"/>
  <reportTitle height="10">
    <text name="Caption" left="0" top="0" width="185" height="8" size="13" bold="true" align="center">Справочник комплектующих</text>
  </reportTitle>
  <masterData name="Articles" source="frdCatalog" height="5" stretch="true" printIfEmpty="true">
    <header height="8" repeat="true">
      <text name="HArticle" left="0" top="0" width="25" height="8" bold="true" frame="all" fill="#f0f0f0" valign="middle">Артикул</text>
      <text name="HProd" left="25" top="0" width="30" height="8" bold="true" frame="all" fill="#f0f0f0" valign="middle">Артикул производителя</text>
      <text name="HName" left="55" top="0" width="80" height="8" bold="true" frame="all" fill="#f0f0f0" valign="middle">Наименование</text>
      <text name="HUnit" left="135" top="0" width="12" height="8" bold="true" frame="all" fill="#f0f0f0" align="center" valign="middle">Ед.изм.</text>
      <text name="HPrice" left="147" top="0" width="24" height="8" bold="true" frame="all" fill="#f0f0f0" align="right" valign="middle">Цена</text>
      <text name="HCurrency" left="171" top="0" width="14" height="8" bold="true" frame="all" fill="#f0f0f0" valign="middle">Валюта</text>
    </header>
    <text name="Article" left="0" top="0" width="25" height="5" frame="all" stretch="true">[_CAT_ARTICLE]</text>
    <text name="Prod" left="25" top="0" width="30" height="5" frame="all" stretch="true">[_CAT_PRODARTICLE]</text>
    <text name="Name" left="55" top="0" width="80" height="5" frame="all" stretch="true">[_CAT_NAME]</text>
    <text name="Unit" left="135" top="0" width="12" height="5" frame="all" align="center" stretch="true">[_CAT_UNIT]</text>
    <text name="Price" left="147" top="0" width="24" height="5" frame="all" align="right" stretch="true" format="money">[_CAT_PRICE]</text>
    <text name="Currency" left="171" top="0" width="14" height="5" frame="all" stretch="true">[_CAT_CURRENCY]</text>
  </masterData>
  <pageFooter height="7">
    <text name="PageNo" left="95" top="2" width="90" height="5" size="7" align="right">Страница [PAGE] из [TOTALPAGES]</text>
  </pageFooter>
</report>
)";

// Wraps a string as a Text report value.
ReportValue TextValue(std::string text) { return {ReportValueKind::Text, std::move(text)}; }

// The one record source of the list: the catalog table, row by row.
class CatalogData final : public ReportData {
public:
    CatalogData(Table& articles, Table& currencies)
        : articles_(articles), currencies_(currencies) {}

    // There is only one source, so the other navigation calls ignore the name they get.
    bool HasSource(const std::string& source) const override { return source == kSource; }
    // The cursor results are dropped; the end of the table is found through Eof.
    void First(const std::string&) override { (void)articles_.First(); }
    void Next(const std::string&) override { (void)articles_.Next(); }
    void Prior(const std::string&) override { (void)articles_.Prior(); }
    bool Eof(const std::string&) const override { return articles_.Eof(); }

    std::optional<ReportValue> Variable(const std::string& name) override {
        // Each value is read from the row the articles cursor is on when it is asked for.
        if (name == "_CAT_ARTICLE") return TextValue(articles_.FieldAsString("Article"));
        if (name == "_CAT_PRODARTICLE") return TextValue(articles_.FieldAsString("ProdArticle"));
        if (name == "_CAT_NAME") return TextValue(articles_.FieldAsString("Name"));
        if (name == "_CAT_UNIT") return TextValue(articles_.FieldAsString("Unit"));
        // A Money kind, so the template's format="money" applies to the price.
        if (name == "_CAT_PRICE")
            return ReportValue{ReportValueKind::Money, articles_.FieldAsFloat("Price")};
        if (name == "_CAT_CURRENCY") {
            // Looks the code up by ID in currencies, which moves that table's cursor; a code not
            // found gives empty text.
            const FieldValue code(articles_.FieldAsInteger("Currency"));
            return TextValue(currencies_.Locate("ID", code) ? currencies_.FieldAsString("Name")
                                                            : std::string());
        }
        return std::nullopt;
    }
    std::optional<ReportValue> Function(const std::string&, const FormulaArgs&,
                                        ReportObjects&) override {
        return std::nullopt;
    }
    // An empty painter: the catalog list has no sketches.
    SketchPainter BindSketch() override { return {}; }

private:
    Table& articles_;
    Table& currencies_;
};

}  // namespace

ReportDocument CatalogListReport(Table& articles, Table& currencies) {
    // data lives only for the layout call; the template is parsed again on every call.
    CatalogData data(articles, currencies);
    return LayoutReport(ReadReportTemplate(kTemplate, "catalog"), &data);
}

}  // namespace dvk
