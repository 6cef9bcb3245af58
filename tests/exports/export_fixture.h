#pragma once
// A supplier catalog and documents for the export tests: articles with and without the
// manufacturer's numbers (one whose name holds characters XML reserves), an order of three
// positions and a data folder with two order files and a selection of their positions.
#include <filesystem>
#include <memory>
#include <pugixml.hpp>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "catalog/catalog.h"
#include "catalog/workspace.h"
#include "cli/cli_order.h"
#include "documents/selection.h"
#include "support/recording_prompt.h"
#include "support/temp_folder.h"

namespace dvk::test {

inline void WriteSupplierCatalog(const std::filesystem::path& folder) {
    std::filesystem::create_directories(folder);
    WriteCsvCatalog(folder, {{"Currency", "ID,Name,Value\n1,руб,1.0\n2,EUR,2.5\n"},
                             {"Catalog",
                              "ID,Name,Unit,Price,Currency,PriceGrp,ProdArticle,ProdArticle2\n"
                              "A-GEAR,Привод,шт,10.0000,2,0,VBH-100,VBH-100/2\n"
                              "A-ROD,\"Тяга \"\"Т\"\" <1> & 2\",м,4.0000,1,0,,\n"
                              "A-KEEP,Запор,шт,3.0000,1,0,VBH-300,\n"}});
}

using XmlAttributes = std::vector<std::pair<std::string, std::string>>;

// Every attribute of the node, in document order.
inline XmlAttributes AttributesOf(const pugi::xml_node& node) {
    XmlAttributes list;
    for (const pugi::xml_attribute& a : node.attributes()) list.emplace_back(a.name(), a.value());
    return list;
}

// The attributes of every Item of a request document, in document order.
inline std::vector<XmlAttributes> RequestItems(const pugi::xml_document& doc) {
    std::vector<XmlAttributes> items;
    for (const pugi::xml_node& item : doc.child("Order").child("ItemList").children())
        items.push_back(AttributesOf(item));
    return items;
}

// The items of the fixture order's request: 1.5 + 1 = 2.5 rounds up, 2.4 down; an article
// without manufacturer's numbers carries its own code in all three.
inline std::vector<XmlAttributes> OrderRequestItems() {
    return {{{"Article", "A-ROD"},
             {"Article2", "A-ROD"},
             {"Article3", "A-ROD"},
             {"Name", "Тяга \"Т\" <1> & 2"},
             {"Number", "3"}},
            {{"Article", "VBH-100"},
             {"Article2", "VBH-100/2"},
             {"Article3", "A-GEAR"},
             {"Name", "Привод"},
             {"Number", "2"}},
            {{"Article", "VBH-300"},
             {"Article2", "A-KEEP"},
             {"Article3", "A-KEEP"},
             {"Name", "Запор"},
             {"Number", "3"}}};
}

class ExportFixture {
public:
    ExportFixture() {
        WriteSupplierCatalog(CatalogDir());
        catalog = dvk::Catalog::Open(CatalogDir(), NoProgress(), &prompt);
        ws = std::make_unique<Workspace>(*catalog, prompt, clock);
        // 001: A-ROD 2.5 in all, A-GEAR 2.4; 002 (not included) an unknown article; 003 A-KEEP.
        TdvkConstruction& first = o.Position("001", {.Width = 700, .Height = 1400});
        CliOrder::AddRow(*first.Flugel1, "A-ROD", 1.5f, 4);
        CliOrder::AddRow(*first.Flugel1, "A-GEAR", 2.4f, 25);
        CliOrder::AddRow(*first.Flugel1, "A-ROD", 1, 4);
        TdvkConstruction& off = o.Position("002", {.Width = 700, .Height = 1400});
        off.Active = false;
        CliOrder::AddRow(*off.Flugel1, "GHOST", 1, 1);
        TdvkConstruction& third = o.Position("003", {.Width = 700, .Height = 1400});
        CliOrder::AddRow(*third.Flugel1, "A-KEEP", 3, 3);
        o.order.OrderNo = "A-1";
    }

    // Orders/a.dfo370 (the order above) and Orders/b.dfo370, and a selection of 001 and 003
    // of the first and 001 of the second, saved as Selection/s.dfs370.
    std::filesystem::path SaveSelection() {
        const auto orders = folder.Path() / "Orders";
        std::filesystem::create_directories(orders);
        std::filesystem::create_directories(folder.Path() / "Selection");
        o.Save(orders / "a.dfo370");
        TdvkConstruction& b1 = b.Position("001", {.Width = 700, .Height = 1400});
        CliOrder::AddRow(*b1.Flugel1, "A-ROD", 0.5f, 99);
        CliOrder::AddRow(*b1.Flugel1, "A-GEAR", 1, 99);
        b.order.OrderNo = "B-1";
        b.Save(orders / "b.dfo370");
        selection = std::make_unique<TdvkOrderSelection>(prompt, clock, orders.string());
        selection->SelNo = "В-7";
        selection->Currencies = {{1, 1.0f}, {2, 2.5f}};
        selection->CurCurrency = 1;
        for (const auto& [orderNo, posNo, file] :
             {std::tuple{"A-1", "001", "%A.DFO370"}, std::tuple{"A-1", "003", "%A.DFO370"},
              std::tuple{"B-1", "001", "%B.DFO370"}}) {
            TdvkOrderSelectionItem& item = selection->Add();
            item.OrderNo = orderNo;
            item.PosNo = posNo;
            item.OrderFile = file;
            item.Number = 1;
        }
        const auto file = folder.Path() / "Selection" / "s.dfs370";
        if (!selection->SaveToFile(file)) throw std::runtime_error("cannot save the selection");
        return file;
    }

    std::filesystem::path CatalogDir() const { return folder.Path() / "Catalog"; }

    TempFolder folder;
    RecordingPrompt prompt;
    FixedClock clock{DateTime{45000}};
    std::unique_ptr<dvk::Catalog> catalog;
    std::unique_ptr<Workspace> ws;
    CliOrder o, b;
    std::unique_ptr<TdvkOrderSelection> selection;
};

}  // namespace dvk::test
