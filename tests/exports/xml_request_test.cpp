// The supplier's request file: the header and one element per article of the material list,
// with the manufacturer's numbers (or the article's code), the name and the whole quantity;
// all or nothing on disk.
#include "exports/xml_request.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <pugixml.hpp>

#include "common/file_io.h"
#include "documents/order.h"
#include "exports/export_fixture.h"
#include "support/error_text.h"

namespace dvk {
namespace {

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using ::testing::HasSubstr;
using ::testing::StartsWith;
namespace fs = std::filesystem;

using test::AttributesOf;
using test::RequestItems;
using Attributes = test::XmlAttributes;

// Checks WriteXmlRequestFile for a single order and for a saved selection built by ExportFixture,
// then reads the result back with pugixml to compare the header attributes and items. Failures are
// compared through ErrorText, and the test checks that an existing target file and the folder
// listing stay as they were. A separate test checks XmlRequestFileName and CheckFirmCode, which
// build and validate the file name from the firm code and request number.
std::vector<std::string> FilesIn(const fs::path& folder) {
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(folder)) names.push_back(e.path().filename());
    return names;
}

class XmlRequestTest : public ::testing::Test, protected test::ExportFixture {
protected:
    XmlRequestHeader Header() const {
        // The quote and ampersand in the customer name have to survive XML escaping and come back
        // unchanged after parsing.
        return {"7701", "ООО \"Окна\" & Co", 5, MakeDate(2026, 3, 5), "A-1", "срочно"};
    }
    pugi::xml_document Load(const fs::path& file) {
        pugi::xml_document doc;
        // A load failure fails the test but returns an empty document, so the later checks fail
        // too instead of crashing.
        EXPECT_TRUE(doc.load_file(file.c_str())) << file;
        return doc;
    }
};

TEST_F(XmlRequestTest, OrderRequestCarriesHeaderAndActiveArticlesInOrderOfFirstAppearance) {
    // Export/deeper does not exist yet, so the writer has to create the missing folders.
    const fs::path file = folder.Path() / "Export" / "deeper" / "Z77010005.xml";
    WriteXmlRequestFile(*ws, &o.order, Header(), file);
    EXPECT_THAT(ReadWholeFile(file), StartsWith("<?xml version=\"1.0\" encoding=\"UTF-8\"?>"));
    const pugi::xml_document doc = Load(file);
    const pugi::xml_node order = doc.document_element();
    EXPECT_STREQ(order.name(), "Order");
    // FileName holds only the last part of the path, not the folders.
    EXPECT_THAT(AttributesOf(order), ElementsAre(std::pair{"Type", "XML Order File"},
                                                 std::pair{"FileName", "Z77010005.xml"}));
    EXPECT_STREQ(order.first_child().name(), "Property");
    EXPECT_THAT(AttributesOf(order.child("Property")),
                ElementsAreArray(Attributes{{"CustomerID", "7701"},
                                            {"Customer", "ООО \"Окна\" & Co"},
                                            {"No", "5"},
                                            {"OrderList", "A-1"},
                                            {"Comment", "срочно"},
                                            {"Date", "05.03.2026"}}));
    EXPECT_STREQ(order.first_child().next_sibling().name(), "ItemList");
    EXPECT_EQ(RequestItems(doc), test::OrderRequestItems());
}

TEST_F(XmlRequestTest, AnUnknownArticleWritesNothing) {
    // Activating position 002 brings in GHOST, which the catalog does not have.
    o.order.Items(1).Active = true;
    const fs::path file = folder.Path() / "Z77010005.xml";
    // Records the earlier content and the folder listing, to show after the failure that nothing
    // was replaced or left behind.
    WriteFileAtomically(file, "earlier request");
    const auto before = FilesIn(folder.Path());
    EXPECT_EQ(test::ErrorText([&] { WriteXmlRequestFile(*ws, &o.order, Header(), file); }),
              "Ошибка записи данных в файл экспорта XML " + file.string() +
                  "!\r\nВ каталоге отсутствуют данные для [GHOST]!\r\n"
                  "(Поиск [Наименование] через [Код])");
    EXPECT_EQ(ReadWholeFile(file), "earlier request");
    EXPECT_EQ(FilesIn(folder.Path()), before);
}

TEST_F(XmlRequestTest, SelectionRequestIsSortedByCodeAndLeavesThePricingContextAlone) {
    SaveSelection();
    // A marker value: after the selection export, the currency setting must still be 42.
    ws->pricing.CurOrderCurrency = 42;
    const fs::path file = folder.Path() / "sel.xml";
    WriteXmlRequestFile(*ws, selection.get(), Header(), file);
    EXPECT_EQ(ws->pricing.CurOrderCurrency, 42);
    std::vector<std::pair<std::string, std::string>> numbers;
    // Following the attribute order of OrderRequestItems, item[2] is Article3 (always the
    // article's own code) and item[4] is Number.
    for (const Attributes& item : RequestItems(Load(file)))
        numbers.emplace_back(item[2].second, item[4].second);
    // A-GEAR 2.4 + 1, A-KEEP 3, A-ROD 2.5 + 0.5.
    EXPECT_THAT(numbers, ElementsAre(std::pair{"A-GEAR", "3"}, std::pair{"A-KEEP", "3"},
                                     std::pair{"A-ROD", "3"}));
}

// Leaving out the positions of an order that does not load would send a short request.
TEST_F(XmlRequestTest, ASelectionWithAnOrderThatDoesNotLoadWritesNothing) {
    SaveSelection();
    const fs::path damaged = folder.Path() / "Orders" / "b.dfo370";
    // The contents are not an order file, so loading B-1 fails while A-1 still loads.
    WriteFileAtomically(damaged, "hello");
    const fs::path file = folder.Path() / "sel.xml";
    const std::string message =
        test::ErrorText([&] { WriteXmlRequestFile(*ws, selection.get(), Header(), file); });
    EXPECT_THAT(message,
                StartsWith("Ошибка записи данных в файл экспорта XML " + file.string() + "!\r\n"));
    EXPECT_THAT(message, HasSubstr("Ошибка загрузки заказа!\r\n(Файл \"" + damaged.string()));
    EXPECT_FALSE(fs::exists(file));
    // The load error is reported only in the thrown message; nothing is shown to the user through
    // the prompt.
    EXPECT_TRUE(prompt.Texts(RecordingPrompt::Kind::Error).empty());
}

TEST(XmlRequestFileNameTest, FirmCodeAndFourDigitNumber) {
    // The number is padded to four digits, 5 becoming 0005; an empty code gives just Z and the
    // number, and 0 gives 0000.
    EXPECT_EQ(XmlRequestFileName("7701", 5), "Z77010005.xml");
    EXPECT_EQ(XmlRequestFileName("", 9999), "Z9999.xml");
    EXPECT_EQ(XmlRequestFileName("ИП-1", 0), "ZИП-10000.xml");
    // Path separators, wildcard and quote characters, tab and DEL are each rejected, and the
    // message quotes the code.
    for (const char* bad :
         {"77/01", "77\\01", "a:b", "a*b", "a?b", "a\"b", "a<b", "a>b", "a|b", "a\tb", "a\x7f"}) {
        SCOPED_TRACE(bad);
        EXPECT_THAT(test::ErrorText([&] { (void)XmlRequestFileName(bad, 5); }),
                    StartsWith("Шифр фирмы [" + std::string(bad) + "] содержит символы"));
    }
    // The length of 3 keeps the embedded NUL in the string, so CheckFirmCode sees it.
    EXPECT_THAT(test::ErrorText([&] { CheckFirmCode(std::string("a\0b", 3)); }),
                StartsWith("Шифр фирмы"));
}

}  // namespace
}  // namespace dvk
