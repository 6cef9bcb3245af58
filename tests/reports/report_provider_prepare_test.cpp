// A print run from the template file to the laid-out pages: the provider is attached while
// the engine runs and detached afterwards, also when the data stops the report.
#include <QBuffer>
#include <QPainter>
#include <QRegularExpression>
#include <QSvgGenerator>
#include <fstream>

#include "report_provider_fixture.h"
#include "support/error_text.h"

namespace dvk::test {
namespace {

const char* const kTemplate = R"(<?xml version="1.0" encoding="UTF-8"?>
<report title="Спецификация">
  <reportTitle height="10">
    <text name="Caption" left="0" top="0" width="150" height="6">Заказ [_ORDER_NO], [_DVK_PHONES]</text>
    <text name="Init" left="0" top="6" width="1" height="1">[_INIT_ORDERMATLIST('SORT_BY_NAME')]</text>
  </reportTitle>
  <masterData name="Positions" source="frdOrderPosSpec" height="30">
    <text name="PosNo" left="0" top="0" width="20" height="6">[_POS_NO] [_POS_ORDERNO]</text>
    <sketch name="Sketch" left="20" top="0" width="40" height="30"/>
  </masterData>
  <masterData name="Materials" source="frdOrderMatList" height="6">
    <text name="Row" left="0" top="0" width="150" height="6">[_OMS_NAME]: [_OMS_COST]</text>
  </masterData>
</report>
)";

std::vector<std::string> Texts(const ReportDocument& doc) {
    std::vector<std::string> texts;
    for (const auto& page : doc.Pages)
        for (const auto& o : page.Objects)
            if (o.Type == PageObject::Kind::Text && !o.Text.empty()) texts.push_back(o.Text);
    return texts;
}

class PrepareReportTest : public ReportProviderTest {
protected:
    std::string WriteTemplate() {
        const auto file = catalogFolder.Path() / "spec.xml";
        std::ofstream(file) << kTemplate;
        return file.string();
    }
};

TEST_F(PrepareReportTest, LaysOutTheOrderAndDetaches) {
    const ReportDocument doc = PrepareReport(provider, &order, WriteTemplate());
    EXPECT_EQ(Texts(doc), (std::vector<std::string>{"Заказ З-17, 123456 555-01", "001 ", "003 ",
                                                    "Арка: 12,00", "Петля: 125,00"}));
    int sketches = 0;
    for (const auto& o : doc.Pages.at(0).Objects)
        if (o.Type == PageObject::Kind::Sketch && o.SketchBound && o.Sketch) ++sketches;
    EXPECT_EQ(sketches, 2);
    EXPECT_EQ(Text(Var("_ORDER_NO")), "");  // detached
}

// The sketch of a printed page is lettered for paper: on its 40 x 30 mm box, where a screen
// would take 8 points, the dimensions get the 3.5 mm of print (13 units of 1/96 inch).
TEST_F(PrepareReportTest, SketchIsLetteredForPaper) {
    const ReportDocument doc = PrepareReport(provider, &order, WriteTemplate());
    const PageObject* sketch = nullptr;
    for (const auto& o : doc.Pages.at(0).Objects)
        if (o.Type == PageObject::Kind::Sketch && o.Sketch) sketch = &o;
    ASSERT_NE(sketch, nullptr);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    QSvgGenerator svg;
    svg.setOutputDevice(&buffer);
    svg.setResolution(96);
    svg.setSize(QSize(151, 113));
    QPainter painter(&svg);
    sketch->Sketch(painter, QRectF(0, 0, 151, 113));
    painter.end();
    const QRegularExpression size(R"re(font-family="DejaVu Sans" font-size="([0-9.]+)")re");
    int texts = 0;
    for (auto it = size.globalMatch(QString::fromUtf8(bytes)); it.hasNext(); ++texts)
        EXPECT_GE(it.next().captured(1).toDouble(), 13.0);
    EXPECT_GT(texts, 0);
}

TEST_F(PrepareReportTest, DataErrorStopsTheRunAndStillDetaches) {
    order.Items(0).Flugel1->MatList[0]->ID = "GHOST";
    const std::string file = WriteTemplate();
    const std::string message = ErrorText([&] { (void)PrepareReport(provider, &order, file); });
    // The list was built by code (the name sort showed its failure), then the row's name failed.
    EXPECT_NE(message.find("В каталоге отсутствуют данные для [GHOST]!"), std::string::npos)
        << message;
    EXPECT_NE(message.find("Row"), std::string::npos) << message;
    EXPECT_EQ(prompt.Texts(RecordingPrompt::Kind::Error).size(), 1u);
    EXPECT_EQ(Text(Var("_ORDER_NO")), "");
    EXPECT_NE(ErrorText([&] { (void)PrepareReport(provider, &order, file + ".none"); }), "");
}

}  // namespace
}  // namespace dvk::test
