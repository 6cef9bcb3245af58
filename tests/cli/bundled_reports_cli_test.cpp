// The shipped report templates print every demo document through the tool: each template of
// the report catalog (data/reports/Report.csv) over each demo order of its group, or over the
// demo selection, gives a PDF whose text carries the document's number.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "common/tokens.h"
#include "run_cli.h"
#include "support/command_output.h"
#include "support/engine_fixture.h"
#include "support/temp_folder.h"

namespace dvk {
namespace {

namespace fs = std::filesystem;
using ::testing::HasSubstr;

// One catalog row as the test needs it: the display name, used only in failure messages; the
// template file, relative to the reports folder; and the group, which decides which demo documents
// the template is printed over.
struct CatalogRow {
    std::string name, file;
    int group = 0;
};

// Report.csv is plain (no quoted cells): Name,FileName,Default,Copies,Group,SubGroup,Use.
std::vector<CatalogRow> BundledReports(const fs::path& folder) {
    std::ifstream in(folder / "Report.csv");
    std::string line;
    // The first line is the column header and is skipped. If Report.csv cannot be opened, this
    // read fails, no rows are collected, and the size assertion in the test catches it.
    std::getline(in, line);
    std::vector<CatalogRow> rows;
    while (std::getline(in, line))
        if (!line.empty())
            rows.push_back({GetToken(line, 1, ",", true), GetToken(line, 2, ",", true),
                            std::stoi(GetToken(line, 5, ",", true))});
    return rows;
}

TEST(BundledReportsCli, EveryTemplatePrintsEveryDemoDocumentOfItsGroup) {
    const fs::path source(DVK_SOURCE_DIR);
    const fs::path reports = source / "data" / "reports";
    const fs::path orders = source / "data" / "demo-orders";
    test::TempFolder folder;
    test::CopyDemoCatalog(folder.Path());
    struct Document {
        std::vector<std::string> args;
        const char* number;
    };
    const std::vector<Document> orderDocs = {
        {{"--order", (orders / "1412_25.dfo370").string()}, "1412/25"},
        {{"--order", (orders / "1418_25.dfo370").string()}, "1418/25"},
        {{"--order", (orders / "1431_25.dfo370").string()}, "1431/25"}};
    const std::vector<Document> selectionDocs = {
        {{"--selection", (orders / "25_03.dfs370").string(), "--orders-dir", orders.string()},
         "25/03"}};
    const std::vector<CatalogRow> rows = BundledReports(reports);
    // Requiring at least five templates stops an empty or misread catalog from passing with no
    // prints at all.
    ASSERT_GE(rows.size(), 5u);
    int printed = 0;
    for (const CatalogRow& row : rows) {
        // Group 11 templates are printed over each of the three demo orders. Every other group is
        // printed once over the demo selection, together with the folder that holds the demo
        // orders.
        for (const Document& doc : row.group == 11 ? orderDocs : selectionDocs) {
            // The running counter gives each print its own file (r0.pdf, r1.pdf, ...), so a failed
            // print cannot be masked by a PDF left from an earlier iteration.
            const std::string out =
                (folder.Path() / ("r" + std::to_string(printed++) + ".pdf")).string();
            std::vector<std::string> args = {"report",
                                             "--catalog",
                                             folder.Path().string(),
                                             "--template",
                                             (reports / row.file).string(),
                                             "--out",
                                             out};
            args.insert(args.end(), doc.args.begin(), doc.args.end());
            const CliResult r = RunCli(args);
            ASSERT_EQ(r.exitCode, 0) << row.name << " / " << doc.number << "\n" << r.err;
            EXPECT_GE(nlohmann::json::parse(r.out)["pages"].get<int>(), 1) << row.name;
            // pdftotext with "-" writes the PDF's text to stdout. The text must contain the
            // document number, for example "1412/25" for 1412_25.dfo370.
            EXPECT_THAT(test::CommandOutput("pdftotext '" + out + "' -"), HasSubstr(doc.number))
                << row.name << " / " << doc.number;
        }
    }
}

}  // namespace
}  // namespace dvk
