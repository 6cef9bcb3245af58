// export-xml: the request file of an order or a selection, named after the firm code and the
// request number when --out is a folder; an existing file only replaced with --force; the
// upload to a local FTP server, never printing the password.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <pugixml.hpp>

#include "common/file_io.h"
#include "exports/export_fixture.h"
#include "exports/ftp_test_server.h"
#include "run_cli.h"

namespace dvk {
namespace {

using nlohmann::json;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::Not;
namespace fs = std::filesystem;

using test::AttributesOf;
using Attributes = test::XmlAttributes;

// The fixture mixes in ExportFixture, which supplies the catalog folder, the temp folder, the
// order o, SaveSelection and the request helpers used below.
class ExportXmlCliTest : public ::testing::Test, protected test::ExportFixture {
protected:
    // The argument positions are fixed: index 6 holds the firm code, which DataErrorsAndBadUsage
    // overwrites.
    std::vector<std::string> Args(const std::string& documentOption, const std::string& document,
                                  const fs::path& out) const {
        return {"export-xml",  "--catalog", CatalogDir().string(), documentOption, document,
                "--firm-code", "7701",      "--firm-name",         "ООО Окна",     "--request-no",
                "5",           "--date",    "05.03.2026",          "--out",        out.string()};
    }
    // Extra options go after the standard ones, so a case can add one option or override one by
    // repeating it.
    static CliResult Run(std::vector<std::string> args,
                         const std::vector<std::string>& extra = {}) {
        args.insert(args.end(), extra.begin(), extra.end());
        return RunCli(args);
    }
    std::string OrderFile() { return o.Save(folder.Path() / "in.dfo370"); }
    fs::path ExportDir() const { return folder.Path() / "Export"; }
};

TEST_F(ExportXmlCliTest, OrderRequestNamedAfterFirmCodeAndNumber) {
    fs::create_directories(ExportDir());
    const CliResult r = Run(Args("--order", OrderFile(), ExportDir()));
    ASSERT_EQ(r.exitCode, 0) << r.err;
    // The name is Z, then firm code 7701, then request number 5 padded to four digits: Z7701 +
    // 0005.
    const fs::path file = ExportDir() / "Z77010005.xml";
    // Without --upload, the upload field is null, and stdout names only the written file.
    EXPECT_EQ(json::parse(r.out), json({{"file", file.string()}, {"upload", nullptr}}));
    pugi::xml_document doc;
    ASSERT_TRUE(doc.load_file(file.c_str()));
    const pugi::xml_node order = doc.child("Order");
    EXPECT_THAT(AttributesOf(order), ElementsAre(std::pair{"Type", "XML Order File"},
                                                 std::pair{"FileName", "Z77010005.xml"}));
    EXPECT_EQ(AttributesOf(order.child("Property")), (Attributes{{"CustomerID", "7701"},
                                                                 {"Customer", "ООО Окна"},
                                                                 {"No", "5"},
                                                                 {"OrderList", "A-1"},
                                                                 {"Comment", ""},
                                                                 {"Date", "05.03.2026"}}));
    EXPECT_EQ(test::RequestItems(doc), test::OrderRequestItems());
}

TEST_F(ExportXmlCliTest, SelectionRequestWithOrderListAndComment) {
    const fs::path out = folder.Path() / "sel.xml";
    // A selection file replaces the order as the source, and --order-list and --comment fill the
    // Property attributes that the order test leaves as A-1 and empty.
    const CliResult r = Run(Args("--selection", SaveSelection().string(), out),
                            {"--order-list", "A-1,B-1", "--comment", "к понедельнику"});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    pugi::xml_document doc;
    ASSERT_TRUE(doc.load_file(out.c_str()));
    const pugi::xml_node property = doc.child("Order").child("Property");
    EXPECT_STREQ(property.attribute("OrderList").value(), "A-1,B-1");
    EXPECT_STREQ(property.attribute("Comment").value(), "к понедельнику");
    std::vector<std::pair<std::string, std::string>> numbers;
    for (const pugi::xml_node& item : doc.child("Order").child("ItemList").children())
        numbers.emplace_back(item.attribute("Article3").value(), item.attribute("Number").value());
    // Each article appears once with its Number, listed here in code order.
    EXPECT_THAT(numbers, ElementsAre(std::pair{"A-GEAR", "3"}, std::pair{"A-KEEP", "3"},
                                     std::pair{"A-ROD", "3"}));
}

TEST_F(ExportXmlCliTest, AnExistingFileIsReplacedOnlyWithForce) {
    const fs::path out = folder.Path() / "req.xml";
    WriteFileAtomically(out, "earlier");
    // Without --force, an existing file is an error with exit 1, and it keeps its earlier content.
    const CliResult refused = Run(Args("--order", OrderFile(), out));
    EXPECT_EQ(refused.exitCode, 1);
    EXPECT_THAT(refused.err, HasSubstr("Файл [" + out.string() + "] уже существует!"));
    EXPECT_EQ(ReadWholeFile(out), "earlier");
    const CliResult forced = Run(Args("--order", OrderFile(), out), {"--force"});
    ASSERT_EQ(forced.exitCode, 0) << forced.err;
    // FileName follows the name chosen with --out, req.xml, not the firm-code pattern used when
    // --out is a folder.
    EXPECT_THAT(ReadWholeFile(out),
                HasSubstr("<Order Type=\"XML Order File\" FileName=\"req.xml\">"));
}

TEST_F(ExportXmlCliTest, DataErrorsAndBadUsage) {
    const fs::path out = folder.Path() / "req.xml";
    // Activating position index 1 brings in the article GHOST, which the catalog lacks.
    o.order.Items(1).Active = true;  // its article is not in the catalog
    const CliResult missing = Run(Args("--order", OrderFile(), out));
    EXPECT_EQ(missing.exitCode, 1);
    EXPECT_THAT(missing.err, HasSubstr("Ошибка записи данных в файл экспорта XML " + out.string() +
                                       "!\r\nВ каталоге отсутствуют данные для [GHOST]!"));
    // A failed export leaves no file behind, not even a partial one.
    EXPECT_FALSE(fs::exists(out));

    std::vector<std::string> slash = Args("--order", OrderFile(), folder.Path());
    // Index 6 is the firm code. A slash in it is a data error with exit 1, unlike the usage errors
    // below that exit with 2.
    slash[6] = "77/01";
    EXPECT_EQ(Run(slash).exitCode, 1);
    const struct {
        const char* what;
        std::vector<std::string> extra;
    } usage[] = {{"date", {"--date", "5 марта"}},
                 {"number", {"--request-no", "10000"}},
                 {"upload without a server", {"--upload"}},
                 {"ftp option without upload", {"--ftp-host", "127.0.0.1"}}};
    for (const auto& u : usage) {
        SCOPED_TRACE(u.what);
        EXPECT_EQ(Run(Args("--order", OrderFile(), out), u.extra).exitCode, 2);
    }
}

TEST_F(ExportXmlCliTest, UploadsToTheServerAndNeverPrintsThePassword) {
    // Port 0 means the helper server could not start, and the test is skipped rather than failed.
    test::FtpTestServer server;
    if (!server.Port()) GTEST_SKIP() << "pyftpdlib is not installed";
    fs::create_directories(server.Home() / "orders");
    // --force lets the second call overwrite req.xml left by the first, so only the password
    // differs between the two runs.
    const auto upload = [&](const char* password) {
        return Run(Args("--order", OrderFile(), folder.Path() / "req.xml"),
                   {"--force", "--upload", "--ftp-host", "127.0.0.1", "--ftp-port",
                    std::to_string(server.Port()), "--ftp-user", test::FtpTestServer::kUser,
                    "--ftp-password", password, "--ftp-dir", "orders"});
    };
    const CliResult ok = upload(test::FtpTestServer::kPassword);
    ASSERT_EQ(ok.exitCode, 0) << ok.err;
    EXPECT_EQ(json::parse(ok.out)["upload"], "Заявка сохранена на сервер FTP.");
    // The server recorded the store under req.xml~ while only orders/req.xml exists afterwards, so
    // the upload lands under a temporary name that ends as the final one.
    EXPECT_THAT(server.Files(), ElementsAre("orders/req.xml"));
    EXPECT_THAT(server.Stored(), ElementsAre("req.xml~"));

    const CliResult refused = upload("wrong-Pa55");
    EXPECT_EQ(refused.exitCode, 1);
    EXPECT_THAT(refused.err, HasSubstr("Неудачная попытка отправки файла на сервер. Сервер "
                                       "отклонил учетную запись или пароль"));
    // Pa55, part of the wrong password, must not appear in the stdout or stderr of either run.
    for (const std::string& text : {ok.out, ok.err, refused.out, refused.err})
        EXPECT_THAT(text, Not(HasSubstr("Pa55")));
}

}  // namespace
}  // namespace dvk
